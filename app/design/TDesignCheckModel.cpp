#include "design/TDesignCheckModel.hpp"

#include "model/EWriteError.hpp"
#include "model/TProject.hpp"
#include "model/TRealFormat.hpp"

#include <algorithm>
#include <utility>

namespace orvane::design {

namespace {

std::string number(double value) { return TRealFormat::general(value, 6); }

std::string numberOr(const std::optional<double>& value, const char* none)
{
    return value ? number(*value) : std::string(none);
}

const char* methodText(TDesignMethod m) { return methodNames(m).title; }

}  // namespace

std::optional<std::string> TDesignCheckModel::saveSettings(const std::filesystem::path& dataFile) const
{
    try {
        settings_.write(dataFile);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

const TDesignOutcome& TDesignCheckModel::check(const TProject& project, const TDesignCommand& command)
{
    outcome_ = command.run(project, {settings_.fsa(), settings_.fsp()});
    checks_ = projectChecks(project.data().FileName, project.data().ActiveWidth, settings_, outcome_->sets);
    return *outcome_;
}

std::vector<TDesignCheckModel::CheckLine> TDesignCheckModel::checkLines() const
{
    std::vector<CheckLine> lines;
    if (!outcome_) return lines;
    auto state = [](bool made, bool passed) {
        return !made ? CheckLine::State::NotMade : passed ? CheckLine::State::Passed : CheckLine::State::Failed;
    };
    for (size_t k = 0; k < outcome_->sets.size() && k < checks_.size(); ++k) {
        const TDesignSet& s = outcome_->sets[k];
        const TSetChecks& c = checks_[k];
        lines.push_back({s.label, "Section", bendingText(c.bending, s.unitTexts, s.units),
                         state(!c.bending.reason, c.bending.passed())});
        for (const TTiebackCheck& t : c.tiebacks)
            lines.push_back({s.label,
                             "Tieback " + std::to_string(t.index) + " at " + TRealFormat::general(t.depth, 6) + " " +
                                 s.unitTexts.length,
                             tiebackText(t, s.unitTexts), state(!t.reason, t.passed())});
    }
    return lines;
}

std::vector<std::string> TDesignCheckModel::headers() const
{
    const TDesignUnits u = outcome_ && !outcome_->sets.empty() ? outcome_->sets.front().unitTexts
                                                                : TDesignUnits::of(sweep_ ? sweep_->units : 1);
    const std::string L = " (" + u.length + ")";
    return {"Set",
            "Method",
            "Required toe depth D" + L,
            "Required embedment d" + L,
            "Transition height zt" + L,
            "Simplified embedment" + L,
            "Support force (" + u.force + ")",
            "Largest moment (" + u.moment + ")",
            "at depth" + L,
            "FS as built"};
}

std::vector<std::vector<TDesignCheckModel::Cell>> TDesignCheckModel::rows() const
{
    std::vector<std::vector<Cell>> rows;
    if (!outcome_) return rows;
    for (const TDesignSet& s : outcome_->sets) {
        std::vector<Cell> row{{s.label, false}, {methodText(s.method), false}};
        if (!s.solved) {
            row.push_back({s.reason.value_or("not worked out"), true});
            row.resize(kColumns);
            rows.push_back(std::move(row));
            continue;
        }
        for (const std::optional<double>* v : {&s.requiredToeDepth, &s.requiredEmbedment, &s.transitionHeight,
                                               &s.simplifiedEmbedment})
            row.push_back({numberOr(*v, "-"), false});
        row.push_back({numberOr(s.supportForce, "none"), false});
        row.push_back({numberOr(s.maxMoment, "-"), false});
        row.push_back({numberOr(s.maxMomentDepth, "-"), false});
        row.push_back({factorText(s, "> 10", "< 1").value_or("-"), false});
        rows.push_back(std::move(row));
    }
    return rows;
}

TSweepResult TDesignCheckModel::runSweep(const std::filesystem::path& dataFile, const TSweepRange& range,
                                         const TRunCommand& command, const std::atomic<bool>* cancel,
                                         std::function<void(int done, int total)> progress)
{
    const TEmbedmentSweep sweep(dataFile);
    TEmbedmentSweep::Options options;
    options.range = range;
    options.jobs = 0;
    options.cancel = cancel;
    options.progress = std::move(progress);
    return sweep.run(command, options);
}

std::vector<TDesignCheckModel::Marker> TDesignCheckModel::markers() const
{
    std::vector<Marker> marks;
    if (!sweep_) return marks;
    const std::string unit = " " + sweep_->lengthUnit();
    marks.push_back({"As built " + number(sweep_->actualToeDepth) + unit, sweep_->actualToeDepth});
    std::optional<double> required;
    if (outcome_)
        for (const TDesignSet& s : outcome_->sets)
            if (s.requiredToeDepth) required = std::max(required.value_or(*s.requiredToeDepth), *s.requiredToeDepth);
    if (required) marks.push_back({"Limit equilibrium " + number(*required) + unit, *required});
    if (sweep_->criticalToeDepth)
        marks.push_back({"Critical " + number(*sweep_->criticalToeDepth) + unit, *sweep_->criticalToeDepth});
    return marks;
}

TGraphPlot TDesignCheckModel::deflectionGraph() const
{
    return graph("Embedment Sweep: Top Deflection", "Top deflection", sweep_ ? sweep_->deflectionUnit() : "",
                 &TSweepRow::topDeflection);
}

TGraphPlot TDesignCheckModel::momentGraph() const
{
    return graph("Embedment Sweep: Largest Moment", "Largest moment", sweep_ ? sweep_->momentUnit() : "",
                 &TSweepRow::maxMoment);
}

// Every curve of a graph has the same number of points: a marker's line
// holds as many, evenly from the lowest value to the highest.
TGraphPlot TDesignCheckModel::graph(const std::string& caption, const std::string& quantity, const std::string& unit,
                                    std::optional<double> TSweepRow::*value) const
{
    TGraphPlot plot;
    plot.setUnits(3);  // the sweep names its units itself
    plot.Caption = caption;
    plot.Title = caption;
    plot.CurveName = quantity;
    plot.XCaption = "Toe depth";
    plot.XUnits = sweep_ ? sweep_->lengthUnit() : "";
    plot.YCaption = quantity;
    plot.YUnits = unit;
    plot.Markers = 0;  // the marker lines are points too
    if (!sweep_) return plot;

    std::vector<TFloatPoint> points;
    for (const TSweepRow& row : sweep_->rows)
        if (row.*value) points.push_back({row.toeDepth, *(row.*value)});
    if (points.empty()) return plot;
    if (points.size() == 1) points.push_back(points.front());
    double low = points.front().Y, high = low;
    for (const TFloatPoint& p : points) {
        low = std::min(low, p.Y);
        high = std::max(high, p.Y);
    }
    if (low == high) {
        low -= 1;
        high += 1;
    }
    const std::vector<Marker> marks = markers();
    plot.Lines.setCurveCount(1 + static_cast<int>(marks.size()));
    plot.Lines.curve(0).Points = points;
    plot.Lines.curve(0).Name = quantity;
    const size_t n = points.size();
    for (size_t k = 0; k < marks.size(); ++k) {
        TLine& line = plot.Lines.curve(static_cast<int>(k + 1));
        line.Name = marks[k].label;
        line.Points.clear();
        for (size_t j = 0; j < n; ++j)
            line.Points.push_back({marks[k].toeDepth, low + (high - low) * static_cast<double>(j) / (n - 1)});
    }
    return plot;
}

}  // namespace orvane::design
