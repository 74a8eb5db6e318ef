#pragma once
// Numbers and lengths in the design's messages, in the data file's units.

#include <cstdio>
#include <string>

#include "io/unit_labels.hpp"

namespace orvane::design {

inline std::string numberText(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", v);
    return text;
}

inline std::string lengthText(double z, int units) { return numberText(z) + (units == io::kSiUnits ? " m" : " in"); }

}  // namespace orvane::design
