#include "design_job.hpp"

#include <memory>

#include "core/control_file.hpp"
#include "core/input_reader.hpp"
#include "core/plot_data.hpp"
#include "core/report.hpp"
#include "core/set_data.hpp"
#include "core/stations.hpp"
#include "io/free_reader.hpp"
#include "io/input_error.hpp"
#include "io/records.hpp"
#include "io/unit_labels.hpp"
#include "soil/soil_constants.hpp"
#include "soil/soil_stop.hpp"

namespace orvane::design {

namespace {

constexpr size_t kLargestDataFile = 16u << 20;  // as for an analysis

// Everything the reader fills, off the caller's stack.
struct ReadState {
    engine::StationTables tables;
    engine::SoilState soil;
    io::Records report, plot, notes;  // never opened: what the reader echoes is dropped
};

std::vector<TiebackSpring> tiebackSprings(const engine::SetData& set)
{
    // The tieback's lengths come in feet in English units, as its depth does.
    const double feet = set.control.units == io::kEnglishUnits ? 12.0 : 1.0;
    std::vector<TiebackSpring> out;
    for (const engine::SetData::Tieback& t : set.tiebacks)
        out.push_back({t.record.station, t.record.station * set.wall.h, t.record.S, t.record.Q, t.line.spacing * feet,
                       t.line.angle, t.line.unbondedLength * feet, set.wall.Wa});
    return out;
}

// The friction angle of the layer just below `H`, read from its top line as
// the soil package reads it.
double phiBelow(const soil::SoilBlock& block, double H)
{
    double bottom = 0;
    for (const soil::InputLayer& L : block.layers) {
        bottom += L.thickness;
        if (bottom > H + soil::kDepthTolerance) return L.top[2];
    }
    return 0;
}

SetDesign design(const engine::SetData& set, const engine::SoilState& soil, const StrengthFactors& factors)
{
    const bool soilRead = set.generatesEarthPressure() || set.generatesCurves();
    const DesignInput input = designInput(set, soilRead ? &soil.block : nullptr);
    SetDesign out;
    out.units = set.control.units;
    out.excavationDepth = input.wall.H;
    out.actualToeDepth = input.toeDepth;
    out.tiebacks = tiebackSprings(set);
    if (soilRead) out.phiAtExcavation = phiBelow(soil.block, input.wall.H);
    if (!soilRead) {
        out.result.method = input.supportDepths.empty() ? Method::Cantilever : Method::SingleSupport;
        out.result.reason = "the set has no soil layers: neither its earth pressure nor its p-y curves are "
                            "generated from soil data";
        return out;
    }
    out.result = designWall(input, factors);
    return out;
}

}  // namespace

DesignInput designInput(const engine::SetData& set, const soil::SoilBlock* block)
{
    DesignInput input;
    input.toeDepth = set.wall.NI * set.wall.h;
    input.supportDepths = set.supportDepths;
    input.wall.units = set.control.units;
    input.wall.H = set.wall.HFREE;
    if (block) {
        input.block = *block;
        input.wall.H = block->wall.freeHeight;
        input.wall.Wa = block->wall.activeWidth;
        input.wall.Wp = block->wall.resistanceWidth;
    }
    return input;
}

DesignOutcome runDesignJob(const std::filesystem::path& workDir, const StrengthFactors& factors)
{
    DesignOutcome outcome;
    const auto control = engine::readControlFile(workDir);
    if (!control) {
        outcome.end = engine::JobEnd::ControlFileError;
        outcome.message = " PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n BEFORE COMPUTATION.  TRY IT AGAIN!";
        return outcome;
    }
    std::string text;
    if (!io::readWholeFile(control->dataFile, text, kLargestDataFile)) {
        outcome.end = engine::JobEnd::FileError;
        outcome.message = "The data file " + control->dataFile.string() + " cannot be read";
        return outcome;
    }
    auto state = std::make_unique<ReadState>();
    engine::Report report(state->report);
    engine::PlotData plot(state->plot);
    io::clearScratch();
    try {
        io::FreeReader in(std::move(text));
        for (;;) {
            in.text(80);  // the title
            engine::SetData set;
            set.control = engine::readControlLine(in);
            report.labels.select(set.control.units);
            engine::SetReader reader(in, report, plot, state->notes, workDir);
            reader.read(set, state->tables, state->soil);
            outcome.sets.push_back(design(set, state->soil, factors));
            in.startStatement();
            int marker = in.integer();
            if (marker == set.control.stageCount) marker = engine::kEndMarker;
            if (marker == engine::kEndMarker) break;
        }
    } catch (const soil::SoilStop& stop) {
        outcome.end = engine::JobEnd::SoilStop;
        outcome.message = stop.what();
    } catch (const engine::InputError& e) {
        outcome.end = engine::JobEnd::InputError;
        outcome.message = e.what();
    } catch (const io::WriteFailure& failure) {
        outcome.end = engine::JobEnd::WriteError;
        outcome.message = std::string("A scratch file could not be written: ") + failure.what();
        outcome.error = failure.error();
    }
    io::clearScratch();
    return outcome;
}

}  // namespace orvane::design
