#include "design/TDesignChecks.hpp"

#include "design/TSectionTable.hpp"
#include "model/TControlFile.hpp"
#include "model/TRealFormat.hpp"
#include "model/TUnits.hpp"

#include <algorithm>
#include <cmath>

namespace orvane::design {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTendonShare = 0.6;  // of the ultimate capacity, for the design load
// The least margin of the bond zone beyond the active failure line.
constexpr double kMarginSI = 1.5;      // m
constexpr double kMarginEnglish = 60;  // in (5 ft)

bool knownUnits(int units) { return units == TUnits::kEnglish || units == TUnits::kSI; }

// SI values of the settings in the data file's units.
double fromSI(double value, int units, const char* label) { return value * TUnits::factor(TUnits::kSI, units, label); }
double stressFromMPa(double mpa, int units) { return fromSI(1000 * mpa, units, "F/L^2"); }

std::string missingSettings(const TTiebackSettings* s)
{
    if (!s) return "no tieback settings (ultimate capacity, grout diameter, bond stress, bond length)";
    std::string missing;
    for (auto [what, value] : {std::pair{"ultimate capacity", &s->ultimateCapacity},
                               {"grout diameter", &s->groutDiameter},
                               {"bond stress", &s->bondStress},
                               {"bond length", &s->bondLength}})
        if (!*value) missing += (missing.empty() ? "" : ", ") + std::string(what);
    return missing.empty() ? std::string() : "missing tieback settings: " + missing;
}

std::string number(double v) { return TRealFormat::general(v, 6); }
const char* verdict(bool passed) { return passed ? " (passed)" : " (FAILED)"; }

}  // namespace

std::string bendingText(const TBendingCheck& b, const TDesignUnits& u, int unitSystem)
{
    if (b.reason) return *b.reason;
    const bool si = unitSystem == TUnits::kSI;
    return b.section + ", S " + number(b.sUnit) + (si ? " m3" : " in3") + ", Fb " + number(b.fb) +
           (si ? " kN/m2" : " psi") + ", allowable moment " + number(b.allowable) + " " + u.moment +
           ", largest moment " + number(b.moment) + " " + u.moment + " at " + number(b.depth) + " " + u.length +
           ", utilisation " + number(b.utilisation) + verdict(b.passed());
}

std::string tiebackText(const TTiebackCheck& t, const TDesignUnits& u)
{
    if (t.reason) return *t.reason;
    return "design load " + number(t.designLoad) + " " + u.force + ", tendon ratio " + number(t.tendonRatio) +
           verdict(t.tendonPassed) + "; bond length " + number(t.bondLength) + " of " + number(t.requiredBondLength) +
           " " + u.length + " needed" + verdict(t.bondPassed) + "; free-length margin " + number(t.freeLengthMargin) +
           " of " + number(t.requiredMargin) + " " + u.length + verdict(t.freeLengthPassed);
}

TBendingCheck bendingCheck(const TSectionSettings& section, const TSectionTable* table, int units, double wa,
                           double moment, double depth)
{
    TBendingCheck c;
    c.moment = std::fabs(moment);
    c.depth = depth;
    if (!knownUnits(units)) {
        c.reason = "the bending check needs English or SI units";
        return c;
    }
    std::optional<double> fyMPa = section.fyMPa;
    if (section.name) {
        const TSection* s = table ? table->find(*section.name) : nullptr;
        if (!s) {
            c.reason = table ? table->unknownMessage(*section.name) : "the section table is not available";
            return c;
        }
        try {
            c.sUnit = TSectionTable::perUnit(*s, units, wa).S;
        } catch (const ESectionError& e) {
            c.reason = e.what();
            return c;
        }
        c.section = s->name;
        if (!fyMPa) fyMPa = s->fy;
    } else if (section.customS) {
        c.sUnit = fromSI(*section.customS, units, "L^3");
        c.section = "custom S";
        if (!fyMPa) {
            c.reason = "a custom section modulus needs the yield strength Fy";
            return c;
        }
    } else {
        c.reason = "no section chosen and no section modulus entered: the bending check is not made";
        return c;
    }
    c.fy = stressFromMPa(*fyMPa, units);
    c.fb = section.k * c.fy;
    c.allowable = c.fb * c.sUnit;
    c.stress = c.moment / c.sUnit;
    c.utilisation = c.moment / c.allowable;
    return c;
}

TFreeLength freeLengthCheck(double depth, double angle, double unbondedLength, double H, double phi, int units)
{
    // The bond zone starts where the unbonded length ends.
    const double alpha = angle * kPi / 180;
    const double rise = std::tan((45 + phi / 2) * kPi / 180);
    const double xBond = unbondedLength * std::cos(alpha);
    const double zBond = depth + unbondedLength * std::sin(alpha);
    const double xLine = zBond < H ? (H - zBond) / rise : 0.0;
    return {xBond - xLine, std::max(units == TUnits::kSI ? kMarginSI : kMarginEnglish, H / 5)};
}

TTiebackCheck tiebackCheck(int index, const TTiebackSpring& spring, double deflection, double H, double phi,
                           int units, const TTiebackSettings* settings)
{
    TTiebackCheck c;
    c.index = index;
    c.depth = spring.depth;
    const double alpha = spring.angle * kPi / 180;
    c.horizontalForce = spring.stiffness * deflection - spring.load;
    if (!(spring.width > 0) || !(std::cos(alpha) > 0)) {
        c.reason = "the tieback's wall width or angle leaves no force along it";
        return c;
    }
    c.designLoad = c.horizontalForce * spring.spacing / (spring.width * std::cos(alpha));
    if (!knownUnits(units)) {
        c.reason = "the tieback checks need English or SI units";
        return c;
    }
    if (const std::string missing = missingSettings(settings); !missing.empty()) {
        c.reason = missing;
        return c;
    }
    const TTiebackSettings& s = *settings;
    c.tendonCapacity = kTendonShare * fromSI(*s.ultimateCapacity, units, "F");
    c.tendonRatio = c.designLoad / c.tendonCapacity;
    c.tendonPassed = c.tendonRatio <= 1;

    const double d = fromSI(*s.groutDiameter, units, "L");
    const double tau = fromSI(*s.bondStress, units, "F/L^2");
    c.requiredBondLength = s.fsBond * c.designLoad / (kPi * d * tau);
    c.bondLength = fromSI(*s.bondLength, units, "L");
    c.bondPassed = c.bondLength >= c.requiredBondLength;

    const TFreeLength free = freeLengthCheck(spring.depth, spring.angle, spring.unbondedLength, H, phi, units);
    c.freeLengthMargin = free.margin;
    c.requiredMargin = free.required;
    c.freeLengthPassed = free.passed();
    return c;
}

TAnalysisResults analysisResults(const std::filesystem::path& dataFile)
{
    namespace fs = std::filesystem;
    TAnalysisResults r;
    const fs::path report = TControlFile::report(dataFile), plot = TControlFile::plotData(dataFile);
    std::error_code ec;
    const auto dataTime = fs::last_write_time(dataFile, ec);
    const auto reportTime = fs::last_write_time(report, ec);
    const auto plotTime = ec ? dataTime : fs::last_write_time(plot, ec);
    if (ec) {
        r.reason = "the project has not been analysed: run the analysis first";
        return r;
    }
    if (reportTime < dataTime || plotTime < dataTime) {
        r.reason = "the analysis results are older than the data file: run the analysis again";
        return r;
    }
    if (!TRunSummary::reportComplete(report)) {
        r.reason = "the report " + report.string() + " does not end as the engine ends it: run the analysis again";
        return r;
    }
    r.sets = TRunSummary::readReportSets(report);
    TRunSummary::readPlotExtremes(plot, r.sets);
    return r;
}

TSetChecks setChecks(const TDesignSet& set, const TSetSummary& results, const TDesignSettings& settings,
                     const TSectionTable* table, double wa)
{
    TSetChecks checks;
    checks.bending = bendingCheck(settings.section(), table, set.units, wa, results.moment.value, results.moment.depth);
    if (!results.extremesRead) checks.bending.reason = "the set has no analysis results";
    for (size_t k = 0; k < set.tiebacks.size(); ++k) {
        const TTiebackSpring& spring = set.tiebacks[k];
        const TTiebackSettings* s = k < settings.tiebacks().size() ? &settings.tiebacks()[k] : nullptr;
        if (results.depths.empty()) {
            TTiebackCheck c;
            c.index = static_cast<int>(k + 1);
            c.depth = spring.depth;
            c.reason = "the set has no analysis results";
            checks.tiebacks.push_back(c);
            continue;
        }
        // The station's row: the depth nearest to the tieback's.
        size_t row = 0;
        for (size_t i = 1; i < results.depths.size(); ++i)
            if (std::fabs(results.depths[i] - spring.depth) < std::fabs(results.depths[row] - spring.depth)) row = i;
        checks.tiebacks.push_back(tiebackCheck(static_cast<int>(k + 1), spring, results.deflections[row],
                                               set.excavationDepth, set.phiAtExcavation, set.units, s));
    }
    return checks;
}

std::vector<TSetChecks> projectChecks(const std::filesystem::path& dataFile, double wa,
                                      const TDesignSettings& settings, const std::vector<TDesignSet>& sets)
{
    std::optional<TSectionTable> table;
    if (settings.section().name) {
        try {
            table = TSectionTable::read(TSectionTable::defaultPath());
        } catch (const std::exception&) {
            // The bending check says the table is not available.
        }
    }
    const TAnalysisResults results = analysisResults(dataFile);
    std::vector<TSetChecks> checks;
    for (size_t k = 0; k < sets.size(); ++k) {
        TSetSummary none;
        const TSetSummary& analysed = k < results.sets.size() ? results.sets[k] : none;
        TSetChecks c = setChecks(sets[k], analysed, settings, table ? &*table : nullptr, wa);
        if (results.reason || k >= results.sets.size()) {
            const std::string why = results.reason.value_or("the analysis has no results for this set");
            c.bending.reason = why;
            for (TTiebackCheck& t : c.tiebacks) t.reason = why;
        }
        checks.push_back(std::move(c));
    }
    return checks;
}

}  // namespace orvane::design
