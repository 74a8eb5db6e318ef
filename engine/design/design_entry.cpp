// IORVANE_DESIGN: the limit-equilibrium design of a job in an explicit
// folder, its results handed to the caller set by set.

#include "design/design_entry.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/engine_api.hpp"
#include "design/design_job.hpp"

#define ORVANE_EXPORT __attribute__((visibility("default")))

namespace {

using orvane::design::FactorAsBuilt;
using orvane::design::Method;

int32_t methodCode(Method m)
{
    switch (m) {
    case Method::Cantilever: return ORVANE_DESIGN_CANTILEVER;
    case Method::SingleSupport: return ORVANE_DESIGN_SINGLE_SUPPORT;
    case Method::NotApplicable: break;
    }
    return ORVANE_DESIGN_NOT_APPLICABLE;
}

int32_t rangeCode(FactorAsBuilt::Range r)
{
    switch (r) {
    case FactorAsBuilt::Range::Inside: return ORVANE_DESIGN_FS_INSIDE;
    case FactorAsBuilt::Range::Above: return ORVANE_DESIGN_FS_ABOVE;
    case FactorAsBuilt::Range::Below: break;
    }
    return ORVANE_DESIGN_FS_BELOW;
}

OrvaneDesignSet cSet(int index, const orvane::design::SetDesign& s, std::vector<OrvaneDesignTieback>& tiebacks)
{
    tiebacks.clear();
    for (const orvane::design::TiebackSpring& t : s.tiebacks)
        tiebacks.push_back({t.station, t.depth, t.stiffness, t.load, t.spacing, t.angle, t.unbondedLength, t.width});
    const orvane::design::DesignResult& r = s.result;
    OrvaneDesignSet out{};
    out.set = index;
    out.units = s.units;
    out.method = methodCode(r.method);
    out.solved = r.solved ? 1 : 0;
    out.reason = r.reason.empty() ? nullptr : r.reason.c_str();
    out.excavationDepth = s.excavationDepth;
    out.actualToeDepth = s.actualToeDepth;
    out.requiredToeDepth = r.toeDepth;
    out.requiredEmbedment = r.embedment;
    out.transitionHeight = r.transitionHeight;
    out.simplifiedEmbedment = r.simplifiedEmbedment;
    out.hasSupport = r.supportDepth ? 1 : 0;
    out.supportDepth = r.supportDepth.value_or(0);
    out.supportForce = r.supportForce.value_or(0);
    out.maxMoment = r.maxMoment;
    out.maxMomentDepth = r.maxMomentDepth;
    out.fsRange = rangeCode(r.factorAsBuilt.range);
    out.fsAsBuilt = r.factorAsBuilt.value;
    out.phiAtExcavation = s.phiAtExcavation;
    out.tiebackCount = static_cast<int32_t>(tiebacks.size());
    out.tiebacks = tiebacks.empty() ? nullptr : tiebacks.data();
    return out;
}

}  // namespace

extern "C" ORVANE_EXPORT int32_t IORVANE_DESIGN(int32_t interfaceNumber, const char* workDir,
                                                const OrvaneDesignRequest* request, const OrvaneDesignSink* sink)
{
    using orvane::engine::ResultWord;
    using orvane::engine::toWord;
    if (interfaceNumber != 8) return toWord(ResultWord::Refused);
    if (!workDir || !*workDir) return toWord(ResultWord::FilesNotOpened);
    try {
        orvane::design::StrengthFactors factors;
        if (request) factors = {request->fsActive, request->fsPassive};
        const orvane::design::DesignOutcome outcome =
            orvane::design::runDesignJob(std::filesystem::path(workDir), factors);
        orvane::engine::JobOutcome job;
        job.end = outcome.end;
        job.failedFile = orvane::engine::JobFile::Scratch;
        job.error = outcome.error;
        const int32_t word = orvane::engine::resultWord(job);
        if (sink && sink->set)
            for (std::size_t k = 0; k < outcome.sets.size(); ++k) {
                std::vector<OrvaneDesignTieback> tiebacks;
                const OrvaneDesignSet s = cSet(static_cast<int>(k + 1), outcome.sets[k], tiebacks);
                sink->set(sink->context, &s);
            }
        if (sink && sink->message && !outcome.message.empty()) sink->message(sink->context, outcome.message.c_str());
        return word;
    } catch (...) {
        // Nothing may leave the library: a failure is a result word, not a crash.
        return toWord(ResultWord::FilesNotOpened);
    }
}
