// Time of the limit-equilibrium design of whole data files: every set read by
// the engine's reader, then the required toe depth, the moments and the
// factor of safety as built (some twenty more solutions of the wall).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "design/design_job.hpp"
#include "model/TTempFolder.hpp"

namespace fs = std::filesystem;

namespace {

class JobFolder {
public:
    explicit JobFolder(const fs::path& data)
    {
        std::ofstream(dir() / "names.dat", std::ios::binary)
            << "2015.5.8\r\n\r\n, \r\n0\r\n" << data.string() << "\r\n" << (dir() / "wall.ov5o").string()
            << "\r\n" << (dir() / "wall.ov5p").string() << "\r\n" << (dir() / "wall.ov5r").string() << "\r\n";
    }
    const fs::path& dir() const { return folder_.path(); }

private:
    orvane::TTempFolder folder_{"orvane-bench", "bench folder"};
};

void designExample(benchmark::State& state, const char* name)
{
    JobFolder folder(fs::path(ORVANE_SOURCE_DIR) / "examples" / name);
    for (auto _ : state) {
        const auto outcome = orvane::design::runDesignJob(folder.dir(), {1.0, 1.5});
        if (outcome.end != orvane::engine::JobEnd::Completed || outcome.sets.empty() ||
            !outcome.sets.front().result.solved) {
            state.SkipWithError(("design failed: " + outcome.message).c_str());
            return;
        }
        benchmark::DoNotOptimize(outcome);
    }
}

}  // namespace

BENCHMARK_CAPTURE(designExample, sand_cantilever, "sand-cantilever-generated-py.ov5d")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(designExample, anchored_trapezoid, "anchored-trapezoid.ov5d")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(designExample, sand_over_rock, "sand-over-weak-rock-socket.ov5d")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
