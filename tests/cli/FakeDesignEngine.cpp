// A stand-in for the engine library with the design entry. It reads the data
// file's name from the control file in the run folder and hands over sets of
// each kind the entry knows, in turn: a cantilever, a single support, one not
// applicable, a cantilever not solved. Their numbers follow the strength
// factors (D = H + 30 FSp + 10 FSa), so a test sees which factors arrived.
// $FAKE_DESIGN_SETS sets the number of sets (4), $FAKE_DESIGN_UNITS the units
// (1); each call is logged to $FAKE_DESIGN_LOG as "run folder|data file|FSa|FSp".
// Built with a FAKE_WORD other than 0, the job ends after its first set with
// that word and a message naming the data file.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "design/design_entry.h"

#define ORVANE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

int envInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

OrvaneDesignSet fakeSet(int k, int units, const OrvaneDesignRequest& r)
{
    OrvaneDesignSet s{};
    s.set = k;
    s.units = units;
    s.excavationDepth = 100 + 20 * k;
    s.actualToeDepth = s.excavationDepth + 60;
    const double h = s.excavationDepth;
    const double embedment = 30 * r.fsPassive + 10 * r.fsActive;
    switch ((k - 1) % 4) {
    case 0:
    case 3:
        s.method = ORVANE_DESIGN_CANTILEVER;
        s.solved = (k - 1) % 4 == 0;
        if (!s.solved) {
            s.reason = "no toe depth within 10 times the excavation depth balances the moments";
            return s;
        }
        s.transitionHeight = h + 0.25 * embedment;
        s.simplifiedEmbedment = 1.2 * 0.75 * embedment;
        s.fsRange = ORVANE_DESIGN_FS_INSIDE;
        s.fsAsBuilt = 1.75;
        break;
    case 1:
        s.method = ORVANE_DESIGN_SINGLE_SUPPORT;
        s.solved = 1;
        s.hasSupport = 1;
        s.supportDepth = 0.25 * h;
        s.supportForce = 2500.5 * r.fsActive;
        s.fsRange = ORVANE_DESIGN_FS_ABOVE;
        break;
    default:
        s.method = ORVANE_DESIGN_NOT_APPLICABLE;
        s.reason = "two supports: the free earth support method takes one";
        return s;
    }
    s.requiredToeDepth = h + embedment;
    s.requiredEmbedment = embedment;
    s.maxMoment = -1000.0 * k * r.fsPassive;
    s.maxMomentDepth = h + 0.4 * embedment;
    if (k == 5) s.fsRange = ORVANE_DESIGN_FS_BELOW;
    return s;
}

}  // namespace

ORVANE_EXPORT int32_t _IORVANE(int32_t interfaceNumber)
{
    return interfaceNumber == 8 ? 0 : 1;
}

ORVANE_EXPORT int32_t IORVANE_DESIGN(int32_t interfaceNumber, const char* workDir, const OrvaneDesignRequest* request,
                                     const OrvaneDesignSink* sink)
{
    if (interfaceNumber != 8) return 1;
    std::ifstream control(std::string(workDir) + "/names.dat", std::ios::binary);
    std::string line;
    for (int k = 0; k < 5 && std::getline(control, line); ++k) {
    }
    if (!control) return 4;
    const std::string data = line.substr(0, line.find('\r'));
    if (const char* log = std::getenv("FAKE_DESIGN_LOG"))
        std::ofstream(log, std::ios::app) << workDir << '|' << data << '|' << request->fsActive << '|'
                                          << request->fsPassive << '\n';
    const int count = envInt("FAKE_DESIGN_SETS", 4);
    const int units = envInt("FAKE_DESIGN_UNITS", 1);
    for (int k = 1; k <= count; ++k) {
        const OrvaneDesignSet s = fakeSet(k, units, *request);
        if (sink && sink->set) sink->set(sink->context, &s);
#if FAKE_WORD != 0
        const std::string message = "The data file " + data + " could not be read: a malformed number on line 7";
        if (sink && sink->message) sink->message(sink->context, message.c_str());
        return FAKE_WORD;
#endif
    }
    return 0;
}
