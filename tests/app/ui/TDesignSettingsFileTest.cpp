// The design settings beside a project: read when it is opened, written
// beside the data file when it is saved, under the new name after Save As.

#include "UiFixture.hpp"

#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <sstream>

namespace orvane {
namespace {

using nlohmann::json;

json settingsAt(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return json::parse(s.str(), nullptr, false);
}

void putText(const QString& path, const std::string& text)
{
    std::ofstream(path.toStdString(), std::ios::binary) << text;
}

class DesignSettingsFileTest : public UiTest {};

TEST_F(DesignSettingsFileTest, OpenReadsThemAndSaveAndSaveAsWriteThemBesideTheDataFile)
{
    const QString data = example(QStringLiteral("sand-cantilever-generated-py.ov5d"));
    const QString beside = file(QStringLiteral("sand-cantilever-generated-py.design.json"));
    putText(beside, R"({"FSa": 1.25, "section": {"name": "kept"}})");
    choosePath(data);
    trigger("Open");
    takeMessages();
    EXPECT_EQ(window_->designSettings().fsa(), 1.25);
    EXPECT_EQ(window_->designSettings().fsp(), 1.5);

    ASSERT_FALSE(window_->designSettings().setStrengthFactors(1.25, 2.0));
    window_->project().setModified(true);
    trigger("Save");
    EXPECT_TRUE(takeMessages().isEmpty());
    const json saved = settingsAt(beside);
    EXPECT_EQ(saved["FSp"], 2.0);
    EXPECT_EQ(saved["section"]["name"], "kept");

    const QString renamed = file(QStringLiteral("renamed.ov5d"));
    choosePath(renamed);
    trigger("SaveAs");
    EXPECT_TRUE(QFileInfo(renamed).isFile());
    const json moved = settingsAt(file(QStringLiteral("renamed.design.json")));
    EXPECT_EQ(moved["FSa"], 1.25);
    EXPECT_EQ(moved["FSp"], 2.0);
    EXPECT_EQ(moved["section"]["name"], "kept");

    trigger("New");
    EXPECT_EQ(window_->designSettings().fsa(), 1.0);
}

TEST_F(DesignSettingsFileTest, ABrokenFileIsToldOnOpenAndKeptWhenTheProjectIsSaved)
{
    const QString data = example(QStringLiteral("sand-cantilever-generated-py.ov5d"));
    const QString beside = file(QStringLiteral("sand-cantilever-generated-py.design.json"));
    putText(beside, "{\"FSa\": ");
    choosePath(data);
    trigger("Open");
    const QStringList messages = takeMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("warning: "))) << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(beside)) << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(QStringLiteral("Saving the project leaves the file as it is")))
        << messages.first().toStdString();
    EXPECT_EQ(window_->designSettings().fsa(), 1.0);
    // The project itself is read.
    EXPECT_EQ(window_->project().data().Increments, 40);

    // Save keeps the broken file for the user to mend and saves the project.
    window_->project().setModified(true);
    trigger("Save");
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_FALSE(window_->project().isModified());
    std::ifstream in(beside.toStdString(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"FSa\": ");
    // Under a new name the settings in use are written.
    const QString renamed = file(QStringLiteral("renamed.ov5d"));
    choosePath(renamed);
    trigger("SaveAs");
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(settingsAt(file(QStringLiteral("renamed.design.json")))["FSp"], 1.5);
}

}  // namespace
}  // namespace orvane
