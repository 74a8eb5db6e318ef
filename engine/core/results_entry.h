#pragma once
/* The engine library's results-only C entry: runs one job in a named folder
 * as IORVANE_JOB does, but writes no report, plot data or run notes and hands
 * every analysed set's results along the wall to the caller instead. For
 * studies that run thousands of jobs and read nothing but the numbers. The
 * default entries are untouched by it. Plain C types only. */

#include <stdint.h>

#include "core/job_entry.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One station of a set's results, in the set's units (as the plot data). */
typedef struct OrvaneResultRow {
    int32_t station;
    double depth;
    double deflection;
    double slope;
    double moment;
    double shear;
    double reaction;
    double stiffness;  /* EI */
} OrvaneResultRow;

/* Called on the calling thread before the entry returns: `set` once per
 * analysed set in order with its rows (valid during the call only), then
 * `message` once when the job did not complete. Either may be null. They
 * must not throw. */
typedef struct OrvaneResultsSink {
    void* context;
    void (*set)(void* context, const OrvaneSetEnd* set, const OrvaneResultRow* rows, int32_t count);
    void (*message)(void* context, const char* text);
} OrvaneResultsSink;

/* Same interface number and result words as IORVANE_JOB. */
typedef int32_t (*OrvaneResultsEntry)(int32_t interfaceNumber, const char* workDir, const OrvaneResultsSink* sink);

#define ORVANE_RESULTS_ENTRY_NAME "IORVANE_RESULTS"

#ifdef __cplusplus
}
#endif
