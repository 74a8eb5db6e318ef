// orvane-run --embedment-sweep as a user runs it: the rows agree with a plain
// analysis, refusals are rows, bad combinations are usage errors.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "../support/command_run.hpp"
#include "job_fixture.hpp"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace orvane::test;

namespace {

const fs::path kRunner = fs::path(ORVANE_BIN_DIR) / "orvane-run";
const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

fs::path copyExample(const JobFolder& work, const char* name)
{
    fs::copy_file(kExamples / name, work.dir() / name);
    return work.dir() / name;
}

std::string quoted(const fs::path& p)
{
    return "'" + p.string() + "'";
}

json parsed(const CommandRun& r)
{
    json j = json::parse(r.output, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << r.output;
    return j;
}

const json* runAt(const json& file, int increments)
{
    for (const json& run : file["runs"])
        if (run["increments"] == increments) return &run;
    return nullptr;
}

}  // namespace

// The cantilever's largest deflection is at its top: at its own toe depth the
// sweep gives the numbers of `orvane-run --json`.
TEST(EmbedmentSweep, TheRowAtTheActualToeDepthIsThePlainAnalysis)
{
    JobFolder work;
    const fs::path data = copyExample(work, "sand-cantilever-generated-py.ov5d");
    const CommandRun plain = runCommand(kRunner.string() + " --json " + quoted(data), false);
    ASSERT_EQ(plain.status, 0) << plain.output;
    const json set = parsed(plain)["files"][0]["sets"][0];
    ASSERT_EQ(set["deflection"]["depth"], 0.0);

    const CommandRun sweep =
        runCommand(kRunner.string() + " --embedment-sweep --from 456 --to 504 -j 2 --json " + quoted(data), false);
    ASSERT_EQ(sweep.status, 0) << sweep.output;
    const json file = parsed(sweep)["files"][0];
    EXPECT_EQ(file["path"], data.string());
    EXPECT_EQ(file["units"], json({{"length", "in"}, {"deflection", "in"}, {"moment", "lbs-in"}, {"shear", "lbs"}}));
    EXPECT_EQ(file["actual_toe_depth"], 480);
    EXPECT_EQ(file["excavation_depth"], 180);
    ASSERT_EQ(file["runs"].size(), 5u);
    const json* run = runAt(file, 40);
    ASSERT_TRUE(run);
    EXPECT_EQ((*run)["toe_depth"], 480);
    EXPECT_EQ((*run)["ending"], "converged");
    EXPECT_EQ((*run)["converged"], true);
    EXPECT_EQ((*run)["top_deflection"], set["deflection"]["value"]);
    EXPECT_EQ((*run)["max_moment"], set["moment"]["value"]);
    EXPECT_EQ((*run)["max_moment_depth"], set["moment"]["depth"]);
    EXPECT_EQ((*run)["max_shear"], set["shear"]["value"]);
    EXPECT_EQ((*run)["max_shear_depth"], set["shear"]["depth"]);
    // The rule on these rows: the shortest toe from which every deeper run
    // converges within 10 % of the deepest run's top deflection.
    const json& runs = file["runs"];
    const double reference = runs.back()["top_deflection"];
    json critical = nullptr;
    for (size_t k = runs.size(); k-- > 0;) {
        const json& r = runs[k];
        if (!r["converged"] || std::abs(double(r["top_deflection"]) - reference) > 0.1 * std::abs(reference)) break;
        critical = r["toe_depth"];
    }
    EXPECT_FALSE(critical.is_null());
    EXPECT_EQ(file["critical_toe_depth"], critical);
}

TEST(EmbedmentSweep, TextHasARowPerToeDepthAndTheCriticalToeDepth)
{
    JobFolder work;
    const fs::path data = copyExample(work, "sand-cantilever-generated-py.ov5d");
    const fs::path errors = work.dir() / "errors.txt";
    const CommandRun r = runCommand(kRunner.string() + " --embedment-sweep " + quoted(data) + " 2>" + quoted(errors));
    ASSERT_EQ(r.status, 0) << r.output;
    const std::regex row(R"(\n +(\d+) +(\d+) +[-0-9.e+]+ +[-0-9.e+]+ +[-0-9.e+]+ +[-0-9.e+]+ +[-0-9.e+]+  (converged|not converged)[^\n]*)");
    int rows = 0;
    for (std::sregex_iterator it(r.output.begin(), r.output.end(), row), end; it != end; ++it) {
        EXPECT_EQ(std::stoi((*it)[1]), 12 * std::stoi((*it)[2]));
        ++rows;
    }
    // 192 in (the excavation and one increment) to 720 in (1.5 times the toe depth).
    EXPECT_EQ(rows, 45) << r.output;
    EXPECT_NE(r.output.find("45 toe depths from 192 to 720 in, step 12 in"), std::string::npos) << r.output;
    EXPECT_TRUE(std::regex_search(r.output, std::regex("critical toe depth \\d+ in"))) << r.output;
    // No progress where no one watches.
    EXPECT_EQ(readFile(errors), "");
}

TEST(EmbedmentSweep, RefusedToeDepthsAreRowsWithTheEnginesWordsAndNulls)
{
    JobFolder work;
    std::string text = readFile(kExamples / "sand-cantilever-generated-py.ov5d");
    text = std::regex_replace(text, std::regex("\r\n40 12\t"), "\r\n400 1.2\t");
    text = std::regex_replace(text, std::regex("\r\n0\t40\t1\t"), "\r\n0\t400\t1\t");
    std::ofstream(work.data(), std::ios::binary) << text;
    const CommandRun r =
        runCommand(kRunner.string() + " --embedment-sweep --from 487.2 --to 489.6 --step 2.4 --json " +
                       quoted(work.data()),
                   false);
    ASSERT_EQ(r.status, 0) << r.output;
    const json file = parsed(r)["files"][0];
    ASSERT_EQ(file["runs"].size(), 2u);
    const json& fits = file["runs"][0];
    const json& refused = file["runs"][1];
    EXPECT_EQ(fits["increments"], 406);
    EXPECT_EQ(fits["converged"], true);
    EXPECT_TRUE(fits["top_deflection"].is_number());
    EXPECT_EQ(refused["increments"], 408);
    EXPECT_EQ(refused["ending"], "input error");
    EXPECT_EQ(refused["converged"], false);
    EXPECT_EQ(refused["message"], "TOO MUCH DATA FOR AVAILABLE STORAGE");
    for (const char* key : {"top_deflection", "max_moment", "max_moment_depth", "max_shear", "max_shear_depth"})
        EXPECT_TRUE(refused[key].is_null()) << key;
    EXPECT_TRUE(file["critical_toe_depth"].is_null());
}

TEST(EmbedmentSweep, TheRangeComesFromTheDesignSettingsUnlessTheOptionsSayOtherwise)
{
    JobFolder work;
    const fs::path data = copyExample(work, "sand-cantilever-generated-py.ov5d");
    std::ofstream(work.dir() / "sand-cantilever-generated-py.design.json") << R"({"sweep": {"from": 240, "to": 360, "step": 24}})";
    const CommandRun fromFile = runCommand(kRunner.string() + " --embedment-sweep --json " + quoted(data), false);
    ASSERT_EQ(fromFile.status, 0) << fromFile.output;
    EXPECT_EQ(parsed(fromFile)["files"][0]["runs"].size(), 6u);
    const CommandRun overridden =
        runCommand(kRunner.string() + " --embedment-sweep --to 288 --json " + quoted(data), false);
    ASSERT_EQ(overridden.status, 0) << overridden.output;
    EXPECT_EQ(parsed(overridden)["files"][0]["runs"].size(), 3u);

    // A broken settings file is named on stderr, and the defaults are used.
    std::ofstream(work.dir() / "sand-cantilever-generated-py.design.json") << "{\"sweep\": ";
    const fs::path errors = work.dir() / "errors.txt";
    const CommandRun broken =
        runCommand(kRunner.string() + " --embedment-sweep --json " + quoted(data) + " 2>" + quoted(errors), false);
    ASSERT_EQ(broken.status, 0) << broken.output;
    EXPECT_EQ(parsed(broken)["files"][0]["runs"].size(), 45u);
    EXPECT_NE(readFile(errors).find("sand-cantilever-generated-py.design.json"), std::string::npos)
        << readFile(errors);
}

TEST(EmbedmentSweep, WrongCombinationsAreUsageErrorsAndAnUnreadableFileFails)
{
    JobFolder work;
    const std::string data = quoted(copyExample(work, "sand-cantilever-generated-py.ov5d"));
    const std::string runner = kRunner.string();
    struct Case {
        std::string arguments;
        int status;
        const char* words;
    };
    const Case cases[] = {
        {"--from 200 " + data, 2, "--from"},
        {"--embedment-sweep --design " + data, 2, "excludes"},
        {"--embedment-sweep --graphs " + data, 2, "excludes"},
        {"--embedment-sweep --step -12 " + data, 2, "--step"},
        {"--embedment-sweep --from 500 --to 400 " + data, 2, "must be less than the last"},
        {"--embedment-sweep --from 6 " + data, 2, "at least one increment"},
        {"--embedment-sweep", 2, "no data file given"},
        {"--embedment-sweep " + quoted(work.dir() / "missing.ov5d"), 1, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandRun r = runCommand(runner + " " + c.arguments);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.words), std::string::npos) << r.output;
    }
}

// The variants live in the sweep's private folder: nothing is written beside
// the user's file (no stage files, no report), the file stays as it was and
// no folder is left in the temporary folder.
TEST(EmbedmentSweep, AStagedFileIsSweptWithoutTouchingWhatIsBesideIt)
{
    JobFolder work;
    const fs::path data = copyExample(work, "three-stage.ov5d");
    const std::string before = readFile(data);
    const fs::path tmp = work.dir() / "tmp";
    fs::create_directories(tmp);
    const CommandRun r = runCommand("TMPDIR=" + quoted(tmp) + " " + kRunner.string() +
                                        " --embedment-sweep -j 2 --json --to 660 " + quoted(data),
                                    false);
    ASSERT_EQ(r.status, 0) << r.output;
    const json file = parsed(r)["files"][0];
    // Three stages of 50 increments of 12 in; the last stage digs deepest.
    EXPECT_EQ(file["actual_toe_depth"], 600);
    EXPECT_EQ(file["excavation_depth"], 300);
    ASSERT_EQ(file["runs"].size(), 30u);
    for (const json& run : file["runs"]) {
        EXPECT_GE(run["top_deflection_set"], 1);
        EXPECT_LE(run["top_deflection_set"], 3);
    }
    EXPECT_EQ(readFile(data), before);
    std::vector<std::string> beside;
    for (const auto& e : fs::directory_iterator(work.dir())) beside.push_back(e.path().filename().string());
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"three-stage.ov5d", "tmp"}));
    EXPECT_TRUE(fs::is_empty(tmp));
}
