#include "design_command.hpp"

#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "design/TDesignChecks.hpp"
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
    std::vector<design::TSetChecks> checks;  // one per set, after the project's last analysis
};

const char* methodName(TDesignMethod m) { return design::methodNames(m).key; }

// The project's factors (its design settings beside the data file, or the
// defaults), those given on the command line over them.
TDesignFactors factorsOf(const design::TDesignSettings& settings, const DesignOptions& options)
{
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
    std::string message;
    const design::TDesignSettings settings = design::TDesignSettings::read(data, &message);
    if (!message.empty()) job.notes.push_back(message);
    job.factors = factorsOf(settings, options);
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
    job.checks = design::projectChecks(data, project.data().ActiveWidth, settings, job.sets);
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

std::string checksText(const TDesignSet& s, const design::TSetChecks& c)
{
    std::string text = "    section check: " + design::bendingText(c.bending, s.unitTexts, s.units) + "\n";
    for (const design::TTiebackCheck& t : c.tiebacks)
        text += "    tieback " + std::to_string(t.index) + " at " + number(t.depth) + " " + s.unitTexts.length + ": " +
                design::tiebackText(t, s.unitTexts) + "\n";
    return text;
}

std::string jobText(const DesignJob& job)
{
    std::string text = job.path + "\n";
    for (const std::string& note : job.notes) text += "  warning: " + note + "\n";
    if (!job.checked) return text + indented(job.message) + "\n";
    text += "  factors of safety: FSa " + number(job.factors.active) + ", FSp " + number(job.factors.passive) + "\n";
    for (size_t k = 0; k < job.sets.size(); ++k) {
        text += setText(job.sets[k]);
        if (k < job.checks.size()) text += checksText(job.sets[k], job.checks[k]);
    }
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

json reasonOrNull(const std::optional<std::string>& r) { return r ? json(*r) : json(nullptr); }

json sectionJson(const design::TBendingCheck& b)
{
    if (b.reason)
        return {{"name", nullptr}, {"s_unit", nullptr}, {"fb", nullptr}, {"allowable_moment", nullptr},
                {"max_moment", nullptr}, {"max_moment_depth", nullptr}, {"utilisation", nullptr},
                {"passed", nullptr}, {"reason", *b.reason}};
    return {{"name", b.section}, {"s_unit", b.sUnit}, {"fb", b.fb}, {"allowable_moment", b.allowable},
            {"max_moment", b.moment}, {"max_moment_depth", b.depth}, {"utilisation", b.utilisation},
            {"passed", b.passed()}, {"reason", nullptr}};
}

json tiebackJson(const design::TTiebackCheck& t)
{
    const bool made = !t.reason;
    auto value = [&](double v) { return made ? json(v) : json(nullptr); };
    return {{"tieback", t.index},
            {"depth", t.depth},
            {"force", t.horizontalForce},
            {"design_load", t.designLoad},
            {"tendon_ratio", value(t.tendonRatio)},
            {"required_bond_length", value(t.requiredBondLength)},
            {"bond_length", value(t.bondLength)},
            {"free_length_margin", value(t.freeLengthMargin)},
            {"required_margin", value(t.requiredMargin)},
            {"passed", made ? json(t.passed()) : json(nullptr)},
            {"reason", reasonOrNull(t.reason)}};
}

json setJsonWithoutChecks(const TDesignSet& s);

json setJson(const TDesignSet& s, const design::TSetChecks* checks)
{
    json out = setJsonWithoutChecks(s);
    if (!checks) return out;
    out["section"] = sectionJson(checks->bending);
    json tiebacks = json::array();
    for (const design::TTiebackCheck& t : checks->tiebacks) {
        // Before the analysis only the depth is known.
        json entry = tiebackJson(t);
        if (t.reason && t.designLoad == 0 && t.horizontalForce == 0) entry["force"] = entry["design_load"] = nullptr;
        tiebacks.push_back(entry);
    }
    out["tiebacks"] = tiebacks;
    return out;
}

json setJsonWithoutChecks(const TDesignSet& s)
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
            {"units", {{"length", s.unitTexts.length},
                       {"force", s.unitTexts.force},
                       {"moment", s.unitTexts.moment},
                       {"section_modulus", s.units == 2 ? "m3" : "in3"},
                       {"stress", s.units == 2 ? "kN/m2" : "psi"}}}};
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
        for (size_t k = 0; k < job.sets.size(); ++k)
            sets.push_back(setJson(job.sets[k], k < job.checks.size() ? &job.checks[k] : nullptr));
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
