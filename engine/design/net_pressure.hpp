#pragma once
// The net lateral pressure on a wall at limit equilibrium, per wall unit: the
// retained soil's active pressure with its surcharges and the difference of
// the water pressures on the two faces, less the excavation face's passive
// pressure below the excavation level; and the reversed pressure of a wall
// that turns about a point above its toe. The profile, the coefficients and
// the surcharge formulas are the soil package's.
//
// Within each interval of the diagram both pressures vary linearly with
// depth, except where a surcharge acts, so the diagram holds them at the ends
// of short intervals and integrates the linear pieces exactly.

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "soil/soil_input.hpp"

namespace orvane::design {

// tan(phi) / FS and c / FS: FSa for every active pressure, FSp for every
// passive one, on both faces.
struct StrengthFactors {
    double active = 1.0;
    double passive = 1.5;
};

struct WallSection {
    int units = 1;         // 1 English, 2 SI: the unit weight of water
    double H = 0;          // excavation level
    double Wa = 0, Wp = 0; // widths above and below the excavation level
};

class NetPressure {
public:
    // Builds the diagram from the top of the wall down to `depthLimit` or to
    // the bottom of the soil profile where that is higher. Throws
    // DesignRefused for data no diagram can be drawn from.
    NetPressure(const soil::SoilBlock& block, const WallSection& wall, const StrengthFactors& factors,
                double depthLimit);

    double bottom() const { return nodes_.back(); }  // the deepest depth the diagram holds
    double soilBottom() const { return soilBottom_; }

    double net(double z) const;       // n(z), positive towards the excavation
    double reversed(double z) const;  // rho(z)
    double force(double z) const;     // the integral of n from the top to z
    double moment(double z) const;    // the integral of n(s) s from the top to z

    // Depths at which an interval of the diagram starts, and the last end:
    // where the pressures may change their slope.
    const std::vector<double>& nodes() const { return nodes_; }

private:
    struct Interval {
        double n0 = 0, n1 = 0;  // net pressure at the two ends
        double r0 = 0, r1 = 0;  // reversed pressure at the two ends
    };
    std::size_t intervalAt(double z) const;

    std::vector<double> nodes_;        // nodes_[i] .. nodes_[i+1] is interval i
    std::vector<Interval> intervals_;
    std::vector<double> force_, moment_;  // integrals at every node
    double soilBottom_ = 0;
};

// The data cannot be worked out as given: the message says why.
class DesignRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvane::design
