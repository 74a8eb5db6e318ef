#pragma once
// The design of a job: every analysis set of the data file read by the
// engine's own reader (so each set's soil block, widths, excavation level and
// supports are what an analysis would use), then worked out by limit
// equilibrium. Nothing is solved by the p-y method and no report is written;
// the scratch files of the soil package go to the job's folder.

#include <filesystem>
#include <string>
#include <vector>

#include "core/engine_api.hpp"
#include "design/limit_equilibrium.hpp"

namespace orvane::design {

// A tieback of the set as the engine turned it into a spring and a load
// (per wall unit) at its station; lengths in the data file's base unit.
struct TiebackSpring {
    int station = 0;
    double depth = 0;           // of the station
    double stiffness = 0;       // S
    double load = 0;            // Q, from the prestress
    double spacing = 0;
    double angle = 0;           // degrees below the horizontal
    double unbondedLength = 0;
    double width = 0;           // Wa of the wall line, which the spring and load carry
};

struct SetDesign {
    int units = 1;
    double excavationDepth = 0;
    double actualToeDepth = 0;
    double phiAtExcavation = 0;  // friction angle of the soil just below the excavation level; 0 without soil
    std::vector<TiebackSpring> tiebacks;
    DesignResult result;
};

struct DesignOutcome {
    engine::JobEnd end = engine::JobEnd::Completed;
    std::string message;  // for every end but Completed
    int error = 0;        // for WriteError: the system's error number
    std::vector<SetDesign> sets;
};

// Reads the job whose control file lies in `workDir`.
DesignOutcome runDesignJob(const std::filesystem::path& workDir, const StrengthFactors& factors);

// The design input of one set as the reader left it; the set's soil block
// when it read one, else none.
DesignInput designInput(const engine::SetData& set, const soil::SoilBlock* block);

}  // namespace orvane::design
