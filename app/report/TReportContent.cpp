#include "report/TReportContent.hpp"

#include "model/EReadError.hpp"
#include "model/TControlFile.hpp"
#include "model/TFileUnits.hpp"
#include "model/TPlotFileReader.hpp"
#include "model/TProject.hpp"
#include "model/TRealFormat.hpp"

#include "core/result_word.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

namespace orvane {

namespace fs = std::filesystem;

namespace {

std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    const size_t b = text.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : text.substr(b);
}

// The text after "label :" of the report's heading lines.
std::optional<std::string> headingValue(const std::string& line, std::string_view label)
{
    const size_t at = line.find(label);
    if (at == std::string::npos) return std::nullopt;
    const size_t colon = line.find(':', at + label.size());
    if (colon == std::string::npos) return std::nullopt;
    return trimmed(line.substr(colon + 1));
}

struct ReportHeading {
    std::string folder, dataName, date, time;
};

ReportHeading readHeading(const fs::path& report)
{
    ReportHeading h;
    std::ifstream in(report);
    std::string line;
    for (int n = 0; n < 60 && std::getline(in, line); ++n) {
        if (auto v = headingValue(line, "Path to file locations")) h.folder = *v;
        if (auto v = headingValue(line, "Name of input data file")) h.dataName = *v;
        const size_t date = line.find("Date:"), time = line.find("Time:");
        if (date != std::string::npos && time != std::string::npos && time > date) {
            h.date = trimmed(line.substr(date + 5, time - date - 5));
            h.time = trimmed(line.substr(time + 5));
        }
    }
    return h;
}

bool sameFolder(const std::string& named, const fs::path& folder)
{
    std::error_code ec;
    return fs::equivalent(fs::path(named), folder, ec);
}

// The row of a results table: station, depth, deflection, slope, moment,
// shear, net reaction, EI.
bool resultsRow(const std::string& line, double (&v)[8])
{
    std::istringstream in(line);
    std::string word;
    for (double& value : v) {
        if (!(in >> word)) return false;
        const auto parsed = TRealFormat::parse(word);
        if (!parsed) return false;
        value = *parsed;
    }
    return !(in >> word);
}

void keepLarger(TExtreme& e, double value, double depth)
{
    if (std::fabs(value) > std::fabs(e.value)) e = {value, depth};
}

}  // namespace

std::vector<TReportTableExtremes> TReportContent::readResultsTables(const fs::path& report)
{
    std::vector<TReportTableExtremes> sets;
    std::ifstream in(report);
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.rfind("     RESULTS -- ITERATION", 0) == 0) {
            sets.emplace_back();
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        double v[8];
        if (resultsRow(line, v)) {
            keepLarger(sets.back().slope, v[3], v[1]);
            keepLarger(sets.back().reaction, v[6], v[1]);
            sets.back().read = true;
        } else if (sets.back().read && trimmed(line).empty()) {
            inTable = false;
        }
    }
    return sets;
}

std::optional<std::string> TReportContent::staleReason(const fs::path& dataFile)
{
    const fs::path report = TControlFile::report(dataFile), plot = TControlFile::plotData(dataFile);
    std::error_code ec;
    if (!fs::exists(report, ec) || !fs::exists(plot, ec))
        return dataFile.string() + " has not been analysed: there is no " +
               (fs::exists(report, ec) ? "plot-data file " + plot.string() : "report " + report.string()) +
               " (analyse it first)";
    if (!TRunSummary::reportComplete(report))
        return "the report " + report.string() + " does not end as the engine ends it: analyse " +
               dataFile.string() + " again";
    const auto dataTime = fs::last_write_time(dataFile, ec);
    if (!ec && (fs::last_write_time(report, ec) < dataTime || fs::last_write_time(plot, ec) < dataTime))
        return "the results beside " + dataFile.string() +
               " are older than the data file, which was changed after its analysis: analyse it again";
    const ReportHeading h = readHeading(report);
    if (h.dataName != dataFile.filename().string() || !sameFolder(h.folder, dataFile.parent_path()))
        return "the report " + report.string() + " is the analysis of " + (fs::path(h.folder) / h.dataName).string() +
               ", not of " + dataFile.string() + ": analyse it again";
    std::vector<TSetSummary> sets = TRunSummary::readReportSets(report);
    TRunSummary::readPlotExtremes(plot, sets);
    for (const TSetSummary& s : sets)
        if (!s.extremesRead)
            return "the plot-data file " + plot.string() + " does not hold the results of every set of the report " +
                   report.string() + ": analyse " + dataFile.string() + " again";
    return std::nullopt;
}

TReportContent TReportContent::read(TProject& project)
{
    const fs::path data = fs::absolute(project.data().FileName);
    if (const auto reason = staleReason(data)) throw EReadError(*reason);
    TReportContent c;
    c.dataFile = data;
    c.reportFile = TControlFile::report(data);
    c.plotFile = TControlFile::plotData(data);
    const ReportHeading h = readHeading(c.reportFile);
    c.analysisDate = h.date;
    c.analysisTime = h.time;
    // The engine's account of the run is its report: an input error is
    // named there, every other completed job converged or not set by set.
    TRunOutcome outcome;
    outcome.result = TRunResult::Completed;
    outcome.plotFile = c.plotFile;
    outcome.engineResult = TRunSummary::readReportErrors(c.reportFile).empty()
                               ? engine::toWord(engine::ResultWord::Completed)
                               : engine::toWord(engine::ResultWord::InputError);
    c.summary = TRunSummary::of(project, outcome);
    c.tables = readResultsTables(c.reportFile);
    c.tables.resize(c.summary.sets.size());
    for (TReportTableExtremes& t : c.tables)
        for (TExtreme* e : {&t.slope, &t.reaction})
            e->depth = TFileUnits::fromFile(e->depth, TFileQuantity::Depth, c.summary.units);
    c.findings = TRunWarnings::of(project);
    std::string error;
    if (!TPlotFileReader::read(c.graphs, project, c.plotFile, &error))
        throw EReadError("cannot read the plot-data file " + c.plotFile.string() + ": " + error);
    return c;
}

}  // namespace orvane
