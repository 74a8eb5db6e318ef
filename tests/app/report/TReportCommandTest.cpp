// File -> Calculation Report (PDF)... in the desktop program: refused with
// the reason before any file dialog while the project has no results of its
// own; once analysed, proposed beside the data file, written and opened.

#include "../ui/UiFixture.hpp"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QUrl>

namespace orvane {

namespace {

// Takes the place of the desktop's viewer.
class Viewer : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class ReportCommandTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer_, "open");
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        UiTest::TearDown();
    }
    Viewer viewer_;
};

}  // namespace

TEST_F(ReportCommandTest, RefusedUntilAnalysedThenWrittenBesideTheDataFileAndOpened)
{
    const QString data = example(QStringLiteral("cantilever-user-py.ov5d"));
    window_->openFile(data, TLayout::Current, false);
    takeMessages();

    trigger("ReportPdf");
    const QStringList refused = takeMessages();
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.first().startsWith(QStringLiteral("warning: No calculation report: "))) << refused.first().toStdString();
    EXPECT_TRUE(refused.first().contains(QStringLiteral("has not been analysed"))) << refused.first().toStdString();
    EXPECT_TRUE(fileRequests().isEmpty());

    trigger("Run");
    takeMessages();
    const QString out = file(QStringLiteral("cantilever-user-py-report.pdf"));
    choosePath(out);
    trigger("ReportPdf");
    EXPECT_TRUE(takeMessages().isEmpty());
    ASSERT_EQ(fileRequests().size(), 1);
    EXPECT_EQ(QFileInfo(fileRequests().first().proposed).absoluteFilePath(), QFileInfo(out).absoluteFilePath());
    QFile pdf(out);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    ASSERT_EQ(viewer_.opened.size(), 1);
    EXPECT_EQ(QFileInfo(viewer_.opened.first().toLocalFile()).absoluteFilePath(), QFileInfo(out).absoluteFilePath());
}

}  // namespace orvane

#include "TReportCommandTest.moc"
