#pragma once
// Limit-equilibrium design of data files: the runner's --design mode.

#include <optional>
#include <string>
#include <vector>

namespace orvane::cli {

struct DesignOptions {
    std::vector<std::string> files;
    std::optional<double> fsActive;  // over the project's design settings
    std::optional<double> fsPassive;
    bool json = false;  // the results as one JSON document
};

// Checks every file in turn and prints the results per file and set; returns
// the exit status: 0 every check ran, 1 a file could not be read or a check
// failed.
int runDesign(const DesignOptions& options);

}  // namespace orvane::cli
