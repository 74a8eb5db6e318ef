#pragma once
// Soil blocks for the design tests, built in code: layers by bottom depth
// with their unit weight, cohesion and friction angle.

#include <vector>

#include "design/limit_equilibrium.hpp"
#include "soil/soil_input.hpp"

namespace orvane::test {

struct LayerSpec {
    soil::SoilType type;
    double bottom;
    double weight;
    double cohesion;
    double phi;
};

inline soil::SoilBlock soilBlock(const std::vector<LayerSpec>& layers, double H, double WTr, double WTf,
                                 double width = 1.0)
{
    soil::SoilBlock b;
    b.present = true;
    b.wall.freeHeight = H;
    b.wall.activeWidth = width;
    b.wall.resistanceWidth = width;
    b.wall.waterBackfill = WTr;
    b.wall.waterExcavation = WTf;
    double top = 0;
    for (const LayerSpec& s : layers) {
        soil::InputLayer L;
        L.type = s.type;
        L.thickness = s.bottom - top;
        L.top = {s.weight, s.cohesion, s.phi, 0, 0, 0};
        L.bottom = L.top;
        b.layers.push_back(L);
        top = s.bottom;
    }
    return b;
}

inline design::DesignInput designInput(const soil::SoilBlock& block, int units, double toe,
                                       std::vector<double> supports = {})
{
    design::DesignInput in;
    in.block = block;
    in.wall.units = units;
    in.wall.H = block.wall.freeHeight;
    in.wall.Wa = block.wall.activeWidth;
    in.wall.Wp = block.wall.resistanceWidth;
    in.toeDepth = toe;
    in.supportDepths = std::move(supports);
    return in;
}

}  // namespace orvane::test
