// orvane-run --report-pdf: the calculation report of every example read back
// with poppler's tools (the text as a user's PDF reader selects it, the
// fonts as a printer gets them), and the refusals that leave no file.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../../cli/cli_support.hpp"
#include "model/TTempFolder.hpp"

namespace fs = std::filesystem;
using namespace orvane::test;
using json = nlohmann::json;

namespace {

// The report prints five significant digits.
constexpr double kPrinted = 5e-4;

bool haveTool(const char* tool) { return runCommand(std::string("command -v ") + tool + " >/dev/null 2>&1").status == 0; }

#define SKIP_WITHOUT_POPPLER()                                                              \
    if (!haveTool("pdftotext") || !haveTool("pdffonts") || !haveTool("pdfinfo"))            \
        GTEST_SKIP() << "poppler-utils (pdftotext, pdffonts, pdfinfo) is not installed"

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string collapsed(const std::string& text)
{
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The numbers of a line, in order.
std::vector<double> numbers(const std::string& line)
{
    std::vector<double> found;
    static const std::regex number(R"((^|\s)(-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?)(?=\s|$))");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator(); ++it)
        found.push_back(std::stod((*it)[2].str()));
    return found;
}

bool near(double printed, double expected)
{
    return std::fabs(printed - expected) <= kPrinted * std::max(1e-9, std::fabs(expected)) + 1e-12;
}

// The depth as the project displays it: feet for the inches of the files.
double displayDepth(const json& e)
{
    const double depth = e["depth"].get<double>();
    return e["depth_unit"] == "in" ? depth / 12.0 : depth;
}

class ReportPdf : public ::testing::Test {
protected:
    fs::path folder() const { return work_.path(); }
    CommandRun report(const fs::path& data, const fs::path& out, const std::string& extra = "") const
    {
        return runCommand(quoted(runnerProgram()) + " --report-pdf " + quoted(data) + " " + quoted(out) + extra);
    }
    static std::string text(const fs::path& pdf) { return runCommand("pdftotext -layout " + quoted(pdf) + " -").output; }
    static int pages(const fs::path& pdf)
    {
        const std::string info = runCommand("pdfinfo " + quoted(pdf)).output;
        std::smatch m;
        return std::regex_search(info, m, std::regex("Pages:\\s+([0-9]+)")) ? std::stoi(m[1]) : 0;
    }
    // Nothing under the final name and no temporary file beside it.
    static void expectNothingLeft(const fs::path& out)
    {
        EXPECT_FALSE(fs::exists(out)) << out;
        std::error_code ec;
        if (!fs::is_directory(out.parent_path(), ec)) return;
        for (const auto& e : fs::directory_iterator(out.parent_path())) {
            EXPECT_EQ(e.path().filename().string().find(".orvane-tmp."), std::string::npos) << e.path();
        }
    }
    orvane::TTempFolder work_{"orvane-report-test", "test folder"};
};

// The section of the report on one set: from its heading to the next section's.
std::string setSection(const std::string& text, const std::string& label)
{
    const size_t from = text.find("4. Results: " + label);
    if (from == std::string::npos) return {};
    const size_t to = text.find("\n4. ", from + 1);
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

std::string lineStarting(const std::string& section, const std::string& start)
{
    std::istringstream in(section);
    std::string line;
    while (std::getline(in, line)) {
        const size_t b = line.find_first_not_of(' ');
        if (b != std::string::npos && line.compare(b, start.size(), start) == 0) return line;
    }
    return {};
}

}  // namespace

TEST_F(ReportPdf, EveryExampleReadsBackWithItsLargestValuesTitleSoilAndWarnings)
{
    SKIP_WITHOUT_POPPLER();
    for (const fs::path& data : copyExamples(folder())) {
        SCOPED_TRACE(data.filename().string());
        const CommandRun run = runCommand(quoted(runnerProgram()) + " --json " + quoted(data), false);
        const json summary = json::parse(run.output);
        const json& file = summary["files"][0];
        const fs::path out = folder() / (data.stem().string() + ".pdf");
        const CommandRun made = report(data, out);
        ASSERT_EQ(made.status, 0) << made.output;
        const std::string t = text(out);

        // Title block, input, side view, a page per set, warnings, notes.
        const int sets = static_cast<int>(file["sets"].size());
        EXPECT_GE(pages(out), 5 + sets);
        EXPECT_LE(pages(out), 12 + 3 * sets);

        std::ifstream in(data);
        std::string title;
        std::getline(in, title);
        EXPECT_NE(t.find("Calculation Report"), std::string::npos);
        EXPECT_NE(t.find("1. Title block"), std::string::npos);
        EXPECT_NE(t.find("Soil Layers"), std::string::npos);
        EXPECT_NE(t.find("Soil Type"), std::string::npos);
        EXPECT_NE(t.find("6. Warnings"), std::string::npos);
        EXPECT_NE(t.find("7. Method notes"), std::string::npos);
        EXPECT_NE(t.find("page 1 of " + std::to_string(pages(out))), std::string::npos);

        for (const json& set : file["sets"]) {
            const std::string label = set["label"].get<std::string>();
            const std::string section = setSection(t, label);
            ASSERT_FALSE(section.empty()) << label;
            for (const auto& [key, row] : {std::pair<const char*, const char*>{"deflection", "Deflection"},
                                           {"moment", "Bending moment"},
                                           {"shear", "Shear"}}) {
                const json& e = set[key];
                const std::string line = lineStarting(section, row);
                const std::vector<double> n = numbers(line);
                ASSERT_EQ(n.size(), 2u) << label << ": " << line;
                EXPECT_TRUE(near(n[0], e["value"].get<double>())) << label << " " << key << ": " << line;
                EXPECT_TRUE(near(n[1], displayDepth(e))) << label << " " << key << " depth: " << line;
                EXPECT_NE(line.find(e["unit"].get<std::string>()), std::string::npos) << line;
            }
        }
        const std::string flat = collapsed(t);
        for (const json& f : file["findings"])
            EXPECT_NE(flat.find(collapsed(f["text"].get<std::string>())), std::string::npos) << f["text"];
        for (const json& set : file["sets"])
            for (const json& w : set["warnings"])
                EXPECT_NE(flat.find(set["label"].get<std::string>() + ": " + w.get<std::string>()), std::string::npos);

        // Every font is embedded.
        const std::string fonts = runCommand("pdffonts " + quoted(out)).output;
        std::istringstream rows(fonts);
        std::string row;
        int fontRows = 0;
        for (int n = 0; std::getline(rows, row); ++n) {
            if (n < 2 || row.empty()) continue;
            ++fontRows;
            EXPECT_NE(row.find(" yes "), std::string::npos) << row;
        }
        EXPECT_GT(fontRows, 0) << fonts;
    }
}

// A staged file's report: a page of results per stage, and the envelope
// holds the largest of every quantity over the stages, named with its stage.
TEST_F(ReportPdf, StagedFileHasTheEnvelopeOverItsStages)
{
    SKIP_WITHOUT_POPPLER();
    const fs::path data = folder() / "three-stage.ov5d";
    fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples" / "three-stage.ov5d", data);
    const json summary = json::parse(runCommand(quoted(runnerProgram()) + " --json " + quoted(data), false).output);
    const fs::path out = folder() / "three.pdf";
    ASSERT_EQ(report(data, out, " --paper letter").status, 0);
    const std::string t = text(out);
    const size_t at = t.find("4. Envelope over the sets");
    ASSERT_NE(at, std::string::npos);
    const std::string envelope = t.substr(at, t.find("\n5. ", at) - at);
    for (const auto& [key, row] : {std::pair<const char*, const char*>{"deflection", "Deflection"},
                                   {"moment", "Bending moment"},
                                   {"shear", "Shear"}}) {
        const json* largest = nullptr;
        for (const json& s : summary["files"][0]["sets"])
            if (!largest || std::fabs(s[key]["value"].get<double>()) > std::fabs((*largest)[key]["value"].get<double>()))
                largest = &s;
        const std::string line = lineStarting(envelope, row);
        const std::vector<double> n = numbers(line);
        ASSERT_GE(n.size(), 2u) << line;
        EXPECT_TRUE(near(n[0], (*largest)[key]["value"].get<double>())) << line;
        EXPECT_TRUE(near(n[1], displayDepth((*largest)[key]))) << line;
        EXPECT_NE(line.find((*largest)["label"].get<std::string>()), std::string::npos) << line;
    }
    // Letter paper: 8.5 x 11 inches, 612 x 792 points.
    EXPECT_NE(runCommand("pdfinfo " + quoted(out)).output.find("612 x 792 pts"), std::string::npos);
}

TEST_F(ReportPdf, RefusesWhatIsNotThisRunsResultsAndLeavesNoFile)
{
    const fs::path example = fs::path(ORVANE_SOURCE_DIR) / "examples" / "cantilever-user-py.ov5d";
    const fs::path data = folder() / "wall.ov5d";
    fs::copy_file(example, data);
    const fs::path out = folder() / "wall-report.pdf";

    // Not analysed.
    CommandRun r = report(data, out);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("has not been analysed"), std::string::npos) << r.output;
    expectNothingLeft(out);

    // Analysed, then changed: the results are older than the data file.
    ASSERT_EQ(runCommand(quoted(runnerProgram()) + " " + quoted(data)).status, 0);
    fs::last_write_time(data, fs::last_write_time(folder() / "wall.ov5o") + std::chrono::seconds(5));
    r = report(data, out);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("older than the data file"), std::string::npos) << r.output;
    expectNothingLeft(out);

    // Another data file's results under this one's names (newer than it).
    fs::last_write_time(data, fs::file_time_type::clock::now() - std::chrono::seconds(60));
    const fs::path other = folder() / "other.ov5d";
    fs::copy_file(example, other);
    ASSERT_EQ(runCommand(quoted(runnerProgram()) + " " + quoted(other)).status, 0);
    for (const char* ext : {".ov5o", ".ov5p"})
        fs::copy_file(folder() / ("other" + std::string(ext)), folder() / ("wall" + std::string(ext)),
                      fs::copy_options::overwrite_existing);
    r = report(data, out);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("is the analysis of " + other.string()), std::string::npos) << r.output;
    expectNothingLeft(out);

    // A report cut short.
    ASSERT_EQ(runCommand(quoted(runnerProgram()) + " " + quoted(data)).status, 0);
    fs::resize_file(folder() / "wall.ov5o", fs::file_size(folder() / "wall.ov5o") / 2);
    r = report(data, out);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("does not end as the engine ends it"), std::string::npos) << r.output;
    expectNothingLeft(out);

    // An output folder that cannot be written (a file stands where it would be).
    ASSERT_EQ(runCommand(quoted(runnerProgram()) + " " + quoted(data)).status, 0);
    std::ofstream(folder() / "blocked") << "a file, not a folder";
    const fs::path blocked = folder() / "blocked" / "wall-report.pdf";
    r = report(data, blocked);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(blocked.string()), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(blocked));

    // The same project, written: the refusals were the files', not the project's.
    r = report(data, out);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(out));
}

TEST_F(ReportPdf, UsageErrors)
{
    const fs::path data = folder() / "wall.ov5d";
    fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples" / "cantilever-user-py.ov5d", data);
    EXPECT_EQ(report(data, folder() / "wall.pdf", " --paper a3").status, 2);
    EXPECT_EQ(report(data, folder() / "wall.png").status, 2);
    EXPECT_FALSE(fs::exists(folder() / "wall.png"));
}
