#pragma once
// A section of the section table as the wall's stiffness: the runner's
// --set-section mode.

#include <optional>
#include <string>

namespace orvane::cli {

struct SetSectionOptions {
    std::string section;              // a name of the section table
    std::string file;                 // the data file (.ov5d) rewritten
    std::optional<std::string> rows;  // rows of the wall-stiffness table from 1 ("1,3-5"); all when absent
    std::optional<double> modulus;    // E in the project's stress unit; steel's when absent
};

// Sets EI of the chosen rows of the wall-stiffness table from the section,
// rewrites the data file as a Save does and puts the section's name and
// yield strength into the design settings beside it. Returns the exit
// status: 0 done; 1 the section table, the data file or the settings could
// not be read or written; 2 an unknown section, rows out of range, an E not
// above 0, or a section the project cannot take (a sheet with no width Wa,
// units other than English or SI). On any refusal the data file is left as
// it was.
int runSetSection(const SetSectionOptions& options);

}  // namespace orvane::cli
