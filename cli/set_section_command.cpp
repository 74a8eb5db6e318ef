#include "set_section_command.hpp"

#include <filesystem>
#include <iostream>

#include "design/TDesignSettings.hpp"
#include "design/TSectionFill.hpp"
#include "design/TSectionTable.hpp"
#include "messages.hpp"
#include "model/TInputFile.hpp"
#include "model/TLayout.hpp"
#include "model/TProject.hpp"
#include "model/TProjectFiles.hpp"
#include "model/TRealFormat.hpp"
#include "model/TTempFolder.hpp"
#include "model/TTextFile.hpp"

namespace fs = std::filesystem;

namespace orvane::cli {

namespace {

using design::ESectionError;

// Read from a copy in a private folder, as a conversion reads: the stage
// files a staged project is split into are made there, never beside the file.
std::optional<std::string> readCopy(TProject& project, const fs::path& file, const fs::path& copy)
{
    try {
        TTextFile::write(copy, TInputFile::readText(file), TTextFile::Target::RunFolder);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return TProjectFiles::open(project, copy, TLayout::Current);
}

std::string rowList(const std::vector<int>& rows)
{
    std::string text;
    for (size_t k = 0; k < rows.size(); ++k) text += (k ? "," : "") + std::to_string(rows[k] + 1);
    return text;
}

int refuse(const std::string& message, int status)
{
    std::cerr << "orvane-run: --set-section: " << message << "\n";
    return status;
}

}  // namespace

int runSetSection(const SetSectionOptions& o)
{
    if (o.modulus && !(*o.modulus > 0))
        return refuse("E must be a number above 0, not " + TRealFormat::general(*o.modulus, 15), 2);
    design::TSectionTable table;
    try {
        table = design::TSectionTable::read(design::TSectionTable::defaultPath());
    } catch (const ESectionError& e) {
        return refuse(e.what(), 1);
    }
    const design::TSection* section = table.find(o.section);
    if (!section) return refuse(table.unknownMessage(o.section), 2);

    const fs::path file = fs::absolute(o.file);
    if (TLayouts::forPath(file) != TLayout::Current)
        return refuse(file.string() + " is not a data file of the current layout (" +
                          std::string(TLayouts::kind(TLayout::Current).extension) + "); convert it first with --convert",
                      1);
    const TTempFolder folder("orvane-set-section", "folder for the stage files");
    TProject project;
    if (const auto error = readCopy(project, file, folder.path() / file.filename())) {
        std::cerr << file.string() << ":\n" << indented(*error) << "\n";
        return 1;
    }
    // Each stage of a staged project has a stiffness table of its own.
    if (project.data().StageCount > 1)
        return refuse(file.string() + " has construction stages; choose the section for each stage in the program", 1);

    std::vector<int> rows;
    double ei = 0;
    try {
        rows = design::TSectionFill::rows(o.rows.value_or(""), project.tables().PileSect.rowCount());
        ei = design::TSectionFill::fill(project, *section, rows, o.modulus);
    } catch (const ESectionError& e) {
        return refuse(e.what(), 2);
    }

    // Settings that cannot take the section stop the command before the data
    // file is touched.
    design::TDesignSettings settings;
    try {
        std::string problems;
        settings = design::TSectionFill::settingsWith(file, *section, &problems);
        if (!problems.empty()) std::cerr << problems << "\n";
    } catch (const ESectionError& e) {
        return refuse(std::string(e.what()) + "; nothing is written", 1);
    }
    try {
        TProjectFiles::saveAs(project, file);
    } catch (const std::exception& e) {
        return refuse(e.what(), 1);
    }
    try {
        settings.write(file);
    } catch (const std::exception& e) {
        return refuse(std::string(e.what()) + " (the data file is written)", 1);
    }
    std::cout << file.string() << ": EI of row" << (rows.size() == 1 ? " " : "s ") << rowList(rows) << " = "
              << TRealFormat::general(ei, 8) << " (" << section->name << "); section written to "
              << design::TDesignSettings::pathFor(file).string() << "\n";
    return 0;
}

}  // namespace orvane::cli
