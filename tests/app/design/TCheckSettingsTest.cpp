// The section and tieback settings of the design settings file, and a damaged
// file that a later save leaves alone.

#include "design/TDesignSettings.hpp"

#include "model/EWriteError.hpp"
#include "model/TTempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace orvane::design {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CheckSettingsTest : public ::testing::Test {
protected:
    TTempFolder folder_{"orvane-design-test", "test folder"};
    fs::path data_ = folder_.path() / "wall.ov5d";
    fs::path settings_ = folder_.path() / "wall.design.json";
};

TEST_F(CheckSettingsTest, SectionAndTiebacksReadBack)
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

TEST_F(CheckSettingsTest, ValuesNotAboveZeroAreRefused)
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

TEST_F(CheckSettingsTest, ADamagedFileIsNeverOverwrittenUnasked)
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
