#pragma once
// The same wall analysed at a series of toe depths: the runner's
// --embedment-sweep mode.

#include <optional>
#include <string>
#include <vector>

namespace orvane::cli {

struct SweepOptions {
    std::vector<std::string> files;
    // Over the range of the project's design settings; depths in the data
    // file's length unit (in, m).
    std::optional<double> from, to, step;
    int jobs = 1;       // runs side by side; 0 means one per core
    bool json = false;  // the results as one JSON document
};

// Sweeps every file in turn and prints a row per toe depth and the critical
// toe depth; returns the exit status: 0 every sweep ran (a toe depth that did
// not converge or that the engine refused is a row of the result), 1 a file
// could not be read or a run failed, 2 a range that cannot be swept.
int runEmbedmentSweep(const SweepOptions& options);

}  // namespace orvane::cli
