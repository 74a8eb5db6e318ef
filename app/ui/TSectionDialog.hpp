#pragma once

#include "design/TDesignSettings.hpp"
#include "design/TSectionTable.hpp"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace orvane {

class TProject;

// "Section": a section of the section table as the wall's stiffness. The
// list shows each section's I and S in the table's units and narrows as the
// user types; OK fills EI of the chosen rows of the wall-stiffness table with
// E x I per wall unit and names the section in the design settings beside a
// saved project.
class TSectionDialog : public QDialog {
    Q_OBJECT

public:
    // `held`: the design settings the program keeps and saves with the
    // project; without them the dialog writes the file beside a saved project.
    TSectionDialog(TProject& project, design::TSectionTable table, design::TDesignSettings* held = nullptr,
                   QWidget* parent = nullptr);

    QLineEdit* filterEdit() const { return filter_; }
    QTableWidget* list() const { return list_; }
    QLineEdit* rowsEdit() const { return rows_; }
    QLineEdit* modulusEdit() const { return modulus_; }

    // Fills EI from the current section; false, with the reason shown and
    // nothing changed, when the entries do not allow it.
    bool apply();

    void accept() override;

private:
    void fillList();
    void applyFilter(const QString& text);
    const design::TSection* currentSection() const;

    TProject& project_;
    design::TSectionTable table_;
    design::TDesignSettings* held_;
    QLineEdit* filter_;
    QTableWidget* list_;
    QLineEdit* rows_;
    QLineEdit* modulus_;
    QLabel* note_;
};

}  // namespace orvane
