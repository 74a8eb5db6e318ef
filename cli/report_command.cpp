#include "report_command.hpp"

#include <iostream>

#include "gui_application.hpp"
#include "model/TLayout.hpp"
#include "model/TRunCommand.hpp"
#include "report/TCalcReport.hpp"

namespace fs = std::filesystem;

namespace orvane::cli {

int runReportPdf(const fs::path& data, const fs::path& out, const std::string& paper)
{
    if (paper != "a4" && paper != "letter") {
        std::cerr << "orvane-run: --paper is a4 or letter, not \"" << paper << "\"\n";
        return 2;
    }
    if (!TLayouts::hasExtension(out, ".pdf")) {
        std::cerr << "orvane-run: the report is written as .pdf, not \"" << out.extension().string() << "\"\n";
        return 2;
    }
    ensureGuiApplication();
    if (const auto error = TCalcReport::writeOf(data, fs::absolute(out), TRunCommand::defaultLibrary(),
                                                paper == "letter" ? TPaper::Letter : TPaper::A4)) {
        std::cerr << "orvane-run: " << *error << "\n";
        return 1;
    }
    std::cout << fs::absolute(data).string() << " -> " << fs::absolute(out).string() << "\n";
    return 0;
}

}  // namespace orvane::cli
