// The report content's own reading of the engine's report: the slope and the
// net soil reaction of each set's results table, and what makes the files
// beside a data file not its last analysis's.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "model/TTempFolder.hpp"
#include "report/TReportContent.hpp"

namespace fs = std::filesystem;
using orvane::TReportContent;

namespace {

// Two sets of a report, in the engine's layout: station, depth, deflection,
// slope, moment, shear, net reaction, EI. The largest by size of set 1 are a
// negative slope and a positive reaction, of set 2 the other way round.
const char* const kReport =
    "     RESULTS -- ITERATION  2\n"
    "     --------------------\n"
    "\n"
    "   STA I      X         DEFL.       SLOPE      MOMENT      SHEAR    NET REACT/STA    EI \n"
    "             IN          IN                   LBS-IN        LBS         LBS       LBS-IN**2\n"
    "   ------    ----        ----       -----      ------      ------    ---------    ----------\n"
    "     0   0.000E+00  -0.355E+00   0.320E-02   0.000E+00   0.000E+00   0.000E+00   0.480E+10\n"
    "     1   0.120E+02  -0.316E+00  -0.410E-02   0.000E+00   0.180E+02   0.360E+02   0.960E+10\n"
    "     2   0.240E+02  -0.278E+00   0.320E-02   0.432E+03   0.720E+02   0.720E+03   0.960E+10\n"
    "\n"
    "      A title line of the next set\n"
    "     RESULTS -- ITERATION  3\n"
    "   STA I      X         DEFL.       SLOPE      MOMENT      SHEAR    NET REACT/STA    EI \n"
    "     0   0.000E+00  -0.355E+00   0.120E-02   0.000E+00   0.000E+00  -0.950E+03   0.480E+10\n"
    "     1   0.120E+02  -0.316E+00   0.510E-02   0.000E+00   0.180E+02   0.360E+02   0.960E+10\n"
    "\n"
    "     END OF ANALYSIS\n";

class ReportFiles : public ::testing::Test {
protected:
    fs::path write(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder_.path() / name, std::ios::binary) << text;
        return folder_.path() / name;
    }
    orvane::TTempFolder folder_{"orvane-report-test", "test folder"};
};

}  // namespace

TEST_F(ReportFiles, LargestSlopeAndReactionOfEachSetWithTheirDepths)
{
    const auto sets = TReportContent::readResultsTables(write("wall.ov5o", kReport));
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_TRUE(sets[0].read);
    EXPECT_DOUBLE_EQ(sets[0].slope.value, -0.0041);
    EXPECT_DOUBLE_EQ(sets[0].slope.depth, 12);
    EXPECT_DOUBLE_EQ(sets[0].reaction.value, 720);
    EXPECT_DOUBLE_EQ(sets[0].reaction.depth, 24);
    EXPECT_DOUBLE_EQ(sets[1].slope.value, 0.0051);
    EXPECT_DOUBLE_EQ(sets[1].slope.depth, 12);
    EXPECT_DOUBLE_EQ(sets[1].reaction.value, -950);
    EXPECT_DOUBLE_EQ(sets[1].reaction.depth, 0);
}

TEST_F(ReportFiles, NoReportOrAReportCutShortIsNotAnAnalysis)
{
    const fs::path data = write("wall.ov5d", "title\n");
    auto reason = TReportContent::staleReason(data);
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->find("has not been analysed"), std::string::npos) << *reason;

    write("wall.ov5o", std::string(kReport).substr(0, 300));
    write("wall.ov5p", "1\n");
    reason = TReportContent::staleReason(data);
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->find("does not end as the engine ends it"), std::string::npos) << *reason;
}

TEST_F(ReportFiles, ResultsOlderThanTheDataFileAreNotItsAnalysis)
{
    const fs::path data = write("wall.ov5d", "title\n");
    const fs::path report = write("wall.ov5o", kReport);
    write("wall.ov5p", "1\n");
    fs::last_write_time(data, fs::last_write_time(report) + std::chrono::seconds(3));
    const auto reason = TReportContent::staleReason(data);
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->find("older than the data file"), std::string::npos) << *reason;
}

TEST_F(ReportFiles, AReportOfAnotherDataFileIsRefused)
{
    const fs::path data = write("wall.ov5d", "title\n");
    write("wall.ov5o", "     Path to file locations      : " + folder_.path().string() +
                           "/\n     Name of input data file     : other.ov5d\n" + kReport);
    write("wall.ov5p", "1\n");
    const auto reason = TReportContent::staleReason(data);
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->find("is the analysis of " + (folder_.path() / "other.ov5d").string()), std::string::npos)
        << *reason;
}
