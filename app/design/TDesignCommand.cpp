#include "design/TDesignCommand.hpp"

#include "model/TProject.hpp"
#include "model/TRealFormat.hpp"
#include "model/TRunSummary.hpp"

#include "core/result_word.hpp"
#include "design/design_entry.h"

#include <string>
#include <utility>

namespace orvane::design {

namespace {

using engine::ResultWord;

TDesignMethod methodOf(int32_t method)
{
    switch (method) {
    case ORVANE_DESIGN_CANTILEVER: return TDesignMethod::Cantilever;
    case ORVANE_DESIGN_SINGLE_SUPPORT: return TDesignMethod::SingleSupport;
    default: return TDesignMethod::NotApplicable;
    }
}

// The engine's numbers for one set: only those it says it worked out for the
// set's method.
TDesignSet designSet(const OrvaneDesignSet& e)
{
    TDesignSet s;
    s.set = e.set;
    s.units = e.units;
    s.unitTexts = TDesignUnits::of(e.units);
    s.method = methodOf(e.method);
    s.solved = e.solved != 0 && s.method != TDesignMethod::NotApplicable;
    if (e.reason) s.reason = std::string(e.reason);
    s.excavationDepth = e.excavationDepth;
    s.actualToeDepth = e.actualToeDepth;
    s.phiAtExcavation = e.phiAtExcavation;
    for (int32_t k = 0; k < e.tiebackCount && e.tiebacks; ++k) {
        const OrvaneDesignTieback& t = e.tiebacks[k];
        s.tiebacks.push_back({t.station, t.depth, t.stiffness, t.load, t.spacing, t.angle, t.unbondedLength, t.width});
    }
    if (!s.solved) {
        if (!s.reason) s.reason = "not worked out by the engine";
        return s;
    }
    s.requiredToeDepth = e.requiredToeDepth;
    s.requiredEmbedment = e.requiredEmbedment;
    if (s.method == TDesignMethod::Cantilever) {
        s.transitionHeight = e.transitionHeight;
        s.simplifiedEmbedment = e.simplifiedEmbedment;
    }
    if (e.hasSupport) {
        s.supportDepth = e.supportDepth;
        s.supportForce = e.supportForce;
    }
    s.maxMoment = e.maxMoment;
    s.maxMomentDepth = e.maxMomentDepth;
    switch (e.fsRange) {
    case ORVANE_DESIGN_FS_ABOVE: s.fsRange = TFactorRange::Above; break;
    case ORVANE_DESIGN_FS_BELOW: s.fsRange = TFactorRange::Below; break;
    default:
        s.fsRange = TFactorRange::Inside;
        s.fsAsBuilt = e.fsAsBuilt;
        break;
    }
    return s;
}

// What the engine hands over while its design entry runs. The sink's
// callbacks must not throw into the engine.
struct Gathered {
    std::vector<TDesignSet> sets;
    std::string message;
    bool lost = false;  // out of memory while gathering
};

void onSet(void* context, const OrvaneDesignSet* set)
{
    auto* g = static_cast<Gathered*>(context);
    try {
        g->sets.push_back(designSet(*set));
    } catch (...) {
        g->lost = true;
    }
}

void onMessage(void* context, const char* text)
{
    try {
        static_cast<Gathered*>(context)->message = text ? text : "";
    } catch (...) {
    }
}

std::string failureText(int32_t word)
{
    switch (engine::kindOf(word)) {
    case ResultWord::InputError: return "The engine could not read the data file: it ended on an input error";
    case ResultWord::SoilStop: return "The engine stopped in the soil package while reading the data file";
    case ResultWord::FilesNotOpened: return "The engine could not read its control file or open the data file";
    default: return "The engine ended the design check with result " + std::to_string(word);
    }
}

}  // namespace

TMethodNames methodNames(TDesignMethod method)
{
    switch (method) {
    case TDesignMethod::Cantilever: return {"cantilever", "Cantilever"};
    case TDesignMethod::SingleSupport: return {"single-support", "Single support"};
    case TDesignMethod::NotApplicable: break;
    }
    return {"not-applicable", "Not applicable"};
}

std::optional<std::string> factorText(const TDesignSet& set, const char* above, const char* below)
{
    if (!set.fsRange) return std::nullopt;
    switch (*set.fsRange) {
    case TFactorRange::Above: return std::string(above);
    case TFactorRange::Below: return std::string(below);
    case TFactorRange::Inside: break;
    }
    if (!set.fsAsBuilt) return std::nullopt;
    return TRealFormat::general(*set.fsAsBuilt, 6);
}

TDesignUnits TDesignUnits::of(int units)
{
    if (units == 2) return {"m", "kN", "kN-m"};
    return {"in", "lbs", "lbs-in"};
}

TDesignOutcome TDesignCommand::run(const TProject& project, const TDesignFactors& factors) const
{
    return checkedRun(project, factors, nullptr);
}

TDesignOutcome TDesignCommand::run(const TProject& project, const TDesignFactors& factors,
                                   const TAnalysisLock& lock) const
{
    return checkedRun(project, factors, &lock);
}

TDesignOutcome TDesignCommand::checkedRun(const TProject& project, const TDesignFactors& factors,
                                          const TAnalysisLock* lock) const
{
    Gathered gathered;
    const OrvaneDesignRequest request{factors.active, factors.passive};
    const TRunOutcome ran = command_.runEntry(
        project, lock, ORVANE_DESIGN_ENTRY_NAME, [&](const std::filesystem::path& folder, void* address) {
            TRunOutcome o;
            if (!address) {
                o.result = TRunResult::LibraryFailed;
                o.message = "The engine library has no design entry: it is older than this program. "
                            "Reinstall the program to check designs.";
                o.detail = "no entry " ORVANE_DESIGN_ENTRY_NAME " in the engine library";
                return o;
            }
            const OrvaneDesignSink sink{&gathered, onSet, onMessage};
            o.engineResult = reinterpret_cast<OrvaneDesignEntry>(address)(TRunCommand::kInterface, folder.c_str(),
                                                                           &request, &sink);
            o.result = TRunResult::Completed;
            return o;
        });

    TDesignOutcome d;
    d.result = ran.result;
    d.message = ran.message;
    d.detail = ran.detail;
    d.engineResult = ran.engineResult;
    if (ran.result != TRunResult::Completed) return d;
    d.sets = std::move(gathered.sets);
    for (size_t k = 0; k < d.sets.size(); ++k) d.sets[k].label = TRunSummary::setName(project.data(), k, d.sets.size());
    if (gathered.lost) {
        d.result = TRunResult::FilesFailed;
        d.message = "The design results could not be held: out of memory";
        return d;
    }
    if (ran.engineResult == engine::toWord(ResultWord::Refused)) {
        d.result = TRunResult::Refused;
        d.message = "The design check can not be performed: the engine library does not match this program. "
                    "You may need to reinstall the program.";
        return d;
    }
    if (ran.engineResult != engine::toWord(ResultWord::Completed)) {
        d.result = TRunResult::FilesFailed;
        d.message = gathered.message.empty() ? failureText(ran.engineResult) : gathered.message;
        return d;
    }
    d.message = "The design check is completed.";
    return d;
}

}  // namespace orvane::design
