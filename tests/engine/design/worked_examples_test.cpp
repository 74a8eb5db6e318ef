// Textbook worked examples of sheet-pile walls in sand by Rankine pressures
// with no factor on the strength (Das, Principles of Foundation Engineering,
// 8th ed., ch. 14).

#include <gtest/gtest.h>

#include <cmath>

#include "design/limit_equilibrium.hpp"
#include "design/net_pressure.hpp"
#include "design_fixtures.hpp"

namespace orvane::test {
namespace {

using design::DesignResult;
using design::Method;
using soil::SoilType;

constexpr double kBook = 0.005;  // the book's figures are rounded to three or four digits
constexpr design::StrengthFactors kUnfactored{1.0, 1.0};

void expectNear(double actual, double book) { EXPECT_NEAR(actual, book, kBook * std::fabs(book)) << "book: " << book; }

// Ex. 14.1: cantilever in sand, water 2 m below the top on both faces, 5 m excavation.
TEST(WorkedExamples, CantileverInSand)
{
    const soil::SoilBlock block =
        soilBlock({{SoilType::Sand, 2.0, 15.9, 0, 32}, {SoilType::Sand, 40.0, 19.33, 0, 32}}, 5.0, 2.0, 2.0);
    const DesignResult r = design::designWall(designInput(block, 2, 12.0), kUnfactored);
    ASSERT_TRUE(r.solved) << r.reason;
    EXPECT_EQ(r.method, Method::Cantilever);
    expectNear(r.embedment, 5.40);
    expectNear(r.maxMoment, 209.6);
    EXPECT_FALSE(r.supportForce.has_value());

    // The net pressure vanishes L3 = 0.661 m below the excavation level, and
    // the toe lies L4 = 4.741 m below that point.
    const design::NetPressure net(block, {2, 5.0, 1.0, 1.0}, kUnfactored, 60.0);
    EXPECT_NEAR(net.net(5.661), 0.0, kBook * net.net(4.999));
    expectNear(r.toeDepth - 5.661, 4.741);
}

// Ex. 14.7: anchored sheet pile in sand, free earth support, water 3.05 m
// below the top on both faces, 9.15 m excavation, anchor 1.52 m below the top.
TEST(WorkedExamples, AnchoredInSandByFreeEarthSupport)
{
    const soil::SoilBlock block =
        soilBlock({{SoilType::Sand, 3.05, 16.0, 0, 30}, {SoilType::Sand, 60.0, 19.5, 0, 30}}, 9.15, 3.05, 3.05);
    const DesignResult r = design::designWall(designInput(block, 2, 15.0, {1.52}), kUnfactored);
    ASSERT_TRUE(r.solved) << r.reason;
    EXPECT_EQ(r.method, Method::SingleSupport);
    expectNear(r.embedment, 4.08);
    ASSERT_TRUE(r.supportForce.has_value());
    expectNear(*r.supportForce, 116.1);
    expectNear(r.maxMoment, 353.0);
}

}  // namespace
}  // namespace orvane::test
