#include "ui/TReportCommand.hpp"

#include "report/TCalcReport.hpp"
#include "report/TReportContent.hpp"
#include "ui/TFileDialogs.hpp"
#include "ui/TMessages.hpp"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace orvane {

namespace fs = std::filesystem;

void TReportCommand::run(QWidget* parent, const fs::path& dataFile, const fs::path& engine)
{
    // Refused before asking where, so no name is chosen for nothing.
    if (const auto reason = TReportContent::staleReason(fs::absolute(dataFile))) {
        TMessages::warning(parent, QString::fromStdString("No calculation report: " + *reason + "."));
        return;
    }
    const TFileDialogs::Choice choice = TFileDialogs::choose(
        parent, {TFileDialogs::Request::Kind::Save, QStringLiteral("Calculation Report (PDF)"),
                 QString::fromStdString(TCalcReport::proposedPath(dataFile).string()),
                 QStringLiteral("PDF files (*.pdf)")});
    if (choice.path.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto error = TCalcReport::writeOf(dataFile, choice.path.toStdString(), engine, TPaper::A4);
    QApplication::restoreOverrideCursor();
    if (error) {
        TMessages::warning(parent, QString::fromStdString(*error));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(choice.path));
}

}  // namespace orvane
