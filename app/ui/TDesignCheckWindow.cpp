#include "ui/TDesignCheckWindow.hpp"

#include "model/TProject.hpp"
#include "model/TRealFormat.hpp"
#include "model/TUnits.hpp"
#include "results/TPlotForm.hpp"
#include "ui/TDataEdit.hpp"
#include "ui/TMessages.hpp"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>


namespace orvane {

using design::TDesignCheckModel;
using design::TSweepRange;
using design::TSweepResult;

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

TDataEdit* addEdit(QGridLayout* grid, int row, int column, const char* name, const QString& caption, QWidget* parent)
{
    auto* edit = new TDataEdit(caption, parent);
    edit->setObjectName(QString::fromLatin1(name));
    grid->addWidget(edit->editLabel(), row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

}  // namespace

// What the worker thread and the window share: the window waits for the
// thread before it goes, so the job outlives neither.
struct TDesignCheckWindow::TSweepJob {
    std::atomic<bool> cancel{false};
    std::optional<TSweepResult> result;
    std::string error;
};

TDesignCheckWindow::TDesignCheckWindow(THost host, QWidget* parent)
    : QWidget(parent),
      host_(std::move(host)),
      model_(host_.settings),
      check_(new QPushButton(QStringLiteral("&Check"), this)),
      sweep_(new QPushButton(QStringLiteral("S&weep"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)),
      progress_(new QProgressBar(this)),
      table_(new QTableWidget(this)),
      checks_(new QTableWidget(this)),
      message_(new QLabel(this)),
      sweepMessage_(new QLabel(this)),
      graphs_(new QWidget(this)),
      deflectionMenu_(new QToolButton(this)),
      momentMenu_(new QToolButton(this))
{
    setWindowTitle(QStringLiteral("Design Check"));
    setObjectName(QStringLiteral("DesignCheck"));
    auto* grid = new QGridLayout;
    createFactorRow(grid);
    createSweepRow(grid);
    grid->setColumnStretch(8, 1);

    table_->setObjectName(QStringLiteral("DesignTable"));
    table_->setColumnCount(TDesignCheckModel::kColumns);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(true);
    for (QLabel* label : {message_, sweepMessage_}) {
        label->setWordWrap(true);
        label->setVisible(false);
    }
    message_->setObjectName(QStringLiteral("DesignMessage"));
    sweepMessage_->setObjectName(QStringLiteral("SweepMessage"));

    deflectionMenu_->setText(QStringLiteral("Deflection Graph"));
    momentMenu_->setText(QStringLiteral("Moment Graph"));
    for (QToolButton* b : {deflectionMenu_, momentMenu_}) {
        b->setPopupMode(QToolButton::InstantPopup);
        b->setEnabled(false);
        b->setToolTip(QStringLiteral("The graph's Plot menu: print, save a picture, legend, title"));
    }
    auto* graphButtons = new QHBoxLayout;
    graphButtons->addWidget(deflectionMenu_);
    graphButtons->addWidget(momentMenu_);
    graphButtons->addStretch(1);
    auto* graphRow = new QHBoxLayout(graphs_);
    graphRow->setContentsMargins(0, 0, 0, 0);
    graphs_->setMinimumHeight(300);
    table_->setMinimumHeight(5 * fontMetrics().height() + 12);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(message_);
    layout->addWidget(table_, 1);  // a few sets; the graphs take the room
    layout->addWidget(checks_, 1);
    layout->addWidget(sweepMessage_);
    layout->addLayout(graphButtons);
    layout->addWidget(graphs_, 4);

    checks_->setObjectName(QStringLiteral("ChecksTable"));
    checks_->setColumnCount(3);
    checks_->setHorizontalHeaderLabels({QStringLiteral("Set"), QStringLiteral("Check"),
                                        QStringLiteral("Result on the last analysis")});
    checks_->verticalHeader()->setVisible(false);
    checks_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    checks_->setWordWrap(true);
    checks_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    checks_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    checks_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    checks_->setMinimumHeight(4 * fontMetrics().height() + 12);

    connect(check_, &QPushButton::clicked, this, &TDesignCheckWindow::runCheck);
    connect(sweep_, &QPushButton::clicked, this, &TDesignCheckWindow::startSweep);
    connect(cancel_, &QPushButton::clicked, this, &TDesignCheckWindow::cancelSweep);
    showSettings();
    fillTable();
}

TDesignCheckWindow::~TDesignCheckWindow()
{
    if (!worker_) return;
    job_->cancel = true;
    worker_->wait();
    delete worker_;
}

void TDesignCheckWindow::createFactorRow(QGridLayout* grid)
{
    fsa_ = addEdit(grid, 0, 0, "FSa", QStringLiteral("FS&a (active)"), this);
    fsp_ = addEdit(grid, 0, 2, "FSp", QStringLiteral("FS&p (passive)"), this);
    for (TDataEdit* e : {fsa_, fsp_}) {
        e->setMinVal(0);  // zero itself is refused by the settings, which say why
        e->setToolTip(QStringLiteral("Divides the strength (tan phi and c) in every %1 pressure")
                          .arg(e == fsa_ ? QStringLiteral("active") : QStringLiteral("passive")));
    }
    check_->setObjectName(QStringLiteral("Check"));
    check_->setToolTip(QStringLiteral("Work out the embedment each set needs by limit equilibrium"));
    grid->addWidget(check_, 0, 4);
}

void TDesignCheckWindow::createSweepRow(QGridLayout* grid)
{
    from_ = addEdit(grid, 1, 0, "SweepFrom", QStringLiteral("&From"), this);
    to_ = addEdit(grid, 1, 2, "SweepTo", QStringLiteral("&To"), this);
    step_ = addEdit(grid, 1, 4, "SweepStep", QStringLiteral("St&ep"), this);
    for (TDataEdit* e : {from_, to_, step_}) {
        e->setUnitsString(QStringLiteral("L"));
        e->setUnits(host_.project.data().Units);
        e->setMinVal(0);
    }
    sweep_->setObjectName(QStringLiteral("Sweep"));
    sweep_->setToolTip(QStringLiteral("Analyse the wall at each toe depth of the range"));
    cancel_->setObjectName(QStringLiteral("Cancel"));
    cancel_->setEnabled(false);
    progress_->setObjectName(QStringLiteral("SweepProgress"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    grid->addWidget(sweep_, 1, 6);
    grid->addWidget(cancel_, 1, 7);
    grid->addWidget(progress_, 1, 8);
}

// The settings' values; a range bound the settings leave open shows the
// sweep's own default for the project.
void TDesignCheckWindow::showSettings()
{
    fsa_->showValue(model_.settings().fsa());
    fsp_->showValue(model_.settings().fsp());
    const TSweepRange& range = model_.settings().sweep();
    std::optional<design::TEmbedmentSweep::Plan> plan;
    if (!range.from || !range.to || !range.step) {
        try {
            plan = design::TEmbedmentSweep(host_.project.data().FileName).plan(range);
        } catch (const std::exception&) {
            // A project that cannot be swept says why when the sweep is asked for.
        }
    }
    from_->showValue(range.from.value_or(plan ? plan->from : 0));
    to_->showValue(range.to.value_or(plan ? plan->to : 0));
    step_->showValue(range.step.value_or(plan ? plan->step : 0));
}

bool TDesignCheckWindow::takeFactors()
{
    if (!fsa_->commit() || !fsp_->commit()) return false;
    if (const auto refusal = model_.setFactors(fsa_->number(), fsp_->number())) {
        TMessages::warning(this, text(*refusal));
        fsa_->showValue(model_.settings().fsa());
        fsp_->showValue(model_.settings().fsp());
        return false;
    }
    return true;
}

bool TDesignCheckWindow::takeRange()
{
    for (TDataEdit* e : {from_, to_, step_})
        if (!e->commit()) return false;
    if (const auto refusal = model_.setSweepRange({from_->number(), to_->number(), step_->number()})) {
        TMessages::warning(this, text(*refusal));
        return false;
    }
    return true;
}

void TDesignCheckWindow::runCheck()
{
    if (sweeping() || !takeFactors() || !host_.saveFirst()) return;
    const std::filesystem::path data = host_.project.data().FileName;
    if (const auto failed = model_.saveSettings(data)) TMessages::warning(this, text(*failed));
    {
        const BusyCursor busy;
        model_.check(host_.project, design::TDesignCommand(TRunCommand(host_.engineLibrary)));
    }
    const design::TDesignOutcome& o = *model_.outcome();
    if (o.result == TRunResult::NotSaved) return;
    fillTable();
    fillChecks();
    showMessage(message_, o.completed() ? std::string() : o.message, !o.completed());
    if (!o.detail.empty()) qWarning("%s", o.detail.c_str());
    // The limit-equilibrium toe depth is marked on the graphs of a sweep.
    if (model_.sweep()) showGraphs();
}

void TDesignCheckWindow::fillChecks()
{
    using State = TDesignCheckModel::CheckLine::State;
    const auto lines = model_.checkLines();
    checks_->setRowCount(static_cast<int>(lines.size()));
    for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
        const auto& line = lines[static_cast<size_t>(r)];
        const QString cells[] = {text(line.set), text(line.check), text(line.text)};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setToolTip(cells[2]);
            if (c == 2) {
                // Passed in green, failed in red on a light red ground, not made in the reason colour.
                if (line.state == State::Passed) item->setForeground(QColor(0, 120, 0));
                if (line.state == State::Failed) {
                    item->setForeground(QColor(190, 0, 0));
                    item->setBackground(QColor(255, 228, 228));
                }
                if (line.state == State::NotMade) item->setForeground(kReasonColour);
            }
            checks_->setItem(r, c, item);
        }
    }
    checks_->resizeRowsToContents();
}

void TDesignCheckWindow::fillTable()
{
    const std::vector<std::string> headers = model_.headers();
    QStringList labels;
    for (const std::string& h : headers) labels << text(h);
    table_->setHorizontalHeaderLabels(labels);
    const auto rows = model_.rows();
    table_->clearSpans();
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < TDesignCheckModel::kColumns; ++c) {
            const TDesignCheckModel::Cell& cell = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            auto* item = new QTableWidgetItem(text(cell.text));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c >= TDesignCheckModel::kFirstNumberColumn)
                item->setTextAlignment((cell.reason ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            if (cell.reason) {
                item->setForeground(kReasonColour);
                item->setToolTip(item->text());
            }
            table_->setItem(r, c, item);
        }
        const auto& row = rows[static_cast<size_t>(r)];
        if (row[TDesignCheckModel::kFirstNumberColumn].reason)
            table_->setSpan(r, TDesignCheckModel::kFirstNumberColumn,
                            1, TDesignCheckModel::kColumns - TDesignCheckModel::kFirstNumberColumn);
    }
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->horizontalHeader()->setMinimumHeight(3 * fontMetrics().height() + 6);
}

void TDesignCheckWindow::showMessage(QLabel* label, const std::string& content, bool failure)
{
    label->setText(text(content).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, failure ? kReasonColour : QApplication::palette().color(QPalette::WindowText));
    label->setPalette(palette);
    label->setVisible(!content.empty());
}

void TDesignCheckWindow::startSweep()
{
    if (sweeping() || !takeRange() || !host_.saveFirst()) return;
    const std::filesystem::path data = host_.project.data().FileName;
    if (const auto failed = model_.saveSettings(data)) TMessages::warning(this, text(*failed));
    job_ = std::make_shared<TSweepJob>();
    const TSweepRange range = model_.settings().sweep();
    // A held command runs the sweep's analyses side by side.
    const TRunCommand command(host_.engineLibrary, TRunCommand::Loading::Held);
    std::shared_ptr<TSweepJob> job = job_;
    worker_ = QThread::create([this, job, data, range, command] {
        try {
            job->result = TDesignCheckModel::runSweep(data, range, command, &job->cancel, [this](int done, int total) {
                QMetaObject::invokeMethod(this, [this, done, total] { sweepProgress(done, total); },
                                          Qt::QueuedConnection);
            });
        } catch (const std::exception& e) {
            job->error = e.what();
        }
    });
    connect(worker_, &QThread::finished, this, &TDesignCheckWindow::sweepEnded);
    check_->setEnabled(false);
    sweep_->setEnabled(false);
    cancel_->setEnabled(true);
    progress_->setRange(0, 0);  // busy until the first run is done
    showMessage(sweepMessage_, "Sweeping the toe depths...", false);
    worker_->start();
}

void TDesignCheckWindow::cancelSweep()
{
    if (!job_) return;
    job_->cancel = true;
    cancel_->setEnabled(false);
    showMessage(sweepMessage_, "Cancelling: the runs under way end first...", false);
}

void TDesignCheckWindow::sweepProgress(int done, int total)
{
    progress_->setRange(0, total);
    progress_->setValue(done);
}

void TDesignCheckWindow::sweepEnded()
{
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
    const std::shared_ptr<TSweepJob> job = std::move(job_);
    check_->setEnabled(true);
    sweep_->setEnabled(true);
    cancel_->setEnabled(false);
    if (progress_->maximum() == 0) progress_->setRange(0, 1);
    if (!job->result) {
        showMessage(sweepMessage_, "The sweep could not be made: " + job->error, true);
        emit sweepFinished();
        return;
    }
    const TSweepResult& r = *job->result;
    std::string note = r.cancelled ? "The sweep was cancelled; the graphs show the runs done." : std::string();
    if (!r.note.empty()) note += (note.empty() ? "" : " ") + r.note;
    if (!r.criticalToeDepth && !r.cancelled)
        note += (note.empty() ? "" : " ") + std::string("No critical toe depth: the deepest run gave no converged "
                                                        "top deflection.");
    model_.setSweep(*job->result);
    showMessage(sweepMessage_, note, r.cancelled);
    showGraphs();
    emit sweepFinished();
}

// New graphs replace the old ones, forms first, since they draw the plots.
void TDesignCheckWindow::showGraphs()
{
    delete deflectionForm_;
    delete momentForm_;
    deflectionPlot_ = std::make_unique<TGraphPlot>(model_.deflectionGraph());
    momentPlot_ = std::make_unique<TGraphPlot>(model_.momentGraph());
    deflectionForm_ = new TPlotForm(*deflectionPlot_, graphs_);
    momentForm_ = new TPlotForm(*momentPlot_, graphs_);
    deflectionForm_->setObjectName(QStringLiteral("SweepDeflection"));
    momentForm_->setObjectName(QStringLiteral("SweepMoment"));
    // Pictures go beside the project: <project>-sweep-deflection, -sweep-moment.
    const std::filesystem::path data = host_.project.data().FileName;
    deflectionForm_->setPictureName([data] { return data.parent_path() / (data.stem().string() + "-sweep-deflection"); });
    momentForm_->setPictureName([data] { return data.parent_path() / (data.stem().string() + "-sweep-moment"); });
    graphs_->layout()->addWidget(deflectionForm_);
    graphs_->layout()->addWidget(momentForm_);
    deflectionMenu_->setMenu(deflectionForm_->plotMenu());
    momentMenu_->setMenu(momentForm_->plotMenu());
    for (QToolButton* b : {deflectionMenu_, momentMenu_}) b->setEnabled(true);
}

}  // namespace orvane
