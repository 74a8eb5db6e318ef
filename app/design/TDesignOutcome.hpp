#pragma once

#include "model/TRunOutcome.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::design {

// How the engine works out a set's embedment.
enum class TDesignMethod { Cantilever, SingleSupport, NotApplicable };

// Where the factor of safety of the wall as built lies against the range the
// engine searches.
enum class TFactorRange { Inside, Above, Below };

// The texts of a set's lengths, forces and moments (per wall unit).
struct TDesignUnits {
    std::string length;
    std::string force;
    std::string moment;
    // The data file's units: 1 English (in, lbs, lbs-in), 2 SI (m, kN, kN-m).
    static TDesignUnits of(int units);
};

// A tieback of a set as the engine made it a spring and a load per wall unit
// at its station (lengths in the data file's base unit, in or m): in the
// analysis its horizontal force per wall unit is stiffness x deflection - load.
struct TTiebackSpring {
    int station = 0;
    double depth = 0;
    double stiffness = 0;
    double load = 0;
    double spacing = 0;
    double angle = 0;  // degrees below the horizontal
    double unbondedLength = 0;
    double width = 0;  // Wa of the wall line
};

// One set's design results, as the engine gives them; a number the engine did
// not work out for the set is empty, never a stand-in value.
struct TDesignSet {
    int set = 0;        // 1-based, in the order of the data file
    std::string label;  // "Analysis", "Short-term", "Long-term", "Stage n"
    int units = 1;
    TDesignUnits unitTexts;
    TDesignMethod method = TDesignMethod::NotApplicable;
    bool solved = false;
    std::optional<std::string> reason;  // why not applicable or not solved
    double excavationDepth = 0;
    double actualToeDepth = 0;
    double phiAtExcavation = 0;  // of the soil just below the excavation level
    std::vector<TTiebackSpring> tiebacks;
    std::optional<double> requiredToeDepth;
    std::optional<double> requiredEmbedment;
    std::optional<double> transitionHeight;     // cantilever only
    std::optional<double> simplifiedEmbedment;  // cantilever only
    std::optional<double> supportDepth;         // single support only
    std::optional<double> supportForce;         // single support only
    std::optional<double> maxMoment;
    std::optional<double> maxMomentDepth;
    std::optional<TFactorRange> fsRange;
    std::optional<double> fsAsBuilt;  // when fsRange is Inside
};

// A method's names: in the runner's output ("single-support") and in a
// window ("Single support").
struct TMethodNames {
    const char* key;
    const char* title;
};
TMethodNames methodNames(TDesignMethod method);

// The factor of safety as built as text: its number (6 digits), or the words
// for the end of the range it lies beyond; nothing when not worked out.
std::optional<std::string> factorText(const TDesignSet& set, const char* above, const char* below);

struct TDesignOutcome {
    // As for an analysis: Completed when the engine read every set; the
    // preparation's kinds (NotSaved, CheckFailed, BeingAnalysed, WriteFailed,
    // LibraryFailed) when it did not run; FilesFailed when it could not read
    // the data to its end, `message` then saying why.
    TRunResult result = TRunResult::NotSaved;
    std::string message;
    std::string detail;  // the system's own words on a failure, for logs
    int32_t engineResult = 0;
    std::vector<TDesignSet> sets;  // those read before the job ended

    bool completed() const { return result == TRunResult::Completed; }
};

}  // namespace orvane::design
