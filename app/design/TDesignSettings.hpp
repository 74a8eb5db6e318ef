#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::design {

// The range of toe depths of an embedment sweep, in the data file's length
// unit (in, m); an unset bound takes the sweep's default.
struct TSweepRange {
    std::optional<double> from, to, step;
};

// The wall section of the bending check: a section of the table by name, or
// a section modulus per wall unit entered instead; SI values (MPa, m3).
struct TSectionSettings {
    static constexpr double kDefaultK = 0.6;
    std::optional<std::string> name;
    std::optional<double> fyMPa;   // yield strength; the series' default when unset
    double k = kDefaultK;          // allowable bending stress Fb = k Fy
    std::optional<double> customS; // m3 per wall unit, when no section is named
};

// What the tieback checks need beyond the data file, per tieback in the
// order of the tieback table; SI values (kN, m, kPa). An unset value makes
// its check say what is missing.
struct TTiebackSettings {
    static constexpr double kDefaultFSBond = 2.0;
    std::optional<double> ultimateCapacity;  // kN, of the tendon
    std::optional<double> groutDiameter;     // m
    std::optional<double> bondStress;        // kPa, ultimate between grout and ground
    std::optional<double> bondLength;        // m, as built
    double fsBond = kDefaultFSBond;
};

// The design settings of a project: a small JSON file beside the data file
// (wall.ov5d -> wall.design.json) holding the strength factors and the
// sweep's range. The file is optional; the project's data file never holds
// these. Keys this program does not know are kept when the file is
// rewritten, so settings of other design steps survive.
class TDesignSettings {
public:
    static constexpr double kDefaultFSa = 1.0;
    static constexpr double kDefaultFSp = 1.5;

    // wall.ov5d -> wall.design.json, in the same folder.
    static std::filesystem::path pathFor(const std::filesystem::path& dataFile);

    // The settings beside the data file: the defaults when there is no file.
    // A file that cannot be read or parsed, or values out of range, give the
    // defaults for what is wrong and `message` (when given) says so, naming
    // the file; never an exception.
    static TDesignSettings read(const std::filesystem::path& dataFile, std::string* message = nullptr);
    // The same from the file's text; `file` names it in the messages.
    static TDesignSettings parse(std::string_view text, const std::string& file, std::string* message = nullptr);

    // The file's text: the known keys and every key that was read and not known.
    std::string text() const;
    // Writes the file beside the data file through TFileReplacer; EWriteError.
    void write(const std::filesystem::path& dataFile) const;

    double fsa() const { return fsa_; }
    double fsp() const { return fsp_; }
    const TSweepRange& sweep() const { return sweep_; }
    const TSectionSettings& section() const { return section_; }
    const std::vector<TTiebackSettings>& tiebacks() const { return tiebacks_; }
    // The file could not be read or was no JSON object: write() then leaves
    // it as it is rather than replace what the user may still want.
    bool damaged() const { return damaged_; }
    void allowOverwrite() { damaged_ = false; }

    // Each setter checks its values and returns why they are refused,
    // changing nothing then.
    std::optional<std::string> setStrengthFactors(double fsa, double fsp);
    std::optional<std::string> setSweep(const TSweepRange& range);
    std::optional<std::string> setSection(const TSectionSettings& section);
    std::optional<std::string> setTiebacks(const std::vector<TTiebackSettings>& tiebacks);

    // Why a strength factor or a range is not acceptable; nothing when it is.
    static std::optional<std::string> checkFactor(std::string_view name, double value);
    static std::optional<std::string> checkRange(const TSweepRange& range);

private:
    static TDesignSettings unreadable();

    double fsa_ = kDefaultFSa;
    double fsp_ = kDefaultFSp;
    TSweepRange sweep_;
    TSectionSettings section_;
    std::vector<TTiebackSettings> tiebacks_;
    bool damaged_ = false;
    std::string kept_ = "{}";  // the file's object as read (JSON text), known keys replaced on write
};

}  // namespace orvane::design
