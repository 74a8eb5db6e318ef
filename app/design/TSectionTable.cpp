#include "design/TSectionTable.hpp"

#include "model/TInputFile.hpp"
#include "model/TRealFormat.hpp"
#include "model/TUnits.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numeric>
#include <set>

namespace orvane::design {

namespace {

constexpr std::string_view kHeader = "name,series,kind,I,S,fy,source";
constexpr size_t kFields = 7;
// The table is a few kilobytes; a file far larger is not one.
constexpr size_t kLargestFile = 1u << 20;

// Exact: 1 in = 0.0254 m. The file holds cm4 and cm3.
constexpr double kMetresPerInch = 0.0254;
constexpr double kM4PerCm4 = 1e-8;
constexpr double kM3PerCm3 = 1e-6;

std::string trimmed(std::string_view text)
{
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// The first six fields split at commas; the source is the rest of the line,
// so a source may hold commas of its own.
std::vector<std::string> fields(std::string_view line)
{
    std::vector<std::string> out;
    while (out.size() + 1 < kFields) {
        const size_t comma = line.find(',');
        if (comma == std::string_view::npos) break;
        out.push_back(trimmed(line.substr(0, comma)));
        line.remove_prefix(comma + 1);
    }
    out.push_back(trimmed(line));
    return out;
}

size_t editDistance(const std::string& a, const std::string& b)
{
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Reads the rows of the text; each message begins with where it is.
class Parser {
public:
    explicit Parser(const std::string& file) : file_(file) {}

    std::vector<TSection> rows(std::string_view text)
    {
        std::vector<TSection> sections;
        bool header = false;
        int number = 0;
        while (!text.empty()) {
            const size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++number;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            const std::string content = trimmed(line);
            if (content.empty() || content.front() == '#') continue;
            if (!header) {
                if (content != kHeader) fail(number, "the first line must be the header " + std::string(kHeader));
                header = true;
                continue;
            }
            sections.push_back(row(content, number));
        }
        if (sections.empty()) throw ESectionError("The section table " + file_ + " holds no sections");
        return sections;
    }

private:
    TSection row(const std::string& line, int number)
    {
        const std::vector<std::string> f = fields(line);
        if (f.size() != kFields)
            fail(number, "a row has 7 fields (" + std::string(kHeader) + "), this one " + std::to_string(f.size()));
        TSection s;
        s.name = f[0];
        s.series = f[1];
        if (TSectionTable::key(s.name).empty()) fail(number, "the section has no name");
        if (f[2] == "sheet")
            s.kind = TSection::Kind::Sheet;
        else if (f[2] == "pile")
            s.kind = TSection::Kind::Pile;
        else
            fail(number, "the kind of " + s.name + " is sheet or pile, not \"" + f[2] + "\"");
        s.I = positive(f[3], "I", s.name, number);
        s.S = positive(f[4], "S", s.name, number);
        s.fy = positive(f[5], "fy", s.name, number);
        s.source = f[6];
        if (s.source.empty()) fail(number, "the section " + s.name + " has no source");
        if (!keys_.insert(TSectionTable::key(s.name)).second)
            fail(number, "the section " + s.name + " is in the table twice");
        return s;
    }

    double positive(const std::string& text, const char* what, const std::string& name, int number)
    {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            fail(number, std::string(what) + " of " + name + " is not a number: \"" + text + "\"");
        if (!std::isfinite(value) || value <= 0)
            fail(number, std::string(what) + " of " + name + " must be a number above 0, not " + text);
        return value;
    }

    [[noreturn]] void fail(int number, const std::string& what) const
    {
        throw ESectionError("The section table " + file_ + ", line " + std::to_string(number) + ": " + what);
    }

    const std::string& file_;
    std::set<std::string> keys_;
};

}  // namespace

std::filesystem::path TSectionTable::defaultPath()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    const std::filesystem::path beside = folder / kFileName;
    const std::filesystem::path installed = folder.parent_path() / kInstalledFolder / kFileName;
    return !std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error) ? installed : beside;
}

TSectionTable TSectionTable::read(const std::filesystem::path& file)
{
    if (const auto reason = TInputFile::cannotOpen(file))
        throw ESectionError("The section table " + file.string() + " cannot be read: " + *reason);
    std::string text;
    try {
        text = TInputFile::readText(file, kLargestFile);
    } catch (const std::exception& e) {
        throw ESectionError("The section table " + file.string() + " cannot be read: " + e.what());
    }
    return parse(text, file.string());
}

TSectionTable TSectionTable::parse(std::string_view text, const std::string& file)
{
    TSectionTable table;
    table.sections_ = Parser(file).rows(text);
    return table;
}

std::string TSectionTable::key(std::string_view name)
{
    std::string k;
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c))) k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

const TSection* TSectionTable::find(std::string_view name) const
{
    const std::string wanted = key(name);
    for (const TSection& s : sections_)
        if (key(s.name) == wanted) return &s;
    return nullptr;
}

const TSection& TSectionTable::byName(std::string_view name) const
{
    if (const TSection* s = find(name)) return *s;
    throw ESectionError(unknownMessage(name));
}

std::vector<std::string> TSectionTable::closeNames(std::string_view name, size_t count) const
{
    const std::string wanted = key(name);
    std::vector<std::pair<size_t, size_t>> ranked;  // distance, row
    for (size_t k = 0; k < sections_.size(); ++k) ranked.emplace_back(editDistance(wanted, key(sections_[k].name)), k);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (size_t k = 0; k < ranked.size() && k < count; ++k) names.push_back(sections_[ranked[k].second].name);
    return names;
}

std::string TSectionTable::unknownMessage(std::string_view name) const
{
    std::string text = "unknown section " + std::string(name) + "; close names: ";
    const std::vector<std::string> names = closeNames(name);
    for (size_t k = 0; k < names.size(); ++k) text += (k ? ", " : "") + names[k];
    return text;
}

TSectionPerUnit TSectionTable::perUnit(const TSection& section, int units, double wa)
{
    if (units != TUnits::kEnglish && units != TUnits::kSI)
        throw ESectionError("a section's values need English or SI units; the project's units are " +
                            TUnits::menuCaption(units));
    const bool sheet = section.kind == TSection::Kind::Sheet;
    if (sheet && !(std::isfinite(wa) && wa > 0))
        throw ESectionError("the sheet section " + section.name +
                            " is given per length of wall: the width Wa must be above 0, not " +
                            TRealFormat::general(wa, 15));
    // Lengths of the project: inches or metres.
    const double metresPerLength = units == TUnits::kEnglish ? kMetresPerInch : 1.0;
    double s = section.S * kM3PerCm3 / std::pow(metresPerLength, 3);
    double i = section.I * kM4PerCm4 / std::pow(metresPerLength, 4);
    if (sheet) {
        // Per metre of wall to per project length of wall, times Wa.
        s *= metresPerLength * wa;
        i *= metresPerLength * wa;
    }
    return {s, i};
}

double TSectionTable::defaultModulus(int units)
{
    if (units == TUnits::kEnglish) return kEnglishModulus;
    if (units == TUnits::kSI) return kSIModulus;
    throw ESectionError("E of steel needs English or SI units; the project's units are " + TUnits::menuCaption(units));
}

double TSectionTable::stiffness(const TSection& section, int units, double wa, double modulus)
{
    if (!(std::isfinite(modulus) && modulus > 0))
        throw ESectionError("E must be a number above 0, not " + TRealFormat::general(modulus, 15));
    return modulus * perUnit(section, units, wa).I;
}

}  // namespace orvane::design
