// The calculation report of the largest example (three stages, the most
// pages): reading the run's files and writing the PDF, and the whole report
// as orvane-run --report-pdf makes it (the design check and the embedment
// sweep through the engine included). Runs on Qt's offscreen platform.

#include "design/TDesignCheckModel.hpp"
#include "model/TControlFile.hpp"
#include "model/TDataFileReader.hpp"
#include "model/TLayout.hpp"
#include "model/TProject.hpp"
#include "model/TRunCommand.hpp"
#include "model/TTempFolder.hpp"
#include "report/TCalcReport.hpp"
#include "report/TReportContent.hpp"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace orvane;
namespace fs = std::filesystem;

const fs::path kEngine = fs::path(ORVANE_BIN_DIR) / "libOrvaneEngine.so";

// The example analysed once in a folder of its own.
struct Analysed {
    TTempFolder folder{"orvane-report-bench", "bench folder"};
    fs::path data = folder.path() / "three-stage.ov5d";
    Analysed()
    {
        fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples" / "three-stage.ov5d", data);
        const std::string run = "'" + (fs::path(ORVANE_BIN_DIR) / "orvane-run").string() + "' '" + data.string() +
                                "' >/dev/null";
        if (std::system(run.c_str()) != 0) throw std::runtime_error("the example did not analyse");
    }
};

const Analysed& analysed()
{
    static const Analysed a;
    return a;
}

// Reading the files and drawing the PDF in memory; the design check and the
// sweep worked out once beforehand.
void BM_ReportFromFiles(benchmark::State& state)
{
    const fs::path data = analysed().data;
    design::TDesignSettings settings = design::TDesignSettings::read(data);
    design::TDesignCheckModel design(settings);
    TProject first;
    TDataFileReader::readProject(first, data, TLayouts::forPath(data));
    first.data().FileName = data.string();
    const TRunCommand command(kEngine, TRunCommand::Loading::Held);
    design.check(first, design::TDesignCommand(command));
    design.setSweep(design::TDesignCheckModel::runSweep(data, settings.sweep(), command, nullptr, {}));
    qint64 bytes = 0;
    for (auto _ : state) {
        TProject project;
        TDataFileReader::readProject(project, data, TLayouts::forPath(data));
        project.data().FileName = data.string();
        const TReportContent content = TReportContent::read(project);
        const QByteArray pdf = TCalcReport::pdf({project, content, &design, TControlFile::kVersion, TPaper::A4});
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReportFromFiles)->Unit(benchmark::kMillisecond);

// The whole report written to disk, design check and sweep included.
void BM_ReportWhole(benchmark::State& state)
{
    const fs::path data = analysed().data, out = analysed().folder.path() / "report.pdf";
    for (auto _ : state)
        if (const auto error = TCalcReport::writeOf(data, out, kEngine, TPaper::A4))
            state.SkipWithError(error->c_str());
}
BENCHMARK(BM_ReportWhole)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
