#pragma once
// Required embedment of a wall by limit equilibrium on the net pressure
// diagram: a cantilever by the conventional method (net pressure down to the
// pivot, then a linear change to the reversed pressure at the toe) and by the
// simplified one (one reaction at the toe, the embedment raised by 20 %); a
// wall with one support above the excavation level by free earth support.
// Also the factor on the passive strength at which the wall as built is just
// deep enough.

#include <optional>
#include <string>
#include <vector>

#include "design/net_pressure.hpp"
#include "soil/soil_input.hpp"

namespace orvane::design {

struct DesignInput {
    soil::SoilBlock block;
    WallSection wall;
    double toeDepth = 0;               // the wall as built: NI x h
    std::vector<double> supportDepths; // tiebacks and single-station spring lines
};

enum class Method { Cantilever, SingleSupport, NotApplicable };

struct FactorAsBuilt {
    enum class Range { Inside, Above, Below } range = Range::Inside;  // above 10, below 1
    double value = 0;
};

struct DesignResult {
    Method method = Method::Cantilever;
    bool solved = false;
    std::string reason;  // why not solved or not applicable
    double toeDepth = 0;          // D
    double embedment = 0;         // d = D - H
    double transitionHeight = 0;  // zt
    double simplifiedEmbedment = 0;
    std::optional<double> supportDepth, supportForce;
    double maxMoment = 0;  // magnitude
    double maxMomentDepth = 0;
    FactorAsBuilt factorAsBuilt;
};

// The toe is looked for down to this many excavation depths below the excavation level.
inline constexpr double kSearchDepths = 10;

DesignResult designWall(const DesignInput& input, const StrengthFactors& factors);

// The parts, for the tests.
struct CantileverToe {
    double toe = 0;
    double transition = 0;
};
std::optional<CantileverToe> conventionalToe(const NetPressure& net, double H);
std::optional<double> simplifiedToe(const NetPressure& net, double H);
std::optional<double> freeEarthToe(const NetPressure& net, double H, double support);

}  // namespace orvane::design
