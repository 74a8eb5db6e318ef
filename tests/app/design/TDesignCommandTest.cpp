#include "design/TDesignCommand.hpp"

#include "model/TAnalysisLock.hpp"
#include "model/TDataFileReader.hpp"
#include "model/TLayout.hpp"
#include "model/TProject.hpp"
#include "model/TProjectFiles.hpp"
#include "model/TTempFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace orvane::design {
namespace {

namespace fs = std::filesystem;

// An environment variable set for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { ::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
};

std::vector<std::string> lines(const fs::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '|');) out.push_back(f);
    return out;
}

// An example project copied into a private folder and read as the program reads it.
class DesignCommandTest : public ::testing::Test {
protected:
    void open(const std::string& example)
    {
        data_ = folder_.path() / example;
        fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples" / example, data_,
                      fs::copy_options::overwrite_existing);
        project_ = std::make_unique<TProject>();
        ASSERT_FALSE(TDataFileReader::readProject(*project_, data_, TLayout::Current));
    }
    TDesignOutcome run(const char* library, TDesignFactors factors = {}) const
    {
        return TDesignCommand(TRunCommand(library)).run(*project_, factors);
    }

    TTempFolder folder_{"orvane-design-test", "test folder"};
    fs::path data_;
    std::unique_ptr<TProject> project_ = std::make_unique<TProject>();
};

// Every kind of set the entry gives arrives with the numbers of its method
// only, the factors asked for reach the engine, and the run went through a
// private run folder naming the data file, as an analysis does.
TEST_F(DesignCommandTest, EverySetArrivesWithTheNumbersOfItsMethodAndTheFactorsAsked)
{
    open("silt-cantilever.ov5d");
    const fs::path log = folder_.path() / "design.log";
    const ScopedEnv logged("FAKE_DESIGN_LOG", log.string());
    const TDesignOutcome o = run(FAKE_DESIGN_ENGINE, {1.2, 1.8});
    ASSERT_EQ(o.result, TRunResult::Completed) << o.message;
    ASSERT_EQ(o.sets.size(), 4u);
    const double embedment = 30 * 1.8 + 10 * 1.2;  // the stand-in's rule

    const TDesignSet& cantilever = o.sets[0];
    EXPECT_EQ(cantilever.set, 1);
    EXPECT_EQ(cantilever.method, TDesignMethod::Cantilever);
    EXPECT_TRUE(cantilever.solved);
    EXPECT_FALSE(cantilever.reason);
    EXPECT_DOUBLE_EQ(*cantilever.requiredEmbedment, embedment);
    EXPECT_DOUBLE_EQ(*cantilever.requiredToeDepth - cantilever.excavationDepth, *cantilever.requiredEmbedment);
    EXPECT_TRUE(cantilever.transitionHeight && cantilever.simplifiedEmbedment);
    EXPECT_FALSE(cantilever.supportForce);
    EXPECT_EQ(cantilever.fsRange, TFactorRange::Inside);
    EXPECT_DOUBLE_EQ(*cantilever.fsAsBuilt, 1.75);

    const TDesignSet& supported = o.sets[1];
    EXPECT_EQ(supported.method, TDesignMethod::SingleSupport);
    EXPECT_DOUBLE_EQ(*supported.supportForce, 2500.5 * 1.2);
    EXPECT_FALSE(supported.transitionHeight);  // the cantilever's numbers are not the method's
    EXPECT_FALSE(supported.simplifiedEmbedment);
    EXPECT_EQ(supported.fsRange, TFactorRange::Above);
    EXPECT_FALSE(supported.fsAsBuilt);

    for (const TDesignSet* unsolved : {&o.sets[2], &o.sets[3]}) {
        EXPECT_FALSE(unsolved->solved);
        ASSERT_TRUE(unsolved->reason);
        EXPECT_FALSE(unsolved->reason->empty());
        EXPECT_FALSE(unsolved->requiredToeDepth || unsolved->requiredEmbedment || unsolved->maxMoment ||
                     unsolved->fsRange || unsolved->fsAsBuilt);
    }
    EXPECT_EQ(o.sets[2].method, TDesignMethod::NotApplicable);
    EXPECT_EQ(o.sets[3].method, TDesignMethod::Cantilever);
    for (const TDesignSet& s : o.sets) {
        EXPECT_EQ(s.unitTexts.length, "in");
        EXPECT_EQ(s.unitTexts.force, "lbs");
        EXPECT_EQ(s.unitTexts.moment, "lbs-in");
    }

    const std::vector<std::string> calls = lines(log);
    ASSERT_EQ(calls.size(), 1u);
    const std::vector<std::string> f = fields(calls[0]);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_NE(fs::path(f[0]), folder_.path());
    EXPECT_FALSE(fs::exists(f[0]));  // the run folder went with the run
    EXPECT_EQ(fs::path(f[1]), fs::absolute(data_));
    EXPECT_EQ(f[2], "1.2");
    EXPECT_EQ(f[3], "1.8");
}

// Sets are named as the summary of an analysis names them.
TEST_F(DesignCommandTest, SetsAreNamedAsInAnAnalysis)
{
    struct Case {
        const char* example;
        int sets;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases{
        {"silt-cantilever.ov5d", 1, {"Analysis"}},
        {"short-long-term.ov5d", 2, {"Short-term", "Long-term"}},
        {"three-stage.ov5d", 3, {"Stage 1", "Stage 2", "Stage 3"}},
    };
    for (const Case& c : cases) {
        open(c.example);
        const ScopedEnv count("FAKE_DESIGN_SETS", std::to_string(c.sets));
        const TDesignOutcome o = run(FAKE_DESIGN_ENGINE);
        ASSERT_EQ(o.result, TRunResult::Completed) << c.example << ": " << o.message;
        std::vector<std::string> labels;
        for (const TDesignSet& s : o.sets) labels.push_back(s.label);
        EXPECT_EQ(labels, c.labels) << c.example;
    }
}

TEST_F(DesignCommandTest, SiUnitsAreNamedInMetresAndKilonewtons)
{
    open("si-sand-cantilever.ov5d");
    const ScopedEnv si("FAKE_DESIGN_UNITS", "2");
    const TDesignOutcome o = run(FAKE_DESIGN_ENGINE);
    ASSERT_EQ(o.result, TRunResult::Completed) << o.message;
    ASSERT_FALSE(o.sets.empty());
    EXPECT_EQ(o.sets[0].unitTexts.length, "m");
    EXPECT_EQ(o.sets[0].unitTexts.force, "kN");
    EXPECT_EQ(o.sets[0].unitTexts.moment, "kN-m");
}

// A job that could not read its data ends as a failure in the engine's words,
// with the sets it read before.
TEST_F(DesignCommandTest, DataTheEngineCannotReadIsAFailureInItsWords)
{
    open("silt-cantilever.ov5d");
    const TDesignOutcome o = run(FAKE_DESIGN_ENGINE_UNREADABLE);
    EXPECT_EQ(o.result, TRunResult::FilesFailed);
    EXPECT_FALSE(o.completed());
    EXPECT_EQ(o.engineResult, 2);
    EXPECT_EQ(o.message, "The data file " + fs::absolute(data_).string() +
                             " could not be read: a malformed number on line 7");
    EXPECT_EQ(o.sets.size(), 1u);
}

// Libraries that cannot serve the check say so and run nothing.
TEST_F(DesignCommandTest, ALibraryWithoutTheDesignEntryOrNoneAtAllIsToldClearly)
{
    open("silt-cantilever.ov5d");
    const TDesignOutcome old = run(FAKE_WORD4_JOB_ENTRY);
    EXPECT_EQ(old.result, TRunResult::LibraryFailed);
    EXPECT_NE(old.message.find("no design entry"), std::string::npos) << old.message;
    EXPECT_TRUE(old.sets.empty());

    const TDesignOutcome none = run((folder_.path() / "libOrvaneEngine.so").c_str());
    EXPECT_EQ(none.result, TRunResult::LibraryFailed);
    EXPECT_FALSE(none.message.empty());
}

// The preparation of an analysis holds: a project without its file, a file
// being analysed.
TEST_F(DesignCommandTest, AnUnsavedProjectOrAFileBeingAnalysedRunsNothing)
{
    const fs::path log = folder_.path() / "design.log";
    const ScopedEnv logged("FAKE_DESIGN_LOG", log.string());
    EXPECT_EQ(run(FAKE_DESIGN_ENGINE).result, TRunResult::NotSaved);

    open("silt-cantilever.ov5d");
    {
        const TAnalysisLock other(data_, TAnalysisLock::Wait::No);
        ASSERT_TRUE(other.held());
        EXPECT_EQ(run(FAKE_DESIGN_ENGINE).result, TRunResult::BeingAnalysed);
    }
    EXPECT_FALSE(fs::exists(log));
    EXPECT_EQ(run(FAKE_DESIGN_ENGINE).result, TRunResult::Completed);
    EXPECT_TRUE(fs::exists(log));
}

}  // namespace
}  // namespace orvane::design
