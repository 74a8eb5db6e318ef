#include "report_command.hpp"

#include <iostream>

#include "gui_application.hpp"
#include "view_input.hpp"
#include "design/TDesignCheckModel.hpp"
#include "model/EReadError.hpp"
#include "model/TControlFile.hpp"
#include "model/TLayout.hpp"
#include "model/TProject.hpp"
#include "model/TRunCommand.hpp"
#include "report/TCalcReport.hpp"
#include "report/TReportContent.hpp"

namespace fs = std::filesystem;

namespace orvane::cli {

int runReportPdf(const fs::path& dataArg, const fs::path& outArg, const std::string& paper)
{
    if (paper != "a4" && paper != "letter") {
        std::cerr << "orvane-run: --paper is a4 or letter, not \"" << paper << "\"\n";
        return 2;
    }
    if (!TLayouts::hasExtension(outArg, ".pdf")) {
        std::cerr << "orvane-run: the report is written as .pdf, not \"" << outArg.extension().string() << "\"\n";
        return 2;
    }
    const fs::path data = fs::absolute(dataArg), out = fs::absolute(outArg);
    TProject project;
    if (!readModeProject(data, project)) return 1;
    TReportContent content;
    try {
        content = TReportContent::read(project);
    } catch (const EReadError& e) {
        std::cerr << "orvane-run: no report of " << data.string() << ": " << e.what() << "\n";
        return 1;
    }
    // The design check and the sweep of the project's own design settings,
    // as its Design Check window works them out.
    std::string settingsNote;
    design::TDesignSettings settings = design::TDesignSettings::read(data, &settingsNote);
    if (!settingsNote.empty()) std::cerr << "orvane-run: " << settingsNote << "\n";
    design::TDesignCheckModel design(settings);
    const TRunCommand command(TRunCommand::defaultLibrary(), TRunCommand::Loading::Held);
    design.check(project, design::TDesignCommand(command));
    try {
        design.setSweep(design::TDesignCheckModel::runSweep(data, settings.sweep(), command, nullptr, {}));
    } catch (const std::exception& e) {
        std::cerr << "orvane-run: the embedment sweep of " << data.string() << " was not made: " << e.what() << "\n";
    }
    ensureGuiApplication();
    const TCalcReportInput input{project, content, &design, TControlFile::kVersion,
                                 paper == "letter" ? TPaper::Letter : TPaper::A4};
    if (const auto error = TCalcReport::write(input, out)) {
        std::cerr << "orvane-run: " << *error << "\n";
        return 1;
    }
    std::cout << data.string() << " -> " << out.string() << "\n";
    return 0;
}

}  // namespace orvane::cli
