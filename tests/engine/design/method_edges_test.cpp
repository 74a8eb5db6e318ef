// The limit-equilibrium method away from the textbook cases: a clay
// cantilever against its closed form, the pressures of sloped backfill,
// water, surcharges and unequal widths against the Rankine formulas, the
// balance of every solution, the factor of safety as built and the refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "design/limit_equilibrium.hpp"
#include "design/net_pressure.hpp"
#include "design_fixtures.hpp"

namespace orvane::test {
namespace {

using design::DesignResult;
using design::Method;
using design::NetPressure;
using soil::SoilType;

constexpr design::StrengthFactors kUnfactored{1.0, 1.0};
// A closed form against the numerical solution: the soil package turns
// degrees into radians with 57.2958, which moves Ka and Kp by a few parts in
// a million.
constexpr double kTight = 1e-5;
constexpr double kGammaW = 9.8100004196166992;  // the engine's single-precision 9.81

double rankineKa(double phi) { return std::pow(std::tan((45 - phi / 2) * M_PI / 180), 2); }

// A clay cantilever (phi = 0, Ka = Kp = 1, no water): above the excavation
// the pressure is gamma z - 2c below the tension crack, below it the net
// pressure is gamma H - 4c throughout, and the reversed pressure at the toe
// is 4c + gamma H once the excavation face's active pressure is positive. The
// two balance equations then give a quadratic in the embedment.
TEST(MethodEdges, ClayCantileverMatchesItsClosedForm)
{
    const double c = 27, gamma = 18, H = 5;
    const soil::SoilBlock block = soilBlock({{SoilType::StiffClayAboveWater, 60, gamma, c, 0}}, H, 100, 100);
    const DesignResult r = design::designWall(designInput(block, 2, 15), kUnfactored);
    ASSERT_TRUE(r.solved) << r.reason;

    const double p6 = 4 * c - gamma * H, p7 = 4 * c + gamma * H;
    const double crack = 2 * c / gamma;
    const double P1 = 0.5 * (gamma * H - 2 * c) * (H - crack), z1 = (H - crack) / 3;
    const double a = 4 * p6 * p6 - 3 * p6 * (p6 + p7);
    const double b = 6 * (p6 + p7) * P1 - 8 * p6 * P1;
    const double c0 = 6 * (p6 + p7) * P1 * z1 + 4 * P1 * P1;
    const double d = (-b - std::sqrt(b * b - 4 * a * c0)) / (2 * a);
    ASSERT_GT(d, crack) << "the closed form holds where the front's active pressure is positive at the toe";
    EXPECT_NEAR(r.embedment, d, kTight * d);
    EXPECT_NEAR(r.transitionHeight, 2 * (p6 * d - P1) / (p6 + p7), kTight * d);
    // Zero shear P1 / p6 below the excavation level.
    EXPECT_NEAR(r.maxMomentDepth, H + P1 / p6, kTight * H);
    EXPECT_NEAR(r.maxMoment, P1 * (z1 + P1 / (2 * p6)), kTight * r.maxMoment);
}

struct PressureCase {
    const char* name;
    soil::SoilBlock block;
    double z;
    double expected;  // n(z) by the Rankine formulas, worked out by hand below
};

soil::SoilBlock sloped()
{
    soil::SoilBlock b = soilBlock({{SoilType::Sand, 30, 18, 0, 30}}, 4, 100, 100);
    b.wall.slope = 15;
    return b;
}

soil::SoilBlock withUniformSurcharge()
{
    soil::SoilBlock b = soilBlock({{SoilType::Sand, 30, 18, 0, 30}}, 4, 100, 100);
    b.line.uniform = 10;
    return b;
}

// The modification factor multiplies the soil's and the uniform surcharge's
// active pressure, as in the engine's generated pressure.
soil::SoilBlock modified()
{
    soil::SoilBlock b = withUniformSurcharge();
    b.wall.modification = 0.8;
    return b;
}

soil::SoilBlock unequalWidths()
{
    soil::SoilBlock b = soilBlock({{SoilType::Sand, 30, 18, 0, 30}}, 4, 100, 100);
    b.wall.activeWidth = 2.0;
    b.wall.resistanceWidth = 3.0;
    return b;
}

double slopedKa(double beta, double phi)
{
    const double cb = std::cos(beta * M_PI / 180), cf = std::cos(phi * M_PI / 180);
    const double s = std::sqrt(cb * cb - cf * cf);
    return cb * (cb - s) / (cb + s);
}

TEST(MethodEdges, NetPressureFollowsTheRankineFormulas)
{
    const double Ka = rankineKa(30), Kp = 1 / Ka;
    const PressureCase cases[] = {
        {"dry sand above H", soilBlock({{SoilType::Sand, 30, 18, 0, 30}}, 4, 100, 100), 3, 18 * 3 * Ka},
        {"dry sand below H", soilBlock({{SoilType::Sand, 30, 18, 0, 30}}, 4, 100, 100), 6,
         18 * 6 * Ka - 18 * 2 * Kp},
        {"layered: loose over dense", soilBlock({{SoilType::Sand, 2, 16, 0, 28}, {SoilType::Sand, 30, 20, 0, 36}}, 4, 100, 100),
         3, (16 * 2 + 20 * 1) * rankineKa(36)},
        {"water 1 m behind, 5 m in front", soilBlock({{SoilType::Sand, 30, 19, 0, 30}}, 4, 1, 5), 6,
         (19 * 1 + (19 - kGammaW) * 5) * Ka + kGammaW * (5 - 1) - (19 * 1 + (19 - kGammaW) * 1) * Kp},
        {"water standing in the excavation", soilBlock({{SoilType::Sand, 30, 19, 0, 30}}, 4, 1, 2), 3,
         (19 * 1 + (19 - kGammaW) * 2) * Ka + kGammaW * (2 - 1)},
        {"clay with a tension crack", soilBlock({{SoilType::SoftClay, 30, 18, 20, 0}}, 4, 100, 100), 2, 0.0},
        {"clay below the crack", soilBlock({{SoilType::SoftClay, 30, 18, 20, 0}}, 4, 100, 100), 3.5, 18 * 3.5 - 40},
        {"sloped backfill", sloped(), 3, 18 * 3 * slopedKa(15, 30)},
        {"sloped backfill, level in front", sloped(), 6, 18 * 6 * slopedKa(15, 30) - 18 * 2 * Kp},
        {"uniform surcharge", withUniformSurcharge(), 3, 18 * 3 * Ka + 10 * Ka},
        {"modification factor", modified(), 3, 0.8 * (18 * 3 * Ka + 10 * Ka)},
        {"width Wa above H", unequalWidths(), 3, 2.0 * 18 * 3 * Ka},
        {"width Wp below H", unequalWidths(), 6, 3.0 * (18 * 6 * Ka - 18 * 2 * Kp)},
    };
    for (const PressureCase& t : cases) {
        const NetPressure net(t.block, {2, t.block.wall.freeHeight, t.block.wall.activeWidth,
                                        t.block.wall.resistanceWidth},
                              kUnfactored, 30);
        EXPECT_NEAR(net.net(t.z), t.expected, kTight * (1 + std::fabs(t.expected))) << t.name;
    }
}

// A strength factor divides tan(phi) and c: the passive coefficient of phi =
// 30 degrees under FSp = 1.5 is that of atan(tan 30 / 1.5).
TEST(MethodEdges, StrengthFactorsReduceTanPhiAndCohesion)
{
    const soil::SoilBlock sand = soilBlock({{SoilType::Sand, 30, 18, 0, 30}}, 4, 100, 100);
    const NetPressure net(sand, {2, 4, 1, 1}, {1.0, 1.5}, 30);
    const double phiP = std::atan(std::tan(30 * M_PI / 180) / 1.5) * 180 / M_PI;
    EXPECT_NEAR(net.net(6), 18 * 6 * rankineKa(30) - 18 * 2 / rankineKa(phiP), kTight * 100);

    const soil::SoilBlock clay = soilBlock({{SoilType::StiffClayAboveWater, 30, 18, 60, 0}}, 4, 100, 100);
    const NetPressure reduced(clay, {2, 4, 1, 1}, {2.0, 1.5}, 30);
    EXPECT_NEAR(reduced.net(6), (18 * 6 - 2 * 30) - (18 * 2 + 2 * 40), kTight * 68);
}

// The surcharge of a line load follows the engine's formula at the depth
// itself: it is what a wall without soil weight would feel.
TEST(MethodEdges, SurchargeTableActsAtEveryDepth)
{
    soil::SoilBlock b = soilBlock({{SoilType::Sand, 30, 18, 0, 30}}, 4, 100, 100);
    b.surcharges.push_back({2, 50.0, 3.0, 0.0});  // a line load of 50 at 3 from the wall
    const NetPressure net(b, {2, 4, 1, 1}, kUnfactored, 30);
    const double m = 3.0 / 4, n = 2.0 / 4;
    const double line = 4 / 3.1415998935699463 * 50 * m * m * n / (4 * std::pow(m * m + n * n, 2));
    EXPECT_NEAR(net.net(2) - 18 * 2 * rankineKa(30), line, 1e-3 * line);
}

// Integrates n(z) by the trapezoidal rule on a fine grid of its own: the
// solution balances the forces and the moments (about the toe, or the
// support) of the diagram it was found on.
void expectBalanced(const char* name, const design::DesignInput& in, const design::StrengthFactors& f)
{
    const DesignResult r = design::designWall(in, f);
    ASSERT_TRUE(r.solved) << name << ": " << r.reason;
    const NetPressure net(in.block, in.wall, f, 11 * in.wall.H);
    const double D = r.toeDepth, zt = r.transitionHeight, x = D - zt;
    const int steps = 200000;
    double F = 0, M = 0;
    const double pivot = r.supportDepth ? *r.supportDepth : D;
    for (int k = 0; k < steps; ++k) {
        const double z0 = x * k / steps, z1 = x * (k + 1) / steps;
        const double p = 0.5 * (net.net(z0) + net.net(z1)) * (z1 - z0);
        F += p;
        M += p * (0.5 * (z0 + z1) - pivot);
    }
    if (zt > 0) {
        const double a = net.net(x), b = net.reversed(D);
        F += zt * (a + b) / 2;
        M -= zt * zt * (a / 3 + b / 6);
    }
    const double scale = std::fabs(net.force(in.wall.H)) * D;
    if (r.supportForce) F -= *r.supportForce;
    EXPECT_NEAR(F / D, 0, 1e-4 * scale / D) << name;
    EXPECT_NEAR(M, 0, 1e-4 * scale) << name;
}

TEST(MethodEdges, EverySolutionIsInBalance)
{
    soil::SoilBlock surcharged = soilBlock({{SoilType::Sand, 2, 17, 0, 30}, {SoilType::Silt, 40, 19, 5, 32}}, 5, 1.5, 6);
    surcharged.surcharges.push_back({1, 200.0, 2.0, 0.0});
    surcharged.surcharges.push_back({3, 20.0, 3.0, 2.0});
    surcharged.line.uniform = 12;
    surcharged.wall.slope = 10;
    // English units: in, lb/in^3, psi; soldier piles 24 in wide at 96 in spacing.
    soil::SoilBlock english = soilBlock({{SoilType::Sand, 1200, 120.0 / 1728, 0, 34}}, 180, 96, 240);
    english.wall.activeWidth = 96;
    english.wall.resistanceWidth = 72;
    expectBalanced("layered, water, surcharges, slope", designInput(surcharged, 2, 14), {1.0, 1.5});
    expectBalanced("English, Wa != Wp", designInput(english, 1, 400), {1.0, 1.5});
    expectBalanced("anchored silt", designInput(surcharged, 2, 14, {1.0}), {1.2, 2.0});
}

// The factor of safety as built is the passive factor at which the required
// toe is the toe as built.
TEST(MethodEdges, FactorOfSafetyAsBuilt)
{
    const soil::SoilBlock block = soilBlock({{SoilType::Sand, 40, 18, 0, 32}}, 5, 100, 100);
    const DesignResult unit = design::designWall(designInput(block, 2, 1.3 * 5 + 6), kUnfactored);
    ASSERT_TRUE(unit.solved);
    const double toe = unit.toeDepth + 2.0;  // deeper than needed at FSp = 1
    const DesignResult r = design::designWall(designInput(block, 2, toe), kUnfactored);
    ASSERT_EQ(r.factorAsBuilt.range, design::FactorAsBuilt::Range::Inside);
    EXPECT_GT(r.factorAsBuilt.value, 1.0);
    EXPECT_LT(r.factorAsBuilt.value, 10.0);
    const DesignResult atFactor = design::designWall(designInput(block, 2, toe), {1.0, r.factorAsBuilt.value});
    EXPECT_NEAR(atFactor.toeDepth, toe, 1e-6 * toe);

    const DesignResult shallow = design::designWall(designInput(block, 2, unit.toeDepth - 0.5), kUnfactored);
    EXPECT_EQ(shallow.factorAsBuilt.range, design::FactorAsBuilt::Range::Below);
    const DesignResult deep = design::designWall(designInput(block, 2, 40), kUnfactored);
    EXPECT_EQ(deep.factorAsBuilt.range, design::FactorAsBuilt::Range::Above);
}

struct RefusalCase {
    const char* name;
    design::DesignInput input;
    Method method;
    const char* message;
};

TEST(MethodEdges, RefusalsSayWhy)
{
    const soil::SoilBlock sand = soilBlock({{SoilType::Sand, 40, 18, 0, 32}}, 5, 100, 100);
    const RefusalCase cases[] = {
        {"no friction, no cohesion", designInput(soilBlock({{SoilType::Sand, 40, 18, 0, 0}}, 5, 100, 100), 2, 12),
         Method::Cantilever, "soil layer 1 (0 m to 40 m) has neither friction nor cohesion (phi = 0 and c = 0)"},
        {"no soil below the excavation", designInput(soilBlock({{SoilType::Sand, 5, 18, 0, 32}}, 5, 100, 100), 2, 12),
         Method::Cantilever, "there is no soil below the excavation level"},
        {"layers end above the toe", designInput(soilBlock({{SoilType::Sand, 7, 18, 0, 32}}, 5, 100, 100), 2, 12),
         Method::Cantilever, "the soil layers end at 7 m and no toe depth above that balances the wall"},
        {"soft clay too weak", designInput(soilBlock({{SoilType::SoftClay, 100, 18, 20, 0}}, 5, 100, 100), 2, 12),
         Method::Cantilever,
         "no embedment balances the wall: no toe depth within 10 times the excavation depth below the excavation "
         "level (to 55 m) holds it"},
        {"two supports", designInput(sand, 2, 12, {1.0, 3.0}), Method::NotApplicable,
         "the wall has 2 supports; limit equilibrium here takes none or one, the p-y analysis is the answer"},
        {"a support below the excavation", designInput(sand, 2, 12, {6.0}), Method::NotApplicable,
         "the support at 6 m is not above the excavation level; the p-y analysis is the answer"},
    };
    for (const RefusalCase& t : cases) {
        const DesignResult r = design::designWall(t.input, {1.0, 1.5});
        EXPECT_FALSE(r.solved) << t.name;
        EXPECT_EQ(r.method, t.method) << t.name;
        EXPECT_EQ(r.reason, t.message) << t.name;
    }
}

}  // namespace
}  // namespace orvane::test
