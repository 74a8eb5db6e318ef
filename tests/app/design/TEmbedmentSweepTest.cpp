#include "design/TEmbedmentSweep.hpp"

#include "model/TInputFile.hpp"
#include "model/TProject.hpp"
#include "model/TProjectFiles.hpp"
#include "model/TRunCommand.hpp"
#include "model/TRunSummary.hpp"
#include "model/TTempFolder.hpp"
#include "model/TTextFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>

namespace orvane::design {
namespace {

namespace fs = std::filesystem;

const fs::path kEngine = fs::path(ORVANE_BIN_DIR) / TRunCommand::kLibraryName;
const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

class EmbedmentSweepTest : public ::testing::Test {
protected:
    fs::path copyExample(const std::string& name)
    {
        const fs::path copy = folder_.path() / name;
        fs::copy_file(kExamples / name, copy, fs::copy_options::overwrite_existing);
        return copy;
    }
    fs::path writeFile(const std::string& name, const std::string& text)
    {
        const fs::path path = folder_.path() / name;
        TTextFile::write(path, text);
        return path;
    }

    TTempFolder folder_{"orvane-design-test", "test folder"};
    TRunCommand command_{kEngine, TRunCommand::Loading::Held};
};

const TSweepRow* rowOf(const TSweepResult& r, int increments)
{
    for (const TSweepRow& row : r.rows)
        if (row.increments == increments) return &row;
    return nullptr;
}

// The largest magnitude over the sets of a plain run, as a reader of its
// summary would pick it.
struct Largest {
    double top = 0, moment = 0, momentDepth = 0, shear = 0, shearDepth = 0;
    int topSet = 0, momentSet = 0, shearSet = 0;
};

Largest largestOf(const std::vector<TSetSummary>& sets)
{
    Largest l;
    for (size_t k = 0; k < sets.size(); ++k) {
        const TSetSummary& s = sets[k];
        const int set = static_cast<int>(k + 1);
        if (std::abs(s.topDeflection) > std::abs(l.top)) {
            l.top = s.topDeflection;
            l.topSet = set;
        }
        if (std::abs(s.moment.value) > std::abs(l.moment)) {
            l.moment = s.moment.value;
            l.momentDepth = s.moment.depth;
            l.momentSet = set;
        }
        if (std::abs(s.shear.value) > std::abs(l.shear)) {
            l.shear = s.shear.value;
            l.shearDepth = s.shear.depth;
            l.shearSet = set;
        }
    }
    return l;
}

// At the project's own toe depth the sweep runs the project as it is: the
// same numbers as a plain analysis of the file, for one set, two sets,
// stages, tiebacks, user p-y curves and SI units.
TEST_F(EmbedmentSweepTest, AtTheActualToeDepthTheRowIsThePlainAnalysis)
{
    for (const char* name : {"sand-cantilever-generated-py.ov5d", "anchored-tieback.ov5d", "three-stage.ov5d",
                             "short-long-term.ov5d", "cantilever-user-py.ov5d", "si-sand-cantilever.ov5d"}) {
        SCOPED_TRACE(name);
        const fs::path data = copyExample(name);
        TProject project;
        ASSERT_EQ(TProjectFiles::openProject(project, data, TLayout::Current).status, TOpenOutcome::Status::Read);
        const int increments = project.data().Increments;
        const double h = project.data().IncrementLength;
        const TRunOutcome plain = command_.run(project);
        ASSERT_TRUE(plain.completed()) << plain.message;
        const TRunSummary summary = TRunSummary::ofFiles(data, plain);
        ASSERT_FALSE(summary.sets.empty());
        const Largest expected = largestOf(summary.sets);

        const TEmbedmentSweep sweep(data);
        EXPECT_DOUBLE_EQ(sweep.actualToeDepth(), increments * h);
        TEmbedmentSweep::Options options;
        options.range = {(increments - 1) * h, (increments + 1) * h, h};
        options.jobs = 2;
        const TSweepResult result = sweep.run(command_, options);
        ASSERT_EQ(result.rows.size(), 3u);
        const TSweepRow* row = rowOf(result, increments);
        ASSERT_TRUE(row);
        EXPECT_DOUBLE_EQ(row->toeDepth, increments * h);
        EXPECT_EQ(row->converged, summary.end == TRunSummary::End::Converged ||
                                      summary.end == TRunSummary::End::Extrapolated);
        ASSERT_TRUE(row->topDeflection && row->maxMoment && row->maxShear);
        EXPECT_EQ(*row->topDeflection, expected.top);
        EXPECT_EQ(*row->maxMoment, expected.moment);
        EXPECT_EQ(*row->maxMomentDepth, expected.momentDepth);
        EXPECT_EQ(*row->maxShear, expected.shear);
        EXPECT_EQ(*row->maxShearDepth, expected.shearDepth);
        EXPECT_EQ(row->sets, static_cast<int>(summary.sets.size()));
        EXPECT_EQ(row->deflectionSet, expected.topSet);
        EXPECT_EQ(row->momentSet, expected.momentSet);
        EXPECT_EQ(row->shearSet, expected.shearSet);
    }
}

// A cantilever in sand: too short a wall does not stand, and the top
// deflection falls as the toe deepens and settles; the critical toe depth is
// where the rule puts it on these rows.
TEST_F(EmbedmentSweepTest, ACantileverSettlesAndTheCriticalToeDepthFollowsTheRule)
{
    const TEmbedmentSweep sweep(copyExample("sand-cantilever-generated-py.ov5d"));
    TEmbedmentSweep::Options options;
    options.jobs = 2;
    const TSweepResult r = sweep.run(command_, options);
    // 40 increments of 12 in below an excavation of 180 in: 192 to 720 in by 12 in.
    EXPECT_EQ(r.actualToeDepth, 480);
    EXPECT_EQ(r.excavationDepth, 180);
    EXPECT_EQ(r.from, 192);
    EXPECT_EQ(r.to, 720);
    EXPECT_EQ(r.step, 12);
    EXPECT_EQ(r.note, "");
    ASSERT_EQ(r.rows.size(), 45u);
    for (size_t k = 0; k < r.rows.size(); ++k) EXPECT_EQ(r.rows[k].increments, static_cast<int>(16 + k));
    EXPECT_EQ(r.lengthUnit(), "in");
    EXPECT_EQ(r.momentUnit(), "lbs-in");

    // An embedment of one increment does not hold the wall.
    EXPECT_FALSE(r.rows.front().converged);
    const TSweepRow& deepest = r.rows.back();
    ASSERT_TRUE(deepest.converged && deepest.topDeflection);
    const double reference = *deepest.topDeflection;
    EXPECT_GT(reference, 0);
    // Falls: the shallowest wall that stands moves more than the deepest.
    const auto firstStanding =
        std::find_if(r.rows.begin(), r.rows.end(), [](const TSweepRow& row) { return row.converged; });
    ASSERT_NE(firstStanding, r.rows.end());
    EXPECT_GT(*firstStanding->topDeflection, 1.1 * reference);
    // Settles: the last five toe depths move alike.
    for (size_t k = r.rows.size() - 5; k < r.rows.size(); ++k)
        EXPECT_NEAR(*r.rows[k].topDeflection, reference, 0.01 * reference);

    ASSERT_TRUE(r.criticalToeDepth);
    EXPECT_GT(*r.criticalToeDepth, r.from);
    EXPECT_LT(*r.criticalToeDepth, r.to);
    auto within = [&](const TSweepRow& row) {
        return row.converged && row.topDeflection && std::abs(*row.topDeflection - reference) <= 0.1 * reference;
    };
    for (size_t k = 0; k < r.rows.size(); ++k) {
        const TSweepRow& row = r.rows[k];
        if (row.toeDepth >= *r.criticalToeDepth) {
            EXPECT_TRUE(within(row)) << row.toeDepth;
        } else if (k + 1 < r.rows.size() && r.rows[k + 1].toeDepth == *r.criticalToeDepth) {
            EXPECT_FALSE(within(row)) << row.toeDepth;
        }
    }
}

TEST_F(EmbedmentSweepTest, TheDefaultRangeKeepsToSixtyRunsAndSaysWhenTheStepGrew)
{
    const TEmbedmentSweep sweep(copyExample("sand-cantilever-generated-py.ov5d"));
    // 12 to 2400 in by 12 in would be 200 runs; whole increments of at least
    // 2388 / 59 = 40.5 in: 48 in, 50 runs.
    const TEmbedmentSweep::Plan p = sweep.plan({12.0, 2400.0, 12.0});
    EXPECT_EQ(p.step, 48);
    ASSERT_EQ(p.increments.size(), 50u);
    EXPECT_EQ(p.increments.front(), 1);
    EXPECT_EQ(p.increments.back(), 197);
    EXPECT_NE(p.note.find("needs 200 runs"), std::string::npos) << p.note;
    EXPECT_NE(p.note.find("step grows to 48"), std::string::npos) << p.note;
    // A toe depth off the stations goes to the nearest station.
    const TEmbedmentSweep::Plan q = sweep.plan({400.0, 430.0, 10.0});
    EXPECT_EQ(q.increments, (std::vector<int>{33, 34, 35, 36}));
    EXPECT_EQ(sweep.plan({std::nullopt, 300.0, std::nullopt}).increments.size(), 10u);
}

TEST_F(EmbedmentSweepTest, ARangeThatCannotBeSweptIsRefusedWithItsReason)
{
    const TEmbedmentSweep sweep(copyExample("sand-cantilever-generated-py.ov5d"));
    struct Case {
        TSweepRange range;
        const char* words;
    };
    const Case cases[] = {
        {{500.0, 400.0, 12.0}, "(from, 500) must be less than the last (to, 400)"},
        {{std::nullopt, 150.0, std::nullopt}, "first toe depth (192) must be less than its last (150)"},
        {{6.0, 400.0, 12.0}, "at least one increment (12)"},
        {{200.0, 400.0, 0.0}, "step of the toe depths must be greater than 0"},
        {{200.0, 1e12, std::nullopt}, "is more than 1000000 increments of 12"},
    };
    for (const Case& c : cases) {
        try {
            sweep.plan(c.range);
            ADD_FAILURE() << c.words;
        } catch (const ESweepError& e) {
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
    }
}

// The station tables hold 407 increments: beyond them the engine refuses the
// wall, and each such toe depth is a row with the engine's words.
TEST_F(EmbedmentSweepTest, ToeDepthsTheEngineRefusesAreRowsWithItsMessage)
{
    std::string text = TInputFile::readText(kExamples / "sand-cantilever-generated-py.ov5d");
    text = std::regex_replace(text, std::regex("\r\n40 12\t"), "\r\n400 1.2\t");
    text = std::regex_replace(text, std::regex("\r\n0\t40\t1\t"), "\r\n0\t400\t1\t");
    const TEmbedmentSweep sweep(writeFile("fine.ov5d", text));
    ASSERT_EQ(sweep.actualToeDepth(), 480);
    TEmbedmentSweep::Options options;
    options.range = {1.2 * 404, 1.2 * 410, 2.4};
    const TSweepResult r = sweep.run(command_, options);
    ASSERT_EQ(r.rows.size(), 4u);
    for (const TSweepRow& row : r.rows) {
        SCOPED_TRACE(row.increments);
        if (row.increments <= 407) {
            EXPECT_TRUE(row.converged) << row.ending << " " << row.message;
            EXPECT_TRUE(row.topDeflection);
        } else {
            EXPECT_FALSE(row.converged);
            EXPECT_EQ(row.ending, "input error");
            EXPECT_EQ(row.message, "TOO MUCH DATA FOR AVAILABLE STORAGE");
            EXPECT_FALSE(row.topDeflection || row.maxMoment || row.maxShear);
        }
    }
    // The deepest run was refused: no toe depth is critical.
    EXPECT_FALSE(r.criticalToeDepth);
}

// A load at station 38 and a spring range to station 40: the engine refuses
// anything loaded below the tip, so a shorter wall runs only when both are
// cut at its tip.
TEST_F(EmbedmentSweepTest, LoadsAndSpringsBelowTheTipAreCutBeforeTheEngineSeesThem)
{
    std::string text = TInputFile::readText(kExamples / "sand-cantilever-generated-py.ov5d");
    const std::string plain = "\r\n0\t40\t1\t4.5E+09\r\n0\r\n0\r\n";
    ASSERT_NE(text.find(plain), std::string::npos);
    text.replace(text.find(plain), plain.size(),
                 "\r\n0\t40\t1\t4.5E+09\r\n1\r\n1\t38\t38\t100\t0\t0\r\n1\r\n0\t40\t1\t5\t0\r\n");
    const fs::path data = writeFile("loaded.ov5d", text);
    TProject uncut;
    ASSERT_EQ(TProjectFiles::openProject(uncut, data, TLayout::Current).status, TOpenOutcome::Status::Read);
    ASSERT_EQ(uncut.tables().BoundCond.rowCount(), 1);
    ASSERT_EQ(uncut.tables().SoilStrength.rowCount(), 1);

    const TEmbedmentSweep sweep(data);
    TEmbedmentSweep::Options options;
    options.range = {360.0, 480.0, 60.0};
    const TSweepResult r = sweep.run(command_, options);
    ASSERT_EQ(r.rows.size(), 3u);
    for (const TSweepRow& row : r.rows) {
        SCOPED_TRACE(row.increments);
        EXPECT_NE(row.ending, "input error") << row.message;
        EXPECT_TRUE(row.topDeflection);
    }
}

TEST_F(EmbedmentSweepTest, ACancelledSweepStopsBetweenRunsAndReportsProgress)
{
    const TEmbedmentSweep sweep(copyExample("sand-cantilever-generated-py.ov5d"));
    std::atomic<bool> cancel{false};
    std::vector<std::pair<int, int>> calls;
    TEmbedmentSweep::Options options;
    options.range = {240.0, 480.0, 24.0};
    options.cancel = &cancel;
    options.progress = [&](int done, int total) {
        calls.emplace_back(done, total);
        if (done == 3) cancel = true;
    };
    const TSweepResult r = sweep.run(command_, options);
    ASSERT_EQ(r.rows.size(), 11u);
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.criticalToeDepth);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 11}, {2, 11}, {3, 11}}));
    for (size_t k = 0; k < r.rows.size(); ++k) {
        EXPECT_EQ(r.rows[k].increments, static_cast<int>(20 + 2 * k));
        EXPECT_EQ(r.rows[k].ending == "cancelled", k >= 3) << k;
    }
}

// The rule on rows made by hand: deepest top deflection 4.0, so 3.6 to 4.4
// counts as settled.
TEST(CriticalToeDepthTest, TheShortestToeFromWhichEveryDeeperRunIsSettled)
{
    auto row = [](double toe, bool converged, std::optional<double> top) {
        TSweepRow r;
        r.toeDepth = toe;
        r.converged = converged;
        r.topDeflection = top;
        return r;
    };
    struct Case {
        std::vector<TSweepRow> rows;
        std::optional<double> critical;
    };
    const Case cases[] = {
        {{row(10, true, 9.0), row(20, true, 4.5), row(30, true, 4.3), row(40, true, 4.0)}, 30.0},
        {{row(10, true, 4.2), row(20, true, 4.39), row(30, true, 3.61), row(40, true, 4.0)}, 10.0},
        // A deeper run that did not converge breaks the stretch.
        {{row(10, true, 4.1), row(20, false, 4.0), row(30, true, 4.1), row(40, true, 4.0)}, 30.0},
        {{row(10, true, 4.1), row(20, true, std::nullopt), row(30, true, 4.1), row(40, true, 4.0)}, 30.0},
        // Only the deepest run counts as settled on itself.
        {{row(10, true, 4.1), row(20, true, 4.41), row(40, true, 4.0)}, 40.0},
        {{row(10, true, 4.1), row(40, false, 4.0)}, std::nullopt},
        {{row(40, true, 4.0), row(10, true, 4.1), row(20, true, 6.0)}, 40.0},
        {{row(10, true, -4.1), row(20, true, -4.0)}, 10.0},
        {{}, std::nullopt},
    };
    for (size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(TEmbedmentSweep::criticalToeDepth(cases[k].rows), cases[k].critical) << "case " << k + 1;
}

}  // namespace
}  // namespace orvane::design
