#pragma once

#include "design/TDesignChecks.hpp"
#include "design/TDesignCommand.hpp"
#include "design/TDesignSettings.hpp"
#include "design/TEmbedmentSweep.hpp"
#include "model/TGraphPlot.hpp"

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane {
class TProject;
}

namespace orvane::design {

// What the Design Check window shows and keeps, without the window: the
// project's design settings (factors of safety and the sweep's range; the
// project's own, written to the file beside the data file), the last
// check's results as table texts, and the last sweep as graphs with the
// actual, the required and the critical toe depths marked.
class TDesignCheckModel {
public:
    // A cell of the results table; a reason stands in place of the numbers
    // of a set that was not worked out, across them.
    struct Cell {
        std::string text;
        bool reason = false;
    };
    // A toe depth marked on the sweep's graphs.
    struct Marker {
        std::string label;
        double toeDepth = 0;
    };
    // A line of the section and tieback checks of the last check.
    struct CheckLine {
        enum class State { Passed, Failed, NotMade };
        std::string set;    // "Analysis", "Stage 2", ...
        std::string check;  // "Section", "Tieback 1 at 96 in"
        std::string text;   // its numbers and verdicts, or why it was not made
        State state = State::NotMade;
    };
    static constexpr int kColumns = 10;
    static constexpr int kFirstNumberColumn = 2;

    // The project's settings, which outlive the model.
    explicit TDesignCheckModel(TDesignSettings& settings) : settings_(settings) {}

    const TDesignSettings& settings() const { return settings_; }

    // Checked by the settings; a refusal changes nothing and says why.
    std::optional<std::string> setFactors(double fsa, double fsp) { return settings_.setStrengthFactors(fsa, fsp); }
    std::optional<std::string> setSweepRange(const TSweepRange& range) { return settings_.setSweep(range); }
    // Writes the settings beside the data file; the reason when it cannot.
    std::optional<std::string> saveSettings(const std::filesystem::path& dataFile) const;

    // Works out the design of the data file on disk with the settings' factors.
    const TDesignOutcome& check(const TProject& project, const TDesignCommand& command);
    const std::optional<TDesignOutcome>& outcome() const { return outcome_; }

    // The table of the last check: headers with the units, a row per set.
    std::vector<std::string> headers() const;
    std::vector<std::vector<Cell>> rows() const;
    // The section and tieback checks of every set, on the project's last
    // analysis (worked out with the check).
    std::vector<CheckLine> checkLines() const;

    // The sweep over the settings' range, for a worker thread: touches
    // nothing of the model. ESweepError or EReadError when it cannot be made.
    static TSweepResult runSweep(const std::filesystem::path& dataFile, const TSweepRange& range,
                                 const TRunCommand& command, const std::atomic<bool>* cancel,
                                 std::function<void(int done, int total)> progress);
    void setSweep(TSweepResult result) { sweep_ = std::move(result); }
    const std::optional<TSweepResult>& sweep() const { return sweep_; }

    // The toe depths marked on the graphs: as built, the deepest one limit
    // equilibrium requires of the last check's sets, and the sweep's critical one.
    std::vector<Marker> markers() const;
    // The sweep's top deflection and largest moment against toe depth, each
    // with the markers as vertical lines named in the legend.
    TGraphPlot deflectionGraph() const;
    TGraphPlot momentGraph() const;

private:
    TGraphPlot graph(const std::string& caption, const std::string& quantity, const std::string& unit,
                     std::optional<double> TSweepRow::*value) const;

    TDesignSettings& settings_;
    std::optional<TDesignOutcome> outcome_;
    std::vector<TSetChecks> checks_;
    std::optional<TSweepResult> sweep_;
};

}  // namespace orvane::design
