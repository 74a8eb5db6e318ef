#pragma once

#include "design/TDesignSettings.hpp"

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane {
class TProject;
class TRunCommand;
}

namespace orvane::design {

// A sweep that cannot be made as asked: a range that does not fit the wall,
// a project without increments. The message says what to change.
class ESweepError : public std::runtime_error {
public:
    explicit ESweepError(const std::string& message) : std::runtime_error(message) {}
};

// One toe depth of a sweep: how its run ended and its results, in the data
// file's units (lengths and depths in in or m, moments in lbs-in or kN-m,
// shears in lbs or kN). A number the run did not give is empty. For a file
// of several sets, each number is the largest in magnitude over the sets and
// its set (1-based) is named; 0 where there is no number.
struct TSweepRow {
    double toeDepth = 0;  // increments times the increment length
    int increments = 0;
    std::string ending;   // "converged", a set's ending, "input error", "soil stop", "refused", "failed", "cancelled"
    bool converged = false;
    std::string message;  // the engine's or the project check's words when it did not run to an ending
    std::optional<double> topDeflection, maxMoment, maxMomentDepth, maxShear, maxShearDepth;
    int deflectionSet = 0, momentSet = 0, shearSet = 0;
    int sets = 0;  // the sets whose results the run gave
};

// A sweep's result, plain enough for a window to draw from.
struct TSweepResult {
    std::filesystem::path path;
    int units = 1;                  // 1 English, 2 SI, 3 Other
    double incrementLength = 0;
    double actualToeDepth = 0;      // of the project as it is
    double excavationDepth = 0;     // the deepest excavation of its sets
    double from = 0, to = 0, step = 0;  // the range that was swept
    std::string note;               // the step grew to keep within the runs of a sweep
    bool cancelled = false;
    std::vector<TSweepRow> rows;    // in order of toe depth
    std::optional<double> criticalToeDepth;

    std::string lengthUnit() const;
    std::string deflectionUnit() const;
    std::string momentUnit() const;
    std::string shearUnit() const;
};

// The same wall analysed by the engine at a series of toe depths: the
// increment length is kept, the number of increments changes and the tables
// are cut at the new tip (TSweepCuts). Each variant is written by the
// project's own writer into a private folder and run through the run
// command, several side by side.
class TEmbedmentSweep {
public:
    static constexpr int kMaxRuns = 60;
    // The critical toe depth's closeness to the deepest run's top deflection.
    static constexpr double kSettled = 0.10;

    struct Options {
        TSweepRange range;
        unsigned jobs = 1;  // runs side by side; 0 means one per core
        const std::atomic<bool>* cancel = nullptr;  // looked at before each run
        // Runs done of the total, after each run, from the thread that ran it
        // (one call at a time); it must not throw.
        std::function<void(int done, int total)> progress;
    };

    // Reads the project (every stage); EReadError when the file cannot be
    // read or is read only in part.
    explicit TEmbedmentSweep(const std::filesystem::path& dataFile);

    // The toe depths (as numbers of increments) of a range, and the range's
    // bounds and step as used; ESweepError for a range that cannot be swept.
    struct Plan {
        std::vector<int> increments;
        double from = 0, to = 0, step = 0;
        std::string note;
    };
    Plan plan(const TSweepRange& range) const;

    // Runs the sweep through `command` (a held command runs jobs side by
    // side); ESweepError as plan.
    TSweepResult run(const TRunCommand& command, const Options& options) const;

    // The shortest toe depth from which every deeper run converges with a top
    // deflection within kSettled of the deepest run's; none when the deepest
    // run has no converged top deflection.
    static std::optional<double> criticalToeDepth(const std::vector<TSweepRow>& rows);

    double actualToeDepth() const { return increments_ * incrementLength_; }
    double excavationDepth() const { return excavation_; }
    double incrementLength() const { return incrementLength_; }
    int units() const { return units_; }

private:
    TSweepRow runOne(const TRunCommand& command, const std::filesystem::path& folder, int increments) const;
    void writeVariant(TProject& project, const std::filesystem::path& data, int increments) const;

    std::filesystem::path path_;
    std::string text_;  // the data file as read
    int stages_ = 1;
    int units_ = 1;
    int increments_ = 0;
    double incrementLength_ = 0;
    double excavation_ = 0;
};

}  // namespace orvane::design
