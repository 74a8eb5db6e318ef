#pragma once

#include "design/TDesignCheckModel.hpp"

#include <QColor>
#include <QWidget>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QThread;
class QToolButton;

namespace orvane {

class TDataEdit;
class TPlotForm;
class TProject;

// The Design Check window: the factors of safety FSa and FSp, "Check" for
// the limit-equilibrium results of every set in a table, and the embedment
// sweep over a From/To/Step range, run on a worker thread with its progress
// and a Cancel button, drawn afterwards by the graph window's code (each
// graph with its Plot menu: printing, pictures, legend). Factors and range
// are the project's design settings, written beside its data file. The
// logic is TDesignCheckModel's; the window shows it.
class TDesignCheckWindow : public QWidget {
    Q_OBJECT

public:
    // What the window needs of the main window. `saveFirst` saves the project
    // as an analysis does before it runs; false when the user did not.
    struct THost {
        TProject& project;
        design::TDesignSettings& settings;
        std::filesystem::path engineLibrary;
        std::function<bool()> saveFirst;
    };
    // The colour of a reason shown in place of a set's numbers, and of a failure.
    static inline const QColor kReasonColour{170, 0, 0};

    explicit TDesignCheckWindow(THost host, QWidget* parent = nullptr);
    ~TDesignCheckWindow() override;

    const design::TDesignCheckModel& model() const { return model_; }
    TDataEdit* fsaEdit() const { return fsa_; }
    TDataEdit* fspEdit() const { return fsp_; }
    TDataEdit* fromEdit() const { return from_; }
    TDataEdit* toEdit() const { return to_; }
    TDataEdit* stepEdit() const { return step_; }
    QPushButton* checkButton() const { return check_; }
    QPushButton* sweepButton() const { return sweep_; }
    QPushButton* cancelButton() const { return cancel_; }
    QProgressBar* progress() const { return progress_; }
    QTableWidget* table() const { return table_; }
    QTableWidget* checksTable() const { return checks_; }
    QLabel* message() const { return message_; }
    QLabel* sweepMessage() const { return sweepMessage_; }
    // The sweep's graphs, once there is a sweep.
    TPlotForm* deflectionGraph() const { return deflectionForm_; }
    TPlotForm* momentGraph() const { return momentForm_; }
    bool sweeping() const { return worker_ != nullptr; }

    // The buttons' commands.
    void runCheck();
    void startSweep();
    void cancelSweep();

    QSize sizeHint() const override { return {1040, 760}; }

signals:
    // The sweep ended (run through, cancelled or failed) and the window shows it.
    void sweepFinished();

private:
    struct TSweepJob;
    void createFactorRow(QGridLayout* grid);
    void createSweepRow(QGridLayout* grid);
    void showSettings();
    bool takeFactors();
    bool takeRange();
    void fillTable();
    void fillChecks();
    void showMessage(QLabel* label, const std::string& text, bool failure);
    void sweepProgress(int done, int total);
    void sweepEnded();
    void showGraphs();

    THost host_;
    design::TDesignCheckModel model_;
    TDataEdit* fsa_;
    TDataEdit* fsp_;
    TDataEdit* from_;
    TDataEdit* to_;
    TDataEdit* step_;
    QPushButton* check_;
    QPushButton* sweep_;
    QPushButton* cancel_;
    QProgressBar* progress_;
    QTableWidget* table_;
    QTableWidget* checks_;  // section and tieback checks on the last analysis
    QLabel* message_;
    QLabel* sweepMessage_;
    QWidget* graphs_;
    QToolButton* deflectionMenu_;
    QToolButton* momentMenu_;
    // Declared before the forms that draw them; a new sweep replaces all four.
    std::unique_ptr<TGraphPlot> deflectionPlot_;
    std::unique_ptr<TGraphPlot> momentPlot_;
    TPlotForm* deflectionForm_ = nullptr;
    TPlotForm* momentForm_ = nullptr;
    std::shared_ptr<TSweepJob> job_;
    QThread* worker_ = nullptr;
};

}  // namespace orvane
