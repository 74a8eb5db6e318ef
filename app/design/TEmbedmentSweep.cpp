#include "design/TEmbedmentSweep.hpp"

#include "design/TSweepCuts.hpp"

#include "model/EReadError.hpp"
#include "model/TDataFileReader.hpp"
#include "model/TDataFileWriter.hpp"
#include "model/TInputFile.hpp"
#include "model/TProject.hpp"
#include "model/TProjectFiles.hpp"
#include "model/TRealFormat.hpp"
#include "model/TRunCommand.hpp"
#include "model/TRunSummary.hpp"
#include "model/TStageFiles.hpp"
#include "model/TTempFolder.hpp"
#include "model/TTextFile.hpp"
#include "model/TUnits.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

namespace orvane::design {

namespace fs = std::filesystem;

namespace {

// Toe depths are multiples of the increment length; a bound within this
// fraction of a multiple counts as on it.
constexpr double kOnStation = 1e-9;
// Far beyond the engine's station tables, whose refusal a row shows; a
// range beyond this is a mistake of the range, not a wall.
constexpr int kMostIncrements = 1000000;

std::string number(double value)
{
    return TRealFormat::general(value, 8);
}

// The run command's and the check's messages break lines with CR.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : "; ") + oneLine(p);
    return text;
}

// Opens the data file at `path` in full, stages split beside it.
void openWhole(TProject& project, const fs::path& path)
{
    const TOpenOutcome outcome = TProjectFiles::openProject(project, path, TLayout::Current);
    if (outcome.status != TOpenOutcome::Status::Read) throw EReadError(TProjectFiles::openMessage(path, outcome));
}

// Per quantity, the largest magnitude over the sets and its set.
void keepLargest(std::optional<double>& value, std::optional<double>* depth, int& set, double v, double at, int k)
{
    if (value && std::abs(v) <= std::abs(*value)) return;
    value = v;
    if (depth) *depth = at;
    set = k;
}

void fillResults(TSweepRow& row, const std::vector<TSetSummary>& sets)
{
    for (size_t k = 0; k < sets.size(); ++k) {
        const TSetSummary& s = sets[k];
        if (!s.extremesRead) continue;
        const int n = static_cast<int>(k + 1);
        row.sets = n;
        keepLargest(row.topDeflection, nullptr, row.deflectionSet, s.topDeflection, 0, n);
        keepLargest(row.maxMoment, &row.maxMomentDepth, row.momentSet, s.moment.value, s.moment.depth, n);
        keepLargest(row.maxShear, &row.maxShearDepth, row.shearSet, s.shear.value, s.shear.depth, n);
    }
}

void describe(TSweepRow& row, const TRunOutcome& outcome, const fs::path& data)
{
    if (outcome.result == TRunResult::CheckFailed) {
        row.ending = "refused";
        row.message = oneLine(outcome.message);
        return;
    }
    if (outcome.result != TRunResult::Completed && outcome.result != TRunResult::Refused) {
        row.ending = "failed";
        row.message = oneLine(outcome.message);
        return;
    }
    const TRunSummary summary = TRunSummary::ofFiles(data, outcome);
    switch (summary.end) {
    case TRunSummary::End::InputError: row.ending = "input error"; break;
    case TRunSummary::End::SoilStop: row.ending = "soil stop"; break;
    case TRunSummary::End::Failed: row.ending = "failed"; break;
    case TRunSummary::End::Converged:
    case TRunSummary::End::Extrapolated:
    case TRunSummary::End::NotConverged: {
        const auto worst = std::find_if(summary.sets.begin(), summary.sets.end(),
                                        [](const TSetSummary& s) { return !s.converged(); });
        const auto named = worst != summary.sets.end()
                               ? worst
                               : std::find_if(summary.sets.begin(), summary.sets.end(),
                                              [](const TSetSummary& s) { return s.offCurve; });
        row.ending = named != summary.sets.end() ? named->ending() : "converged";
        row.converged = summary.end != TRunSummary::End::NotConverged;
        if (summary.sets.size() > 1 && named != summary.sets.end())
            row.message = "in set " + std::to_string(named - summary.sets.begin() + 1);
        fillResults(row, summary.sets);
        return;
    }
    }
    row.message = joined(summary.errors);
    fillResults(row, summary.sets);
}

}  // namespace

std::string TSweepResult::lengthUnit() const { return TUnits::columnText("L", units); }
std::string TSweepResult::deflectionUnit() const { return TUnits::columnText("L", units); }
std::string TSweepResult::momentUnit() const { return TUnits::columnText("F-L", units); }
std::string TSweepResult::shearUnit() const { return TUnits::columnText("F", units); }

TEmbedmentSweep::TEmbedmentSweep(const fs::path& dataFile) : path_(fs::absolute(dataFile))
{
    if (const auto reason = TInputFile::cannotOpen(path_))
        throw EReadError("Cannot open file \"" + path_.string() + "\": " + *reason);
    text_ = TInputFile::readText(path_);
    // Read from a copy, so that splitting the stages writes nothing beside the user's file.
    const TTempFolder folder("orvane-sweep", "sweep folder");
    const fs::path copy = folder.path() / path_.filename();
    TTextFile::write(copy, text_, TTextFile::Target::RunFolder);
    TProject project;
    openWhole(project, copy);
    const TProgramData& d = project.data();
    stages_ = d.StageCount;
    units_ = TUnits::clamp(d.Units);
    increments_ = d.Increments;
    incrementLength_ = d.IncrementLength;
    excavation_ = d.WallHeight;
    for (int stage = 2; stage <= stages_; ++stage) {
        if (const auto error = TDataFileReader::readStage(project, TStageFiles::name(copy, stage)))
            throw EReadError("Cannot read stage " + std::to_string(stage) + " of " + path_.string() + ": " + *error);
        excavation_ = std::max(excavation_, project.data().WallHeight);
    }
}

TEmbedmentSweep::Plan TEmbedmentSweep::plan(const TSweepRange& range) const
{
    const double h = incrementLength_;
    if (!(h > 0) || increments_ < 1)
        throw ESweepError("The wall has no increments to sweep (" + std::to_string(increments_) +
                          " increments of length " + number(h) + ").");
    if (const auto refusal = TDesignSettings::checkRange(range)) throw ESweepError("The sweep's range: " + *refusal + ".");
    Plan p;
    p.from = range.from.value_or(excavation_ + h);
    p.to = range.to.value_or(1.5 * actualToeDepth());
    p.step = range.step.value_or(h);
    if (!(p.from < p.to))
        throw ESweepError("The sweep's first toe depth (" + number(p.from) + ") must be less than its last (" +
                          number(p.to) + ").");
    if (p.from < h * (1 - kOnStation))
        throw ESweepError("The sweep's first toe depth (" + number(p.from) + ") must be at least one increment (" +
                          number(h) + ").");
    if (p.to / h > kMostIncrements)
        throw ESweepError("The sweep's last toe depth (" + number(p.to) + ") is more than " +
                          std::to_string(kMostIncrements) + " increments of " + number(h) + ".");
    const double span = p.to - p.from;
    const double runs = std::floor(span / p.step * (1 + kOnStation)) + 1;
    if (runs > kMaxRuns) {
        // A whole number of increments, so that no two runs share a toe depth.
        const double grown = std::ceil(span / (kMaxRuns - 1) / h * (1 - kOnStation)) * h;
        p.note = "The range from " + number(p.from) + " to " + number(p.to) + " in steps of " + number(p.step) +
                 " needs " + number(runs) + " runs; the step grows to " + number(grown) + " so that " +
                 std::to_string(kMaxRuns) + " runs cover it.";
        p.step = grown;
    }
    for (int k = 0;; ++k) {
        const double depth = p.from + k * p.step;
        if (depth > p.to + kOnStation * p.to) break;
        const int n = std::max(1, static_cast<int>(std::lround(depth / h)));
        if (p.increments.empty() || p.increments.back() != n) p.increments.push_back(n);
    }
    return p;
}

TSweepResult TEmbedmentSweep::run(const TRunCommand& command, const Options& options) const
{
    const Plan p = plan(options.range);
    TSweepResult result;
    result.path = path_;
    result.units = units_;
    result.incrementLength = incrementLength_;
    result.actualToeDepth = actualToeDepth();
    result.excavationDepth = excavation_;
    result.from = p.from;
    result.to = p.to;
    result.step = p.step;
    result.note = p.note;
    result.rows.resize(p.increments.size());

    const TTempFolder folder("orvane-sweep", "sweep folder");
    const size_t total = p.increments.size();
    std::atomic<size_t> next{0};
    std::atomic<bool> cancelled{false};
    std::mutex progressMutex;
    int done = 0;
    auto work = [&] {
        for (size_t k; (k = next++) < total;) {
            TSweepRow& row = result.rows[k];
            if (options.cancel && options.cancel->load()) {
                cancelled = true;
                row.increments = p.increments[k];
                row.toeDepth = row.increments * incrementLength_;
                row.ending = "cancelled";
                continue;
            }
            row = runOne(command, folder.path(), p.increments[k]);
            const std::lock_guard<std::mutex> lock(progressMutex);
            ++done;
            if (options.progress) options.progress(done, static_cast<int>(total));
        }
    };
    const unsigned jobs = TRunCommand::sideBySide(static_cast<int>(options.jobs), total);
    if (jobs > 1) {
        command.load();
        std::vector<std::thread> workers;
        for (unsigned k = 0; k < jobs; ++k) workers.emplace_back(work);
        for (std::thread& t : workers) t.join();
    } else {
        work();
    }
    result.cancelled = cancelled;
    if (!result.cancelled) result.criticalToeDepth = criticalToeDepth(result.rows);
    return result;
}

TSweepRow TEmbedmentSweep::runOne(const TRunCommand& command, const fs::path& folder, int increments) const
{
    TSweepRow row;
    row.increments = increments;
    row.toeDepth = increments * incrementLength_;
    const fs::path variant = folder / ("toe-" + std::to_string(increments));
    try {
        fs::create_directory(variant);
        const fs::path data = variant / path_.filename();
        TProject project;
        writeVariant(project, data, increments);
        describe(row, command.run(project), data);
    } catch (const std::exception& e) {
        row.ending = "failed";
        row.message = oneLine(e.what());
    }
    std::error_code ec;
    fs::remove_all(variant, ec);
    return row;
}

// The variant's files are those of a private run folder, written as the
// run command writes its own (not flushed): the folder goes with the sweep.
// Each stage is read, cut and written by the project's writer, and the data
// file joined from the stage files, as a save of the project makes it.
void TEmbedmentSweep::writeVariant(TProject& project, const fs::path& data, int increments) const
{
    constexpr auto kRunFolder = TTextFile::Target::RunFolder;
    TTextFile::write(data, text_, kRunFolder);
    if (const auto error = TDataFileReader::readProject(project, data, TLayout::Current)) throw EReadError(*error);
    TProgramData& d = project.data();
    d.FileName = data.string();
    if (stages_ <= 1) {
        TSweepCuts::toIncrements(project, increments);
        TTextFile::write(data, TDataFileWriter(project).dataFileText(), kRunFolder);
        return;
    }
    TStageFiles::split(data, stages_, kRunFolder);
    for (int stage = 1; stage <= stages_; ++stage) {
        const fs::path file = TStageFiles::name(data, stage);
        d.CurrentStage = stage;
        if (const auto error = TDataFileReader::readStage(project, file)) throw EReadError(*error);
        TSweepCuts::toIncrements(project, increments);
        TTextFile::write(file, TDataFileWriter(project).stageFileText(), kRunFolder);
    }
    TTextFile::write(data, TStageFiles::joined(data, stages_), kRunFolder);
}

std::optional<double> TEmbedmentSweep::criticalToeDepth(const std::vector<TSweepRow>& rows)
{
    if (rows.empty()) return std::nullopt;
    std::vector<const TSweepRow*> byDepth;
    for (const TSweepRow& r : rows) byDepth.push_back(&r);
    std::sort(byDepth.begin(), byDepth.end(),
              [](const TSweepRow* a, const TSweepRow* b) { return a->toeDepth < b->toeDepth; });
    const TSweepRow& deepest = *byDepth.back();
    if (!deepest.converged || !deepest.topDeflection) return std::nullopt;
    const double reference = *deepest.topDeflection;
    std::optional<double> critical;
    for (auto it = byDepth.rbegin(); it != byDepth.rend(); ++it) {
        const TSweepRow& r = **it;
        if (!r.converged || !r.topDeflection || std::abs(*r.topDeflection - reference) > kSettled * std::abs(reference))
            break;
        critical = r.toeDepth;
    }
    return critical;
}

}  // namespace orvane::design
