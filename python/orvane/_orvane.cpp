// The Python extension: the project model (single values and tables by name,
// the model's own checks), the run command, and the engine's results-only
// entry held loaded for studies.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "design/TDesignCommand.hpp"
#include "model/EEntryError.hpp"
#include "model/EMathError.hpp"
#include "model/EWriteError.hpp"
#include "model/TControlFile.hpp"
#include "model/TDataFileWriter.hpp"
#include "model/TDynamicLibrary.hpp"
#include "model/TFileReplacer.hpp"
#include "model/TFloatColumn.hpp"
#include "model/TIntColumn.hpp"
#include "model/TEnumColumn.hpp"
#include "model/TMainGraphs.hpp"
#include "model/TPlotFileReader.hpp"
#include "model/TProject.hpp"
#include "model/TProjectCheck.hpp"
#include "model/TProjectFiles.hpp"
#include "model/TRunCommand.hpp"
#include "model/TStageFiles.hpp"
#include "model/TStages.hpp"
#include "model/TTableColumn.hpp"
#include "model/TTempFolder.hpp"
#include "model/TTextFile.hpp"
#include "model/TUnits.hpp"

#include "core/result_word.hpp"
#include "core/results_entry.h"

#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

namespace py = pybind11;
using namespace orvane;

namespace {

// A name from a caption: lower case words joined by '_' ("Depth at Bottom of
// the Layer," -> "depth_at_bottom_of_the_layer").
std::string slug(const std::string& text)
{
    std::string out;
    bool gap = false;
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            if (gap && !out.empty()) out += '_';
            out += static_cast<char>(std::tolower(c));
            gap = false;
        } else {
            gap = true;
        }
    }
    return out;
}

std::string columnName(const TColumn& column)
{
    std::string joined;
    for (const std::string& line : column.captionLines()) joined += line + " ";
    return slug(joined);
}

// "WallHeight" -> "wall_height", "PYWidth" -> "py_width".
std::string snake(const std::string& camel)
{
    std::string out;
    for (size_t k = 0; k < camel.size(); ++k) {
        const char c = camel[k];
        const bool upper = std::isupper(static_cast<unsigned char>(c));
        const bool nextLower = k + 1 < camel.size() && std::islower(static_cast<unsigned char>(camel[k + 1]));
        const bool prevLower = k > 0 && std::islower(static_cast<unsigned char>(camel[k - 1]));
        if (upper && k > 0 && (prevLower || nextLower)) out += '_';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The single values of a project that a user enters, by the model's field
// names; each gets and sets through the model (options through setOption).
struct Single {
    std::function<py::object(const TProject&)> get;
    std::function<void(TProject&, py::handle)> set;
};

template <class T>
Single field(T TProgramData::*member)
{
    return {[member](const TProject& p) { return py::cast(p.data().*member); },
            [member](TProject& p, py::handle value) {
                T v = value.cast<T>();
                if constexpr (std::is_floating_point_v<T>) {
                    if (!std::isfinite(v) || std::fabs(v) > TFloatColumn::kLargestValue)
                        throw EEntryError("The number " + std::to_string(v) +
                                          " is too large: values up to 1E300 in size can be kept.");
                }
                p.data().*member = v;
                p.setModified(true);
            }};
}

Single option(TOption o, bool TProgramData::*member)
{
    return {[member](const TProject& p) { return py::cast(p.data().*member); },
            [o](TProject& p, py::handle value) { p.setOption(o, value.cast<bool>()); }};
}

#define ORVANE_FIELD(name) {snake(#name), field(&TProgramData::name)}
#define ORVANE_OPTION(which, name) {snake(#name), option(TOption::which, &TProgramData::name)}

const std::map<std::string, Single>& singles()
{
    static const std::map<std::string, Single> all = [] {
        std::map<std::string, Single> m{
            ORVANE_FIELD(Title), ORVANE_FIELD(Increments), ORVANE_FIELD(IncrementLength),
            ORVANE_FIELD(MaxDeflection), ORVANE_FIELD(Tolerance), ORVANE_FIELD(WallHeight),
            ORVANE_FIELD(ActiveWidth), ORVANE_FIELD(PYWidth), ORVANE_FIELD(WaterDepthBackfill),
            ORVANE_FIELD(WaterDepthExcavation), ORVANE_FIELD(ActivePressureFactor), ORVANE_FIELD(BackfillSlope),
            ORVANE_FIELD(SurchargePressure),
            ORVANE_OPTION(GeneratePYCurves, GeneratePYCurves), ORVANE_OPTION(ExternalPY, UseExternalPY),
            ORVANE_OPTION(MEICurves, UseMEICurves), ORVANE_OPTION(PYModification, UsePYModification),
            ORVANE_OPTION(ConcentratedLoads, UseConcentratedLoads), ORVANE_OPTION(Springs, UseSprings),
            ORVANE_OPTION(Tiebacks, UseTiebacks), ORVANE_OPTION(Surcharges, UseSurcharges),
            ORVANE_OPTION(Restraints, UseRestraints), ORVANE_OPTION(LongTerm, UseLongTerm)};
        m[snake("EarthPressureChoice")] = {[](const TProject& p) { return py::cast(p.data().EarthPressureChoice); },
                                           [](TProject& p, py::handle v) {
                                               const int choice = v.cast<int>();
                                               if (choice < 1 || choice > 3)
                                                   throw EEntryError("The earth-pressure choice is 1 "
                                                                     "(user-specified), 2 (triangular) or 3 "
                                                                     "(trapezoidal).");
                                               p.setEarthPressureChoice(choice);
                                           }};
        m["units"] = {[](const TProject& p) { return py::cast(p.data().Units); },
                      [](TProject& p, py::handle v) { p.setUnitSystem(v.cast<int>()); }};
        // Read only: stages are the stage files' business.
        for (const char* name : {"StageCount", "CurrentStage"})
            m[snake(name)] = {[name](const TProject& p) {
                                  return py::cast(std::string(name) == "StageCount" ? p.data().StageCount
                                                                                    : p.data().CurrentStage);
                              },
                              [name](TProject&, py::handle) {
                                  throw EEntryError(snake(name) + " is set by the project's stages, not by a value");
                              }};
        return m;
    }();
    return all;
}

// A table of the project's own (not a template that link columns copy).
std::vector<std::pair<std::string, TGridTable*>> projectTables(TProject& project)
{
    std::set<const TGridTable*> templates;
    for (TGridTable* t : project.tables().all())
        for (int c = 0; c < t->columnCount(); ++c)
            if (auto* link = dynamic_cast<const TTableColumn*>(&t->column(c)))
                for (int id : link->templateIds())
                    if (const TGridTable* found = t->registry().find(id)) templates.insert(found);
    std::vector<std::pair<std::string, TGridTable*>> out;
    for (TGridTable* t : project.tables().all())
        if (!templates.count(t)) out.emplace_back(slug(t->caption()), t);
    return out;
}

// One cell reached by name: "soil_layers[2].edit_soil_parameters[1].cohesive_strength".
struct Cell {
    TGridTable* table = nullptr;
    int column = -1;
    int row = -1;
};

[[noreturn]] void unknown(const std::string& name)
{
    throw py::key_error(name);
}

// "name[3]" -> ("name", 3); a plain name has row 0.
std::pair<std::string, int> indexed(const std::string& part, const std::string& whole)
{
    const size_t open = part.find('[');
    if (open == std::string::npos) return {part, 0};
    if (part.back() != ']') unknown(whole);
    try {
        size_t used = 0;
        const int row = std::stoi(part.substr(open + 1, part.size() - open - 2), &used);
        if (used != part.size() - open - 2) unknown(whole);
        return {part.substr(0, open), row};
    } catch (const std::logic_error&) {
        unknown(whole);
    }
}

std::vector<std::string> splitDots(const std::string& name)
{
    std::vector<std::string> parts;
    std::stringstream in(name);
    std::string part;
    while (std::getline(in, part, '.')) parts.push_back(part);
    return parts;
}

int columnIndex(const TGridTable& table, const std::string& name)
{
    for (int c = 0; c < table.columnCount(); ++c)
        if (columnName(table.column(c)) == name) return c;
    return -1;
}

// The table a name leads to ("soil_layers" or "soil_layers[2].edit_soil_parameters")
// and, when the name goes on to a column, the cell.
Cell resolve(TProject& project, const std::string& name, bool wantTable)
{
    const std::vector<std::string> parts = splitDots(name);
    if (parts.empty()) unknown(name);
    auto [tableName, row] = indexed(parts[0], name);
    TGridTable* table = nullptr;
    for (auto& [n, t] : projectTables(project))
        if (n == tableName) table = t;
    if (!table) unknown(name);
    size_t k = 1;
    for (;;) {
        if (row == 0) {
            if (wantTable && k == parts.size()) return {table, -1, -1};
            unknown(name);
        }
        if (row < 1 || row > table->rowCount())
            throw py::index_error(name + ": " + table->caption() + " has " + std::to_string(table->rowCount()) +
                                  " rows");
        if (k >= parts.size()) unknown(name);
        auto [colName, subRow] = indexed(parts[k], name);
        const int column = columnIndex(*table, colName);
        if (column < 0) unknown(name);
        TGridTable* sub = table->column(column).subTable(row - 1);
        if (!sub) {
            if (subRow != 0 || k + 1 != parts.size() || wantTable) unknown(name);
            return {table, column, row - 1};
        }
        table = sub;
        row = subRow;
        ++k;
        if (row == 0 && k == parts.size() && wantTable) return {table, -1, -1};
    }
}

py::object cellValue(const Cell& cell)
{
    const TColumn& column = cell.table->column(cell.column);
    if (dynamic_cast<const TFloatColumn*>(&column)) return py::cast(column.getReal(cell.row));
    if (dynamic_cast<const TIntColumn*>(&column) || dynamic_cast<const TEnumColumn*>(&column))
        return py::cast(column.getInteger(cell.row));
    return py::cast(column.getText(cell.row));
}

std::string entryText(py::handle value)
{
    if (py::isinstance<py::bool_>(value)) return value.cast<bool>() ? "1" : "0";
    if (py::isinstance<py::int_>(value)) return std::to_string(value.cast<long long>());
    if (py::isinstance<py::float_>(value)) {
        // The shortest text that reads back as the same number, in the
        // evaluator's terms: it takes "1e5" and "1e-5" but no "1e+5".
        std::string text = py::repr(value).cast<std::string>();
        if (const size_t plus = text.find("e+"); plus != std::string::npos) text.erase(plus + 1, 1);
        return text;
    }
    return py::str(value).cast<std::string>();
}

void names(TGridTable& table, const std::string& prefix, std::vector<std::string>& out)
{
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c) {
            const std::string base = prefix + "[" + std::to_string(r + 1) + "]." + columnName(table.column(c));
            if (TGridTable* sub = table.column(c).subTable(r)) names(*sub, base, out);
            else out.push_back(base);
        }
}

// The data file the engine reads for the project as it is in memory: for a
// staged project its stages joined (the current one saved to its stage file first).
// The same text for a study's job, which must not write the stage files:
// the stages but the current one as their files hold them, the current one
// from memory.
std::string jobText(TProject& project)
{
    const TProgramData& d = project.data();
    if (d.StageCount <= 1) return TDataFileWriter(project).dataFileText();
    std::string text;
    for (int stage = 1; stage <= d.StageCount; ++stage) {
        if (stage == d.CurrentStage) {
            text += TDataFileWriter(project).stageFileText();
            continue;
        }
        for (const std::string& line : TTextFile::readLines(TStageFiles::name(d.FileName, stage)))
            text.append(line).append("\r\n");
    }
    return text;
}

std::string dataFileText(TProject& project)
{
    if (project.data().StageCount > 1) {
        TStages(project).saveCurrentStage();
        return TStageFiles::joined(project.data().FileName, project.data().StageCount);
    }
    return TDataFileWriter(project).dataFileText();
}

std::string jobEnd(int32_t word)
{
    using engine::ResultWord;
    using engine::toWord;
    if (word == toWord(ResultWord::Completed)) return "completed";
    if (word == toWord(ResultWord::InputError)) return "input error";
    if (word == toWord(ResultWord::SoilStop)) return "soil stop";
    if (word == toWord(ResultWord::Refused)) return "refused";
    return "files failed";
}

py::dict setEnd(const OrvaneSetEnd& s)
{
    py::dict d;
    d["iteration"] = s.iteration;
    d["off_curve"] = s.offCurve != 0;
    d["exceeded"] = s.exceeded;
    d["not_closed"] = s.notClosed;
    d["converged"] = s.exceeded == 0 && s.notClosed == 0;
    return d;
}

struct SetRows {
    OrvaneSetEnd end{};
    std::vector<OrvaneResultRow> rows;
};

struct ResultsRun {
    std::vector<SetRows> sets;
    std::string message;
};

void onSet(void* context, const OrvaneSetEnd* end, const OrvaneResultRow* rows, int32_t count)
{
    try {
        static_cast<ResultsRun*>(context)->sets.push_back({*end, std::vector<OrvaneResultRow>(rows, rows + count)});
    } catch (...) {
    }
}

void onMessage(void* context, const char* text)
{
    try {
        static_cast<ResultsRun*>(context)->message = text;
    } catch (...) {
    }
}

py::array_t<double> column(const std::vector<OrvaneResultRow>& rows, double OrvaneResultRow::*member)
{
    py::array_t<double> a(static_cast<py::ssize_t>(rows.size()));
    auto m = a.mutable_unchecked<1>();
    for (size_t k = 0; k < rows.size(); ++k) m(static_cast<py::ssize_t>(k)) = rows[k].*member;
    return a;
}

py::dict setResults(const SetRows& s)
{
    py::dict d = setEnd(s.end);
    d["depth"] = column(s.rows, &OrvaneResultRow::depth);
    d["deflection"] = column(s.rows, &OrvaneResultRow::deflection);
    d["slope"] = column(s.rows, &OrvaneResultRow::slope);
    d["moment"] = column(s.rows, &OrvaneResultRow::moment);
    d["shear"] = column(s.rows, &OrvaneResultRow::shear);
    d["reaction"] = column(s.rows, &OrvaneResultRow::reaction);
    d["stiffness"] = column(s.rows, &OrvaneResultRow::stiffness);
    return d;
}

// The engine's input in the worker's private folder: no file of the user's,
// rewritten for every job, so it is written in place without the replacer's
// flush to the disk; a short write still fails the job loudly.
void writeInput(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) throw EWriteError("The study's data file " + path.string() + " could not be written");
}

py::object optional(const std::optional<double>& v) { return v ? py::cast(*v) : py::none(); }

// A design check's outcome: how it ended and per set the engine's numbers,
// None where the engine did not work one out.
py::dict designResults(const design::TDesignOutcome& o)
{
    py::dict out;
    out["completed"] = o.completed();
    out["message"] = o.message;
    py::list sets;
    for (const design::TDesignSet& s : o.sets) {
        py::dict d;
        d["set"] = s.set;
        d["label"] = s.label;
        d["method"] = design::methodNames(s.method).key;
        d["solved"] = s.solved;
        d["reason"] = s.reason ? py::cast(*s.reason) : py::none();
        d["excavation_depth"] = s.excavationDepth;
        d["actual_toe_depth"] = s.actualToeDepth;
        d["required_toe_depth"] = optional(s.requiredToeDepth);
        d["required_embedment"] = optional(s.requiredEmbedment);
        d["support_force"] = optional(s.supportForce);
        d["max_moment"] = optional(s.maxMoment);
        d["max_moment_depth"] = optional(s.maxMomentDepth);
        d["fs_as_built"] = optional(s.fsAsBuilt);
        d["fs_range"] = !s.fsRange ? "" : *s.fsRange == design::TFactorRange::Inside ? "inside"
                                       : *s.fsRange == design::TFactorRange::Above ? "above" : "below";
        d["units"] = py::dict(py::arg("length") = s.unitTexts.length, py::arg("force") = s.unitTexts.force,
                              py::arg("moment") = s.unitTexts.moment);
        sets.append(d);
    }
    out["sets"] = sets;
    return out;
}

// The engine library loaded once, its results-only entry run job after job in
// one private folder: a study's worker holds one.
class Engine {
public:
    explicit Engine(const std::string& library)
        : folder_("orvane-study", "study folder"), design_(TRunCommand(library, TRunCommand::Loading::Held))
    {
        library_.setFileName(library);
        library_.open();
        entry_ = reinterpret_cast<OrvaneResultsEntry>(library_.entry(ORVANE_RESULTS_ENTRY_NAME));
        if (!entry_) throw std::runtime_error("The engine library " + library + " has no results-only entry: " +
                                              library_.lastError());
        dataFile_ = folder_.path() / "study.ov5d";
        TControlFile::write(folder_.path(), dataFile_);
    }

    // How the job ended, the engine's words, and per set its results.
    py::dict run(TProject& project)
    {
        py::dict out;
        if (auto warning = TProjectCheck::warning(project)) {
            out["end"] = "refused";
            out["message"] = *warning;
            out["sets"] = py::list();
            return out;
        }
        writeInput(dataFile_, jobText(project));
        ResultsRun run;
        const OrvaneResultsSink sink{&run, onSet, onMessage};
        int32_t word;
        {
            py::gil_scoped_release unlocked;
            word = entry_(TRunCommand::kInterface, folder_.path().c_str(), &sink);
        }
        out["end"] = jobEnd(word);
        out["message"] = run.message;
        py::list sets;
        for (const SetRows& s : run.sets) sets.append(setResults(s));
        out["sets"] = sets;
        return out;
    }

    // The design check of the project as it is in memory, through the
    // model's design command (its checks, lock and run folder), the library held.
    py::dict design(TProject& project, double fsActive, double fsPassive)
    {
        const std::filesystem::path file = folder_.path() / "design.ov5d";
        writeInput(file, jobText(project));
        TProgramData& d = project.data();
        const std::string kept = d.FileName;
        d.FileName = file.string();
        design::TDesignOutcome outcome;
        try {
            py::gil_scoped_release unlocked;
            outcome = design_.run(project, {fsActive, fsPassive});
        } catch (...) {
            d.FileName = kept;
            throw;
        }
        d.FileName = kept;
        return designResults(outcome);
    }

private:
    TTempFolder folder_;  // declared before the library: removed after it is released
    design::TDesignCommand design_;
    TDynamicLibrary library_;
    OrvaneResultsEntry entry_ = nullptr;
    std::filesystem::path dataFile_;
};

class Project {
public:
    Project() : project_(std::make_unique<TProject>()) { project_->newProject(); }

    static std::unique_ptr<Project> open(const std::string& path)
    {
        auto p = std::make_unique<Project>();
        const TOpenOutcome outcome = TProjectFiles::openProject(*p->project_, path, TLayout::Current);
        if (outcome.status != TOpenOutcome::Status::Read)
            throw std::runtime_error(TProjectFiles::openMessage(path, outcome));
        return p;
    }

    void save(const std::string& path) { TProjectFiles::saveAs(*project_, path); }

    py::object get(const std::string& name)
    {
        if (auto s = singles().find(name); s != singles().end()) return s->second.get(*project_);
        const Cell cell = resolve(*project_, name, false);
        return cellValue(cell);
    }

    void set(const std::string& name, py::handle value)
    {
        if (auto s = singles().find(name); s != singles().end()) return s->second.set(*project_, value);
        const Cell cell = resolve(*project_, name, false);
        cell.table->commit(cell.column, cell.row, entryText(value));
    }

    int rows(const std::string& table) { return resolve(*project_, table, true).table->rowCount(); }

    void setRows(const std::string& table, int count)
    {
        TGridTable* t = resolve(*project_, table, true).table;
        if (count < t->minRows() || (t->maxRows() != 0 && count > t->maxRows()))
            throw EEntryError(t->caption() + " holds " + std::to_string(t->minRows()) + " to " +
                              (t->maxRows() ? std::to_string(t->maxRows()) : std::string("any number of")) +
                              " rows");
        t->setRowCount(count);
        t->setModified(true);
    }

    std::vector<std::string> parameterNames()
    {
        std::vector<std::string> out;
        for (auto& [name, single] : singles()) out.push_back(name);
        for (auto& [name, table] : projectTables(*project_)) names(*table, name, out);
        return out;
    }

    std::vector<std::string> tableNames()
    {
        std::vector<std::string> out;
        for (auto& [name, table] : projectTables(*project_)) out.push_back(name);
        return out;
    }

    std::optional<std::string> checkWarning() const { return TProjectCheck::warning(*project_); }

    // A full run through the run command in a private folder: the report, the
    // plot data and the run notes as the runner leaves them; the p-y curves
    // read back from the plot data by the graphs' reader.
    py::dict runFull(const std::string& library)
    {
        py::dict out;
        TTempFolder folder("orvane-analyse", "analysis folder");
        const std::filesystem::path dataFile = folder.path() / "project.ov5d";
        TFileReplacer::replace(dataFile, dataFileText(*project_), "data file");
        TProject copy;
        if (auto error = TProjectFiles::open(copy, dataFile, TLayout::Current))
            throw std::runtime_error("The project's data file cannot be read back: " + *error);
        const TRunOutcome run = TRunCommand(library).run(copy);
        out["result"] = static_cast<int>(run.result);
        out["completed"] = run.completed();
        out["message"] = run.message;
        out["engine_message"] = run.engineMessage;
        out["engine_result"] = run.engineResult;
        py::list sets;
        for (const TSetEnd& s : run.sets) sets.append(setEnd({s.iteration, s.offCurve ? 1 : 0, s.exceeded, s.notClosed}));
        out["sets"] = sets;
        for (auto [key, path] : {std::pair{"report", TControlFile::report(dataFile)},
                                 {"plot_data", TControlFile::plotData(dataFile)},
                                 {"run_notes", TControlFile::runNotes(dataFile)}}) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            out[key] = py::bytes(text.str());
        }
        py::list curves;
        if (!run.plotFile.empty()) {
            TMainGraphs graphs;
            if (TPlotFileReader::read(graphs, copy, run.plotFile))
                for (const TLine& line : graphs.pltPY.Lines.curves()) {
                    std::vector<double> y, p;
                    for (const TFloatPoint& pt : line.Points) {
                        y.push_back(pt.X);
                        p.push_back(pt.Y);
                    }
                    py::dict c;
                    c["name"] = graphs.pltPY.legendText(line);
                    c["y"] = py::array_t<double>(static_cast<py::ssize_t>(y.size()), y.data());
                    c["p"] = py::array_t<double>(static_cast<py::ssize_t>(p.size()), p.data());
                    curves.append(c);
                }
        }
        out["py_curves"] = curves;
        return out;
    }

    py::dict runResults(Engine& engine) { return engine.run(*project_); }
    py::dict runDesign(Engine& engine, double fsActive, double fsPassive)
    {
        return engine.design(*project_, fsActive, fsPassive);
    }
    bool jobTextIsDataText() { return jobText(*project_) == dataFileText(*project_); }

private:
    std::unique_ptr<TProject> project_;
};

}  // namespace

PYBIND11_MODULE(_orvane, m)
{
    m.doc() = "ORVANE's project model and engine";
    py::register_exception<EEntryError>(m, "EntryError", PyExc_ValueError);
    py::register_exception<EMathError>(m, "MathError", PyExc_ValueError);
    py::register_exception<EWriteError>(m, "WriteError", PyExc_OSError);

    py::class_<Engine>(m, "Engine").def(py::init<const std::string&>(), py::arg("library"));

    py::class_<Project>(m, "Project")
        .def(py::init<>())
        .def_static("open", &Project::open, py::arg("path"))
        .def("save", &Project::save, py::arg("path"))
        .def("get", &Project::get, py::arg("name"))
        .def("set", &Project::set, py::arg("name"), py::arg("value"))
        .def("rows", &Project::rows, py::arg("table"))
        .def("set_rows", &Project::setRows, py::arg("table"), py::arg("count"))
        .def("parameter_names", &Project::parameterNames)
        .def("table_names", &Project::tableNames)
        .def("check", &Project::checkWarning)
        .def("run_full", &Project::runFull, py::arg("library"))
        .def("run_results", &Project::runResults, py::arg("engine"))
        .def("run_design", &Project::runDesign, py::arg("engine"), py::arg("fs_active"), py::arg("fs_passive"))
        .def("_job_text_is_data_text", &Project::jobTextIsDataText);
    m.def("unit_text", &TUnits::columnText, py::arg("label"), py::arg("units"));
    m.attr("RESULTS_ENTRY") = ORVANE_RESULTS_ENTRY_NAME;
}
