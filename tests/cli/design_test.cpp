// The runner's --design mode: its JSON and text, its factors of safety (the
// project's design settings, the options over them) and its exit status, on
// an engine stand-in with the design entry; and on the real engine, results
// that agree with the design command's own and with themselves.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_support.hpp"
#include "design/TDesignCommand.hpp"
#include "design/design_entry.h"
#include "model/TDataFileReader.hpp"
#include "model/TLayout.hpp"
#include "model/TProject.hpp"
#include "model/TTempFolder.hpp"

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace orvane::test;

namespace {

void writeFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A runner beside a stand-in engine in a folder of its own, and an example
// project to check.
class RunnerDesign : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(bin());
        fs::copy_file(runnerProgram(), bin() / "orvane-run");
        useEngine(FAKE_DESIGN_ENGINE);
        fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples/silt-cantilever.ov5d", data());
    }
    fs::path bin() const { return folder_.path() / "bin"; }
    fs::path data() const { return folder_.path() / "wall.ov5d"; }
    void useEngine(const char* library) const
    {
        fs::copy_file(library, bin() / "libOrvaneEngine.so", fs::copy_options::overwrite_existing);
    }
    CommandRun runner(const std::string& args, bool withErrors = true, const std::string& env = "") const
    {
        return runCommand(env + " '" + (bin() / "orvane-run").string() + "' " + args, withErrors);
    }
    json designJson(const std::string& options = "") const
    {
        const CommandRun r = runner("--design --json " + options + " '" + data().string() + "'", false);
        EXPECT_EQ(r.status, 0) << r.output;
        return json::parse(r.output);
    }
    // The stand-in's rule: the embedment follows the factors.
    static double embedment(double fsa, double fsp) { return 30 * fsp + 10 * fsa; }

    orvane::TTempFolder folder_{"orvane-design-runner-test", "test folder"};
};

TEST_F(RunnerDesign, JsonHoldsEverySetInItsShape)
{
    const json doc = designJson();
    ASSERT_EQ(doc["files"].size(), 1u);
    const json& file = doc["files"][0];
    EXPECT_EQ(file["path"], data().string());
    ASSERT_EQ(file["sets"].size(), 4u);

    // In the order the document gives them.
    const CommandRun r = runner("--design --json '" + data().string() + "'", false);
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(r.output);
    std::vector<std::string> keys;
    for (const auto& item : ordered["files"][0]["sets"][0].items()) keys.push_back(item.key());
    const std::vector<std::string> expected{"set", "label", "method", "reason", "required_toe_depth",
                                            "required_embedment", "transition_height", "simplified_embedment",
                                            "support_force", "max_moment", "max_moment_depth", "fs_as_built", "units",
                                            "section", "tiebacks"};
    EXPECT_EQ(keys, expected);

    const json& cantilever = file["sets"][0];
    EXPECT_EQ(cantilever["set"], 1);
    EXPECT_EQ(cantilever["label"], "Set 1");  // four sets of a file without stages or long-term sets
    EXPECT_EQ(cantilever["method"], "cantilever");
    EXPECT_TRUE(cantilever["reason"].is_null());
    // The defaults 1.0 and 1.5 reached the engine; d = D - H with H = 120 in the stand-in's set 1.
    EXPECT_DOUBLE_EQ(cantilever["required_embedment"].get<double>(), embedment(1.0, 1.5));
    EXPECT_DOUBLE_EQ(cantilever["required_toe_depth"].get<double>() - 120, cantilever["required_embedment"].get<double>());
    EXPECT_TRUE(cantilever["support_force"].is_null());
    EXPECT_EQ(cantilever["fs_as_built"], 1.75);
    EXPECT_EQ(cantilever["units"], json({{"length", "in"},
                                         {"force", "lbs"},
                                         {"moment", "lbs-in"},
                                         {"section_modulus", "in3"},
                                         {"stress", "psi"}}));
    // The stand-in's file was never analysed: the section check says so.
    EXPECT_EQ(cantilever["section"]["reason"], "the project has not been analysed: run the analysis first");

    const json& supported = file["sets"][1];
    EXPECT_EQ(supported["method"], "single-support");
    EXPECT_DOUBLE_EQ(supported["support_force"].get<double>(), 2500.5);
    EXPECT_TRUE(supported["transition_height"].is_null());
    EXPECT_EQ(supported["fs_as_built"], ">10");

    const json& notApplicable = file["sets"][2];
    EXPECT_EQ(notApplicable["method"], "not-applicable");
    EXPECT_EQ(notApplicable["reason"], "two supports: the free earth support method takes one");
    const json& unsolved = file["sets"][3];
    EXPECT_EQ(unsolved["method"], "cantilever");
    EXPECT_TRUE(unsolved["reason"].is_string());
    for (const json* s : {&notApplicable, &unsolved})
        for (const char* key : {"required_toe_depth", "required_embedment", "transition_height", "simplified_embedment",
                                "support_force", "max_moment", "max_moment_depth", "fs_as_built"})
            EXPECT_TRUE((*s)[key].is_null()) << key;
}

TEST_F(RunnerDesign, FactorBelowOneAndSiUnits)
{
    const CommandRun r = runner("--design --json '" + data().string() + "'", false,
                                "FAKE_DESIGN_SETS=5 FAKE_DESIGN_UNITS=2");
    ASSERT_EQ(r.status, 0) << r.output;
    const json sets = json::parse(r.output)["files"][0]["sets"];
    ASSERT_EQ(sets.size(), 5u);
    EXPECT_EQ(sets[4]["fs_as_built"], "<1");
    EXPECT_EQ(sets[4]["units"], json({{"length", "m"},
                                      {"force", "kN"},
                                      {"moment", "kN-m"},
                                      {"section_modulus", "m3"},
                                      {"stress", "kN/m2"}}));
}

TEST_F(RunnerDesign, TextGivesEachSetWithUnitsOrItsReason)
{
    const CommandRun r = runner("--design '" + data().string() + "'", true, "FAKE_DESIGN_SETS=3");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string& t = r.output;
    EXPECT_EQ(t.rfind(data().string() + "\n", 0), 0u) << t;
    EXPECT_NE(t.find("  factors of safety: FSa 1, FSp 1.5\n"), std::string::npos) << t;
    EXPECT_NE(t.find("  Set 1 (set 1): cantilever\n"), std::string::npos) << t;
    EXPECT_NE(t.find("    required toe depth D          175 in\n"), std::string::npos) << t;
    EXPECT_NE(t.find("    required embedment d          55 in\n"), std::string::npos) << t;
    EXPECT_NE(t.find("    transition height zt          133.75 in\n"), std::string::npos) << t;
    EXPECT_NE(t.find("    support force                 none\n"), std::string::npos) << t;
    EXPECT_NE(t.find("    largest moment                -1500 lbs-in\n"), std::string::npos) << t;
    EXPECT_NE(t.find("    factor of safety as built     1.75\n"), std::string::npos) << t;
    EXPECT_NE(t.find("  Set 2 (set 2): single-support\n"), std::string::npos) << t;
    EXPECT_NE(t.find("    support force                 2500.5 lbs\n"), std::string::npos) << t;
    EXPECT_NE(t.find("    factor of safety as built     above 10\n"), std::string::npos) << t;
    EXPECT_NE(t.find("  Set 3 (set 3): not-applicable\n    two supports: the free earth support method takes one\n"),
              std::string::npos)
        << t;
}

// The project's design settings give the factors; an option overrides its own.
TEST_F(RunnerDesign, FactorsComeFromTheProjectsSettingsAndTheOptionsOverThem)
{
    struct Case {
        const char* settings;  // the settings file's text, none when null
        const char* options;
        double fsa, fsp;
    };
    const std::vector<Case> cases{
        {nullptr, "", 1.0, 1.5},
        {nullptr, "--fs-active 1.25", 1.25, 1.5},
        {R"({"FSa": 1.2, "FSp": 2})", "", 1.2, 2.0},
        {R"({"FSa": 1.2, "FSp": 2})", "--fs-passive 3", 1.2, 3.0},
        {R"({"FSa": 1.2, "FSp": 2})", "--fs-active 1.1 --fs-passive 1.75", 1.1, 1.75},
    };
    const fs::path settings = folder_.path() / "wall.design.json";
    for (const Case& c : cases) {
        fs::remove(settings);
        if (c.settings) writeFile(settings, c.settings);
        const json doc = designJson(c.options);
        EXPECT_DOUBLE_EQ(doc["files"][0]["sets"][0]["required_embedment"].get<double>(), embedment(c.fsa, c.fsp))
            << (c.settings ? c.settings : "no settings") << " " << c.options;
        EXPECT_DOUBLE_EQ(doc["files"][0]["sets"][1]["support_force"].get<double>(), 2500.5 * c.fsa);
    }
}

TEST_F(RunnerDesign, ExitStatus)
{
    const std::string file = "'" + data().string() + "'";
    struct Case {
        std::string args;
        int status;
    };
    const std::vector<Case> cases{
        {"--design " + file, 0},
        {"--design --json " + file + " " + file, 0},
        {"--design", 2},                                // no data file
        {"--fs-active 1.2 " + file, 2},                 // a factor without --design
        {"--fs-passive 1.2 " + file, 2},
        {"--design --fs-active 0 " + file, 2},          // not positive
        {"--design --fs-passive -1 " + file, 2},
        {"--design --fs-active abc " + file, 2},
        {"--design --fs-passive nan " + file, 2},
        {"--design --fs-active inf " + file, 2},
        {"--design --graphs " + file, 2},               // with another mode
        {"--design --convert " + file + " out.ov5d", 2},
        {"--design -j 2 " + file, 2},
        {"--design '" + (folder_.path() / "missing.ov5d").string() + "'", 1},
        {"--design '" + (folder_.path() / "missing.ov5d").string() + "' " + file, 1},
    };
    for (const Case& c : cases) {
        const CommandRun r = runner(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    }
}

// A job that could not read its data fails in the engine's words; a library
// older than the design entry says so.
TEST_F(RunnerDesign, FailedChecksSayWhyAndEndWithOne)
{
    useEngine(FAKE_DESIGN_ENGINE_UNREADABLE);
    CommandRun r = runner("--design '" + data().string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("design check failed: The data file " + data().string() +
                            " could not be read: a malformed number on line 7"),
              std::string::npos)
        << r.output;

    // JSON: the sets read before the end, the reason on standard error.
    r = runner("--design --json '" + data().string() + "'", false);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(json::parse(r.output)["files"][0]["sets"].size(), 1u);

    useEngine(FAKE_WORD4_JOB_ENTRY);
    r = runner("--design '" + data().string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("no design entry"), std::string::npos) << r.output;
}

// A settings file that cannot be used gives the defaults and says so.
TEST_F(RunnerDesign, UnusableSettingsGiveTheDefaultsWithAWarning)
{
    writeFile(folder_.path() / "wall.design.json", "{ not json");
    const CommandRun r = runner("--design '" + data().string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("  warning: The design settings"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("FSa 1, FSp 1.5"), std::string::npos) << r.output;
}

bool engineHasDesignEntry()
{
    void* handle = ::dlopen((fs::path(ORVANE_BIN_DIR) / "libOrvaneEngine.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    const bool has = ::dlsym(handle, ORVANE_DESIGN_ENTRY_NAME) != nullptr;
    ::dlclose(handle);
    return has;
}

// On the real engine, every example: the runner's numbers are the design
// command's, each set is of one method with the numbers it needs, and the
// embedment is the toe depth below the excavation.
TEST(RunnerDesignOnTheEngine, ExamplesGiveConsistentResults)
{
    if (!engineHasDesignEntry()) GTEST_SKIP() << "the engine library has no design entry yet";
    const orvane::TTempFolder folder("orvane-design-runner-test", "test folder");
    const std::vector<fs::path> files = copyExamples(folder.path());
    const CommandRun r = runCommand("'" + runnerProgram().string() + "' --design --json" + joined(files), false);
    ASSERT_EQ(r.status, 0) << r.output;
    const json doc = json::parse(r.output);
    ASSERT_EQ(doc["files"].size(), files.size());
    const orvane::design::TDesignCommand command(orvane::TRunCommand(fs::path(ORVANE_BIN_DIR) / "libOrvaneEngine.so"));
    int solved = 0;
    for (size_t k = 0; k < files.size(); ++k) {
        orvane::TProject project;
        ASSERT_FALSE(orvane::TDataFileReader::readProject(project, files[k], orvane::TLayout::Current));
        const orvane::design::TDesignOutcome o = command.run(project, {});
        ASSERT_TRUE(o.completed()) << files[k] << ": " << o.message;
        const json& sets = doc["files"][k]["sets"];
        ASSERT_EQ(sets.size(), o.sets.size()) << files[k];
        for (size_t n = 0; n < o.sets.size(); ++n) {
            const orvane::design::TDesignSet& s = o.sets[n];
            const json& j = sets[n];
            SCOPED_TRACE(files[k].filename().string() + " " + s.label);
            EXPECT_EQ(j["set"], s.set);
            EXPECT_EQ(j["label"], s.label);
            if (!s.solved) {
                EXPECT_TRUE(j["reason"].is_string());
                EXPECT_TRUE(j["required_toe_depth"].is_null());
                continue;
            }
            ++solved;
            EXPECT_EQ(j["required_toe_depth"].get<double>(), *s.requiredToeDepth);
            EXPECT_NEAR(*s.requiredEmbedment, *s.requiredToeDepth - s.excavationDepth,
                        1e-9 * std::max(1.0, *s.requiredToeDepth));
            EXPECT_GT(*s.requiredEmbedment, 0);
            EXPECT_GE(*s.maxMomentDepth, 0);
            EXPECT_LE(*s.maxMomentDepth, *s.requiredToeDepth * (1 + 1e-9));
            EXPECT_EQ(j["support_force"].is_null(), j["method"] == "cantilever");
            EXPECT_EQ(j["transition_height"].is_null(), j["method"] != "cantilever");
        }
    }
    EXPECT_GT(solved, 0);  // the checks above are of real solutions
}

}  // namespace

namespace {

// The section and tieback checks ride on the project's last analysis: after
// a run they are made, after a later change to the data file they say the
// results are older than it.
TEST(RunnerDesignOnTheEngine, ChecksUseTheLastAnalysisOnly)
{
    const orvane::TTempFolder folder("orvane-design-runner-test", "test folder");
    const fs::path data = folder.path() / "wall.ov5d";
    fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples" / "sand-anchored-generated-py.ov5d", data);
    std::ofstream(folder.path() / "wall.design.json")
        << R"({"section": {"s_m3": 0.0005, "fy_mpa": 250}, "tiebacks": [{"ultimate_kn": 1000,)"
        << R"( "grout_diameter_m": 0.15, "bond_stress_kpa": 200, "bond_length_m": 8}]})";
    const std::string design = "'" + runnerProgram().string() + "' --design --json '" + data.string() + "'";

    const json before = json::parse(runCommand(design, false).output)["files"][0]["sets"][0];
    EXPECT_EQ(before["section"]["reason"], "the project has not been analysed: run the analysis first");
    EXPECT_TRUE(before["tiebacks"][0]["design_load"].is_null());

    ASSERT_EQ(runCommand("'" + runnerProgram().string() + "' '" + data.string() + "'", false).status, 0);
    const json after = json::parse(runCommand(design, false).output)["files"][0]["sets"][0];
    const json& section = after["section"];
    ASSERT_TRUE(section["reason"].is_null()) << section;
    // 0.0005 m3 per wall unit in in3, Fb = 0.6 x 250 MPa in psi.
    const double s = 0.0005 / std::pow(0.0254, 3);
    EXPECT_NEAR(section["s_unit"].get<double>(), s, 1e-6 * s);
    EXPECT_NEAR(section["fb"].get<double>(), 0.6 * 250e6 / 6894.757293168, 1e-6 * 21756);  // the model's unit factors
    EXPECT_NEAR(section["utilisation"].get<double>(),
                section["max_moment"].get<double>() / (section["fb"].get<double>() * s), 1e-9);
    EXPECT_EQ(section["max_moment"].get<double>() > 0, true);
    const json& tieback = after["tiebacks"][0];
    EXPECT_TRUE(tieback["reason"].is_null()) << tieback;
    EXPECT_GT(tieback["design_load"].get<double>(), 60000);  // above the prestress
    EXPECT_EQ(tieback["passed"], tieback["tendon_ratio"].get<double>() <= 1 &&
                                     tieback["bond_length"].get<double>() >= tieback["required_bond_length"].get<double>() &&
                                     tieback["free_length_margin"].get<double>() >= tieback["required_margin"].get<double>());

    // A later change to the data file makes the results stale.
    fs::last_write_time(data, fs::last_write_time(data) + std::chrono::seconds(5));
    const json stale = json::parse(runCommand(design, false).output)["files"][0]["sets"][0];
    EXPECT_EQ(stale["section"]["reason"], "the analysis results are older than the data file: run the analysis again");
}

}  // namespace
