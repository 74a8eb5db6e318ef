#include "design/TDesignSettings.hpp"

#include "model/EReadError.hpp"
#include "model/EWriteError.hpp"
#include "model/TFileReplacer.hpp"
#include "model/TInputFile.hpp"
#include "model/TRealFormat.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <system_error>
#include <vector>

namespace orvane::design {

namespace {

using nlohmann::json;

constexpr const char* kFSa = "FSa";
constexpr const char* kFSp = "FSp";
constexpr const char* kSweep = "sweep";
constexpr const char* kFrom = "from";
constexpr const char* kTo = "to";
constexpr const char* kStep = "step";
constexpr const char* kSection = "section";
constexpr const char* kTiebacks = "tiebacks";
// Section and tieback keys, each with its unit.
constexpr const char* kName = "name";
constexpr const char* kFy = "fy_mpa";
constexpr const char* kK = "k";
constexpr const char* kCustomS = "s_m3";
constexpr const char* kUltimate = "ultimate_kn";
constexpr const char* kGrout = "grout_diameter_m";
constexpr const char* kBondStress = "bond_stress_kpa";
constexpr const char* kBondLength = "bond_length_m";
constexpr const char* kFSBond = "fs_bond";

// A settings file is a few hundred bytes; anything far larger is not one.
constexpr size_t kLargestFile = 1u << 20;

std::string number(double value)
{
    return TRealFormat::general(value, 15);
}

// Collects what was wrong in a file, so one message names the file once.
class Problems {
public:
    void add(std::string text) { items_.push_back(std::move(text)); }
    void report(const std::string& file, std::string* message) const
    {
        if (!message || items_.empty()) return;
        std::string text = "The design settings " + file + " are not used in full: ";
        for (size_t k = 0; k < items_.size(); ++k) text += (k ? "; " : "") + items_[k];
        *message = text + ". The defaults are used for these.";
    }

private:
    std::vector<std::string> items_;
};

// The number at `key` of `object`: nothing when absent or null; a wrong kind
// of value is a problem.
std::optional<double> numberAt(const json& object, const char* key, const std::string& where, Problems& problems)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_number()) {
        problems.add(where + key + " is not a number");
        return std::nullopt;
    }
    return it->get<double>();
}

std::optional<std::string> positive(const char* what, const std::optional<double>& value)
{
    if (!value || (std::isfinite(*value) && *value > 0)) return std::nullopt;
    return std::string(what) + " must be a finite number greater than 0, not " + number(*value);
}

std::optional<std::string> checkSection(const TSectionSettings& s)
{
    if (s.name && s.name->find_first_not_of(" \t") == std::string::npos) return "the section name is empty";
    if (auto r = positive("the yield strength Fy", s.fyMPa)) return r;
    if (auto r = positive("the factor k of the allowable bending stress", s.k)) return r;
    return positive("the section modulus S", s.customS);
}

std::optional<std::string> checkTieback(size_t index, const TTiebackSettings& t)
{
    const std::string which = "tieback " + std::to_string(index + 1) + ": ";
    for (auto [what, value] : {std::pair{"the tendon's ultimate capacity", &t.ultimateCapacity},
                               {"the grout diameter", &t.groutDiameter},
                               {"the ultimate bond stress", &t.bondStress},
                               {"the bond length", &t.bondLength}})
        if (auto r = positive(what, *value)) return which + *r;
    if (auto r = positive("the factor of safety on the bond", t.fsBond)) return which + *r;
    return std::nullopt;
}

void setOrNull(json& object, const char* key, const std::optional<double>& value)
{
    if (value)
        object[key] = *value;
    else
        object[key] = nullptr;
}

}  // namespace

std::filesystem::path TDesignSettings::pathFor(const std::filesystem::path& dataFile)
{
    std::filesystem::path p = dataFile;
    p.replace_extension(".design.json");
    return p;
}

TDesignSettings TDesignSettings::unreadable()
{
    TDesignSettings s;
    s.damaged_ = true;
    return s;
}

TDesignSettings TDesignSettings::read(const std::filesystem::path& dataFile, std::string* message)
{
    const std::filesystem::path file = pathFor(dataFile);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return {};
    try {
        if (const auto reason = TInputFile::cannotOpen(file)) {
            if (message) *message = "The design settings " + file.string() + " cannot be read: " + *reason +
                                    ". The defaults are used.";
            return unreadable();
        }
        return parse(TInputFile::readText(file, kLargestFile), file.string(), message);
    } catch (const std::exception& e) {
        if (message) *message = "The design settings " + file.string() + " cannot be read: " + e.what() +
                                ". The defaults are used.";
        return unreadable();
    }
}

TDesignSettings TDesignSettings::parse(std::string_view text, const std::string& file, std::string* message)
{
    TDesignSettings s;
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        s.damaged_ = true;
        if (message)
            *message = "The design settings " + file + " are not a JSON object" +
                       (root.is_discarded() ? " (the text is not valid JSON)" : "") + ". The defaults are used.";
        return s;
    }
    Problems problems;
    for (auto [key, value] : {std::pair{kFSa, &s.fsa_}, {kFSp, &s.fsp_}}) {
        const auto read = numberAt(root, key, "", problems);
        if (!read) continue;
        if (const auto refusal = checkFactor(key, *read))
            problems.add(*refusal);
        else
            *value = *read;
    }
    if (const auto it = root.find(kSweep); it != root.end() && !it->is_null()) {
        if (!it->is_object()) {
            problems.add(std::string(kSweep) + " is not an object");
        } else {
            TSweepRange range{numberAt(*it, kFrom, "sweep.", problems), numberAt(*it, kTo, "sweep.", problems),
                              numberAt(*it, kStep, "sweep.", problems)};
            if (const auto refusal = checkRange(range))
                problems.add("sweep: " + *refusal);
            else
                s.sweep_ = range;
        }
    }
    if (const auto it = root.find(kSection); it != root.end() && !it->is_null()) {
        if (!it->is_object()) {
            problems.add(std::string(kSection) + " is not an object");
        } else {
            TSectionSettings section;
            if (const auto name = it->find(kName); name != it->end() && name->is_string())
                section.name = name->get<std::string>();
            section.fyMPa = numberAt(*it, kFy, "section.", problems);
            section.k = numberAt(*it, kK, "section.", problems).value_or(TSectionSettings::kDefaultK);
            section.customS = numberAt(*it, kCustomS, "section.", problems);
            if (const auto refusal = checkSection(section))
                problems.add("section: " + *refusal);
            else
                s.section_ = section;
        }
    }
    if (const auto it = root.find(kTiebacks); it != root.end() && !it->is_null()) {
        if (!it->is_array()) {
            problems.add(std::string(kTiebacks) + " is not a list");
        } else {
            std::vector<TTiebackSettings> tiebacks;
            for (const json& entry : *it) {
                TTiebackSettings t;
                if (entry.is_object()) {
                    t.ultimateCapacity = numberAt(entry, kUltimate, "tiebacks.", problems);
                    t.groutDiameter = numberAt(entry, kGrout, "tiebacks.", problems);
                    t.bondStress = numberAt(entry, kBondStress, "tiebacks.", problems);
                    t.bondLength = numberAt(entry, kBondLength, "tiebacks.", problems);
                    t.fsBond = numberAt(entry, kFSBond, "tiebacks.", problems).value_or(TTiebackSettings::kDefaultFSBond);
                }
                tiebacks.push_back(t);
            }
            TDesignSettings checked;
            if (const auto refusal = checked.setTiebacks(tiebacks))
                problems.add(*refusal);
            else
                s.tiebacks_ = tiebacks;
        }
    }
    s.kept_ = root.dump();
    problems.report(file, message);
    return s;
}

std::string TDesignSettings::text() const
{
    json root = json::parse(kept_, nullptr, false);
    if (!root.is_object()) root = json::object();
    root[kFSa] = fsa_;
    root[kFSp] = fsp_;
    json& sweep = root[kSweep];
    if (!sweep.is_object()) sweep = json::object();
    setOrNull(sweep, kFrom, sweep_.from);
    setOrNull(sweep, kTo, sweep_.to);
    setOrNull(sweep, kStep, sweep_.step);
    json section = json::object();
    if (section_.name) section[kName] = *section_.name;
    setOrNull(section, kFy, section_.fyMPa);
    section[kK] = section_.k;
    setOrNull(section, kCustomS, section_.customS);
    root[kSection] = section;
    json tiebacks = json::array();
    for (const TTiebackSettings& t : tiebacks_) {
        json entry = json::object();
        setOrNull(entry, kUltimate, t.ultimateCapacity);
        setOrNull(entry, kGrout, t.groutDiameter);
        setOrNull(entry, kBondStress, t.bondStress);
        setOrNull(entry, kBondLength, t.bondLength);
        entry[kFSBond] = t.fsBond;
        tiebacks.push_back(entry);
    }
    root[kTiebacks] = tiebacks;
    return root.dump(2) + "\n";
}

void TDesignSettings::write(const std::filesystem::path& dataFile) const
{
    if (damaged_)
        throw EWriteError("The design settings " + pathFor(dataFile).string() +
                          " could not be read and are left as they are; mend or remove the file to keep new ones.");
    TFileReplacer::replace(pathFor(dataFile), text(), "the design settings");
}

std::optional<std::string> TDesignSettings::setStrengthFactors(double fsa, double fsp)
{
    if (auto refusal = checkFactor(kFSa, fsa)) return refusal;
    if (auto refusal = checkFactor(kFSp, fsp)) return refusal;
    fsa_ = fsa;
    fsp_ = fsp;
    return std::nullopt;
}

std::optional<std::string> TDesignSettings::setSweep(const TSweepRange& range)
{
    if (auto refusal = checkRange(range)) return refusal;
    sweep_ = range;
    return std::nullopt;
}

std::optional<std::string> TDesignSettings::setSection(const TSectionSettings& section)
{
    if (auto refusal = checkSection(section)) return refusal;
    section_ = section;
    return std::nullopt;
}

std::optional<std::string> TDesignSettings::setTiebacks(const std::vector<TTiebackSettings>& tiebacks)
{
    for (size_t k = 0; k < tiebacks.size(); ++k)
        if (auto refusal = checkTieback(k, tiebacks[k])) return refusal;
    tiebacks_ = tiebacks;
    return std::nullopt;
}

std::optional<std::string> TDesignSettings::checkFactor(std::string_view name, double value)
{
    if (std::isfinite(value) && value > 0) return std::nullopt;
    return "the strength factor " + std::string(name) + " must be a finite number greater than 0, not " +
           number(value);
}

std::optional<std::string> TDesignSettings::checkRange(const TSweepRange& range)
{
    for (auto [name, value] : {std::pair{kFrom, &range.from}, {kTo, &range.to}, {kStep, &range.step}})
        if (*value && !std::isfinite(**value))
            return "the toe depth " + std::string(name) + " must be a finite number, not " + number(**value);
    if (range.from && *range.from <= 0)
        return "the first toe depth (from) must be greater than 0, not " + number(*range.from);
    if (range.step && *range.step <= 0)
        return "the step of the toe depths must be greater than 0, not " + number(*range.step);
    if (range.from && range.to && !(*range.from < *range.to))
        return "the first toe depth (from, " + number(*range.from) + ") must be less than the last (to, " +
               number(*range.to) + ")";
    return std::nullopt;
}

}  // namespace orvane::design
