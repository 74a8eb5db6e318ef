#include "ui/TSectionDialog.hpp"

#include "design/TSectionFill.hpp"
#include "model/TExpression.hpp"
#include "model/TProject.hpp"
#include "model/TProjectFiles.hpp"
#include "model/TRealFormat.hpp"
#include "model/TUnits.hpp"
#include "ui/TMessages.hpp"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace orvane {

namespace {

enum Column { kName, kKind, kInertia, kModulus, kFy, kColumns };

QString number(double value)
{
    return QString::fromStdString(TRealFormat::general(value, 6));
}

}  // namespace

TSectionDialog::TSectionDialog(TProject& project, design::TSectionTable table, design::TDesignSettings* held,
                               QWidget* parent)
    : QDialog(parent), project_(project), table_(std::move(table)), held_(held)
{
    setWindowTitle(QStringLiteral("Section"));
    auto* layout = new QVBoxLayout(this);

    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("filter"));
    filter_->setPlaceholderText(QStringLiteral("Type part of a name, e.g. hp18 or AU"));
    layout->addWidget(filter_);

    list_ = new QTableWidget(0, kColumns, this);
    list_->setObjectName(QStringLiteral("sections"));
    list_->setHorizontalHeaderLabels({QStringLiteral("Section"), QStringLiteral("Per"), QStringLiteral("I (cm4)"),
                                      QStringLiteral("S (cm3)"), QStringLiteral("Fy (MPa)")});
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    layout->addWidget(list_, 1);

    auto* form = new QFormLayout;
    rows_ = new QLineEdit(this);
    rows_->setObjectName(QStringLiteral("rows"));
    rows_->setPlaceholderText(QStringLiteral("all rows"));
    form->addRow(QStringLiteral("&Rows of the table (e.g. 1,3-5):"), rows_);
    const int units = project_.data().Units;
    modulus_ = new QLineEdit(this);
    modulus_->setObjectName(QStringLiteral("modulus"));
    if (units == TUnits::kEnglish || units == TUnits::kSI)
        modulus_->setText(number(design::TSectionTable::defaultModulus(units)));
    form->addRow(QString::fromStdString(TUnits::editorText("&E of the steel, F/L^2:", units)), modulus_);
    layout->addLayout(form);

    note_ = new QLabel(QStringLiteral("EI = E x I per wall unit: a sheet section counts Wa of wall, a pile "
                                      "section one pile."),
                       this);
    note_->setWordWrap(true);
    layout->addWidget(note_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TSectionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TSectionDialog::reject);
    connect(filter_, &QLineEdit::textChanged, this, &TSectionDialog::applyFilter);
    fillList();
}

void TSectionDialog::fillList()
{
    const auto& sections = table_.sections();
    list_->setRowCount(static_cast<int>(sections.size()));
    for (int row = 0; row < list_->rowCount(); ++row) {
        const design::TSection& s = sections[static_cast<size_t>(row)];
        const bool sheet = s.kind == design::TSection::Kind::Sheet;
        const QString texts[kColumns] = {QString::fromStdString(s.name),
                                         sheet ? QStringLiteral("m of wall") : QStringLiteral("pile"), number(s.I),
                                         number(s.S), number(s.fy)};
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setToolTip(QString::fromStdString(s.source));
            list_->setItem(row, column, item);
        }
    }
    list_->resizeColumnsToContents();
    if (list_->rowCount() > 0) list_->selectRow(0);
}

void TSectionDialog::applyFilter(const QString& text)
{
    const std::string wanted = design::TSectionTable::key(text.toStdString());
    int first = -1;
    for (int row = 0; row < list_->rowCount(); ++row) {
        const bool shown =
            design::TSectionTable::key(table_.sections()[static_cast<size_t>(row)].name).find(wanted) !=
            std::string::npos;
        list_->setRowHidden(row, !shown);
        if (shown && first < 0) first = row;
    }
    const auto* current = list_->currentItem();
    if (!current || list_->isRowHidden(current->row())) {
        list_->clearSelection();
        if (first >= 0) list_->selectRow(first);
    }
}

const design::TSection* TSectionDialog::currentSection() const
{
    const auto* item = list_->currentItem();
    if (!item || list_->isRowHidden(item->row()) || !item->isSelected()) return nullptr;
    return &table_.sections()[static_cast<size_t>(item->row())];
}

bool TSectionDialog::apply()
{
    return TMessages::guarded(this, [this] {
        const design::TSection* section = currentSection();
        if (!section) throw design::ESectionError("Choose a section of the list.");
        const std::string modulusText = modulus_->text().trimmed().toStdString();
        const std::optional<double> modulus =
            modulusText.empty() ? std::nullopt : std::optional<double>(TExpression::evaluate(modulusText));
        const std::vector<int> rows =
            design::TSectionFill::rows(rows_->text().toStdString(), project_.tables().PileSect.rowCount());
        // The settings are checked first, so a refusal leaves the table alone.
        const std::filesystem::path file = project_.data().FileName;
        std::optional<design::TDesignSettings> settings;
        if (held_) {
            settings = *held_;
            design::TSectionFill::keep(*settings, *section);
        } else if (!TProjectFiles::needsName(project_) && std::filesystem::is_regular_file(file)) {
            settings = design::TSectionFill::settingsWith(file, *section);
        }
        design::TSectionFill::fill(project_, *section, rows, modulus);
        if (held_)
            *held_ = *settings;
        else if (settings)
            settings->write(file);
    });
}

void TSectionDialog::accept()
{
    if (apply()) QDialog::accept();
}

}  // namespace orvane
