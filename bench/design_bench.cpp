// Time of an embedment sweep of 60 toe depths, as orvane-run
// --embedment-sweep -j 2 and the Design Check window run it: the largest
// example (three stages, 50 increments of 12 in below an excavation of
// 300 in) from 312 to 1020 in by 12 in, two runs side by side. Each run
// reads the project, cuts its stages at the toe depth, writes them and the
// data file and runs the engine through the run command; the engine library
// stays loaded for the whole sweep.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "design/TEmbedmentSweep.hpp"
#include "model/TRunCommand.hpp"
#include "model/TTempFolder.hpp"

namespace fs = std::filesystem;

namespace {

void BM_Sweep60ToeDepthsThreeStagesTwoJobs(benchmark::State& state)
{
    const orvane::TTempFolder folder("orvane-design-bench", "bench folder");
    const fs::path data = folder.path() / "three-stage.ov5d";
    fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples" / "three-stage.ov5d", data);
    const orvane::TRunCommand command(fs::path(ORVANE_BIN_DIR) / orvane::TRunCommand::kLibraryName,
                                      orvane::TRunCommand::Loading::Held);
    command.load();
    const orvane::design::TEmbedmentSweep sweep(data);
    orvane::design::TEmbedmentSweep::Options options;
    options.range = {312.0, 1020.0, 12.0};
    options.jobs = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        const orvane::design::TSweepResult result = sweep.run(command, options);
        if (result.rows.size() != 60 || !result.criticalToeDepth) state.SkipWithError("the sweep did not run whole");
        benchmark::DoNotOptimize(result.rows.data());
    }
}

}  // namespace

BENCHMARK(BM_Sweep60ToeDepthsThreeStagesTwoJobs)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
