#include "design/TSectionFill.hpp"

#include "model/TProject.hpp"

#include <algorithm>
#include <charconv>
#include <set>
#include <string>

namespace orvane::design {

namespace {

std::string rangeText(int rowCount)
{
    return rowCount == 1 ? "has row 1 only" : "has rows 1 to " + std::to_string(rowCount);
}

// A row number of the list: digits only.
std::optional<int> number(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::vector<int> TSectionFill::rows(std::string_view list, int rowCount)
{
    if (rowCount <= 0) throw ESectionError("the wall-stiffness table has no rows");
    std::string compact;
    for (char c : list)
        if (c != ' ' && c != '\t') compact += c;
    std::set<int> chosen;
    if (compact.empty()) {
        for (int row = 0; row < rowCount; ++row) chosen.insert(row);
        return {chosen.begin(), chosen.end()};
    }
    std::string_view rest = compact;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const size_t dash = item.find('-');
        const auto first = number(item.substr(0, dash));
        const auto last = dash == std::string_view::npos ? first : number(item.substr(dash + 1));
        if (!first || !last || *last < *first)
            throw ESectionError("the rows are row numbers and ranges such as 1,3-5, not \"" + std::string(list) + "\"");
        for (int row : {*first, *last})
            if (row < 1 || row > rowCount)
                throw ESectionError("row " + std::to_string(row) + " is out of range: the wall-stiffness table " +
                                    rangeText(rowCount));
        for (int row = *first; row <= *last; ++row) chosen.insert(row - 1);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return {chosen.begin(), chosen.end()};
}

double TSectionFill::stiffness(const TProject& project, const TSection& section, std::optional<double> modulus)
{
    const TProgramData& d = project.data();
    return TSectionTable::stiffness(section, d.Units, d.ActiveWidth,
                                    modulus ? *modulus : TSectionTable::defaultModulus(d.Units));
}

double TSectionFill::fill(TProject& project, const TSection& section, const std::vector<int>& rows,
                          std::optional<double> modulus)
{
    TGridTable& table = project.tables().PileSect;
    for (int row : rows)
        if (row < 0 || row >= table.rowCount())
            throw ESectionError("row " + std::to_string(row + 1) + " is out of range: the wall-stiffness table " +
                                rangeText(table.rowCount()));
    const double ei = stiffness(project, section, modulus);
    for (int row : rows) table.cell(kStiffnessColumn, row).setReal(ei);
    if (!rows.empty()) project.setModified(true);
    return ei;
}

TDesignSettings TSectionFill::settingsWith(const std::filesystem::path& dataFile, const TSection& section,
                                           std::string* message)
{
    std::string problems;
    TDesignSettings settings = TDesignSettings::read(dataFile, &problems);
    if (message) *message = problems;
    if (settings.damaged())
        throw ESectionError(problems.empty() ? "the design settings " + TDesignSettings::pathFor(dataFile).string() +
                                                   " cannot be read"
                                             : problems);
    keep(settings, section);
    return settings;
}

void TSectionFill::keep(TDesignSettings& settings, const TSection& section)
{
    TSectionSettings chosen = settings.section();
    chosen.name = section.name;
    chosen.fyMPa = section.fy;
    chosen.customS.reset();
    if (const auto refusal = settings.setSection(chosen)) throw ESectionError(*refusal);
}

}  // namespace orvane::design
