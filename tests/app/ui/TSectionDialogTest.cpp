#include "UiFixture.hpp"

#include "design/TDesignSettings.hpp"
#include "design/TSectionTable.hpp"
#include "model/TProjectFiles.hpp"
#include "model/TProject.hpp"
#include "model/TUnits.hpp"
#include "ui/TSectionDialog.hpp"
#include "ui/TTableWindow.hpp"
#include "ui/TWindowHost.hpp"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <filesystem>

namespace orvane {
namespace {

using SectionDialogTest = UiTest;

// The data file keeps eight digits; here EI is compared as computed.
constexpr double kComputed = 1e-12;

const char* const kTable =
    "name,series,kind,I,S,fy,source\n"
    "AU 16,AU,sheet,32850,1600,355,ArcelorMittal AU 16 page\n"
    "AU 23,AU,sheet,50700,2270,355,ArcelorMittal AU 23 page\n"
    "HP18X204,HP,pile,144848.5361,6227.08432,345,AISC shapes database\n";

design::TSectionTable table() { return design::TSectionTable::parse(kTable, "test.csv"); }

std::vector<int> shownRows(const QTableWidget& list)
{
    std::vector<int> rows;
    for (int row = 0; row < list.rowCount(); ++row)
        if (!list.isRowHidden(row)) rows.push_back(row);
    return rows;
}

TEST_F(SectionDialogTest, OnlyTheStiffnessTableHasTheButton)
{
    TTableWindow* stiffness = openTable(window_->project().tables().PileSect);
    ASSERT_NE(stiffness, nullptr);
    EXPECT_NE(stiffness->findChild<QPushButton*>(QStringLiteral("section")), nullptr);
    TTableWindow* springs = openTable(window_->project().tables().SoilStrength);
    ASSERT_NE(springs, nullptr);
    EXPECT_EQ(springs->findChild<QPushButton*>(QStringLiteral("section")), nullptr);
}

// The desktop program keeps the design settings and saves them with the project.
TEST_F(SectionDialogTest, TheMainWindowHoldsTheSettings)
{
    EXPECT_EQ(static_cast<TWindowHost&>(*window_).heldDesignSettings(), &window_->designSettings());
}

TEST_F(SectionDialogTest, TypingNarrowsTheList)
{
    TSectionDialog dialog(window_->project(), table());
    EXPECT_EQ(shownRows(*dialog.list()), (std::vector<int>{0, 1, 2}));
    QTest::keyClicks(dialog.filterEdit(), QStringLiteral("au"));
    EXPECT_EQ(shownRows(*dialog.list()), (std::vector<int>{0, 1}));
    QTest::keyClicks(dialog.filterEdit(), QStringLiteral(" 2"));
    EXPECT_EQ(shownRows(*dialog.list()), (std::vector<int>{1}));
    EXPECT_EQ(dialog.list()->currentRow(), 1);
}

// AU 23: I = 50700 cm4 per m of wall; SI, Wa = 1.5 m, E 200 GPa: EI of row 2 only.
TEST_F(SectionDialogTest, OkFillsTheChosenRows)
{
    TProject& project = window_->project();
    project.setUnitSystem(TUnits::kSI);
    project.data().ActiveWidth = 1.5;
    TGridTable& stiffness = project.tables().PileSect;
    stiffness.setRowCount(2);
    stiffness.cell(3, 0).setReal(1000);
    stiffness.cell(3, 1).setReal(2000);
    TSectionDialog dialog(project, table());
    QTest::keyClicks(dialog.filterEdit(), QStringLiteral("AU23"));
    dialog.rowsEdit()->setText(QStringLiteral("2"));
    EXPECT_EQ(dialog.modulusEdit()->text(), QStringLiteral("2E8"));  // steel, kN/m2
    ASSERT_TRUE(dialog.apply()) << takeMessages().join("\n").toStdString();
    EXPECT_EQ(stiffness.cell(3, 0).asReal(), 1000);
    EXPECT_NEAR(stiffness.cell(3, 1).asReal() / (2.0e8 * 50700e-8 * 1.5), 1.0, kComputed);
}

// The section goes into the settings the program keeps, which it saves with
// the project; without them into the file beside a saved project.
TEST_F(SectionDialogTest, TheSectionIsNamedInTheDesignSettings)
{
    TProject& project = window_->project();
    project.data().ActiveWidth = 24;  // in, for the sheet section
    const std::filesystem::path data = file(QStringLiteral("wall.ov5d")).toStdString();
    TProjectFiles::saveAs(project, data);
    const std::filesystem::path beside = design::TDesignSettings::pathFor(data);

    design::TDesignSettings held;
    TSectionDialog keeping(project, table(), &held);
    QTest::keyClicks(keeping.filterEdit(), QStringLiteral("hp"));
    ASSERT_TRUE(keeping.apply()) << takeMessages().join("\n").toStdString();
    EXPECT_EQ(held.section().name.value_or(""), "HP18X204");
    EXPECT_EQ(held.section().fyMPa.value_or(0), 345);
    EXPECT_FALSE(std::filesystem::exists(beside));

    TSectionDialog writing(project, table());
    QTest::keyClicks(writing.filterEdit(), QStringLiteral("au 16"));
    ASSERT_TRUE(writing.apply()) << takeMessages().join("\n").toStdString();
    std::string message;
    const design::TDesignSettings read = design::TDesignSettings::read(data, &message);
    EXPECT_EQ(message, "");
    EXPECT_EQ(read.section().name.value_or(""), "AU 16");
    EXPECT_EQ(read.section().fyMPa.value_or(0), 355);
}

TEST_F(SectionDialogTest, BadEntriesChangeNothing)
{
    TProject& project = window_->project();
    TGridTable& stiffness = project.tables().PileSect;
    const double before = stiffness.cell(3, 0).asReal();
    struct Case {
        QString filter, rows, modulus, message;
    };
    const Case cases[] = {
        {"hp18", "2", "29000000", "warning: row 2 is out of range: the wall-stiffness table has row 1 only"},
        {"hp18", "", "-1", "warning: E must be a number above 0, not -1"},
        {"pz", "", "29000000", "warning: Choose a section of the list."},
    };
    for (const Case& c : cases) {
        TSectionDialog dialog(project, table());
        QTest::keyClicks(dialog.filterEdit(), c.filter);
        dialog.rowsEdit()->setText(c.rows);
        dialog.modulusEdit()->setText(c.modulus);
        EXPECT_FALSE(dialog.apply()) << c.message.toStdString();
        EXPECT_EQ(takeMessages(), QStringList{c.message});
        EXPECT_EQ(stiffness.cell(3, 0).asReal(), before);
    }
}

}  // namespace
}  // namespace orvane
