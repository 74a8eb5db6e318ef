#include "design/TSectionTable.hpp"

#include "model/TUnits.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace orvane::design {
namespace {

// The file holds converted values with ten significant digits.
constexpr double kStored = 1e-9;
constexpr double kInch = 0.0254;  // m, exact
constexpr double kFoot = 0.3048;  // m, exact
constexpr int kEnglish = TUnits::kEnglish;
constexpr int kSI = TUnits::kSI;

const std::filesystem::path kShipped = std::filesystem::path(ORVANE_SOURCE_DIR) / "data" / "sections.csv";

const TSectionTable& shipped()
{
    static const TSectionTable table = TSectionTable::read(kShipped);
    return table;
}

void expectRelative(double expected, double actual, double tolerance, const std::string& what)
{
    EXPECT_NEAR(actual / expected, 1.0, tolerance) << what << ": expected " << expected << ", got " << actual;
}

// S per wall unit, worked by hand from the numbers of the source tables:
// HP18X204 Sx = 380 in3 per pile (AISC shapes database); AU 18 S = 33.1 in3
// per ft of wall (ArcelorMittal, imperial page); AU 16 S = 1600 cm3 per m of
// wall (ArcelorMittal).
TEST(SectionTable, SectionModulusPerWallUnit)
{
    struct Case {
        const char* name;
        int units;
        double wa;
        double expected;
        const char* what;
    };
    const Case cases[] = {
        // A pile is one pile whatever the spacing.
        {"HP18X204", kEnglish, 12, 380, "pile, Wa 12 in"},
        {"HP18X204", kEnglish, 96, 380, "pile, Wa 8 ft"},
        {"HP18X204", kSI, 1, 380 * std::pow(kInch, 3), "pile, Wa 1 m"},
        {"HP18X204", kSI, 8 * kFoot, 380 * std::pow(kInch, 3), "pile, Wa 8 ft in m"},
        // A sheet counts Wa of wall.
        {"AU 18", kEnglish, 12, 33.1, "sheet in3/ft, Wa 12 in"},
        {"AU 18", kEnglish, 96, 33.1 * 8, "sheet in3/ft, Wa 8 ft"},
        {"AU 18", kSI, 1, 33.1 * std::pow(kInch, 3) / kFoot, "sheet in3/ft, Wa 1 m"},
        {"AU 16", kSI, 1, 1600e-6, "sheet cm3/m, Wa 1 m"},
        {"AU 16", kSI, 8 * kFoot, 1600e-6 * 8 * kFoot, "sheet cm3/m, Wa 8 ft in m"},
        {"AU 16", kEnglish, 12, 1600e-6 * kFoot / std::pow(kInch, 3), "sheet cm3/m, Wa 12 in"},
        {"AU 16", kEnglish, 96, 1600e-6 * 8 * kFoot / std::pow(kInch, 3), "sheet cm3/m, Wa 8 ft"},
    };
    for (const Case& c : cases) {
        const TSectionPerUnit unit = TSectionTable::perUnit(shipped().byName(c.name), c.units, c.wa);
        expectRelative(c.expected, unit.S, kStored, std::string(c.name) + ", " + c.what);
    }
}

// EI = E x I x width: AU 16 I = 32850 cm4 per m of wall, HP18X204 Ix = 3480 in4.
TEST(SectionTable, StiffnessIsModulusTimesInertiaPerUnit)
{
    const TSection& sheet = shipped().byName("AU 16");
    const TSection& pile = shipped().byName("HP18X204");
    expectRelative(2.0e8 * 32850e-8 * 2.5, TSectionTable::stiffness(sheet, kSI, 2.5, TSectionTable::defaultModulus(kSI)),
                   kStored, "AU 16, Wa 2.5 m, 200 GPa");
    expectRelative(29.0e6 * 32850e-8 / std::pow(kInch, 4) * kFoot * 8,
                   TSectionTable::stiffness(sheet, kEnglish, 96, TSectionTable::defaultModulus(kEnglish)), kStored,
                   "AU 16, Wa 8 ft, 29,000 ksi");
    expectRelative(29.0e6 * 3480, TSectionTable::stiffness(pile, kEnglish, 72, 29.0e6), kStored, "HP18X204, E psi");
    expectRelative(2.1e8 * 3480 * std::pow(kInch, 4), TSectionTable::stiffness(pile, kSI, 2, 2.1e8), kStored,
                   "HP18X204, E given");
    EXPECT_THROW(TSectionTable::stiffness(pile, kSI, 2, 0), ESectionError);
    EXPECT_THROW(TSectionTable::stiffness(pile, kSI, 2, -2e8), ESectionError);
}

TEST(SectionTable, EveryShippedRowNamesItsSource)
{
    ASSERT_GE(shipped().sections().size(), 10u);
    for (const TSection& s : shipped().sections()) {
        EXPECT_FALSE(s.source.empty()) << s.name;
        EXPECT_NE(s.source.find("http"), std::string::npos) << s.name << " has no address of its source";
        EXPECT_GT(s.fy, 0) << s.name;
    }
}

// Rows against the numbers of their source tables, as printed there.
TEST(SectionTable, RowsMatchTheirSources)
{
    enum class Printed { CmPerM, InchPerFoot, InchPerPile };
    struct Row {
        const char* name;
        double I, S;
        Printed printed;
        const char* source;
    };
    const Row rows[] = {
        {"GU 6N", 9670, 625, Printed::CmPerM, "ArcelorMittal GU-6N page, per m of wall"},
        {"AU 16", 32850, 1600, Printed::CmPerM, "ArcelorMittal AU 16 page, per m of wall"},
        {"AU 23", 50700, 2270, Printed::CmPerM, "ArcelorMittal AU 23 page, per m of wall"},
        {"PU 28+1", 68380, 3000, Printed::CmPerM, "ArcelorMittal PU 28+1 page, per m of wall"},
        {"AU 18", 287.8, 33.1, Printed::InchPerFoot, "ArcelorMittal AU 18 imperial page, per ft of wall"},
        {"PZ 22", 84.38, 18.1, Printed::InchPerFoot, "Z sheet pile table (avatur.com), per ft of wall"},
        {"PZ 40", 490.85, 60.7, Printed::InchPerFoot, "Z sheet pile table (avatur.com), per ft of wall"},
        {"HP18X204", 3480, 380, Printed::InchPerPile, "AISC shapes database, HP shapes"},
        {"HP18X135", 2200, 251, Printed::InchPerPile, "AISC shapes database, HP shapes"},
        {"W44X230", 20800, 971, Printed::InchPerPile, "AISC shapes database, W shapes"},
    };
    for (const Row& r : rows) {
        const TSection& s = shipped().byName(r.name);
        double i = s.I, sm = s.S;  // cm4, cm3 (per m of wall for a sheet)
        if (r.printed != Printed::CmPerM) {
            // Back to the inch units of the source: cm = 0.01 m, in = 0.0254 m.
            i /= std::pow(kInch / 0.01, 4);
            sm /= std::pow(kInch / 0.01, 3);
        }
        if (r.printed == Printed::InchPerFoot) {
            i *= kFoot;
            sm *= kFoot;
        }
        expectRelative(r.I, i, kStored, std::string(r.name) + " I, " + r.source);
        expectRelative(r.S, sm, kStored, std::string(r.name) + " S, " + r.source);
        EXPECT_EQ(s.kind, r.printed == Printed::InchPerPile ? TSection::Kind::Pile : TSection::Kind::Sheet) << r.name;
    }
}

const char* const kSmallTable =
    "# a fixture\n"
    "name,series,kind,I,S,fy,source\n"
    "PZ 22,PZ,sheet,1,1,345,fixture\n"
    "PZ 27,PZ,sheet,1,1,345,fixture\n"
    "PZ 35,PZ,sheet,1,1,345,fixture\n"
    "W14X90,W,pile,1,1,345,fixture, with a comma\r\n";

TEST(SectionTable, FindsNamesWithoutCaseOrBlanks)
{
    const TSectionTable table = TSectionTable::parse(kSmallTable, "small.csv");
    for (const char* name : {"pz22", "PZ 22", " Pz 2 2 ", "PZ22"}) {
        const TSection* s = table.find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->name, "PZ 22") << name;
    }
    EXPECT_EQ(table.byName("w14x90").source, "fixture, with a comma");
    EXPECT_EQ(table.find("PZ 2"), nullptr);
}

TEST(SectionTable, UnknownNameListsTheClosestNames)
{
    const TSectionTable table = TSectionTable::parse(kSmallTable, "small.csv");
    EXPECT_EQ(table.unknownMessage("PZ 23"), "unknown section PZ 23; close names: PZ 22, PZ 27, PZ 35");
    EXPECT_EQ(table.unknownMessage("w14x99"), "unknown section w14x99; close names: W14X90, PZ 22, PZ 27");
    try {
        table.byName("PZ 40");
        FAIL() << "PZ 40 was found";
    } catch (const ESectionError& e) {
        EXPECT_STREQ(e.what(), "unknown section PZ 40; close names: PZ 22, PZ 27, PZ 35");
    }
}

TEST(SectionTable, BadFilesAreNamedWithTheLine)
{
    const std::string head = "name,series,kind,I,S,fy,source\n";
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {"name,kind\n", "The section table t.csv, line 1: the first line must be the header " + head.substr(0, head.size() - 1)},
        {head + "PZ 22,PZ,sheet,1,1\n", "The section table t.csv, line 2: a row has 7 fields (" +
                                            head.substr(0, head.size() - 1) + "), this one 5"},
        {"# c\n\n" + head + "PZ 22,PZ,sheet,1,1,345,\n", "The section table t.csv, line 4: the section PZ 22 has no source"},
        {head + "PZ 22,PZ,sheet,0,1,345,s\n", "The section table t.csv, line 2: I of PZ 22 must be a number above 0, not 0"},
        {head + "PZ 22,PZ,sheet,1,-1,345,s\n", "The section table t.csv, line 2: S of PZ 22 must be a number above 0, not -1"},
        {head + "PZ 22,PZ,sheet,1,1,5x,s\n", "The section table t.csv, line 2: fy of PZ 22 is not a number: \"5x\""},
        {head + "PZ 22,PZ,plate,1,1,345,s\n", "The section table t.csv, line 2: the kind of PZ 22 is sheet or pile, not \"plate\""},
        {head + "PZ 22,PZ,sheet,1,1,345,s\npz22,PZ,sheet,1,1,345,s\n",
         "The section table t.csv, line 3: the section pz22 is in the table twice"},
        {head, "The section table t.csv holds no sections"},
    };
    for (const Case& c : cases) {
        try {
            TSectionTable::parse(c.text, "t.csv");
            ADD_FAILURE() << "read without error: " << c.text;
        } catch (const ESectionError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST(SectionTable, MissingFileIsNamed)
{
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "orvane-no-such-sections.csv";
    try {
        TSectionTable::read(missing);
        FAIL() << "a missing table was read";
    } catch (const ESectionError& e) {
        EXPECT_EQ(std::string(e.what()), "The section table " + missing.string() +
                                             " cannot be read: No such file or directory");
    }
}

TEST(SectionTable, PerUnitNeedsEnglishOrSIAndASheetNeedsWa)
{
    const TSection& sheet = shipped().byName("AU 16");
    EXPECT_THROW(TSectionTable::perUnit(sheet, kSI, 0), ESectionError);
    EXPECT_THROW(TSectionTable::perUnit(sheet, TUnits::kOther, 1), ESectionError);
    EXPECT_THROW(TSectionTable::defaultModulus(TUnits::kOther), ESectionError);
    // A pile needs no width.
    EXPECT_NO_THROW(TSectionTable::perUnit(shipped().byName("HP18X135"), kSI, 0));
}

}  // namespace
}  // namespace orvane::design
