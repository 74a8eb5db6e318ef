#include "design_command.hpp"

#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "design/TDesignCommand.hpp"
#include "design/TDesignSettings.hpp"
#include "messages.hpp"
#include "model/TAnalysisLock.hpp"
#include "model/TControlFile.hpp"
#include "model/TDataFileReader.hpp"
#include "model/TInputFile.hpp"
#include "model/TLayout.hpp"
#include "model/TProject.hpp"
#include "model/TRealFormat.hpp"
#include "model/TRunCommand.hpp"

namespace fs = std::filesystem;

namespace orvane::cli {
namespace {

using design::TDesignCommand;
using design::TDesignFactors;
using design::TDesignMethod;
using design::TDesignOutcome;
using design::TDesignSet;
using design::TFactorRange;
using json = nlohmann::ordered_json;

// One file's check: its factors and how it ended.
struct DesignJob {
    std::string path;
    TDesignFactors factors;
    std::vector<std::string> notes;  // what the settings file said of itself
    bool checked = false;  // the file could be read and the factors are known
    bool failed = false;
    std::string message;  // why the check did not run to its end
    std::vector<TDesignSet> sets;
};

const char* methodName(TDesignMethod m) { return design::methodNames(m).key; }

// The project's factors (its design settings beside the data file, or the
// defaults), those given on the command line over them.
TDesignFactors factorsOf(const fs::path& data, const DesignOptions& options, std::vector<std::string>& notes)
{
    std::string message;
    const design::TDesignSettings settings = design::TDesignSettings::read(data, &message);
    if (!message.empty()) notes.push_back(message);
    return {options.fsActive.value_or(settings.fsa()), options.fsPassive.value_or(settings.fsp())};
}

DesignJob checkOne(const TDesignCommand& command, const fs::path& data, const DesignOptions& options)
{
    DesignJob job;
    job.path = data.string();
    job.failed = true;
    if (const auto reason = TInputFile::cannotOpen(data)) {
        job.message = "cannot read the data file: " + *reason;
        return job;
    }
    if (auto refusal = TControlFile::unfitPath(data)) {
        job.message = std::move(*refusal);
        return job;
    }
    job.factors = factorsOf(data, options, job.notes);
    job.checked = true;
    const TAnalysisLock lock(data, TAnalysisLock::Wait::Yes, [&] {
        std::cerr << "orvane-run: waiting for another analysis of " + data.string() + " to end\n" << std::flush;
    });
    // As for an analysis, a file the model reads only in part still goes to
    // the engine, which says what it finds wrong.
    TProject project;
    (void)TDataFileReader::readProject(project, data, TLayout::Current);
    TDesignOutcome outcome = command.run(project, job.factors, lock);
    job.sets = std::move(outcome.sets);
    job.failed = !outcome.completed();
    if (job.failed) job.message = "design check failed: " + outcome.message;
    if (job.failed && !outcome.detail.empty()) job.message += "\r" + outcome.detail;
    return job;
}

DesignJob checkGuarded(const TDesignCommand& command, const fs::path& data, const DesignOptions& options)
{
    try {
        return checkOne(command, data, options);
    } catch (const std::exception& e) {
        DesignJob job;
        job.path = data.string();
        job.failed = true;
        job.message = e.what();
        return job;
    }
}

std::string number(double v) { return TRealFormat::general(v, 6); }

std::string line(const char* name, const std::optional<double>& value, const std::string& unit)
{
    std::string text = std::string("    ") + name;
    text.resize(34, ' ');
    return text + (value ? number(*value) + " " + unit : std::string("not worked out")) + "\n";
}

std::string factorText(const TDesignSet& s)
{
    return design::factorText(s, "above 10", "below 1").value_or("not worked out");
}

std::string setText(const TDesignSet& s)
{
    std::string text = "  " + s.label + " (set " + std::to_string(s.set) + "): " + methodName(s.method) + "\n";
    if (!s.solved) return text + "    " + s.reason.value_or("") + "\n";
    const design::TDesignUnits& u = s.unitTexts;
    text += line("required toe depth D", s.requiredToeDepth, u.length);
    text += line("required embedment d", s.requiredEmbedment, u.length);
    if (s.method == TDesignMethod::Cantilever) {
        text += line("transition height zt", s.transitionHeight, u.length);
        text += line("simplified embedment", s.simplifiedEmbedment, u.length);
    }
    if (s.supportForce) {
        text += line("support force", s.supportForce, u.force);
        text += line("support depth", s.supportDepth, u.length);
    } else {
        text += "    support force                 none\n";
    }
    text += line("largest moment", s.maxMoment, u.moment);
    text += line("at depth", s.maxMomentDepth, u.length);
    text += "    factor of safety as built     " + factorText(s) + "\n";
    if (s.reason) text += "    " + *s.reason + "\n";
    return text;
}

std::string jobText(const DesignJob& job)
{
    std::string text = job.path + "\n";
    for (const std::string& note : job.notes) text += "  warning: " + note + "\n";
    if (!job.checked) return text + indented(job.message) + "\n";
    text += "  factors of safety: FSa " + number(job.factors.active) + ", FSp " + number(job.factors.passive) + "\n";
    for (const TDesignSet& s : job.sets) text += setText(s);
    if (job.failed) text += indented(job.message) + "\n";
    return text;
}

json numberOrNull(const std::optional<double>& v) { return v ? json(*v) : json(nullptr); }

json factorJson(const TDesignSet& s)
{
    if (!s.fsRange) return nullptr;
    switch (*s.fsRange) {
    case TFactorRange::Above: return ">10";
    case TFactorRange::Below: return "<1";
    case TFactorRange::Inside: break;
    }
    return numberOrNull(s.fsAsBuilt);
}

json setJson(const TDesignSet& s)
{
    return {{"set", s.set},
            {"label", s.label},
            {"method", methodName(s.method)},
            {"reason", s.reason ? json(*s.reason) : json(nullptr)},
            {"required_toe_depth", numberOrNull(s.requiredToeDepth)},
            {"required_embedment", numberOrNull(s.requiredEmbedment)},
            {"transition_height", numberOrNull(s.transitionHeight)},
            {"simplified_embedment", numberOrNull(s.simplifiedEmbedment)},
            {"support_force", numberOrNull(s.supportForce)},
            {"max_moment", numberOrNull(s.maxMoment)},
            {"max_moment_depth", numberOrNull(s.maxMomentDepth)},
            {"fs_as_built", factorJson(s)},
            {"units", {{"length", s.unitTexts.length}, {"force", s.unitTexts.force}, {"moment", s.unitTexts.moment}}}};
}

}  // namespace

int runDesign(const DesignOptions& options)
{
    // One library for the whole batch, released when the batch ends.
    const TDesignCommand command(TRunCommand(TRunCommand::defaultLibrary(), TRunCommand::Loading::Held));
    bool failed = false;
    json files = json::array();
    for (const std::string& file : options.files) {
        std::error_code ec;
        const fs::path absolute = fs::absolute(file, ec);
        const DesignJob job = checkGuarded(command, ec ? fs::path(file) : absolute, options);
        failed = failed || job.failed;
        if (!options.json) {
            std::cout << jobText(job) << std::flush;
            continue;
        }
        // The JSON document holds the results only; why a check failed goes
        // to standard error, as the exit status tells that one did.
        for (const std::string& note : job.notes) std::cerr << "orvane-run: " << job.path << ": " << note << "\n";
        if (job.failed) std::cerr << "orvane-run: " << job.path << ":\n" << indented(job.message) << "\n";
        json sets = json::array();
        for (const TDesignSet& s : job.sets) sets.push_back(setJson(s));
        files.push_back({{"path", job.path}, {"sets", std::move(sets)}});
    }
    if (options.json) std::cout << json{{"files", std::move(files)}}.dump(2) << "\n" << std::flush;
    if (!std::cout) {
        std::cerr << "orvane-run: the results could not be written to standard output\n";
        return 1;
    }
    return failed ? 1 : 0;
}

}  // namespace orvane::cli
