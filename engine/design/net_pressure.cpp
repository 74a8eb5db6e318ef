#include "net_pressure.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "design/design_text.hpp"

#include "soil/soil_constants.hpp"
#include "soil/soil_profile.hpp"
#include "soil/surcharge.hpp"

namespace orvane::design {

namespace {

using soil::WorkingLayer;

// Coefficients of one layer for one face and one strength factor.
struct Strength {
    double c = 0, Ka = 0, sqrtKa = 0, Kp = 0, sqrtKp = 0;
};

// The layer's strength divided by `fs` and the coefficients recomputed from
// it by the soil package (Ka for a backfill slope of `beta`).
Strength factored(const WorkingLayer& layer, double fs, double beta)
{
    WorkingLayer w = layer;
    w.phi = std::atan(std::tan(layer.phi / soil::kDegreesPerRadian) / fs) * soil::kDegreesPerRadian;
    w.cohesion = layer.cohesion / fs;
    soil::computeCoefficients(w, beta);
    return {w.cohesion, w.Ka, w.sqrtKa, w.Kp, w.sqrtKp};
}

struct LayerStrengths {
    double ztop = 0, zbottom = 0;
    double weight = 0, modification = 1;
    Strength retainedActive;  // Ka with the backfill slope
    Strength levelActive;     // Ka of the excavation face
    Strength passive;         // Kp of either face
};

std::vector<LayerStrengths> strengths(const soil::SoilBlock& block, const StrengthFactors& f, int units)
{
    double top = 0;
    for (std::size_t k = 0; k < block.layers.size(); ++k) {
        const soil::InputLayer& L = block.layers[k];
        // The soil package reads the strength from the layer's top line.
        if (!(L.top[2] > 0) && !(L.top[1] > 0))
            throw DesignRefused("soil layer " + std::to_string(k + 1) + " (" + lengthText(top, units) + " to " +
                                lengthText(top + L.thickness, units) +
                                ") has neither friction nor cohesion (phi = 0 and c = 0)");
        top += L.thickness;
    }
    const soil::SoilProfile profile = soil::splitProfile(block);
    std::vector<LayerStrengths> out;
    for (int L = 1; L <= profile.NL(); ++L) {
        const WorkingLayer& w = profile.layer(L);
        if (!(w.thickness > 0)) continue;
        LayerStrengths s;
        s.ztop = w.ztop;
        s.zbottom = w.ztop + w.thickness;
        s.weight = w.weight;
        s.modification = w.modification;
        s.retainedActive = factored(w, f.active, block.wall.slope);
        s.levelActive = factored(w, f.active, 0.0);
        s.passive = factored(w, f.passive, 0.0);
        const double phiActive = std::atan(std::tan(w.phi / soil::kDegreesPerRadian) / f.active) * soil::kDegreesPerRadian;
        if (phiActive > 0 && std::fabs(block.wall.slope) >= phiActive)
            throw DesignRefused("the backfill slope (" + numberText(block.wall.slope) +
                                " degrees) is not below the factored friction angle of the layer at " +
                                lengthText(w.ztop, units) + ": no active pressure holds a slope that steep");
        out.push_back(s);
    }
    return out;
}

double activeTerm(double sigma, const Strength& s) { return sigma * s.Ka - 2 * s.c * s.sqrtKa; }
double passiveTerm(double sigma, const Strength& s) { return sigma * s.Kp + 2 * s.c * s.sqrtKp; }

// Effective vertical stress on a face whose soil starts at `surface` with its
// water table at `water`, at the top of every layer.
std::vector<double> stressAtTops(const std::vector<LayerStrengths>& layers, double surface, double water,
                                 double gammaW)
{
    std::vector<double> tops;
    double sigma = 0;
    for (const LayerStrengths& L : layers) {
        tops.push_back(sigma);
        const double a = std::max(L.ztop, surface), b = std::max(L.zbottom, surface);
        const double dry = std::clamp(water, a, b) - a;
        sigma += L.weight * dry + (L.weight - gammaW) * (b - a - dry);
    }
    return tops;
}

double stressAt(const LayerStrengths& L, double top, double z, double surface, double water, double gammaW)
{
    const double a = std::max(L.ztop, surface), b = std::max(z, surface);
    const double dry = std::clamp(water, a, b) - a;
    return top + L.weight * dry + (L.weight - gammaW) * (b - a - dry);
}

void addCrossing(std::vector<double>& nodes, double a, double b, double fa, double fb)
{
    if ((fa < 0) != (fb < 0) && fa != fb) nodes.push_back(a + (b - a) * fa / (fa - fb));
}

}  // namespace

NetPressure::NetPressure(const soil::SoilBlock& block, const WallSection& wall, const StrengthFactors& factors,
                         double depthLimit)
{
    if (!(factors.active > 0) || !(factors.passive > 0) || !std::isfinite(factors.active) ||
        !std::isfinite(factors.passive))
        throw DesignRefused("the factors of safety must be numbers above zero");
    const std::vector<LayerStrengths> layers = strengths(block, factors, wall.units);
    if (layers.empty()) throw DesignRefused("the set has no soil layers");
    soilBottom_ = layers.back().zbottom;
    const double H = wall.H;
    if (!(soilBottom_ > H + soil::kDepthTolerance)) throw DesignRefused("there is no soil below the excavation level");
    const double bottom = std::min(depthLimit, soilBottom_);
    if (!block.surcharges.empty() && !(H >= f32(1.0E-6)))
        throw DesignRefused("surcharges need a free height of wall greater than zero");

    const double gammaW = soil::waterUnitWeight(wall.units);
    const double WTr = block.wall.waterBackfill, WTf = block.wall.waterExcavation;
    const std::vector<double> retainedTops = stressAtTops(layers, 0.0, WTr, gammaW);
    const std::vector<double> excavationTops = stressAtTops(layers, H, WTf, gammaW);

    // The depths where a slope may change: layer boundaries, the excavation
    // level, both water tables.
    std::vector<double> base{0.0, bottom, H};
    for (const LayerStrengths& L : layers) base.push_back(L.ztop);
    for (double z : {WTr, WTf}) base.push_back(z);
    auto inside = [&](double z) { return z >= 0 && z <= bottom; };
    std::vector<double> cuts;
    for (double z : base)
        if (inside(z)) cuts.push_back(z);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return b - a < 1e-9 * (1 + b); }),
               cuts.end());

    auto layerOf = [&](double z) {
        std::size_t k = 0;
        while (k + 1 < layers.size() && z >= layers[k].zbottom) ++k;
        return k;
    };
    struct Stresses {
        double retained, excavation;
    };
    auto stresses = [&](std::size_t k, double z) {
        return Stresses{stressAt(layers[k], retainedTops[k], z, 0.0, WTr, gammaW),
                        z > H ? stressAt(layers[k], excavationTops[k], z, H, WTf, gammaW) : 0.0};
    };

    // Where the active pressure of either face turns to tension, its slope
    // changes: a node there keeps the pieces linear.
    std::vector<double> all = cuts;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double a = cuts[i], b = cuts[i + 1];
        const std::size_t k = layerOf(0.5 * (a + b));
        const Stresses sa = stresses(k, a), sb = stresses(k, b);
        addCrossing(all, a, b, activeTerm(sa.retained, layers[k].retainedActive),
                    activeTerm(sb.retained, layers[k].retainedActive));
        if (a >= H)
            addCrossing(all, a, b, activeTerm(sa.excavation, layers[k].levelActive),
                        activeTerm(sb.excavation, layers[k].levelActive));
    }
    std::sort(all.begin(), all.end());
    // A surcharge's pressure is curved: short pieces follow it.
    if (!block.surcharges.empty()) {
        const double step = bottom / 2000;
        std::vector<double> fine;
        for (std::size_t i = 0; i + 1 < all.size(); ++i) {
            const int pieces = std::max(1, static_cast<int>(std::ceil((all[i + 1] - all[i]) / step)));
            for (int j = 0; j < pieces; ++j) fine.push_back(all[i] + (all[i + 1] - all[i]) * j / pieces);
        }
        fine.push_back(all.back());
        all.swap(fine);
    }
    nodes_.clear();
    for (double z : all)
        if (nodes_.empty() || z - nodes_.back() > 1e-12 * (1 + z)) nodes_.push_back(z);

    const double uniform = block.line.uniform;
    auto surcharge = [&](double z) {
        double q = 0;
        for (const soil::Surcharge& row : block.surcharges)
            q += soil::surchargePressureAt(row, H, std::max(z, 1e-9 * (1 + H)), soil::depthConstants());
        return q;
    };
    auto pressures = [&](std::size_t k, double z, bool below) {
        const LayerStrengths& L = layers[k];
        const Stresses s = stresses(k, z);
        const double MF = L.modification;
        const double retainedActive = std::max(0.0, MF * activeTerm(s.retained, L.retainedActive)) +
                                      MF * uniform * L.retainedActive.Ka + surcharge(z);
        const double water = gammaW * (std::max(0.0, z - WTr) - std::max(0.0, z - WTf));
        const double frontPassive = below ? passiveTerm(s.excavation, L.passive) : 0.0;
        const double frontActive = below ? std::max(0.0, activeTerm(s.excavation, L.levelActive)) : 0.0;
        const double width = below ? wall.Wp : wall.Wa;
        return Interval{width * (retainedActive + water - frontPassive), 0.0,
                        width * (passiveTerm(s.retained, L.passive) - frontActive + water), 0.0};
    };

    force_.assign(1, 0.0);
    moment_.assign(1, 0.0);
    for (std::size_t i = 0; i + 1 < nodes_.size(); ++i) {
        const double a = nodes_[i], b = nodes_[i + 1];
        const std::size_t k = layerOf(0.5 * (a + b));
        const bool below = 0.5 * (a + b) > H;
        const Interval top = pressures(k, a, below), end = pressures(k, b, below);
        const Interval piece{top.n0, end.n0, top.r0, end.r0};
        intervals_.push_back(piece);
        const double L = b - a;
        force_.push_back(force_.back() + L * (piece.n0 + piece.n1) / 2);
        // The integral of n z over a linear piece: L (n0 (2a + b) + n1 (a + 2b)) / 6.
        moment_.push_back(moment_.back() + L * (piece.n0 * (2 * a + b) + piece.n1 * (a + 2 * b)) / 6);
    }
}

std::size_t NetPressure::intervalAt(double z) const
{
    const auto it = std::upper_bound(nodes_.begin(), nodes_.end(), z);
    const std::size_t i = it == nodes_.begin() ? 0 : static_cast<std::size_t>(it - nodes_.begin()) - 1;
    return std::min(i, intervals_.size() - 1);
}

double NetPressure::net(double z) const
{
    const std::size_t i = intervalAt(z);
    const double t = (z - nodes_[i]) / (nodes_[i + 1] - nodes_[i]);
    return intervals_[i].n0 + t * (intervals_[i].n1 - intervals_[i].n0);
}

double NetPressure::reversed(double z) const
{
    const std::size_t i = intervalAt(z);
    const double t = (z - nodes_[i]) / (nodes_[i + 1] - nodes_[i]);
    return intervals_[i].r0 + t * (intervals_[i].r1 - intervals_[i].r0);
}

double NetPressure::force(double z) const
{
    const std::size_t i = intervalAt(z);
    const double a = nodes_[i], L = z - a;
    return force_[i] + L * (intervals_[i].n0 + net(z)) / 2;
}

double NetPressure::moment(double z) const
{
    const std::size_t i = intervalAt(z);
    const double a = nodes_[i], L = z - a;
    return moment_[i] + L * (intervals_[i].n0 * (2 * a + z) + net(z) * (a + 2 * z)) / 6;
}

}  // namespace orvane::design
