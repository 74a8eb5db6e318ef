#include "design/TDesignSettings.hpp"

#include "model/EWriteError.hpp"
#include "model/TTempFolder.hpp"
#include "model/TTextFile.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>


namespace orvane::design {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void putFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class DesignSettingsTest : public ::testing::Test {
protected:
    TTempFolder folder_{"orvane-design-test", "test folder"};
    fs::path data_ = folder_.path() / "wall.ov5d";
    fs::path settings_ = folder_.path() / "wall.design.json";
};

TEST_F(DesignSettingsTest, TheFileIsNamedAfterTheDataFileBesideIt)
{
    EXPECT_EQ(TDesignSettings::pathFor("/a/b/wall.ov5d"), fs::path("/a/b/wall.design.json"));
    EXPECT_EQ(TDesignSettings::pathFor("/a/b.c/Wall.OV5D"), fs::path("/a/b.c/Wall.design.json"));
    EXPECT_EQ(TDesignSettings::pathFor(data_), settings_);
}

TEST_F(DesignSettingsTest, NoFileGivesTheDefaultsWithoutAMessage)
{
    std::string message;
    const TDesignSettings s = TDesignSettings::read(data_, &message);
    EXPECT_EQ(s.fsa(), 1.0);
    EXPECT_EQ(s.fsp(), 1.5);
    EXPECT_FALSE(s.sweep().from || s.sweep().to || s.sweep().step);
    EXPECT_EQ(message, "");
}

TEST_F(DesignSettingsTest, WrittenSettingsReadBackAndKeysOfOtherStepsSurvive)
{
    putFile(settings_, R"({"FSa": 1.2, "calculation": {"engineer": "A. N.", "revision": 3},
                           "sweep": {"from": 200, "plot_rows": [1, 2]}, "notes": [{"page": 5}]})");
    TDesignSettings s = TDesignSettings::read(data_);
    EXPECT_EQ(s.fsa(), 1.2);
    EXPECT_EQ(s.fsp(), 1.5);
    ASSERT_TRUE(s.sweep().from);
    EXPECT_EQ(*s.sweep().from, 200);
    EXPECT_FALSE(s.sweep().to);

    ASSERT_FALSE(s.setStrengthFactors(1.1, 2.0));
    ASSERT_FALSE(s.setSweep({std::nullopt, 720.0, 24.0}));
    s.write(data_);

    const json written = json::parse(fileText(settings_));
    EXPECT_EQ(written["calculation"], json({{"engineer", "A. N."}, {"revision", 3}}));
    EXPECT_EQ(written["notes"], json::parse(R"([{"page": 5}])"));
    EXPECT_EQ(written["sweep"]["plot_rows"], json::parse("[1, 2]"));
    EXPECT_TRUE(written["sweep"]["from"].is_null());

    std::string message;
    const TDesignSettings back = TDesignSettings::read(data_, &message);
    EXPECT_EQ(message, "");
    EXPECT_EQ(back.fsa(), 1.1);
    EXPECT_EQ(back.fsp(), 2.0);
    EXPECT_FALSE(back.sweep().from);
    EXPECT_EQ(back.sweep().to, 720.0);
    EXPECT_EQ(back.sweep().step, 24.0);
    EXPECT_EQ(back.text(), s.text());
}

TEST_F(DesignSettingsTest, ABrokenFileNamesItselfAndGivesTheDefaults)
{
    for (const char* text : {"{\"FSa\": 1.3,", "[1, 2]", "", "FSa = 1.3"}) {
        SCOPED_TRACE(text);
        putFile(settings_, text);
        std::string message;
        const TDesignSettings s = TDesignSettings::read(data_, &message);
        EXPECT_EQ(s.fsa(), 1.0);
        EXPECT_EQ(s.fsp(), 1.5);
        EXPECT_NE(message.find(settings_.string()), std::string::npos) << message;
        EXPECT_NE(message.find("defaults are used"), std::string::npos) << message;
    }
}

TEST_F(DesignSettingsTest, AFileThatCannotBeReadIsToldAndTheDefaultsAreUsed)
{
    fs::create_directory(settings_);
    std::string message;
    const TDesignSettings s = TDesignSettings::read(data_, &message);
    EXPECT_EQ(s.fsp(), 1.5);
    EXPECT_NE(message.find("cannot be read"), std::string::npos) << message;
    EXPECT_NE(message.find(settings_.string()), std::string::npos) << message;
}

// Each bad value is named and only that value falls back on its default.
TEST_F(DesignSettingsTest, ValuesOutOfRangeAreNamedAndReplacedByTheirDefaults)
{
    struct Case {
        const char* text;
        double fsa, fsp;
        bool sweepKept;
        const char* words;
    };
    const Case cases[] = {
        {R"({"FSa": 0, "FSp": 2})", 1.0, 2.0, true, "FSa must be a finite number greater than 0, not 0"},
        {R"({"FSa": 1.2, "FSp": -1.5})", 1.2, 1.5, true, "FSp must be a finite number greater than 0, not -1.5"},
        {R"({"FSa": "high"})", 1.0, 1.5, true, "FSa is not a number"},
        {R"({"FSp": 1.8, "sweep": {"from": 300, "to": 200}})", 1.0, 1.8, false,
         "the first toe depth (from, 300) must be less than the last (to, 200)"},
        {R"({"sweep": {"step": 0}})", 1.0, 1.5, false, "the step of the toe depths must be greater than 0, not 0"},
        {R"({"sweep": {"from": -12}})", 1.0, 1.5, false, "the first toe depth (from) must be greater than 0"},
        {R"({"sweep": 12})", 1.0, 1.5, false, "sweep is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string message;
        const TDesignSettings s = TDesignSettings::parse(c.text, "wall.design.json", &message);
        EXPECT_EQ(s.fsa(), c.fsa);
        EXPECT_EQ(s.fsp(), c.fsp);
        if (!c.sweepKept) {
            EXPECT_FALSE(s.sweep().from || s.sweep().to || s.sweep().step);
        }
        EXPECT_NE(message.find(c.words), std::string::npos) << message;
        EXPECT_NE(message.find("wall.design.json"), std::string::npos) << message;
    }
}

TEST_F(DesignSettingsTest, SettersRefuseWhatTheFileWouldNotHoldAndChangeNothing)
{
    TDesignSettings s;
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(s.setStrengthFactors(1.2, std::nan("")));
    EXPECT_TRUE(s.setStrengthFactors(inf, 1.2));
    EXPECT_TRUE(s.setStrengthFactors(0, 1.2));
    EXPECT_EQ(s.fsa(), 1.0);
    EXPECT_EQ(s.fsp(), 1.5);
    EXPECT_TRUE(s.setSweep({100.0, 100.0, 12.0}));
    EXPECT_TRUE(s.setSweep({100.0, 200.0, -1.0}));
    EXPECT_TRUE(s.setSweep({100.0, inf, 12.0}));
    EXPECT_FALSE(s.sweep().from);
    EXPECT_FALSE(s.setSweep({100.0, 200.0, std::nullopt}));
    EXPECT_EQ(s.sweep().from, 100.0);
}

// The replacer refuses a target that is not a file: the write fails,
// naming the settings file, and what was there stays.
TEST_F(DesignSettingsTest, AFailedWriteSaysWhichFileAndLeavesWhatWasThere)
{
    fs::create_directory(settings_);
    putFile(settings_ / "kept", "x");
    TDesignSettings s;
    ASSERT_FALSE(s.setStrengthFactors(1.3, 1.6));
    try {
        s.write(data_);
        ADD_FAILURE() << "a folder was written over";
    } catch (const EWriteError& e) {
        EXPECT_NE(std::string(e.what()).find(settings_.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(fileText(settings_ / "kept"), "x");
}

// The section and tieback settings, and a damaged file that a later save
// leaves alone.
TEST_F(DesignSettingsTest, SectionAndTiebacksReadBack)
{
    TDesignSettings s;
    TSectionSettings section;
    section.name = "PZ 22";
    section.fyMPa = 345;
    section.k = 0.66;
    ASSERT_FALSE(s.setSection(section));
    TTiebackSettings t;
    t.ultimateCapacity = 1100;
    t.groutDiameter = 0.15;
    t.bondStress = 250;
    t.bondLength = 7.5;
    t.fsBond = 2.5;
    ASSERT_FALSE(s.setTiebacks({t, TTiebackSettings{}}));
    s.write(data_);

    std::string message;
    const TDesignSettings back = TDesignSettings::read(data_, &message);
    EXPECT_EQ(message, "");
    EXPECT_EQ(back.section().name, "PZ 22");
    EXPECT_EQ(back.section().fyMPa, 345);
    EXPECT_EQ(back.section().k, 0.66);
    EXPECT_FALSE(back.section().customS);
    ASSERT_EQ(back.tiebacks().size(), 2u);
    EXPECT_EQ(back.tiebacks()[0].bondLength, 7.5);
    EXPECT_EQ(back.tiebacks()[0].fsBond, 2.5);
    EXPECT_FALSE(back.tiebacks()[1].ultimateCapacity);
    EXPECT_EQ(back.tiebacks()[1].fsBond, TTiebackSettings::kDefaultFSBond);
}

TEST_F(DesignSettingsTest, ValuesNotAboveZeroAreRefused)
{
    TDesignSettings s;
    TSectionSettings section;
    section.fyMPa = 0;
    EXPECT_EQ(*s.setSection(section), "the yield strength Fy must be a finite number greater than 0, not 0");
    section.fyMPa = 345;
    section.customS = -1;
    EXPECT_EQ(*s.setSection(section), "the section modulus S must be a finite number greater than 0, not -1");
    TTiebackSettings t;
    t.groutDiameter = 0;
    EXPECT_EQ(*s.setTiebacks({TTiebackSettings{}, t}),
              "tieback 2: the grout diameter must be a finite number greater than 0, not 0");
    EXPECT_FALSE(s.section().fyMPa);
    EXPECT_TRUE(s.tiebacks().empty());
}

TEST_F(DesignSettingsTest, ADamagedFileIsNeverOverwrittenUnasked)
{
    const std::string damaged = "{\"FSa\": 1.2, \"section\": {\"name\": \"PZ 22\"";
    std::ofstream(settings_, std::ios::binary) << damaged;
    std::string message;
    TDesignSettings s = TDesignSettings::read(data_, &message);
    EXPECT_TRUE(s.damaged());
    EXPECT_NE(message.find("not valid JSON"), std::string::npos) << message;
    ASSERT_FALSE(s.setStrengthFactors(1.1, 1.6));
    EXPECT_THROW(s.write(data_), EWriteError);
    EXPECT_EQ(fileText(settings_), damaged);
    s.allowOverwrite();
    s.write(data_);
    EXPECT_EQ(TDesignSettings::read(data_).fsp(), 1.6);
}

}  // namespace
}  // namespace orvane::design
