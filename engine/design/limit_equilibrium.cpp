#include "limit_equilibrium.hpp"

#include <algorithm>
#include <cmath>
#include "design/design_text.hpp"
#include "design/roots.hpp"

namespace orvane::design {

namespace {

// Steps of the search for the first depth that balances the wall.
constexpr int kScanSteps = 120;
constexpr double kRelativeTolerance = 1e-10;
constexpr double kLowestFactor = 1, kHighestFactor = 10;

double tolerance(double H) { return kRelativeTolerance * (1 + H); }

// The transition height that balances the horizontal forces of a wall with
// its toe at D, or none when no height between zero and the pivot at the
// excavation level does.
std::optional<double> transitionHeight(const NetPressure& net, double H, double D)
{
    const double rho = net.reversed(D);
    auto forces = [&](double zt) {
        const double x = D - zt;
        return net.force(x) + zt * (net.net(x) + rho) / 2;
    };
    const double f0 = forces(0.0);
    if (!(f0 < 0)) return std::nullopt;  // the toe reaction would push the wall further
    const double top = D - H;
    const double fTop = forces(top);
    if (!(fTop >= 0)) return std::nullopt;
    return brentRoot(forces, 0.0, top, f0, fTop, tolerance(H));
}

// The moment about the toe at D with the forces balanced; positive while the
// wall still turns towards the excavation.
double toeMoment(const NetPressure& net, double H, double D)
{
    const std::optional<double> zt = transitionHeight(net, H, D);
    if (!zt) return 1;
    const double x = D - *zt;
    return D * net.force(x) - net.moment(x) + *zt * *zt * (net.net(x) / 3 + net.reversed(D) / 6);
}

struct Extreme {
    double moment = 0, depth = 0;
};

// The largest bending moment, as a magnitude, at the depths in (from, to)
// where the shear vanishes.
template <class Shear, class Moment>
Extreme largestAtZeroShear(const NetPressure& net, double from, double to, double H, Shear&& shear, Moment&& moment)
{
    std::vector<double> depths;
    for (double z : net.nodes())
        if (z > from && z < to) depths.push_back(z);
    for (int k = 0; k <= kScanSteps; ++k) depths.push_back(from + (to - from) * k / kScanSteps);
    std::sort(depths.begin(), depths.end());
    Extreme best;
    for (std::size_t i = 0; i + 1 < depths.size(); ++i) {
        const double a = depths[i], b = depths[i + 1];
        const double fa = shear(a), fb = shear(b);
        if (!((fa > 0 && fb <= 0) || (fa < 0 && fb >= 0))) continue;
        const double z = brentRoot(shear, a, b, fa, fb, tolerance(H));
        const double M = moment(z);
        if (std::fabs(M) > std::fabs(best.moment)) best = {M, z};
    }
    best.moment = std::fabs(best.moment);
    return best;
}

double searchLimit(double H) { return H + kSearchDepths * H; }

// Why no toe was found within the diagram.
std::string noToe(const NetPressure& net, const WallSection& wall)
{
    const double limit = searchLimit(wall.H);
    if (net.soilBottom() < limit)
        return "the soil layers end at " + lengthText(net.soilBottom(), wall.units) +
               " and no toe depth above that balances the wall";
    return "no embedment balances the wall: no toe depth within " + numberText(kSearchDepths) +
           " times the excavation depth below the excavation level (to " + lengthText(limit, wall.units) +
           ") holds it";
}

std::optional<double> requiredToe(const DesignInput& input, const StrengthFactors& factors)
{
    const NetPressure net(input.block, input.wall, factors, searchLimit(input.wall.H));
    if (input.supportDepths.empty()) {
        const std::optional<CantileverToe> toe = conventionalToe(net, input.wall.H);
        return toe ? std::optional<double>(toe->toe) : std::nullopt;
    }
    return freeEarthToe(net, input.wall.H, input.supportDepths.front());
}

// The factor on the passive strength at which the required toe is the toe as
// built; a factor at which nothing balances the wall asks for an endless toe.
FactorAsBuilt factorAsBuilt(const DesignInput& input, const StrengthFactors& factors)
{
    const double actual = input.toeDepth;
    const double endless = 2 * searchLimit(input.wall.H) + actual;
    auto excess = [&](double fs) {
        StrengthFactors f = factors;
        f.passive = fs;
        try {
            const std::optional<double> toe = requiredToe(input, f);
            return (toe ? *toe : endless) - actual;
        } catch (const DesignRefused&) {
            return endless - actual;
        }
    };
    const double low = excess(kLowestFactor);
    if (low > 0) return {FactorAsBuilt::Range::Below, 0};
    const double high = excess(kHighestFactor);
    if (high <= 0) return {FactorAsBuilt::Range::Above, 0};
    return {FactorAsBuilt::Range::Inside, brentRoot(excess, kLowestFactor, kHighestFactor, low, high, 1e-9)};
}

DesignResult cantilever(const DesignInput& input, const NetPressure& net)
{
    DesignResult r;
    r.method = Method::Cantilever;
    const double H = input.wall.H;
    const std::optional<CantileverToe> toe = conventionalToe(net, H);
    if (!toe) {
        r.reason = noToe(net, input.wall);
        return r;
    }
    r.toeDepth = toe->toe;
    r.embedment = toe->toe - H;
    r.transitionHeight = toe->transition;
    const std::optional<double> simple = simplifiedToe(net, H);
    if (simple) r.simplifiedEmbedment = 1.2 * (*simple - H);
    const Extreme m = largestAtZeroShear(
        net, 0.0, toe->toe - toe->transition, H, [&](double z) { return net.force(z); },
        [&](double z) { return z * net.force(z) - net.moment(z); });
    r.maxMoment = m.moment;
    r.maxMomentDepth = m.depth;
    r.solved = true;
    return r;
}

DesignResult singleSupport(const DesignInput& input, const NetPressure& net)
{
    DesignResult r;
    r.method = Method::SingleSupport;
    const double H = input.wall.H, zs = input.supportDepths.front();
    r.supportDepth = zs;
    const std::optional<double> toe = freeEarthToe(net, H, zs);
    if (!toe) {
        r.reason = noToe(net, input.wall);
        return r;
    }
    r.toeDepth = *toe;
    r.embedment = *toe - H;
    const double T = net.force(*toe);
    r.supportForce = T;
    const Extreme m = largestAtZeroShear(
        net, zs, *toe, H, [&](double z) { return net.force(z) - T; },
        [&](double z) { return z * net.force(z) - net.moment(z) - T * (z - zs); });
    r.maxMoment = m.moment;
    r.maxMomentDepth = m.depth;
    r.solved = true;
    return r;
}

std::optional<std::string> notApplicable(const DesignInput& input)
{
    const std::size_t n = input.supportDepths.size();
    if (n >= 2)
        return "the wall has " + std::to_string(n) +
               " supports; limit equilibrium here takes none or one, the p-y analysis is the answer";
    if (n == 1 && !(input.supportDepths.front() < input.wall.H))
        return "the support at " + lengthText(input.supportDepths.front(), input.wall.units) +
               " is not above the excavation level; the p-y analysis is the answer";
    return std::nullopt;
}

}  // namespace

std::optional<CantileverToe> conventionalToe(const NetPressure& net, double H)
{
    double D = 0;
    if (!firstFall([&](double toe) { return toeMoment(net, H, toe); }, H, net.bottom(), kScanSteps, tolerance(H), D))
        return std::nullopt;
    const std::optional<double> zt = transitionHeight(net, H, D);
    if (!zt) return std::nullopt;
    return CantileverToe{D, *zt};
}

std::optional<double> simplifiedToe(const NetPressure& net, double H)
{
    double D = 0;
    if (!firstFall([&](double toe) { return toe * net.force(toe) - net.moment(toe); }, H, net.bottom(), kScanSteps,
                   tolerance(H), D))
        return std::nullopt;
    return D;
}

std::optional<double> freeEarthToe(const NetPressure& net, double H, double support)
{
    double D = 0;
    if (!firstFall([&](double toe) { return net.moment(toe) - support * net.force(toe); }, H, net.bottom(),
                   kScanSteps, tolerance(H), D))
        return std::nullopt;
    return D;
}

DesignResult designWall(const DesignInput& input, const StrengthFactors& factors)
{
    DesignResult r;
    r.method = input.supportDepths.empty() ? Method::Cantilever : Method::SingleSupport;
    if (const std::optional<std::string> why = notApplicable(input)) {
        r.method = Method::NotApplicable;
        r.reason = *why;
        return r;
    }
    if (!(input.wall.H > 0)) {
        r.reason = "the excavation depth is zero: the wall retains nothing";
        return r;
    }
    try {
        const NetPressure net(input.block, input.wall, factors, searchLimit(input.wall.H));
        r = input.supportDepths.empty() ? cantilever(input, net) : singleSupport(input, net);
        if (r.solved) r.factorAsBuilt = factorAsBuilt(input, factors);
    } catch (const DesignRefused& refused) {
        r.solved = false;
        r.reason = refused.what();
    }
    return r;
}

}  // namespace orvane::design
