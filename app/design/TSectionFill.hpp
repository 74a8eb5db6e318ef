#pragma once

#include "design/TDesignSettings.hpp"
#include "design/TSectionTable.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {
class TProject;
}

namespace orvane::design {

// Filling the flexural stiffness EI of rows of a project's wall-stiffness
// table (PileSect) from a section of the table, for the desktop program's
// Section dialog and the runner's --set-section alike.
class TSectionFill {
public:
    static constexpr int kStiffnessColumn = 3;  // PileSect: EI

    // Rows numbered from 1 as the table window shows them ("1,3-5", blanks
    // aside) to indexes from 0, in order and each once; every row when the
    // list is empty. ESectionError for a list that is not one, a row out of
    // range, or a table without rows.
    static std::vector<int> rows(std::string_view list, int rowCount);

    // EI of one wall unit of the project (its units and width Wa) with E, or
    // steel's E of the unit system when none is given. ESectionError.
    static double stiffness(const TProject& project, const TSection& section, std::optional<double> modulus);

    // Sets EI of the given rows (indexes from 0) and returns it; nothing else
    // of the project changes. ESectionError, before anything is set.
    static double fill(TProject& project, const TSection& section, const std::vector<int>& rows,
                       std::optional<double> modulus);

    // Puts the section into the settings: its name and its series' fy, no
    // section modulus of its own. ESectionError when the settings refuse it.
    static void keep(TDesignSettings& settings, const TSection& section);

    // The design settings beside the data file with the section chosen in
    // them: its name and its series' fy; `message` says what of the file was
    // not used. ESectionError when the file cannot be read: writing it would
    // lose what the user keeps there. The section never goes into the data file.
    static TDesignSettings settingsWith(const std::filesystem::path& dataFile, const TSection& section,
                                        std::string* message = nullptr);
};

}  // namespace orvane::design
