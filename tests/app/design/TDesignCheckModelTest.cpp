#include "design/TDesignCheckModel.hpp"

#include "model/TDataFileReader.hpp"
#include "model/TLayout.hpp"
#include "model/TProject.hpp"
#include "model/TRunCommand.hpp"
#include "model/TTempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace orvane::design {
namespace {

namespace fs = std::filesystem;

// An example project in a private folder, without design settings.
class DesignCheckModelTest : public ::testing::Test {
protected:
    DesignCheckModelTest()
    {
        fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples/silt-cantilever.ov5d", data_);
        EXPECT_FALSE(TDataFileReader::readProject(project_, data_, TLayout::Current));
    }

    TTempFolder folder_{"orvane-design-model-test", "test folder"};
    fs::path data_ = folder_.path() / "wall.ov5d";
    TProject project_;
    TDesignSettings settings_;
};

TEST_F(DesignCheckModelTest, FactorsAndRangeAreKeptInTheProjectsSettingsFile)
{
    TDesignCheckModel model(settings_);
    EXPECT_EQ(model.settings().fsa(), 1.0);
    EXPECT_EQ(model.settings().fsp(), 1.5);

    EXPECT_TRUE(model.setFactors(0, 2));  // refused, nothing changed
    EXPECT_EQ(model.settings().fsp(), 1.5);
    EXPECT_FALSE(model.setFactors(1.25, 2));
    EXPECT_FALSE(model.setSweepRange({120.0, 480.0, 24.0}));
    EXPECT_EQ(&model.settings(), &settings_);  // the project's own, changed in place
    ASSERT_FALSE(model.saveSettings(data_));
    EXPECT_TRUE(fs::exists(folder_.path() / "wall.design.json"));

    std::string message;
    const TDesignSettings again = TDesignSettings::read(data_, &message);
    EXPECT_TRUE(message.empty()) << message;
    EXPECT_EQ(again.fsa(), 1.25);
    EXPECT_EQ(again.fsp(), 2.0);
    EXPECT_EQ(again.sweep().from, 120.0);
    EXPECT_EQ(again.sweep().to, 480.0);
    EXPECT_EQ(again.sweep().step, 24.0);
}

TEST_F(DesignCheckModelTest, ASettingsFileThatCannotBeWrittenSaysWhy)
{
    fs::create_directory(folder_.path() / "wall.design.json");  // its name taken by a folder
    const TDesignCheckModel model(settings_);
    const auto refusal = model.saveSettings(data_);
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("wall.design.json"), std::string::npos) << *refusal;
}

// The table's texts: units in the headers, numbers of each set's method, a
// reason across the numbers of a set not worked out.
TEST_F(DesignCheckModelTest, TheTableShowsEachSetsNumbersOrItsReason)
{
    TDesignCheckModel model(settings_);
    ASSERT_FALSE(model.setFactors(1.2, 2.0));
    const TDesignOutcome& o = model.check(project_, TDesignCommand(TRunCommand(FAKE_DESIGN_ENGINE)));
    ASSERT_TRUE(o.completed()) << o.message;

    const std::vector<std::string> headers = model.headers();
    ASSERT_EQ(headers.size(), static_cast<size_t>(TDesignCheckModel::kColumns));
    EXPECT_EQ(headers[2], "Required toe depth D (in)");
    EXPECT_EQ(headers[6], "Support force (lbs)");
    EXPECT_EQ(headers[7], "Largest moment (lbs-in)");

    const auto rows = model.rows();
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& row : rows) EXPECT_EQ(row.size(), static_cast<size_t>(TDesignCheckModel::kColumns));
    // The stand-in's set 1: H = 120, d = 30 FSp + 10 FSa = 72 with the factors set here.
    EXPECT_EQ(rows[0][0].text, "Set 1");
    EXPECT_EQ(rows[0][1].text, "Cantilever");
    EXPECT_EQ(rows[0][2].text, "192");
    EXPECT_EQ(rows[0][3].text, "72");
    EXPECT_EQ(rows[0][6].text, "none");
    EXPECT_EQ(rows[0][9].text, "1.75");
    EXPECT_EQ(rows[1][1].text, "Single support");
    EXPECT_EQ(rows[1][4].text, "-");  // no transition height for a supported wall
    EXPECT_EQ(rows[1][6].text, "3000.6");
    EXPECT_EQ(rows[1][9].text, "> 10");
    for (int r : {2, 3}) {
        EXPECT_TRUE(rows[r][2].reason);
        EXPECT_FALSE(rows[r][2].text.empty());
        for (int c = 3; c < TDesignCheckModel::kColumns; ++c) EXPECT_TRUE(rows[r][c].text.empty());
    }
    EXPECT_EQ(rows[2][1].text, "Not applicable");
}

TSweepResult sweepOf(const std::vector<std::pair<double, std::optional<double>>>& deflections)
{
    TSweepResult r;
    r.units = 1;
    r.actualToeDepth = 240;
    r.criticalToeDepth = 216;
    for (const auto& [toe, deflection] : deflections) {
        TSweepRow row;
        row.toeDepth = toe;
        row.topDeflection = deflection;
        row.maxMoment = deflection ? std::optional<double>(-1000 * *deflection) : std::nullopt;
        r.rows.push_back(row);
    }
    return r;
}

// The graphs hold the runs that gave a number, and a vertical line per
// marked toe depth from the lowest value to the highest, named in the legend.
TEST_F(DesignCheckModelTest, TheSweepsGraphsMarkTheActualRequiredAndCriticalToeDepths)
{
    TDesignCheckModel model(settings_);
    model.check(project_, TDesignCommand(TRunCommand(FAKE_DESIGN_ENGINE)));
    model.setSweep(sweepOf({{168, 3.5}, {192, std::nullopt}, {216, 1.25}, {240, 1.0}, {264, 0.75}}));

    const auto marks = model.markers();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].toeDepth, 240);
    EXPECT_EQ(marks[0].label, "As built 240 in");
    // The deepest the stand-in's sets require: set 2, H = 140, d = 55.
    EXPECT_EQ(marks[1].toeDepth, 195);
    EXPECT_EQ(marks[1].label, "Limit equilibrium 195 in");
    EXPECT_EQ(marks[2].toeDepth, 216);
    EXPECT_EQ(marks[2].label, "Critical 216 in");

    const TGraphPlot g = model.deflectionGraph();
    EXPECT_EQ(g.xAxisCaption(), "Toe depth (in)");
    EXPECT_EQ(g.yAxisCaption(), "Top deflection (in)");
    ASSERT_EQ(g.Lines.curveCount(), 4);
    const TLine& curve = g.Lines.curve(0);
    ASSERT_EQ(curve.Points.size(), 4u);  // the run without a number is left out
    EXPECT_EQ(curve.Points[1].X, 216);
    EXPECT_EQ(curve.Points[1].Y, 1.25);
    for (int k = 1; k < 4; ++k) {
        const TLine& line = g.Lines.curve(k);
        EXPECT_EQ(line.Name, marks[static_cast<size_t>(k - 1)].label);
        ASSERT_EQ(line.Points.size(), curve.Points.size());
        for (const TFloatPoint& p : line.Points) EXPECT_EQ(p.X, marks[static_cast<size_t>(k - 1)].toeDepth);
        EXPECT_EQ(line.Points.front().Y, 0.75);
        EXPECT_EQ(line.Points.back().Y, 3.5);
    }

    const TGraphPlot m = model.momentGraph();
    EXPECT_EQ(m.yAxisCaption(), "Largest moment (lbs-in)");
    EXPECT_EQ(m.Lines.curve(0).Points[0].Y, -3500);
    EXPECT_EQ(m.Lines.curve(1).Points.front().Y, -3500);
    EXPECT_EQ(m.Lines.curve(1).Points.back().Y, -750);
}

TEST_F(DesignCheckModelTest, ASweepWithoutNumbersDrawsNoCurves)
{
    TDesignCheckModel model(settings_);
    EXPECT_EQ(model.deflectionGraph().Lines.curveCount(), 0);
    model.setSweep(sweepOf({{168, std::nullopt}}));
    EXPECT_EQ(model.deflectionGraph().Lines.curveCount(), 0);
    EXPECT_EQ(model.markers().size(), 2u);  // as built and critical; no check yet
}

// The checks ride on the last analysis: before one, each set's section
// check says so; after one, with a custom section, it is made and its
// verdict is the utilisation's.
TEST_F(DesignCheckModelTest, ChecksOfEachSetOnTheLastAnalysis)
{
    TDesignCheckModel model(settings_);
    model.check(project_, TDesignCommand(TRunCommand(FAKE_DESIGN_ENGINE)));
    using State = TDesignCheckModel::CheckLine::State;
    std::vector<TDesignCheckModel::CheckLine> lines = model.checkLines();
    ASSERT_EQ(lines.size(), model.outcome()->sets.size());  // a section line per set, no tiebacks
    for (const auto& line : lines) {
        EXPECT_EQ(line.check, "Section");
        EXPECT_EQ(line.state, State::NotMade);
        EXPECT_EQ(line.text, "the project has not been analysed: run the analysis first");
    }

    const TRunCommand engine(fs::path(ORVANE_BIN_DIR) / TRunCommand::kLibraryName);
    ASSERT_EQ(engine.run(project_).result, TRunResult::Completed);
    TSectionSettings section;
    section.customS = 1e-9;  // far too small a section: the check fails
    section.fyMPa = 250;
    ASSERT_FALSE(settings_.setSection(section));
    model.check(project_, TDesignCommand(engine));
    lines = model.checkLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].set, "Analysis");
    EXPECT_EQ(lines[0].state, State::Failed) << lines[0].text;
    EXPECT_NE(lines[0].text.find("custom S"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("(FAILED)"), std::string::npos) << lines[0].text;
}

}  // namespace
}  // namespace orvane::design
