#include "design/TSweepCuts.hpp"

#include "../model/SampleProject.hpp"

#include "model/TFloatColumn.hpp"
#include "model/TProject.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::design {
namespace {

using Rows = std::vector<std::vector<double>>;

// The rows as setRows takes them: every column but the linking ones.
Rows rowsOf(const TGridTable& table)
{
    Rows rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        std::vector<double> values;
        for (int column = 0; column < table.columnCount(); ++column) {
            if (table.cell(column, row).subTable()) continue;
            values.push_back(dynamic_cast<const TFloatColumn*>(&table.column(column))
                                 ? table.cell(column, row).asReal()
                                 : table.cell(column, row).asInteger());
        }
        rows.push_back(values);
    }
    return rows;
}

void expectRows(const TGridTable& table, const Rows& expected)
{
    SCOPED_TRACE(table.caption());
    const Rows got = rowsOf(table);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t r = 0; r < got.size(); ++r) {
        ASSERT_EQ(got[r].size(), expected[r].size()) << "row " << r + 1;
        for (size_t c = 0; c < got[r].size(); ++c)
            EXPECT_NEAR(got[r][c], expected[r][c], 1e-12 * (1 + std::abs(expected[r][c])))
                << "row " << r + 1 << ", column " << c + 1;
    }
}

// mode, from, to, lateral load, moment, axial load
const Rows kLoads{{1, 3, 3, 500, 0, 0}, {1, 5, 9, 10, 20, 30}, {1, 7, 7, 99, 0, 0}, {2, 2, 2, 0, 0, 0}, {1, 0, 12, 120, 60, 0}};
// mode, from, to, lateral spring, rotational spring
const Rows kSprings{{1, 0, 10, 50, 5}, {1, 10, 10, 999, 0}};
// depth (ft), p-multiplier, y-multiplier
const Rows kPYFactors{{0, 1, 1}, {4, 0.5, 1}, {9, 0.1, 0.5}};
// depth (ft), distributed load (lb/ft)
const Rows kPressures{{0, 0}, {5, 100}, {10, 300}};

// A wall of 10 increments of 1 ft (English units: depths of the depth
// columns in feet, stations one foot apart).
class SweepCutsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        project_.newProject();
        TProgramData& d = project_.data();
        d.Increments = 10;
        d.IncrementLength = 12;
        TProjectTables& t = project_.tables();
        // from, to, mode, EI: a linear stretch from station 0 (EI 100) to station 10 (EI 200).
        setRows(t.PileSect, {{0, 4, 2, 100}, {0, 10, 1, 200}});
        setRows(t.BoundCond, kLoads);
        setRows(t.SoilStrength, kSprings);
        // case, node, deflection, slope
        setRows(t.SoilLayer, {{1, 0, 0, 0}, {1, 10, 0, 0}});
        // depth (ft), area, modulus, unbonded length, angle, spacing, prestress
        setRows(t.TiebackTable1, {{2, 1, 29e6, 20, 0, 10, 0}, {6, 1, 29e6, 20, 0, 10, 0}, {6.6, 1, 29e6, 20, 0, 10, 0}});
        setRows(t.PYMod, kPYFactors);
        // node, p-multiplier, y-multiplier (the curve is a sub-table)
        setRows(t.PYCurves2, {{3, 1, 1}, {8, 1, 1}});
        // from, to (the curve is a sub-table)
        setRows(t.MEICurves2, {{0, 5}, {5, 10}, {8, 10}});
        setRows(t.DistLoad, kPressures);
    }

    TProject project_;
};

TEST_F(SweepCutsTest, AShorterWallHasNothingBelowItsNewTip)
{
    TSweepCuts::toIncrements(project_, 6);
    const TProjectTables& t = project_.tables();
    EXPECT_EQ(project_.data().Increments, 6);
    EXPECT_EQ(project_.data().IncrementLength, 12);
    // The stretch 0..10 ends at 6, with EI 100 + (200 - 100) * 6/10.
    expectRows(t.PileSect, {{0, 4, 2, 100}, {0, 6, 1, 160}});
    // A range across the tip ends there; a load below it goes; the stretch
    // 2..12 ends at 6 with 0.4 of its end values.
    expectRows(t.BoundCond,
               {{1, 3, 3, 500, 0, 0}, {1, 5, 6, 10, 20, 30}, {2, 2, 2, 0, 0, 0}, {1, 0, 6, 48, 24, 0}});
    expectRows(t.SoilStrength, {{1, 0, 6, 50, 5}});
    expectRows(t.SoilLayer, {{1, 0, 0, 0}});
    // Station of a tieback: nearest to its depth; 6.6 ft is station 7.
    expectRows(t.TiebackTable1, {{2, 1, 29e6, 20, 0, 10, 0}, {6, 1, 29e6, 20, 0, 10, 0}});
    // At 6 ft, 0.4 of the way from 4 ft to 9 ft.
    expectRows(t.PYMod, {{0, 1, 1}, {4, 0.5, 1}, {6, 0.34, 0.8}});
    expectRows(t.PYCurves2, {{3, 1, 1}});
    expectRows(t.MEICurves2, {{0, 5}, {5, 6}});
    // At 6 ft, 0.2 of the way from 5 ft to 10 ft.
    expectRows(t.DistLoad, {{0, 0}, {5, 100}, {6, 140}});
}

TEST_F(SweepCutsTest, ALongerWallCarriesItsLowestSectionToTheNewTip)
{
    TSweepCuts::toIncrements(project_, 14);
    const TProjectTables& t = project_.tables();
    EXPECT_EQ(project_.data().Increments, 14);
    // The linear stretch keeps its ends; a constant line goes on below it.
    expectRows(t.PileSect, {{0, 4, 2, 100}, {0, 10, 1, 200}, {10, 14, 1, 200}});
    expectRows(t.MEICurves2, {{0, 5}, {5, 14}, {8, 14}});
    // Loads, springs and the rest stay where they are.
    expectRows(t.BoundCond, kLoads);
    expectRows(t.SoilStrength, kSprings);
    expectRows(t.PYMod, kPYFactors);
    expectRows(t.DistLoad, kPressures);
}

TEST_F(SweepCutsTest, AConstantLineEndingAtTheOldTipIsStretchedWhole)
{
    setRows(project_.tables().PileSect, {{0, 10, 1, 4.5e9}});
    TSweepCuts::toIncrements(project_, 13);
    expectRows(project_.tables().PileSect, {{0, 13, 1, 4.5e9}});
}

// A row exactly at the tip stays as it is: the tip is a station of the wall.
TEST_F(SweepCutsTest, RowsAtTheTipAreKept)
{
    setRows(project_.tables().BoundCond, {{1, 6, 6, 500, 0, 0}});
    setRows(project_.tables().PYMod, {{0, 1, 1}, {6, 0.5, 1}, {9, 0.1, 0.5}});
    TSweepCuts::toIncrements(project_, 6);
    expectRows(project_.tables().BoundCond, {{1, 6, 6, 500, 0, 0}});
    expectRows(project_.tables().PYMod, {{0, 1, 1}, {6, 0.5, 1}});
}

TEST(SweepCutsSiTest, DepthColumnsOfSiProjectsAreInMetres)
{
    TProject project;
    project.newProject();
    project.setUnitSystem(2);
    project.data().Increments = 10;
    project.data().IncrementLength = 0.5;
    // depth (m); tip of 6 increments at 3 m
    setRows(project.tables().PYMod, {{0, 1, 1}, {2, 0.6, 1}, {4, 0.2, 1}});
    setRows(project.tables().TiebackTable1, {{2.9, 1, 2e8, 6, 0, 3, 0}, {3.3, 1, 2e8, 6, 0, 3, 0}});
    TSweepCuts::toIncrements(project, 6);
    expectRows(project.tables().PYMod, {{0, 1, 1}, {2, 0.6, 1}, {3, 0.4, 1}});
    // Stations 6 (2.9 / 0.5 = 5.8) and 7 (6.6).
    EXPECT_EQ(project.tables().TiebackTable1.rowCount(), 1);
    EXPECT_EQ(project.tables().TiebackTable1.cell(0, 0).asReal(), 2.9);
}

}  // namespace
}  // namespace orvane::design
