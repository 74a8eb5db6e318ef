// --set-section: EI of the chosen rows of the wall-stiffness table from a
// section of the shipped table, the data file rewritten by the model's
// writer and the section named in the design settings; bad input leaves the
// data file as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cli_support.hpp"
#include "job_fixture.hpp"
#include "model/TGridTable.hpp"
#include "model/TLayout.hpp"
#include "model/TProject.hpp"
#include "model/TProjectFiles.hpp"

namespace fs = std::filesystem;
using namespace orvane;
using namespace orvane::test;

namespace {

// The data file holds reals with eight significant digits.
constexpr double kPrinted = 1e-7;
constexpr int kEI = 3;            // PileSect: EI

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::unique_ptr<TProject> opened(const fs::path& file)
{
    auto project = std::make_unique<TProject>();
    const auto error = TProjectFiles::open(*project, file, TLayout::Current);
    EXPECT_FALSE(error) << file << ": " << error.value_or("");
    return project;
}

// Every cell of every table as text, sub-tables inside their cell; the EI
// cells of `skipRows` of the stiffness table left out.
void cells(const TGridTable& table, std::vector<std::string>& out, const std::string& where,
           const std::vector<int>& skipRows = {}, bool stiffness = false)
{
    out.push_back(where + " rows " + std::to_string(table.rowCount()));
    for (int row = 0; row < table.rowCount(); ++row)
        for (int column = 0; column < table.columnCount(); ++column) {
            const bool skipped = stiffness && column == kEI &&
                                 std::find(skipRows.begin(), skipRows.end(), row) != skipRows.end();
            const std::string at = where + "[" + std::to_string(column) + "," + std::to_string(row) + "]";
            if (const TGridTable* sub = table.cell(column, row).subTable())
                cells(*sub, out, at);
            else if (!skipped)
                out.push_back(at + " = " + table.cell(column, row).asText());
        }
}

std::vector<std::string> everythingBut(const TProject& p, const std::vector<int>& eiRows)
{
    std::vector<std::string> out;
    const TProgramData& d = p.data();
    out.push_back(d.Title);
    for (double v : {double(d.Units), double(d.Increments), d.IncrementLength, d.MaxDeflection, d.Tolerance,
                     d.WallHeight, d.ActiveWidth, d.PYWidth, d.WaterDepthBackfill, d.WaterDepthExcavation,
                     d.ActivePressureFactor, d.BackfillSlope, d.SurchargePressure, double(d.EarthPressureChoice),
                     double(d.StageCount)})
        out.push_back(std::to_string(v));
    const TProjectTables& t = p.tables();
    int k = 0;
    for (const TGridTable* table : t.all()) cells(*table, out, "table " + std::to_string(k++), eiRows, table == &t.PileSect);
    return out;
}

// A project of each unit system with three stiffness rows of their own EI,
// written by the model's writer, as a desktop Save leaves it.
class SetSection : public ::testing::Test {
protected:
    fs::path project(const char* example, const char* name)
    {
        const fs::path copy = work_.dir() / name;
        const auto opened_ = opened(fs::path(ORVANE_SOURCE_DIR) / "examples" / example);
        TProject& p = *opened_;
        TGridTable& stiffness = p.tables().PileSect;
        stiffness.setRowCount(3);
        const int nodes = p.data().Increments;
        for (int row = 0; row < 3; ++row) {
            stiffness.cell(0, row).setInteger(row * nodes / 3);
            stiffness.cell(1, row).setInteger((row + 1) * nodes / 3);
            stiffness.cell(kEI, row).setReal(1.25e9 * (row + 1));
        }
        TProjectFiles::saveAs(p, copy);
        return copy;
    }
    CommandRun setSection(const std::string& args) const
    {
        return runCommand(quoted(runnerProgram()) + " --set-section " + args);
    }

    JobFolder work_;
};

}  // namespace

// HP18X204: Ix = 3480 in4 per pile (AISC shapes database), E given.
TEST_F(SetSection, RewritesOnlyTheChosenRowsEI)
{
    const fs::path file = project("soft-clay-cantilever.ov5d", "english.ov5d");
    const auto before = opened(file);
    const CommandRun r = setSection("hp18x204 " + quoted(file) + " --rows 1,3 --modulus 3.0E+07");
    ASSERT_EQ(r.status, 0) << r.output;
    const auto after = opened(file);
    EXPECT_EQ(everythingBut(*after, {0, 2}), everythingBut(*before, {0, 2}));
    const TGridTable& t = after->tables().PileSect;
    for (int row : {0, 2}) EXPECT_NEAR(t.cell(kEI, row).asReal() / (3.0e7 * 3480), 1.0, kPrinted) << "row " << row + 1;
    EXPECT_EQ(t.cell(kEI, 1).asReal(), before->tables().PileSect.cell(kEI, 1).asReal());

    // The section is named in the design settings, not in the data file.
    const std::string settings = readFile(fs::path(file).replace_extension(".design.json"));
    EXPECT_NE(settings.find("\"name\": \"HP18X204\""), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"fy_mpa\": 345"), std::string::npos) << settings;
    EXPECT_EQ(readFile(file).find("HP18X204"), std::string::npos);
}

// AU 16: I = 32850 cm4 per m of wall (ArcelorMittal), E = 200 GPa, every row.
TEST_F(SetSection, SheetSectionCountsTheWidthInSI)
{
    const fs::path file = project("si-sand-cantilever.ov5d", "si.ov5d");
    const auto before = opened(file);
    const double wa = before->data().ActiveWidth;
    ASSERT_GT(wa, 0);
    const CommandRun r = setSection("'AU 16' " + quoted(file));
    ASSERT_EQ(r.status, 0) << r.output;
    const auto after = opened(file);
    EXPECT_EQ(everythingBut(*after, {0, 1, 2}), everythingBut(*before, {0, 1, 2}));
    for (int row = 0; row < 3; ++row)
        EXPECT_NEAR(after->tables().PileSect.cell(kEI, row).asReal() / (2.0e8 * 32850e-8 * wa), 1.0, kPrinted);
}

// AU 18: I = 287.8 in4 per ft of wall (ArcelorMittal, imperial), 29,000 ksi.
TEST_F(SetSection, SheetSectionCountsTheWidthInEnglishUnits)
{
    const fs::path file = project("soft-clay-cantilever.ov5d", "english.ov5d");
    const double wa = opened(file)->data().ActiveWidth;  // in
    ASSERT_GT(wa, 0);
    const CommandRun r = setSection("'au 18' " + quoted(file) + " --rows 2");
    ASSERT_EQ(r.status, 0) << r.output;
    const double perInch = 287.8 / 12;
    EXPECT_NEAR(opened(file)->tables().PileSect.cell(kEI, 1).asReal() / (29.0e6 * perInch * wa), 1.0, kPrinted);
}

TEST_F(SetSection, BadInputLeavesTheFileAlone)
{
    const fs::path file = project("soft-clay-cantilever.ov5d", "english.ov5d");
    const fs::path settings = fs::path(file).replace_extension(".design.json");
    const std::string text = readFile(file);
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const std::string f = " " + quoted(file);
    const Case cases[] = {
        {"pz23" + f, 2, "unknown section pz23; close names: PZ 22, PZ 27"},
        {"HP18X20" + f, 2, "unknown section HP18X20; close names: HP18X204"},
        {"HP18X204" + f + " --rows 4", 2, "row 4 is out of range: the wall-stiffness table has rows 1 to 3"},
        {"HP18X204" + f + " --rows 0", 2, "row 0 is out of range"},
        {"HP18X204" + f + " --rows 2-x", 2, "the rows are row numbers and ranges such as 1,3-5"},
        {"HP18X204" + f + " --modulus 0", 2, "E must be a number above 0, not 0"},
        {"HP18X204" + f + " --modulus -2.9E+07", 2, "E must be a number above 0"},
        {"HP18X204 " + quoted(work_.dir() / "missing.ov5d"), 1, "missing.ov5d"},
        {"HP18X204" + f + " --rows", 2, "--rows"},
    };
    for (const Case& c : cases) {
        const CommandRun r = setSection(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_EQ(readFile(file), text) << c.args;
        EXPECT_FALSE(fs::exists(settings)) << c.args;
    }
}

// A data file that cannot be replaced: nothing is written, settings neither.
TEST_F(SetSection, ReadOnlyDataFileIsNotReplaced)
{
    const fs::path file = project("soft-clay-cantilever.ov5d", "english.ov5d");
    const std::string text = readFile(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const CommandRun r = setSection("HP18X204 " + quoted(file));
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(readFile(file), text);
    EXPECT_FALSE(fs::exists(fs::path(file).replace_extension(".design.json")));
}

// Each stage has a stiffness table of its own: a staged project is refused.
TEST_F(SetSection, StagedProjectIsRefused)
{
    const fs::path file = work_.dir() / "three-stage.ov5d";
    fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples" / "three-stage.ov5d", file);
    const std::string text = readFile(file);
    const CommandRun r = setSection("HP18X204 " + quoted(file));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("has construction stages"), std::string::npos) << r.output;
    EXPECT_EQ(readFile(file), text);
    EXPECT_EQ(std::distance(fs::directory_iterator(work_.dir()), fs::directory_iterator()), 1);
}

// Design settings that cannot be read would lose the user's keys if written:
// the command stops before the data file.
TEST_F(SetSection, UnreadableDesignSettingsStopBeforeTheDataFile)
{
    const fs::path file = project("soft-clay-cantilever.ov5d", "english.ov5d");
    const fs::path settings = fs::path(file).replace_extension(".design.json");
    std::ofstream(settings) << "{ \"FSa\": 1.2, not json";
    const std::string text = readFile(file);
    const CommandRun r = setSection("HP18X204 " + quoted(file));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("nothing is written"), std::string::npos) << r.output;
    EXPECT_EQ(readFile(file), text);
    EXPECT_EQ(readFile(settings), "{ \"FSa\": 1.2, not json");
}
