#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::design {

// A section table that cannot be read, a name it does not hold, or a project
// whose units or width do not allow a section's values per wall unit.
class ESectionError : public std::runtime_error {
public:
    explicit ESectionError(const std::string& message) : std::runtime_error(message) {}
};

// One row of the section table, in the file's own units: I in cm4 and S in
// cm3, per metre of wall for a sheet pile, per pile for a soldier pile; the
// series' default yield strength fy in MPa.
struct TSection {
    enum class Kind { Sheet, Pile };
    std::string name;
    std::string series;
    Kind kind = Kind::Sheet;
    double I = 0;
    double S = 0;
    double fy = 0;
    std::string source;  // the public table the numbers were read from
};

// The values of a section for one wall unit in the project's units: in3 and
// in4 (English, Wa in inches), m3 and m4 (SI, Wa in metres). A sheet section
// counts Wa of wall; a pile section is one pile whatever Wa is.
struct TSectionPerUnit {
    double S = 0;
    double I = 0;
};

// The steel sections shipped with the program (data/sections.csv): sheet
// piles per length of wall and soldier piles per pile, each row with the
// public table it was read from.
class TSectionTable {
public:
    static constexpr const char* kFileName = "sections.csv";
    // Where an installed program finds the table, below its prefix.
    static constexpr const char* kInstalledFolder = "share/doc/orvane/data";
    // E of steel when none is given: 29,000 ksi in psi, 200 GPa in kN/m2.
    static constexpr double kEnglishModulus = 29.0e6;
    static constexpr double kSIModulus = 2.0e8;

    // The table beside the running program (the build tree) or, installed,
    // in ../share/doc/orvane/data; found as the engine library is found.
    static std::filesystem::path defaultPath();

    // Reads the file; ESectionError naming the file, and the line for a
    // malformed row, a row without a source or a number not above 0.
    static TSectionTable read(const std::filesystem::path& file);
    // The same from the file's text; `file` names it in the messages.
    static TSectionTable parse(std::string_view text, const std::string& file);

    const std::vector<TSection>& sections() const { return sections_; }

    // The section of that name, letter case and blanks aside ("pz22" finds
    // "PZ 22"); nothing when there is none.
    const TSection* find(std::string_view name) const;
    // The same; ESectionError with unknownMessage when there is none.
    const TSection& byName(std::string_view name) const;
    // Up to `count` names nearest to `name` by edit distance, nearest first.
    std::vector<std::string> closeNames(std::string_view name, size_t count = 3) const;
    // "unknown section NAME; close names: A, B, C".
    std::string unknownMessage(std::string_view name) const;

    // The section's S and I per wall unit in the project's unit system (1
    // English, 2 SI) with the width Wa in its length unit. ESectionError for
    // other units, and for a sheet section when Wa is not above 0.
    static TSectionPerUnit perUnit(const TSection& section, int units, double wa);
    // E of steel in the unit system's stress unit (psi, kN/m2).
    static double defaultModulus(int units);
    // EI of one wall unit: E x I per unit, in the F-L^2 unit of the system.
    static double stiffness(const TSection& section, int units, double wa, double modulus);

    // Letter case and blanks aside: the key names are compared by.
    static std::string key(std::string_view name);

private:
    std::vector<TSection> sections_;
};

}  // namespace orvane::design
