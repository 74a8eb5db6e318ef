#pragma once

#include "model/TMainGraphs.hpp"
#include "model/TRunSummary.hpp"
#include "model/TRunWarnings.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class TProject;

// The largest slope and soil reaction of one set, from the report's own
// results table (the plot-data file does not hold the slope); depths in the
// project's display units, as TRunSummary::of gives the other extremes.
struct TReportTableExtremes {
    TExtreme slope, reaction;
    bool read = false;
};

// Everything the calculation report shows of an analysed project, read from
// the run's own files: the results summary's reading (TRunSummary), the
// graphs' reading (TPlotFileReader), the findings before a run
// (TRunWarnings) and the report's date, time and results table. Nothing is
// worked out again here.
struct TReportContent {
    std::filesystem::path dataFile, reportFile, plotFile;
    std::string analysisDate, analysisTime;  // as the report writes them
    TRunSummary summary;                      // sets named, depths in display units
    std::vector<TReportTableExtremes> tables;  // one per set of the summary
    std::vector<TRunWarning> findings;
    TMainGraphs graphs;

    // Why the files beside the data file are not this project's last
    // analysis: none yet, a report that does not end as the engine ends it,
    // results older than the data file, a report of another data file, or a
    // report and a plot-data file of different runs. Nothing when they are.
    static std::optional<std::string> staleReason(const std::filesystem::path& dataFile);
    // Reads the content of the project as saved in its data file; throws
    // EReadError with staleReason's words when the files are not its own.
    static TReportContent read(TProject& project);
    // The largest slope and net soil reaction of every set of a report, raw
    // (depths in the data file's units, in or m).
    static std::vector<TReportTableExtremes> readResultsTables(const std::filesystem::path& report);
};

}  // namespace orvane
