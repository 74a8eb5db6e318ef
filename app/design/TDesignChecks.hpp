#pragma once

#include "design/TDesignOutcome.hpp"
#include "design/TDesignSettings.hpp"
#include "model/TRunSummary.hpp"

#include <optional>
#include <string>
#include <vector>

namespace orvane::design {

class TSectionTable;

// The largest bending moment of a set's analysis against the section's
// allowable moment Fb x S_unit, Fb = k x Fy. Values in the data file's units
// per wall unit: S in in3 or m3, stresses in psi or kN/m2, moments in lbs-in
// or kN-m, depths in in or m.
struct TBendingCheck {
    std::optional<std::string> reason;  // why the check could not be made
    std::string section;                // its name, or "custom S"
    double sUnit = 0;
    double fy = 0;
    double fb = 0;         // allowable bending stress
    double allowable = 0;  // allowable moment
    double moment = 0;     // largest absolute moment of the analysis
    double depth = 0;
    double stress = 0;     // moment / sUnit
    double utilisation = 0;
    bool passed() const { return !reason && utilisation <= 1; }
};

// A tieback's force in the analysis and its three checks. The force along
// one tieback is the spring's horizontal force per wall unit times the
// spacing over the wall unit's width, over cos(angle). Forces in lbs or kN,
// lengths in in or m.
struct TTiebackCheck {
    int index = 0;  // 1-based, in the order of the tieback table
    double depth = 0;
    std::optional<std::string> reason;  // a setting missing: which
    double horizontalForce = 0;         // per wall unit
    double designLoad = 0;              // along one tieback
    double tendonCapacity = 0;          // 0.6 x the ultimate capacity
    double tendonRatio = 0;
    double requiredBondLength = 0;  // FS_b P / (pi d tau_ult)
    double bondLength = 0;          // as entered
    double freeLengthMargin = 0;    // of the bond zone beyond the active failure line, horizontally
    double requiredMargin = 0;      // max(1.5 m or 5 ft, H / 5)
    bool tendonPassed = false, bondPassed = false, freeLengthPassed = false;
    bool passed() const { return !reason && tendonPassed && bondPassed && freeLengthPassed; }
};

struct TSetChecks {
    TBendingCheck bending;
    std::vector<TTiebackCheck> tiebacks;
};

// The free length of a tieback: how far, horizontally, its bond zone starts
// beyond the active failure line (from the wall at the excavation level H, at
// 45 + phi/2 degrees from the horizontal), against the least margin of
// max(1.5 m or 5 ft, H / 5). Lengths in in or m; the angle in degrees below
// the horizontal. It needs no analysis, so the side view marks it too.
struct TFreeLength {
    double margin = 0;
    double required = 0;
    bool passed() const { return margin >= required; }
};
TFreeLength freeLengthCheck(double depth, double angle, double unbondedLength, double H, double phi, int units);

// The bending check from the chosen section (`table` finds it by name) or a
// custom section modulus; a reason when neither is given.
TBendingCheck bendingCheck(const TSectionSettings& section, const TSectionTable* table, int units, double wa,
                           double moment, double depth);

// The three checks of a tieback, from its spring and the deflection at its
// station. `H` is the excavation level, `phi` the friction angle there.
TTiebackCheck tiebackCheck(int index, const TTiebackSpring& spring, double deflection, double H, double phi,
                           int units, const TTiebackSettings* settings);

// A check in words, with its numbers and units, ending "(passed)" or
// "(FAILED)"; its reason when it was not made.
std::string bendingText(const TBendingCheck& check, const TDesignUnits& units, int unitSystem);
std::string tiebackText(const TTiebackCheck& check, const TDesignUnits& units);

// The results of the project's last analysis, from the files beside its data
// file; a reason instead when there are none, when they are older than the
// data file or when the report does not end as the engine ends it.
struct TAnalysisResults {
    std::optional<std::string> reason;
    std::vector<TSetSummary> sets;
};
TAnalysisResults analysisResults(const std::filesystem::path& dataFile);

// Every check of a set after its analysis: `results` as TRunSummary::ofFiles
// reads them (depths in in or m), `wa` the project's width Wa.
TSetChecks setChecks(const TDesignSet& set, const TSetSummary& results, const TDesignSettings& settings,
                     const TSectionTable* table, double wa);

// The checks of every set of a design outcome, on the results of the
// project's last analysis beside `dataFile` (never on results older than it):
// the section from the section table when the settings name one. A set
// without results has the reason in place of its checks.
std::vector<TSetChecks> projectChecks(const std::filesystem::path& dataFile, double wa,
                                      const TDesignSettings& settings, const std::vector<TDesignSet>& sets);

}  // namespace orvane::design
