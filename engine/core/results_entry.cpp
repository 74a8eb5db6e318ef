// IORVANE_RESULTS: a job that solves without writing its report, plot data
// and run notes, its results handed to the caller. Re-entrant like IORVANE_JOB.

#include "core/results_entry.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/engine_api.hpp"

#define ORVANE_EXPORT __attribute__((visibility("default")))

namespace {

std::vector<OrvaneResultRow> plainRows(const std::vector<orvane::engine::ResultRow>& rows)
{
    std::vector<OrvaneResultRow> plain;
    plain.reserve(rows.size());
    for (const orvane::engine::ResultRow& r : rows)
        plain.push_back({r.station, r.x, r.deflection, r.slope, r.moment, r.shear, r.reaction, r.ei});
    return plain;
}

}  // namespace

extern "C" ORVANE_EXPORT int32_t IORVANE_RESULTS(int32_t interfaceNumber, const char* workDir,
                                                 const OrvaneResultsSink* sink)
{
    using orvane::engine::ResultWord;
    using orvane::engine::toWord;
    if (interfaceNumber != 8) return toWord(ResultWord::Refused);
    if (!workDir || !*workDir) return toWord(ResultWord::FilesNotOpened);
    try {
        orvane::engine::JobOptions options;
        options.resultsOnly = true;
        const orvane::engine::JobOutcome outcome = orvane::engine::runJob(std::filesystem::path(workDir), {}, options);
        const int32_t word = orvane::engine::resultWord(outcome);
        if (sink && sink->set)
            for (size_t k = 0; k < outcome.sets.size(); ++k) {
                const orvane::engine::SetSummary& s = outcome.sets[k];
                const OrvaneSetEnd end{s.iteration, s.offCurve ? 1 : 0, s.exceeded, s.notClosed};
                const std::vector<OrvaneResultRow> rows =
                    k < outcome.rows.size() ? plainRows(outcome.rows[k]) : std::vector<OrvaneResultRow>{};
                sink->set(sink->context, &end, rows.data(), static_cast<int32_t>(rows.size()));
            }
        if (sink && sink->message && word != toWord(ResultWord::Completed) && !outcome.message.empty())
            sink->message(sink->context, outcome.message.c_str());
        return word;
    } catch (...) {
        // Nothing may leave the library: a failure is a result word, not a crash.
        return toWord(ResultWord::FilesNotOpened);
    }
}
