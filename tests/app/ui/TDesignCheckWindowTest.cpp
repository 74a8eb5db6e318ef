// The Design Check window: opened from the Computation menu once the project
// is saved, the factors typed as expressions reach the engine and the
// project's settings file, the table shows each set's numbers or its reason,
// and the sweep runs on a worker thread with its progress, Cancel and graphs.

#include "design/TDesignSettings.hpp"
#include "results/TPlotForm.hpp"
#include "ui/TChildWindows.hpp"
#include "ui/TDataEdit.hpp"
#include "ui/TDesignCheckWindow.hpp"

#include "UiFixture.hpp"

#include <QAction>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace orvane {
namespace {

class DesignCheckWindowTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        window_->setDesignWindowFactory([this](TMainWindow& main) -> QWidget* {
            return new TDesignCheckWindow(
                {main.project(), main.designSettings(), library_, [&main] { return main.saveForRun(); }});
        });
    }
    TDesignCheckWindow* openWindow()
    {
        trigger("DesignCheck");
        settle();
        return qobject_cast<TDesignCheckWindow*>(window_->windows().find(QStringLiteral("designcheck")));
    }
    TDesignCheckWindow* openExample(const char* name)
    {
        window_->openFile(example(QString::fromLatin1(name)), TLayout::Current, false);
        return openWindow();
    }

    std::filesystem::path library_ = FAKE_DESIGN_ENGINE;
};

TEST_F(DesignCheckWindowTest, TheMenuOpensTheWindowOnlyForASavedProject)
{
    // A new project is given a file first; the user cancels, no window.
    EXPECT_EQ(openWindow(), nullptr);
    ASSERT_EQ(fileRequests().size(), 1);

    TDesignCheckWindow* w = openExample("silt-cantilever.ov5d");
    ASSERT_NE(w, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(w->parentWidget()), nullptr);  // a child window of the main window
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Design Check"));
    EXPECT_EQ(w->fsaEdit()->number(), 1.0);
    EXPECT_EQ(w->fspEdit()->number(), 1.5);
    EXPECT_EQ(w->table()->rowCount(), 0);
}

TEST_F(DesignCheckWindowTest, FactorsTypedAsExpressionsReachTheEngineAndTheSettingsFile)
{
    TDesignCheckWindow* w = openExample("silt-cantilever.ov5d");
    ASSERT_NE(w, nullptr);
    enter(w->fsaEdit(), QStringLiteral("0.6*2"));
    enter(w->fspEdit(), QStringLiteral("3/2+0.5"));
    QTest::mouseClick(w->checkButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(takeMessages().isEmpty());

    QTableWidget* t = w->table();
    ASSERT_EQ(t->rowCount(), 4);
    EXPECT_EQ(t->horizontalHeaderItem(3)->text(), QStringLiteral("Required embedment d (in)"));
    // The stand-in's d = 30 FSp + 10 FSa.
    EXPECT_EQ(t->item(0, 3)->text(), QStringLiteral("72"));
    EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("Set 1"));
    // The set that is not applicable gives its reason across the numbers, in the reason's colour.
    EXPECT_EQ(t->item(2, 2)->text(), QStringLiteral("two supports: the free earth support method takes one"));
    EXPECT_EQ(t->columnSpan(2, 2), 8);
    EXPECT_EQ(t->item(2, 2)->foreground().color(), TDesignCheckWindow::kReasonColour);
    EXPECT_EQ(t->columnSpan(0, 2), 1);

    // The project's settings hold the factors, and so does the file beside it.
    EXPECT_EQ(window_->designSettings().fsa(), 1.2);
    EXPECT_EQ(window_->designSettings().fsp(), 2.0);
    std::string message;
    const design::TDesignSettings onDisk = design::TDesignSettings::read(file("silt-cantilever.ov5d").toStdString(), &message);
    EXPECT_TRUE(message.empty()) << message;
    EXPECT_EQ(onDisk.fsa(), 1.2);
    EXPECT_EQ(onDisk.fsp(), 2.0);
}

TEST_F(DesignCheckWindowTest, AFactorThatIsNotPositiveIsRefusedAndNothingRuns)
{
    TDesignCheckWindow* w = openExample("silt-cantilever.ov5d");
    ASSERT_NE(w, nullptr);
    enter(w->fspEdit(), QStringLiteral("1-1"));
    takeMessages();
    QTest::mouseClick(w->checkButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(takeMessages().isEmpty());
    EXPECT_EQ(w->table()->rowCount(), 0);
    EXPECT_EQ(window_->designSettings().fsp(), 1.5);
    EXPECT_EQ(w->fspEdit()->number(), 1.5);  // the edit shows what the project holds
}

TEST_F(DesignCheckWindowTest, AChangedProjectIsSavedBeforeTheCheck)
{
    TDesignCheckWindow* w = openExample("silt-cantilever.ov5d");
    ASSERT_NE(w, nullptr);
    window_->project().setModified(true);
    QTest::mouseClick(w->checkButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(window_->project().isModified());
    EXPECT_EQ(w->table()->rowCount(), 4);
}

TEST_F(DesignCheckWindowTest, ALibraryWithoutTheDesignEntryIsToldInTheWindow)
{
    library_ = FAKE_WORD4_JOB_ENTRY;
    TDesignCheckWindow* w = openExample("silt-cantilever.ov5d");
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->checkButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(w->message()->isVisibleTo(w));
    EXPECT_TRUE(w->message()->text().contains(QStringLiteral("no design entry"))) << w->message()->text().toStdString();
    EXPECT_EQ(w->message()->palette().color(QPalette::WindowText), TDesignCheckWindow::kReasonColour);
    EXPECT_EQ(w->table()->rowCount(), 0);
}

// The sweep on the real engine: the window answers while it runs, and shows
// the runs as graphs with the toe depths marked.
TEST_F(DesignCheckWindowTest, TheSweepRunsAwayFromTheWindowAndEndsInGraphs)
{
    library_ = std::filesystem::path(ORVANE_BIN_DIR) / "libOrvaneEngine.so";
    TDesignCheckWindow* w = openExample("sand-cantilever-generated-py.ov5d");
    ASSERT_NE(w, nullptr);
    const double to = w->toEdit()->number();
    const double step = w->stepEdit()->number();
    ASSERT_GT(step, 0);
    enter(w->fromEdit(), QString::number(to - 2 * step, 'g', 17));
    QSignalSpy finished(w, &TDesignCheckWindow::sweepFinished);
    QTest::mouseClick(w->sweepButton(), Qt::LeftButton);
    // Back in the event loop at once, with the sweep under way.
    EXPECT_TRUE(w->sweeping());
    EXPECT_FALSE(w->sweepButton()->isEnabled());
    EXPECT_FALSE(w->checkButton()->isEnabled());
    EXPECT_TRUE(w->cancelButton()->isEnabled());
    ASSERT_TRUE(finished.wait(120000));

    EXPECT_FALSE(w->sweeping());
    EXPECT_TRUE(w->sweepButton()->isEnabled());
    ASSERT_TRUE(w->model().sweep());
    const design::TSweepResult& r = *w->model().sweep();
    EXPECT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(w->progress()->value(), 3);
    EXPECT_EQ(w->progress()->maximum(), 3);
    ASSERT_NE(w->deflectionGraph(), nullptr);
    ASSERT_NE(w->momentGraph(), nullptr);
    // The runs and a line per marked toe depth: as built at least.
    const TGraphPlot& plot = w->deflectionGraph()->plot();
    const size_t marks = w->model().markers().size();
    ASSERT_GE(marks, 1u);
    EXPECT_EQ(plot.Lines.curveCount(), static_cast<int>(1 + marks));
    EXPECT_EQ(plot.Lines.curve(1).Points.front().X, r.actualToeDepth);

    // The range was kept in the project's settings.
    EXPECT_EQ(window_->designSettings().sweep().step, step);
}

TEST_F(DesignCheckWindowTest, ACancelledSweepEndsEarlyAndSaysSo)
{
    library_ = std::filesystem::path(ORVANE_BIN_DIR) / "libOrvaneEngine.so";
    TDesignCheckWindow* w = openExample("sand-cantilever-generated-py.ov5d");
    ASSERT_NE(w, nullptr);
    QSignalSpy finished(w, &TDesignCheckWindow::sweepFinished);
    QTest::mouseClick(w->sweepButton(), Qt::LeftButton);
    QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(120000));
    ASSERT_TRUE(w->model().sweep());
    EXPECT_TRUE(w->model().sweep()->cancelled);
    EXPECT_TRUE(w->sweepMessage()->text().contains(QStringLiteral("cancelled"))) << w->sweepMessage()->text().toStdString();
}

// Closing the window while it sweeps stops the sweep and waits for it.
TEST_F(DesignCheckWindowTest, ClosingTheProjectWhileSweepingEndsTheSweep)
{
    library_ = std::filesystem::path(ORVANE_BIN_DIR) / "libOrvaneEngine.so";
    TDesignCheckWindow* w = openExample("sand-cantilever-generated-py.ov5d");
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->sweepButton(), Qt::LeftButton);
    ASSERT_TRUE(w->sweeping());
    window_->windows().discardAll();
    settle();
    EXPECT_EQ(window_->windows().find(QStringLiteral("designcheck")), nullptr);
}

}  // namespace
}  // namespace orvane
