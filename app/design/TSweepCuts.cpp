#include "design/TSweepCuts.hpp"

#include "model/TFileUnits.hpp"
#include "model/TProject.hpp"
#include "model/TUnits.hpp"

#include <cmath>
#include <vector>

namespace orvane::design {

namespace {

// The line mode of the range tables: 1 constant over the line, 2 the values
// vary linearly to the end of the next line.
constexpr int kConstant = 1;
constexpr int kLinear = 2;

std::vector<double> values(const TGridTable& table, const TSweepCuts::RangeColumns& c, int row)
{
    std::vector<double> v;
    for (int k = 0; k < c.valueCount; ++k) v.push_back(table.cell(c.firstValue + k, row).asReal());
    return v;
}

int modeOf(const TGridTable& table, const TSweepCuts::RangeColumns& c, int row)
{
    return table.cell(c.mode, row).asInteger() == kLinear ? kLinear : kConstant;
}

void deleteMarked(TGridTable& table, const std::vector<char>& drop)
{
    for (int row = table.rowCount() - 1; row >= 0; --row)
        if (drop[static_cast<size_t>(row)]) table.deleteRows(row, 1);
}

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

}  // namespace

// The lines are read as the engine reads them: a linear line remembers its
// start and the next line ends the stretch at its to-station.
void TSweepCuts::cutRanges(TGridTable& table, const RangeColumns& c, int tip)
{
    std::vector<char> drop(static_cast<size_t>(table.rowCount()), 0);
    bool open = false;      // a linear stretch started on an earlier line
    int start = 0;          // its start station
    std::vector<double> v0; // and its values there
    for (int row = 0; row < table.rowCount(); ++row) {
        const int mode = modeOf(table, c, row);
        const int from = table.cell(c.from, row).asInteger();
        const int to = table.cell(c.to, row).asInteger();
        const std::vector<double> v = values(table, c, row);
        if (!open) {
            if (from > tip) {
                drop[static_cast<size_t>(row)] = 1;
            } else if (mode == kConstant && to > tip) {
                table.cell(c.to, row).setInteger(tip);
            }
            if (mode == kLinear) {
                open = true;
                start = from;
                v0 = v;
            }
            continue;
        }
        // This line ends the stretch from `start` to its to-station.
        if (start > tip) {
            drop[static_cast<size_t>(row)] = 1;
        } else if (to > tip) {
            const double t = to == start ? 1.0 : static_cast<double>(tip - start) / (to - start);
            for (int k = 0; k < c.valueCount; ++k) table.cell(c.firstValue + k, row).setReal(lerp(v0[k], v[k], t));
            table.cell(c.to, row).setInteger(tip);
            // The stretch ends at the tip: nothing of the chain goes on below it.
            table.cell(c.mode, row).setInteger(kConstant);
        }
        open = mode == kLinear;
        start = to;
        v0 = v;
    }
    deleteMarked(table, drop);
}

void TSweepCuts::extendRanges(TGridTable& table, const RangeColumns& c, int oldTip, int tip)
{
    if (tip <= oldTip) return;
    bool open = false;
    int closingRow = -1;  // a linear stretch that ends at the old tip
    for (int row = 0; row < table.rowCount(); ++row) {
        const int mode = modeOf(table, c, row);
        const int to = table.cell(c.to, row).asInteger();
        if (to == oldTip && mode == kConstant) {
            if (open)
                closingRow = row;
            else
                table.cell(c.to, row).setInteger(tip);
        }
        open = mode == kLinear;
    }
    if (closingRow < 0) return;
    const std::vector<double> v = values(table, c, closingRow);
    const int row = closingRow + 1;
    table.insertRows(row, 1);
    table.cell(c.from, row).setInteger(oldTip);
    table.cell(c.to, row).setInteger(tip);
    table.cell(c.mode, row).setInteger(kConstant);
    for (int k = 0; k < c.valueCount; ++k) table.cell(c.firstValue + k, row).setReal(v[k]);
}

void TSweepCuts::dropStations(TGridTable& table, int station, int tip)
{
    std::vector<char> drop(static_cast<size_t>(table.rowCount()), 0);
    for (int row = 0; row < table.rowCount(); ++row)
        drop[static_cast<size_t>(row)] = table.cell(station, row).asInteger() > tip;
    deleteMarked(table, drop);
}

void TSweepCuts::cutDepths(TGridTable& table, int depthColumn, double tipDepth)
{
    // Within a rounding of the tip's depth a row counts as at the tip.
    const double near = 1e-9 * std::max(1.0, std::abs(tipDepth));
    int firstBelow = -1;
    for (int row = 0; row < table.rowCount(); ++row)
        if (table.cell(depthColumn, row).asReal() > tipDepth + near) {
            firstBelow = row;
            break;
        }
    if (firstBelow < 0) return;
    const int columns = table.columnCount();
    const double below = table.cell(depthColumn, firstBelow).asReal();
    if (firstBelow > 0) {
        const double above = table.cell(depthColumn, firstBelow - 1).asReal();
        if (above < tipDepth - near) {
            // The row below becomes the row at the tip.
            const double t = below == above ? 1.0 : (tipDepth - above) / (below - above);
            for (int col = 0; col < columns; ++col) {
                const double a = table.cell(col, firstBelow - 1).asReal();
                const double b = table.cell(col, firstBelow).asReal();
                table.cell(col, firstBelow).setReal(col == depthColumn ? tipDepth : lerp(a, b, t));
            }
            ++firstBelow;
        }
    }
    if (firstBelow < table.rowCount()) table.deleteRows(firstBelow, table.rowCount() - firstBelow);
}

void TSweepCuts::toIncrements(TProject& project, int increments)
{
    TProgramData& d = project.data();
    TProjectTables& t = project.tables();
    const int oldTip = d.Increments;
    const int tip = increments;
    d.Increments = increments;

    const RangeColumns stiffness{0, 1, 2, 3, 1};
    const RangeColumns loads{1, 2, 0, 3, 3};
    const RangeColumns springs{1, 2, 0, 3, 2};
    cutRanges(t.PileSect, stiffness, tip);
    extendRanges(t.PileSect, stiffness, oldTip, tip);
    cutRanges(t.BoundCond, loads, tip);
    cutRanges(t.SoilStrength, springs, tip);

    // Moment-EI sets hold over their whole range: cut like constant lines.
    std::vector<char> drop(static_cast<size_t>(t.MEICurves2.rowCount()), 0);
    for (int row = 0; row < t.MEICurves2.rowCount(); ++row) {
        const int from = t.MEICurves2.cell(0, row).asInteger();
        const int to = t.MEICurves2.cell(1, row).asInteger();
        if (from > tip)
            drop[static_cast<size_t>(row)] = 1;
        else if (to > tip || (to == oldTip && tip > oldTip))
            t.MEICurves2.cell(1, row).setInteger(tip);
    }
    deleteMarked(t.MEICurves2, drop);

    dropStations(t.SoilLayer, 1, tip);
    dropStations(t.PYCurves2, 0, tip);

    // The engine puts a tieback at the station nearest its depth; the depth
    // is held in feet in English units and in the base length otherwise.
    const double h = d.IncrementLength;
    const int units = t.TiebackTable1.units();
    std::vector<char> dropTieback(static_cast<size_t>(t.TiebackTable1.rowCount()), 0);
    for (int row = 0; row < t.TiebackTable1.rowCount(); ++row) {
        const double depth = t.TiebackTable1.cell(0, row).asReal() * (units == TUnits::kEnglish ? 12.0 : 1.0);
        dropTieback[static_cast<size_t>(row)] = h > 0 && std::round(depth / h) > tip;
    }
    deleteMarked(t.TiebackTable1, dropTieback);

    // Depth columns hold feet in English units; the tip's depth is in the base length.
    for (TGridTable* table : {&t.PYMod, &t.DistLoad, &t.LongDist})
        cutDepths(*table, 0, TFileUnits::fromFile(tip * h, TFileQuantity::Depth, table->units()));
}

}  // namespace orvane::design
