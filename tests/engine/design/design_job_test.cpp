// The design of whole data files: every set read by the engine's reader with
// its own excavation level, soil block and supports.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "design/design_job.hpp"
#include "job_fixture.hpp"

namespace orvane::test {
namespace {

using design::Method;

// One English set of a sheet-pile wall in sand (40 increments of 12 in), with
// its excavation level, title, stage count and tieback depths in feet.
std::string sandSet(const std::string& title, double H, int stages, const std::vector<double>& tiebacksFeet,
                    double phi = 30, double weight = 0.069444444)
{
    std::string s = title + "\n";
    s += "1 0\t1\t0\t2\t2 0 " + std::to_string(stages) + " 0 " + std::to_string(tiebacksFeet.size()) + "\n";
    s += "40 12\t10\t1E-05\t" + std::to_string(H) + "\t12\n";
    s += "0\t40\t1\t4.5E+09\n0\n0\n";
    for (double depth : tiebacksFeet) s += std::to_string(depth) + " 1 29000000 15 15 8 0\n";
    s += std::to_string(H) + "\t12\t12\t600\t600\t1\t1\t0\n";
    s += "0\t0\t0\t0\t0\t0\n0\n1\n";
    const std::string props = std::to_string(weight) + " 0.0  " + std::to_string(phi) + " 0.0  90 0.0  \n";
    s += "4 600 \n" + props + props;
    return s;
}

TEST(DesignJob, EveryStageAtItsOwnExcavationLevel)
{
    JobFolder job;
    job.write(sandSet("Three stages", 96, 3, {}) + "1\n" + sandSet(" Stage No : 2", 180, 3, {5}) + "2\n" +
              sandSet(" Stage No : 3", 240, 3, {5, 14}) + "3\n");
    const design::DesignOutcome out = design::runDesignJob(job.dir(), {1.0, 1.5});
    ASSERT_EQ(out.end, engine::JobEnd::Completed) << out.message;
    ASSERT_EQ(out.sets.size(), 3u);
    EXPECT_EQ(out.sets[0].result.method, Method::Cantilever);
    EXPECT_EQ(out.sets[1].result.method, Method::SingleSupport);
    EXPECT_EQ(out.sets[2].result.method, Method::NotApplicable);
    const double H[] = {96, 180, 240};
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(out.sets[k].excavationDepth, H[k]);
        EXPECT_DOUBLE_EQ(out.sets[k].actualToeDepth, 480);
    }
    ASSERT_TRUE(out.sets[0].result.solved) << out.sets[0].result.reason;
    ASSERT_TRUE(out.sets[1].result.solved) << out.sets[1].result.reason;
    EXPECT_GT(out.sets[0].result.toeDepth, 96);
    ASSERT_TRUE(out.sets[1].result.supportDepth.has_value());
    EXPECT_DOUBLE_EQ(*out.sets[1].result.supportDepth, 60);  // 5 ft, station 5
    EXPECT_GT(*out.sets[1].result.supportForce, 0);

    // The tieback of stage 2 as the engine made it a spring: 1 in2 of steel at
    // 29.0E+06 psi over 15 ft unbonded, 15 degrees down, anchors 8 ft apart on
    // a wall unit of 12 in.
    ASSERT_EQ(out.sets[1].tiebacks.size(), 1u);
    const design::TiebackSpring& t = out.sets[1].tiebacks[0];
    EXPECT_EQ(t.station, 5);
    EXPECT_DOUBLE_EQ(t.depth, 60);
    EXPECT_DOUBLE_EQ(t.spacing, 96);
    EXPECT_DOUBLE_EQ(t.unbondedLength, 180);
    EXPECT_DOUBLE_EQ(t.angle, 15);
    EXPECT_NEAR(t.stiffness, 29.0e6 * std::cos(15 * 3.1416 / 180) * 12 / (96 * 180), 1e-3);
    EXPECT_DOUBLE_EQ(t.load, 0);
    EXPECT_DOUBLE_EQ(out.sets[1].phiAtExcavation, 30);
    EXPECT_EQ(out.sets[2].tiebacks.size(), 2u);

    // Each set alone gives what it gives in the staged file.
    JobFolder single;
    single.write(sandSet("Stage 2 alone", 180, 1, {5}) + "0\n");
    const design::DesignOutcome alone = design::runDesignJob(single.dir(), {1.0, 1.5});
    ASSERT_EQ(alone.sets.size(), 1u);
    EXPECT_DOUBLE_EQ(alone.sets[0].result.toeDepth, out.sets[1].result.toeDepth);
}

TEST(DesignJob, ShortAndLongTermSetsEachWithTheirSoil)
{
    JobFolder job;
    job.write(sandSet("Short and long term", 120, 1, {}, 34) + "9\n" + sandSet("Short and long term", 120, 1, {}, 28) +
              "0\n");
    const design::DesignOutcome out = design::runDesignJob(job.dir(), {1.0, 1.5});
    ASSERT_EQ(out.end, engine::JobEnd::Completed) << out.message;
    ASSERT_EQ(out.sets.size(), 2u);
    ASSERT_TRUE(out.sets[0].result.solved && out.sets[1].result.solved);
    // The weaker long-term soil needs the deeper wall.
    EXPECT_GT(out.sets[1].result.embedment, out.sets[0].result.embedment);
}

TEST(DesignJob, SetsWithoutSoilAndBadFilesSaySo)
{
    JobFolder job;
    job.write("User pressure only\n1 0\t1\t0\t1\t1 0 1 0 0\n40 12\t10\t1E-05\t180\t12\n0\t40\t1\t4.5E+09\n0\n0\n"
              "2\n0\t0\n480\t10\n0\n");
    const design::DesignOutcome out = design::runDesignJob(job.dir(), {1.0, 1.5});
    ASSERT_EQ(out.sets.size(), 1u);
    EXPECT_FALSE(out.sets[0].result.solved);
    EXPECT_EQ(out.sets[0].result.reason,
              "the set has no soil layers: neither its earth pressure nor its p-y curves are generated from soil data");

    JobFolder broken;
    broken.write(sandSet("Cut short", 96, 1, {}).substr(0, 60));
    const design::DesignOutcome cut = design::runDesignJob(broken.dir(), {1.0, 1.5});
    EXPECT_EQ(cut.end, engine::JobEnd::InputError);
    EXPECT_FALSE(cut.message.empty());

    JobFolder none;
    EXPECT_EQ(design::runDesignJob(none.dir(), {1.0, 1.5}).end, engine::JobEnd::ControlFileError);
}

}  // namespace
}  // namespace orvane::test
