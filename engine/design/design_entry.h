#pragma once
/* The engine library's design entry: reads every analysis set of the job in a
 * named folder (the control file there names the data file, as for
 * IORVANE_JOB) and works out, per set, the embedment the wall needs by limit
 * equilibrium on the set's own soil profile, Rankine coefficients and
 * surcharges, the support force, the largest moment and the factor of safety
 * of the wall as built. Nothing is analysed by the p-y method. Plain C types
 * only: the library and the programs share nothing else. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The strength factors: FSa divides the strength in every active pressure,
 * FSp in every passive pressure (tan(phi)/FS and c/FS). */
typedef struct OrvaneDesignRequest {
    double fsActive;  /* 1.0 unless the user sets it */
    double fsPassive; /* 1.5 unless the user sets it */
} OrvaneDesignRequest;

/* The method a set is worked out by. */
enum OrvaneDesignMethod {
    ORVANE_DESIGN_CANTILEVER = 1,     /* no support: the conventional method, and the simplified one */
    ORVANE_DESIGN_SINGLE_SUPPORT = 2, /* one tieback or one single-station spring line above H: free earth support */
    ORVANE_DESIGN_NOT_APPLICABLE = 3  /* two or more supports, or one at or below H: `reason` says which */
};

/* Where the factor of safety as built lies against the range searched. */
enum OrvaneDesignFactorRange {
    ORVANE_DESIGN_FS_INSIDE = 0, /* fsAsBuilt holds it */
    ORVANE_DESIGN_FS_ABOVE = 1,  /* above 10 */
    ORVANE_DESIGN_FS_BELOW = -1  /* below 1 */
};

/* A tieback of the set as the engine turned it into a spring and a load per
 * wall unit at its station: the horizontal force per wall unit in the
 * analysis is stiffness x deflection(station) - load. Lengths in the data
 * file's base unit (in, m). */
typedef struct OrvaneDesignTieback {
    int32_t station;
    double depth;     /* of the station */
    double stiffness; /* S */
    double load;      /* Q, from the prestress */
    double spacing;
    double angle;     /* degrees below the horizontal */
    double unbondedLength;
    double width;     /* Wa of the wall line */
} OrvaneDesignTieback;

/* One set's results. Lengths, forces and moments are in the data file's units
 * per wall unit: English in, lbs, lbs-in; SI m, kN, kN-m. Depths are from the
 * top of the wall. When `solved` is 0 the numbers are not valid and `reason`
 * says why (a clear message, never a wrong number). */
typedef struct OrvaneDesignSet {
    int32_t set;    /* 1-based, in the order of the data file */
    int32_t units;  /* 1 English, 2 SI, as the set's control line */
    int32_t method; /* OrvaneDesignMethod */
    int32_t solved; /* nonzero: the numbers below hold */
    const char* reason; /* why not solved or not applicable; NULL otherwise */
    double excavationDepth; /* H of the set */
    double actualToeDepth;  /* NI x h */
    double requiredToeDepth;    /* D */
    double requiredEmbedment;   /* d = D - H */
    double transitionHeight;    /* zt (cantilever); 0 otherwise */
    double simplifiedEmbedment; /* 1.2 (D0 - H) (cantilever); 0 otherwise */
    int32_t hasSupport;         /* single support: 1 */
    double supportDepth;
    double supportForce;        /* horizontal, per wall unit */
    double maxMoment;           /* the largest bending moment, as a magnitude */
    double maxMomentDepth;
    int32_t fsRange;            /* OrvaneDesignFactorRange */
    double fsAsBuilt;           /* when fsRange is ORVANE_DESIGN_FS_INSIDE */
    double phiAtExcavation;     /* friction angle (degrees) of the soil just below H; 0 without soil */
    int32_t tiebackCount;
    const OrvaneDesignTieback* tiebacks; /* tiebackCount of them, in the order of the data file */
} OrvaneDesignSet;

/* Receives the results on the calling thread before the entry returns: one
 * call of `set` per set in order, then `message` once when the job could not
 * be read to its end (the reason in the engine's words). Either may be null.
 * They must not throw; the strings live until the call returns. */
typedef struct OrvaneDesignSink {
    void* context;
    void (*set)(void* context, const OrvaneDesignSet* set);
    void (*message)(void* context, const char* text);
} OrvaneDesignSink;

/* Same interface number and result words as IORVANE: 0 every set read. */
typedef int32_t (*OrvaneDesignEntry)(int32_t interfaceNumber, const char* workDir,
                                     const OrvaneDesignRequest* request, const OrvaneDesignSink* sink);

#define ORVANE_DESIGN_ENTRY_NAME "IORVANE_DESIGN"

#ifdef __cplusplus
}
#endif
