// The results-only job: the same solution as the default job, handed back
// in the outcome, and none of the report, plot data or run notes written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/engine_api.hpp"
#include "job_fixture.hpp"

using namespace orvane::test;
using orvane::engine::JobEnd;
using orvane::engine::JobOptions;
using orvane::engine::ResultRow;

namespace {

// The plot data prints E13.4: four digits after the point of a mantissa in [0.1, 1).
constexpr double kPrintedDigits = 1e-4;

bool asPrinted(double value, double printed)
{
    if (printed == 0) return std::fabs(value) < 1e-99;  // E13.4 shows any other value, however small
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(printed))) + 1) * kPrintedDigits;
    return std::fabs(value - printed) <= 0.5 * unit * (1 + 1e-9);
}

orvane::engine::JobOutcome resultsOnly(const JobFolder& job)
{
    JobOptions options;
    options.resultsOnly = true;
    return orvane::engine::runJob(job.dir(), fixedTime, options);
}

}  // namespace

TEST(ResultsOnly, EveryExampleGivesTheDefaultJobsNumbersAndWritesNoneOfItsFiles)
{
    const auto files = exampleFiles();
    ASSERT_GE(files.size(), 4u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        JobFolder job;
        const auto full = job.run(readFile(file));
        ASSERT_EQ(full.end, JobEnd::Completed) << full.message;
        EXPECT_TRUE(full.rows.empty());  // the default job keeps its results in its files
        const auto blocks = resultsBlocks(job.plot(), static_cast<int>(full.sets.size()));
        for (const char* ext : {".ov5o", ".ov5p", ".ov5r"}) std::filesystem::remove(job.dir() / ("wall" + std::string(ext)));

        const auto only = resultsOnly(job);
        ASSERT_EQ(only.end, JobEnd::Completed) << only.message;
        for (const char* ext : {".ov5o", ".ov5p", ".ov5r"})
            EXPECT_FALSE(std::filesystem::exists(job.dir() / ("wall" + std::string(ext)))) << ext;
        ASSERT_EQ(only.sets.size(), full.sets.size());
        ASSERT_EQ(only.rows.size(), blocks.size());
        for (size_t k = 0; k < blocks.size(); ++k) {
            SCOPED_TRACE("set " + std::to_string(k + 1));
            EXPECT_EQ(only.sets[k].iteration, full.sets[k].iteration);
            EXPECT_EQ(only.sets[k].converged(), full.sets[k].converged());
            ASSERT_EQ(only.rows[k].size(), blocks[k].rows.size());
            for (size_t s = 0; s < blocks[k].rows.size(); ++s) {
                const ResultRow& r = only.rows[k][s];
                const auto& p = blocks[k].rows[s];
                const double values[5] = {r.x, r.deflection, r.moment, r.shear, r.reaction};
                for (int c = 0; c < 5; ++c)
                    EXPECT_TRUE(asPrinted(values[c], p[static_cast<size_t>(c)]))
                        << "station " << s << " column " << c << ": " << values[c] << " printed " << p[static_cast<size_t>(c)];
            }
        }
    }
}

TEST(ResultsOnly, AnInputErrorEndsTheJobWithTheSameMessage)
{
    JobFolder job;
    const auto full = job.run("A wall\n1 1 0 0 1 0 0 0 0 0\n2 0 12 0.00001 120 0\n");
    ASSERT_EQ(full.end, JobEnd::InputError);
    const auto only = resultsOnly(job);
    EXPECT_EQ(only.end, JobEnd::InputError);
    EXPECT_EQ(only.message, full.message);
    EXPECT_TRUE(only.rows.empty());
}
