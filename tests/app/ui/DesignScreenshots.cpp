// Makes the picture of the Design Check window for the documentation: an
// example wall checked with its factors of safety and swept over a range of
// toe depths, the graphs drawn. Run under an X server:
// xvfb-run -a orvane_design_screenshots FOLDER

#include "model/TProject.hpp"
#include "model/TProjectFiles.hpp"
#include "model/TRunCommand.hpp"
#include "ui/TChildWindows.hpp"
#include "ui/TDesignCheckWindow.hpp"
#include "ui/TMainWindow.hpp"
#include "ui/TMessages.hpp"

#include "../screenshot_support.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdio>

using namespace orvane;

// The anchored example analysed, with a section and its tieback's settings:
// the section and tieback checks on the analysis, one of them failing.
int anchoredChecks(TMainWindow& window, const QString& work, const QString& folder)
{
    const QString data = QDir(work).filePath(QStringLiteral("sand-anchored-generated-py.ov5d"));
    QFile::copy(QStringLiteral(ORVANE_SOURCE_DIR "/examples/sand-anchored-generated-py.ov5d"), data);
    QFile settings(QDir(work).filePath(QStringLiteral("sand-anchored-generated-py.design.json")));
    if (!settings.open(QIODevice::WriteOnly)) return 1;
    settings.write(R"({"section": {"name": "PZ 22"}, "tiebacks": [{"ultimate_kn": 1000, "grout_diameter_m": 0.15,)"
                   R"( "bond_stress_kpa": 200, "bond_length_m": 8}]})");
    settings.close();
    {
        TProject project;
        if (TProjectFiles::openProject(project, data.toStdString(), TLayout::Current).status != TOpenOutcome::Status::Read)
            return 1;
        if (TRunCommand().run(project).result != TRunResult::Completed) return 1;
    }
    window.openFile(data, TLayout::Current, false);
    auto* design = qobject_cast<TDesignCheckWindow*>(window.showDesignCheck());
    if (!design) return 1;
    qobject_cast<QMdiSubWindow*>(design->parentWidget())->setGeometry(8, 8, 1200, 740);
    design->runCheck();
    orvane::test::settle(800);
    return orvane::test::save(window.grab(), folder, QStringLiteral("design-check-anchored.png")) ? 0 : 1;
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QString folder =
        QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots")).absolutePath();
    QDir().mkpath(folder);
    TMessages::setPresenter([](TMessages::Kind, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return TMessages::Answer::No;
    });
    QTemporaryDir work;
    QDir::setCurrent(work.path());

    TMainWindow window(TRunCommand::defaultLibrary());
    window.setDesignWindowFactory([](TMainWindow& main) -> QWidget* {
        return new TDesignCheckWindow(
            {main.project(), main.designSettings(), main.engineLibrary(), [&main] { return main.saveForCheck(); }});
    });
    window.setGeometry(0, 0, 1240, 860);
    window.show();
    orvane::test::settle();

    const QString data = QDir(work.path()).filePath(QStringLiteral("sand-cantilever-generated-py.ov5d"));
    QFile::copy(QStringLiteral(ORVANE_SOURCE_DIR "/examples/sand-cantilever-generated-py.ov5d"), data);
    window.openFile(data, TLayout::Current, false);
    auto* design = qobject_cast<TDesignCheckWindow*>(window.showDesignCheck());
    if (!design) {
        std::fprintf(stderr, "no Design Check window\n");
        return 1;
    }
    auto* frame = qobject_cast<QMdiSubWindow*>(design->parentWidget());
    frame->setGeometry(8, 8, 1200, 740);
    design->runCheck();
    QSignalSpy finished(design, &TDesignCheckWindow::sweepFinished);
    design->startSweep();
    if (!finished.wait(300000)) {
        std::fprintf(stderr, "the sweep did not end\n");
        return 1;
    }
    orvane::test::settle(800);
    if (!orvane::test::save(window.grab(), folder, QStringLiteral("design-check.png"))) return 1;
    frame->close();
    return anchoredChecks(window, work.path(), folder);
}
