#include "embedment_sweep_command.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "design/TDesignSettings.hpp"
#include "design/TEmbedmentSweep.hpp"
#include "model/TRunCommand.hpp"

#include "messages.hpp"

namespace orvane::cli {
namespace {

using design::TDesignSettings;
using design::TEmbedmentSweep;
using design::TSweepResult;
using design::TSweepRow;
using nlohmann::json;

// Four significant digits in the table, as the summaries print them.
std::string number(const std::optional<double>& v)
{
    if (!v) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", *v);
    return text;
}

std::string column(const std::string& text, size_t width)
{
    return text.size() >= width ? " " + text : std::string(width - text.size(), ' ') + text;
}

json orNull(const std::optional<double>& v)
{
    return v ? json(*v) : json(nullptr);
}

std::string formatSweep(const TSweepResult& r)
{
    const std::string L = r.lengthUnit();
    std::ostringstream out;
    out << r.path.string() << ": " << r.rows.size() << " toe depths from " << number(r.from) << " to "
        << number(r.to) << " " << L << ", step " << number(r.step) << " " << L << "\n";
    if (!r.note.empty()) out << "  " << r.note << "\n";
    out << "  actual toe depth " << number(r.actualToeDepth) << " " << L << ", excavation depth "
        << number(r.excavationDepth) << " " << L << "\n";
    // Of several sets, each number is the largest over them: the sets column names whose.
    const bool sets = std::any_of(r.rows.begin(), r.rows.end(), [](const TSweepRow& row) { return row.sets > 1; });
    out << column("toe depth", 11) << column("NI", 5) << column("top defl.", 11) << column("max moment", 12)
        << column("at", 9) << column("max shear", 11) << column("at", 9) << (sets ? column("sets", 8) : "")
        << "  ending\n";
    out << column("(" + L + ")", 11) << column("", 5) << column("(" + r.deflectionUnit() + ")", 11)
        << column("(" + r.momentUnit() + ")", 12) << column("(" + L + ")", 9) << column("(" + r.shearUnit() + ")", 11)
        << column("(" + L + ")", 9) << (sets ? column("d/m/s", 8) : "") << "\n";
    for (const TSweepRow& row : r.rows) {
        out << column(number(row.toeDepth), 11) << column(std::to_string(row.increments), 5)
            << column(number(row.topDeflection), 11) << column(number(row.maxMoment), 12)
            << column(number(row.maxMomentDepth), 9) << column(number(row.maxShear), 11)
            << column(number(row.maxShearDepth), 9);
        if (sets)
            out << column(row.sets ? std::to_string(row.deflectionSet) + "/" + std::to_string(row.momentSet) + "/" +
                                         std::to_string(row.shearSet)
                                   : "-",
                          8);
        out << "  " << row.ending;
        if (!row.message.empty() && row.message != row.ending) out << ": " << row.message;
        out << "\n";
    }
    if (r.cancelled)
        out << "  the sweep was cancelled: no critical toe depth\n";
    else if (r.criticalToeDepth)
        out << "  critical toe depth " << number(r.criticalToeDepth) << " " << L
            << ": every deeper run converges with a top deflection within 10 % of the deepest run's\n";
    else
        out << "  no critical toe depth: the deepest run did not converge\n";
    return out.str();
}

json jsonSweep(const TSweepResult& r)
{
    json runs = json::array();
    for (const TSweepRow& row : r.rows) {
        runs.push_back({{"toe_depth", row.toeDepth},
                        {"increments", row.increments},
                        {"ending", row.ending},
                        {"converged", row.converged},
                        {"message", row.message},
                        {"top_deflection", orNull(row.topDeflection)},
                        {"max_moment", orNull(row.maxMoment)},
                        {"max_moment_depth", orNull(row.maxMomentDepth)},
                        {"max_shear", orNull(row.maxShear)},
                        {"max_shear_depth", orNull(row.maxShearDepth)},
                        {"top_deflection_set", row.deflectionSet},
                        {"max_moment_set", row.momentSet},
                        {"max_shear_set", row.shearSet}});
    }
    return {{"path", r.path.string()},
            {"units",
             {{"length", r.lengthUnit()},
              {"deflection", r.deflectionUnit()},
              {"moment", r.momentUnit()},
              {"shear", r.shearUnit()}}},
            {"actual_toe_depth", r.actualToeDepth},
            {"excavation_depth", r.excavationDepth},
            {"from", r.from},
            {"to", r.to},
            {"step", r.step},
            {"note", r.note},
            {"cancelled", r.cancelled},
            {"critical_toe_depth", orNull(r.criticalToeDepth)},
            {"runs", runs}};
}

// Progress for a person watching: only on a terminal, on one line.
std::function<void(int, int)> progressOf(const std::string& file)
{
    if (!::isatty(STDERR_FILENO)) return {};
    return [file](int done, int total) {
        std::cerr << "\rorvane-run: " << file << ": " << done << " of " << total << " toe depths run"
                  << (done == total ? "\n" : "") << std::flush;
    };
}

}  // namespace

int runEmbedmentSweep(const SweepOptions& options)
{
    // One library for every run, several runs side by side.
    const TRunCommand command(TRunCommand::defaultLibrary(), TRunCommand::Loading::Held);
    int status = 0;
    json files = json::array();
    for (const std::string& file : options.files) {
        std::string warning;
        const TDesignSettings settings = TDesignSettings::read(file, &warning);
        if (!warning.empty()) std::cerr << "orvane-run: " << warning << "\n";
        TEmbedmentSweep::Options run;
        run.range = settings.sweep();
        if (options.from) run.range.from = options.from;
        if (options.to) run.range.to = options.to;
        if (options.step) run.range.step = options.step;
        run.jobs = static_cast<unsigned>(options.jobs);
        run.progress = progressOf(file);
        try {
            const TEmbedmentSweep sweep(file);
            const TSweepResult result = sweep.run(command, run);
            for (const TSweepRow& row : result.rows)
                if (row.ending == "failed") status = std::max(status, 1);
            if (options.json)
                files.push_back(jsonSweep(result));
            else
                std::cout << formatSweep(result) << std::flush;
        } catch (const design::ESweepError& e) {
            std::cerr << "orvane-run: " << file << ": " << e.what() << "\n";
            if (options.json) files.push_back({{"path", file}, {"error", e.what()}});
            status = 2;
        } catch (const std::exception& e) {
            std::cerr << file << ":\n" << indented(e.what()) << "\n";
            if (options.json) files.push_back({{"path", file}, {"error", e.what()}});
            status = std::max(status, 1);
        }
    }
    if (options.json) std::cout << json{{"files", files}}.dump(2) << "\n" << std::flush;
    if (!std::cout) {
        std::cerr << "orvane-run: the results could not be written to standard output\n";
        return 1;
    }
    return status;
}

}  // namespace orvane::cli
