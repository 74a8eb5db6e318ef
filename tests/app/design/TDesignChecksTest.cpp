// The bending and tieback checks after an analysis: a published sheet-pile
// stress, each tieback check on both sides of its boundary in English and SI
// units, and the tieback force of an anchored example against the jump of the
// analysis's shear at the tieback.

#include "design/TDesignChecks.hpp"
#include "design/TDesignCommand.hpp"
#include "design/TDesignSettings.hpp"
#include "model/TControlFile.hpp"
#include "model/TProject.hpp"
#include "model/TProjectFiles.hpp"
#include "model/TRunCommand.hpp"
#include "model/TTempFolder.hpp"
#include "model/TUnits.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace orvane::design {
namespace {

constexpr double kInch = 0.0254;

// A temporary-shoring example: PZ 22 with S = 18.10 in3/ft under 22,494
// ft-lb per foot of wall has a bending stress of 14,913 psi.
TEST(BendingCheck, SheetPileStressOfThePublishedExample)
{
    TSectionSettings section;
    section.customS = 18.10 * std::pow(kInch, 3);  // per wall unit of 12 in
    section.fyMPa = 50.0 * 6.894757293168;         // 50 ksi
    const TBendingCheck c = bendingCheck(section, nullptr, TUnits::kEnglish, 12, -22494.0 * 12, 96);
    ASSERT_FALSE(c.reason) << *c.reason;
    EXPECT_NEAR(c.sUnit, 18.10, 1e-9);
    EXPECT_NEAR(c.stress, 14913, 0.5);
    EXPECT_NEAR(c.fb, 30000, 1e-6 * 30000);  // 0.6 x 50 ksi
    EXPECT_NEAR(c.allowable, 30000 * 18.10, 1e-6 * 30000 * 18.10);
    EXPECT_NEAR(c.utilisation, 14913.0 / 30000, 1e-4);
    EXPECT_TRUE(c.passed());
    EXPECT_DOUBLE_EQ(c.depth, 96);

    section.k = 0.3;  // Fb = 15 ksi: just above the stress
    EXPECT_TRUE(bendingCheck(section, nullptr, TUnits::kEnglish, 12, 22494.0 * 12, 96).passed());
    section.k = 0.29;
    EXPECT_FALSE(bendingCheck(section, nullptr, TUnits::kEnglish, 12, 22494.0 * 12, 96).passed());
}

TEST(BendingCheck, SaysWhyItIsNotMade)
{
    EXPECT_EQ(*bendingCheck({}, nullptr, TUnits::kSI, 1, 100, 3).reason,
              "no section chosen and no section modulus entered: the bending check is not made");
    TSectionSettings custom;
    custom.customS = 1e-3;
    EXPECT_EQ(*bendingCheck(custom, nullptr, TUnits::kSI, 1, 100, 3).reason,
              "a custom section modulus needs the yield strength Fy");
}

// A tieback of 2.5 m spacing, 15 degrees down, on a wall unit of 1 m: its
// spring of 10,000 kN/m at a deflection of 10 mm and a prestress load of
// 50 kN carries 150 kN per wall unit, or 150 x 2.5 / cos 15 along one tieback.
struct Boundary {
    int units;
    double scaleLength, scaleForce;  // from SI to the units of the case
};

TTiebackSpring spring(const Boundary& b, double unbonded)
{
    TTiebackSpring s;
    s.station = 6;
    s.depth = 1.5 * b.scaleLength;
    s.stiffness = 10000 * b.scaleForce / b.scaleLength;
    s.load = -50 * b.scaleForce;
    s.spacing = 2.5 * b.scaleLength;
    s.angle = 15;
    s.unbondedLength = unbonded * b.scaleLength;
    s.width = 1 * b.scaleLength;
    return s;
}

TEST(TiebackCheck, EachCheckPassesAtItsBoundaryAndFailsBelowIt)
{
    const double lbsPerKN = TUnits::factor(TUnits::kSI, TUnits::kEnglish, "F");
    for (const Boundary& b : {Boundary{TUnits::kSI, 1.0, 1.0}, Boundary{TUnits::kEnglish, 1 / kInch, lbsPerKN}}) {
        const double alpha = 15 * M_PI / 180;
        const double P = 150 * 2.5 / std::cos(alpha);  // kN along one tieback
        const double H = 6, phi = 30;
        const double rise = std::tan(60 * M_PI / 180);
        // English walls keep 5 ft (1.524 m) beyond the failure line, SI 1.5 m.
        const double margin = b.units == TUnits::kSI ? 1.5 : 60 * kInch;
        const double unbonded = (margin + (H - 1.5) / rise) / (std::cos(alpha) + std::sin(alpha) / rise);
        TTiebackSettings s;
        // Each value a hair past its boundary: the unit factors round in the
        // last digits.
        constexpr double kHair = 1 + 1e-7;
        s.ultimateCapacity = kHair * P / 0.6;
        s.groutDiameter = 0.15;
        s.bondStress = 300;
        s.bondLength = kHair * 2 * P / (M_PI * 0.15 * 300);
        const double y = 0.010 * b.scaleLength;
        const TTiebackCheck at = tiebackCheck(1, spring(b, unbonded * kHair), y, H * b.scaleLength, phi, b.units, &s);
        ASSERT_FALSE(at.reason) << *at.reason;
        EXPECT_NEAR(at.horizontalForce, 150 * b.scaleForce, 1e-6 * at.horizontalForce);
        EXPECT_NEAR(at.designLoad, P * b.scaleForce, 1e-6 * at.designLoad);
        EXPECT_NEAR(at.requiredMargin, margin * b.scaleLength, 1e-9 * at.requiredMargin);
        EXPECT_TRUE(at.tendonPassed && at.bondPassed && at.freeLengthPassed) << b.units;
        EXPECT_NEAR(at.tendonRatio, 1.0, 1e-6);
        EXPECT_NEAR(at.requiredBondLength, 2 * P / (M_PI * 0.15 * 300) * b.scaleLength, 1e-6 * at.requiredBondLength);

        TTiebackSettings weaker = s;
        *weaker.ultimateCapacity *= 0.999;
        *weaker.bondLength *= 0.999;
        const TTiebackCheck below =
            tiebackCheck(1, spring(b, unbonded * 0.999), y, H * b.scaleLength, phi, b.units, &weaker);
        EXPECT_FALSE(below.tendonPassed);
        EXPECT_FALSE(below.bondPassed);
        EXPECT_FALSE(below.freeLengthPassed);
        EXPECT_FALSE(below.passed());
    }
}

TEST(TiebackCheck, MissingSettingsAreNamed)
{
    TTiebackSettings s;
    s.ultimateCapacity = 500;
    s.bondLength = 6;
    const TTiebackCheck c = tiebackCheck(2, spring({TUnits::kSI, 1, 1}, 8), 0.01, 6, 30, TUnits::kSI, &s);
    ASSERT_TRUE(c.reason);
    EXPECT_EQ(*c.reason, "missing tieback settings: grout diameter, bond stress");
    EXPECT_GT(c.designLoad, 0);  // the force is known without the settings
    EXPECT_FALSE(c.passed());
}

// The anchored example analysed: its tieback (1.5 in2 of steel at 29.0E+06
// psi, 20 ft unbonded, 15 degrees, 8 ft apart, prestressed to 60,000 lbs, at
// 8 ft) carries its prestress plus A E y / Lu along the tendon, with y the
// analysis's deflection at the tieback.
TEST(TiebackCheck, ForceOfTheAnchoredExampleFromItsAnalysis)
{
    TTempFolder folder("orvane-test", "test folder");
    const std::filesystem::path data = folder.path() / "wall.ov5d";
    std::filesystem::copy_file(std::filesystem::path(ORVANE_SOURCE_DIR) / "examples" / "sand-anchored-generated-py.ov5d",
                               data);
    TProject project;
    ASSERT_EQ(TProjectFiles::openProject(project, data, TLayout::Current).status, TOpenOutcome::Status::Read);
    const TRunCommand run(std::filesystem::path(ORVANE_BIN_DIR) / TRunCommand::kLibraryName);
    const TRunSummary summary = TRunSummary::ofFiles(data, run.run(project));
    ASSERT_EQ(summary.sets.size(), 1u);
    const TDesignOutcome design = TDesignCommand(run).run(project, {1.0, 1.5});
    ASSERT_TRUE(design.completed()) << design.message;
    ASSERT_EQ(design.sets.size(), 1u);
    const TSetChecks checks = setChecks(design.sets[0], summary.sets[0], TDesignSettings{}, nullptr, 12);
    ASSERT_EQ(checks.tiebacks.size(), 1u);
    const TTiebackCheck& t = checks.tiebacks[0];
    EXPECT_EQ(*t.reason, "no tieback settings (ultimate capacity, grout diameter, bond stress, bond length)");
    EXPECT_DOUBLE_EQ(t.depth, 96);

    const std::vector<double>& z = summary.sets[0].depths;
    const auto at = std::find(z.begin(), z.end(), 96.0);
    ASSERT_NE(at, z.end());
    const double y = summary.sets[0].deflections[static_cast<size_t>(at - z.begin())];
    EXPECT_NEAR(t.designLoad, 60000 + 1.5 * 29.0e6 * y / 240, 1e-4 * t.designLoad);
    EXPECT_NEAR(t.horizontalForce, t.designLoad * 12 * std::cos(15 * 3.1416 / 180) / 96, 1e-4 * t.designLoad);
    EXPECT_GT(t.designLoad, 60000);  // the wall leans into the excavation and stretches the tendon
}

}  // namespace
}  // namespace orvane::design
