#include "report/TCalcReport.hpp"

#include "design/TDesignCheckModel.hpp"
#include "design/TDesignChecks.hpp"
#include "model/EReadError.hpp"
#include "model/TControlFile.hpp"
#include "model/TDataFileReader.hpp"
#include "model/TEnumColumn.hpp"
#include "model/TFileReplacer.hpp"
#include "model/TGridTable.hpp"
#include "model/TProject.hpp"
#include "model/TLayout.hpp"
#include "model/TRealFormat.hpp"
#include "model/TRunCommand.hpp"
#include "model/TUnits.hpp"
#include "report/TReportContent.hpp"
#include "results/TGraphPainter.hpp"
#include "results/TGraphPicture.hpp"
#include "views/TSideViewGeometry.hpp"
#include "views/TSideViewPainter.hpp"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <functional>
#include <memory>

namespace orvane {

namespace {

namespace fs = std::filesystem;

// Device units of the PDF: fine enough that lines and texts sit where the
// graph and side-view layouts put them.
constexpr int kResolution = 600;
// The graphs are laid out for a surface of this many pixels per inch, as
// the graph window and its pictures are, and drawn scaled onto the page.
constexpr int kGraphPpi = 96;
constexpr double kMarginMm = 15;
constexpr double kTextPoints = 9;

QString q(const std::string& s) { return QString::fromStdString(s); }
QString esc(const std::string& s) { return q(s).toHtmlEscaped(); }
std::string num(double v) { return TRealFormat::general(v, 5); }

QFont reportFont(double points, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    // Without ligatures: a reader who selects or searches "fl" finds the
    // two letters, not one glyph for both.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    return f;
}

// ---- HTML pieces -----------------------------------------------------------

// A cell that begins so stands across the rest of its row: the reason in
// place of the numbers of a check that was not made.
constexpr const char* kAcross = "\x01";

std::string across(const std::string& text) { return kAcross + text; }

class Html {
public:
    Html& h1(const std::string& t) { return raw("<h2>" + esc(t).toStdString() + "</h2>"); }
    Html& h2(const std::string& t) { return raw("<h3>" + esc(t).toStdString() + "</h3>"); }
    Html& p(const std::string& t) { return raw("<p>" + esc(t).toStdString() + "</p>"); }
    Html& raw(const std::string& t)
    {
        text_ += t;
        return *this;
    }
    // A table with a header row; cells that read as numbers are set right.
    Html& table(const std::vector<std::string>& headers, const std::vector<std::vector<std::string>>& rows)
    {
        text_ += tableText(headers, rows);
        return *this;
    }
    static std::string tableText(const std::vector<std::string>& headers,
                                 const std::vector<std::vector<std::string>>& rows, bool small = false)
    {
        std::string t = std::string("<table border=\"1\" cellspacing=\"0\" cellpadding=\"") + (small ? "1" : "3") +
                        "\" style=\"border-collapse: collapse; border-color: #808080;\">";
        if (!headers.empty()) {
            t += "<thead><tr>";
            for (const std::string& h : headers) t += "<th bgcolor=\"#e8e8e8\">" + esc(h).toStdString() + "</th>";
            t += "</tr></thead>";
        }
        for (const auto& row : rows) {
            t += "<tr>";
            for (size_t i = 0; i < row.size(); ++i) {
                const std::string& c = row[i];
                if (c.rfind(kAcross, 0) == 0) {
                    t += "<td colspan=\"" + std::to_string(std::max(headers.size(), row.size()) - i) + "\">" +
                         esc(c.substr(std::string_view(kAcross).size())).toStdString() + "</td>";
                    break;
                }
                const bool html = c.rfind("<table", 0) == 0;
                const bool number = !html && TRealFormat::parse(c).has_value();
                t += std::string("<td") + (number ? " align=\"right\"" : "") + ">" +
                     (html ? c : esc(c).toStdString()) + "</td>";
            }
            t += "</tr>";
        }
        return t + "</table>";
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

std::string yesNo(bool v) { return v ? "yes" : "no"; }

// ---- input tables -----------------------------------------------------------

std::string cellText(const TGridTable& table, int c, int r);

// A table of the project with its captions in display units; a row's
// sub-table (a soil layer's parameters, a p-y curve's points) follows it
// across the whole width.
std::string gridTableText(const TGridTable& table, bool small = false)
{
    std::vector<int> columns, links;
    for (int c = 0; c < table.columnCount(); ++c) {
        if (!table.column(c).visible()) continue;
        (table.rowCount() > 0 && table.column(c).subTable(0) ? links : columns).push_back(c);
    }
    std::string t = std::string("<table border=\"1\" cellspacing=\"0\" cellpadding=\"") + (small ? "1" : "3") +
                    "\" style=\"border-collapse: collapse; border-color: #808080;\"><thead><tr>"
                    "<th bgcolor=\"#e8e8e8\">Row</th>";
    for (int c : columns) {
        const TColumn& col = table.column(c);
        std::string h;
        for (size_t i = 0; i < col.captionLines().size(); ++i)
            h += (h.empty() ? "" : " ") + col.captionLine(i, table.units());
        t += "<th bgcolor=\"#e8e8e8\">" + esc(h).toStdString() + "</th>";
    }
    t += "</tr></thead>";
    for (int r = 0; r < table.rowCount(); ++r) {
        t += "<tr><td align=\"right\">" + std::to_string(r / table.rowGroup() + 1) + "</td>";
        for (int c : columns) {
            const std::string text = cellText(table, c, r);
            t += std::string("<td") + (TRealFormat::parse(text) ? " align=\"right\"" : "") + ">" +
                 esc(text).toStdString() + "</td>";
        }
        t += "</tr>";
        for (int c : links)
            if (const TGridTable* sub = table.column(c).subTable(r))
                t += "<tr><td></td><td colspan=\"" + std::to_string(columns.size()) + "\">" +
                     esc(sub->caption()).toStdString() + ":<br>" + gridTableText(*sub, true) + "</td></tr>";
    }
    return t + "</table>";
}

std::string cellText(const TGridTable& table, int c, int r)
{
    const TColumn& col = table.column(c);
    if (const auto* e = dynamic_cast<const TEnumColumn*>(&col)) {
        const int choice = col.getInteger(r);
        const auto& choices = e->choices();
        return choice >= 1 && choice <= static_cast<int>(choices.size()) ? choices[static_cast<size_t>(choice - 1)]
                                                                           : std::to_string(choice);
    }
    return col.getText(r);
}

// A table shows when a row of it holds anything but zeros and blanks.
bool holdsData(const TGridTable& table)
{
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c) {
            const TColumn& col = table.column(c);
            if (col.subTable(r) || dynamic_cast<const TEnumColumn*>(&col)) continue;
            const std::string t = col.getText(r);
            const auto v = TRealFormat::parse(t);
            if (v ? *v != 0 : !t.empty()) return true;
        }
    return false;
}

std::string inputHtml(const TProject& project, const design::TDesignSettings* settings)
{
    const TProgramData& d = project.data();
    const TProjectTables& t = project.tables();
    const int u = TUnits::clamp(d.Units);
    const std::string L = TUnits::columnText("L", u);
    Html h;
    h.h1("2. Input");
    h.h2("Wall");
    h.table({"Item", "Value"},
            {{"Number of increments", std::to_string(d.Increments)},
             {"Increment length (" + L + ")", num(d.IncrementLength)},
             {"Length of the wall (" + L + ")", num(d.Increments * d.IncrementLength)},
             {"Free height of the wall (" + L + ")", num(d.WallHeight)},
             {"Width for active pressure (" + L + ")", num(d.ActiveWidth)},
             {"Width for p-y curves (" + L + ")", num(d.PYWidth)},
             {"Backfill slope (degrees)", num(d.BackfillSlope)},
             {"Section (design settings)",
              settings && settings->section().name ? *settings->section().name : std::string("none chosen")}});
    h.h2("Water tables and surcharge");
    h.table({"Item", "Value"},
            {{"Water depth behind the wall (" + L + ")", num(d.WaterDepthBackfill)},
             {"Water depth in the excavation (" + L + ")", num(d.WaterDepthExcavation)},
             {"Uniform surcharge pressure (" + TUnits::columnText("F/L^2", u) + ")", num(d.SurchargePressure)}});
    h.h2("Analysis options");
    const char* pressure[] = {"none", "user-specified", "triangular (generated)", "trapezoidal (generated)"};
    h.table({"Option", "Value"},
            {{"Earth pressure", pressure[std::clamp(d.EarthPressureChoice, 0, 3)]},
             {"p-y curves", d.GeneratePYCurves ? "generated from the soil layers" : "user-specified"},
             {"User p-y curves in addition", yesNo(d.UseExternalPY)},
             {"p-y modification factors", yesNo(d.UsePYModification)},
             {"Nonlinear moment-EI curves", d.UseMEICurves ? "user-specified" : "no (constant EI per section)"},
             {"Concentrated loads", yesNo(d.UseConcentratedLoads)},
             {"Springs", yesNo(d.UseSprings)},
             {"Tiebacks", yesNo(d.UseTiebacks)},
             {"Surcharge loads", yesNo(d.UseSurcharges)},
             {"Restraints (deflection or slope)", yesNo(d.UseRestraints)},
             {"Short- and long-term analysis", yesNo(d.UseLongTerm)},
             {"Maximum allowable deflection (" + L + ")", num(d.MaxDeflection)},
             {"Deflection closure tolerance (" + L + ")", num(d.Tolerance)},
             {"Stages", d.StageCount > 1 ? std::to_string(d.StageCount) + " (the input shown is of stage " +
                                               std::to_string(d.CurrentStage) + ")"
                                         : std::string("one")}});
    // The tables in the order of the Data menu; each when it is used.
    const std::pair<const TGridTable*, bool> tables[] = {
        {&t.PileSect, true},
        {&t.NewSoil, true},
        {&t.LongSoil, d.UseLongTerm},
        {&t.DistLoad, d.UserEarthPressure || d.EarthPressureChoice == 1},
        {&t.LongDist, d.UseLongTerm},
        {&t.SurchargeTable, d.UseSurcharges},
        {&t.TiebackTable1, d.UseTiebacks},
        {&t.SoilStrength, d.UseSprings},
        {&t.SoilLayer, d.UseRestraints},
        {&t.BoundCond, d.UseConcentratedLoads},
        {&t.PYMod, d.UsePYModification},
        {&t.PYCurves2, !d.GeneratePYCurves || d.UseExternalPY},
        {&t.MEICurves2, d.UseMEICurves},
    };
    for (const auto& [table, used] : tables) {
        if (!used) continue;
        h.h2(table->caption());
        if (table->rowCount() == 0 || !holdsData(*table)) {
            if (table != &t.NewSoil && table != &t.LongSoil) {
                h.p("none");
                continue;
            }
        }
        h.raw(gridTableText(*table));
    }
    return h.text();
}

// ---- results ----------------------------------------------------------------

struct Quantity {
    const char* name;
    TExtreme value;
    std::string unit;
};

std::vector<Quantity> quantities(const TRunSummary& s, size_t set, const TReportContent& c)
{
    const TSetSummary& r = s.sets[set];
    const TReportTableExtremes& t = c.tables[set];
    std::vector<Quantity> q{{"Deflection", r.deflection, s.deflectionUnit()}};
    if (t.read) q.push_back({"Slope", t.slope, "rad"});
    q.push_back({"Bending moment", r.moment, s.momentUnit()});
    q.push_back({"Shear", r.shear, s.shearUnit()});
    if (t.read) q.push_back({"Net soil reaction per station", t.reaction, s.shearUnit()});
    return q;
}

// The tieback forces of a set in the analysis, as the tieback checks take
// them from the deflection at each tieback's station.
void tiebackForcesHtml(Html& h, const design::TDesignSet& set, const design::TSetChecks& checks)
{
    if (checks.tiebacks.empty()) return;
    const design::TDesignUnits& u = set.unitTexts;
    std::vector<std::vector<std::string>> rows;
    for (const design::TTiebackCheck& t : checks.tiebacks)
        rows.push_back({std::to_string(t.index), num(t.depth), num(t.horizontalForce),
                        t.designLoad != 0 ? num(t.designLoad) : std::string("-")});
    h.table({"Tieback", "at depth (" + u.length + ")", "Horizontal force per wall unit (" + u.force + ")",
             "Force along one tieback (" + u.force + ")"},
            rows);
}

std::string setHtml(const TReportContent& c, size_t k, const design::TDesignSet* set,
                    const design::TSetChecks* checks)
{
    const TRunSummary& s = c.summary;
    const TSetSummary& r = s.sets[k];
    Html h;
    h.h1("4. Results: " + r.name);
    h.p(r.name + ": " + r.ending() + " after " + std::to_string(r.iteration) +
        (r.iteration == 1 ? " iteration." : " iterations."));
    if (!r.extremesRead) return h.p("The plot-data file holds no results along the wall for this set.").text();
    std::vector<std::vector<std::string>> rows;
    for (const Quantity& q : quantities(s, k, c))
        rows.push_back({q.name, num(q.value.value), q.unit, num(q.value.depth)});
    h.table({"Largest", "Value", "Unit", "at depth (" + s.depthUnit() + ")"}, rows);
    if (set && checks) tiebackForcesHtml(h, *set, *checks);
    for (const std::string& w : r.warnings()) h.p("Report: " + w);
    return h.text();
}

std::string envelopeHtml(const TReportContent& c)
{
    const TRunSummary& s = c.summary;
    Html h;
    h.h1("4. Envelope over the sets");
    h.p("The largest value of every quantity over the " + std::to_string(s.sets.size()) + " analysed sets.");
    std::vector<Quantity> best;
    std::vector<std::string> from;
    for (size_t k = 0; k < s.sets.size(); ++k) {
        if (!s.sets[k].extremesRead) continue;
        const std::vector<Quantity> q = quantities(s, k, c);
        for (const Quantity& one : q) {
            auto it = std::find_if(best.begin(), best.end(),
                                   [&](const Quantity& b) { return std::string(b.name) == one.name; });
            if (it == best.end()) {
                best.push_back(one);
                from.push_back(s.sets[k].name);
            } else if (std::fabs(one.value.value) > std::fabs(it->value.value)) {
                *it = one;
                from[static_cast<size_t>(it - best.begin())] = s.sets[k].name;
            }
        }
    }
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < best.size(); ++i)
        rows.push_back({best[i].name, num(best[i].value.value), best[i].unit, num(best[i].value.depth), from[i]});
    return h.table({"Largest", "Value", "Unit", "at depth (" + s.depthUnit() + ")", "Set"}, rows).text();
}

std::string passText(bool passed) { return passed ? "PASS" : "FAIL"; }

// The section and tieback checks of every set, as the runner's design check
// works them out on the run's results.
void checksHtml(Html& h, const std::vector<design::TDesignSet>& sets, const std::vector<design::TSetChecks>& checks)
{
    std::vector<std::vector<std::string>> bending, tiebacks;
    for (size_t k = 0; k < sets.size() && k < checks.size(); ++k) {
        const design::TDesignSet& s = sets[k];
        const design::TBendingCheck& b = checks[k].bending;
        const bool si = s.units == 2;
        if (b.reason)
            bending.push_back({s.label, "not made", across(*b.reason)});
        else
            bending.push_back({s.label, passText(b.passed()), b.section, num(b.sUnit) + (si ? " m3" : " in3"),
                               num(b.fb) + (si ? " kN/m2" : " psi"), num(b.allowable),
                               num(b.moment) + " at " + num(b.depth) + " " + s.unitTexts.length, num(b.utilisation)});
        for (const design::TTiebackCheck& t : checks[k].tiebacks) {
            const std::string where = std::to_string(t.index) + " at " + num(t.depth) + " " + s.unitTexts.length;
            if (t.reason) {
                tiebacks.push_back({s.label, where, "not made", across(*t.reason)});
                continue;
            }
            tiebacks.push_back({s.label, where, passText(t.passed()), num(t.designLoad),
                                num(t.tendonRatio) + " " + passText(t.tendonPassed),
                                num(t.bondLength) + " of " + num(t.requiredBondLength) + " " + passText(t.bondPassed),
                                num(t.freeLengthMargin) + " of " + num(t.requiredMargin) + " " +
                                    passText(t.freeLengthPassed)});
        }
    }
    if (sets.empty()) return;
    const design::TDesignUnits& u = sets.front().unitTexts;
    h.h2("Section utilisation");
    h.table({"Set", "Result", "Section", "S per wall unit", "Fb", "Allowable moment (" + u.moment + ")",
             "Largest moment (" + u.moment + ")", "Utilisation"},
            bending);
    if (tiebacks.empty()) return;
    h.h2("Tieback checks");
    h.table({"Set", "Tieback", "Result", "Design load (" + u.force + ")", "Tendon ratio",
             "Bond length (" + u.length + ")", "Free-length margin (" + u.length + ")"},
            tiebacks);
}

std::string designHtml(const design::TDesignCheckModel& m, const std::vector<design::TSetChecks>& checks)
{
    Html h;
    h.h1("5. Design checks");
    h.p("Limit equilibrium with the factors of safety FSa " + num(m.settings().fsa()) + " on the active and FSp " +
        num(m.settings().fsp()) + " on the passive strengths (the project's design settings).");
    const auto& outcome = m.outcome();
    if (!outcome || !outcome->completed()) {
        h.p("The design check could not be worked out" +
            (outcome && !outcome->message.empty() ? ": " + outcome->message : std::string(".")));
    } else {
        h.h2("Embedment and factor of safety");
        std::vector<std::vector<std::string>> rows;
        for (const auto& row : m.rows()) {
            std::vector<std::string> cells;
            for (const auto& cell : row) {
                cells.push_back(cell.reason ? across(cell.text) : cell.text);
                if (cell.reason) break;
            }
            rows.push_back(std::move(cells));
        }
        h.table(m.headers(), rows);
        std::vector<std::vector<std::string>> embedment;
        for (const design::TDesignSet& s : outcome->sets) {
            if (!s.solved || !s.requiredToeDepth) {
                embedment.push_back({s.label, "not worked out", s.reason.value_or("-")});
                continue;
            }
            const bool pass = s.actualToeDepth >= *s.requiredToeDepth;
            embedment.push_back({s.label, passText(pass),
                              "toe depth as built " + num(s.actualToeDepth) + " " + s.unitTexts.length +
                                  (pass ? " >= " : " < ") + "required " + num(*s.requiredToeDepth) + " " +
                                  s.unitTexts.length});
        }
        h.h2("Embedment check");
        h.table({"Set", "Result", "Numbers"}, embedment);
        checksHtml(h, outcome->sets, checks);
    }
    if (!m.sweep()) h.p("No embedment sweep was made.");
    if (const auto& sweep = m.sweep()) {
        h.h2("Embedment sweep");
        h.p("The wall analysed at toe depths from " + num(sweep->from) + " to " + num(sweep->to) + " " +
            sweep->lengthUnit() + " in steps of " + num(sweep->step) + " " + sweep->lengthUnit() + " (" +
            std::to_string(sweep->rows.size()) + " runs)." + (sweep->note.empty() ? "" : " " + sweep->note));
        h.p(sweep->criticalToeDepth ? "Critical toe depth: " + num(*sweep->criticalToeDepth) + " " + sweep->lengthUnit()
                                    : std::string("No critical toe depth was found in the range."));
        std::string marks;
        for (const auto& mk : m.markers()) marks += (marks.empty() ? "" : "; ") + mk.label + " " + num(mk.toeDepth);
        if (!marks.empty()) h.p("Marked on the graphs (" + sweep->lengthUnit() + "): " + marks + ".");
    }
    return h.text();
}

std::string warningsHtml(const TReportContent& c)
{
    Html h;
    h.h1("6. Warnings");
    h.h2("Findings of the checks before a run");
    if (c.findings.empty()) h.p("none");
    for (const TRunWarning& w : c.findings) h.p(w.text);
    h.h2("Warnings of the report");
    bool any = false;
    for (const TSetSummary& s : c.summary.sets)
        for (const std::string& w : s.warnings()) {
            h.p(s.name + ": " + w);
            any = true;
        }
    if (!any) h.p("none");
    h.h2("Input errors and stops");
    if (c.summary.errors.empty()) h.p("none");
    for (const std::string& e : c.summary.errors) h.p(e);
    return h.text();
}

std::string notesHtml(const TProject& project, bool design)
{
    const TProgramData& d = project.data();
    Html h;
    h.h1("7. Method notes");
    h.p("Beam-column: the wall is a beam-column on nonlinear springs, solved by finite differences over the "
        "increments along its length; the soil reaction at each station comes from its p-y curve at the station's "
        "deflection, and the solution is iterated until the deflections change by less than the closure "
        "tolerance.");
    if (d.GeneratePYCurves)
        h.p("p-y curves generated from the soil layers: soft clay (Matlock, 1970), stiff clay with free water "
            "(Reese, Cox and Koop, 1975), stiff clay without free water (Welch and Reese, 1972), sand (Reese, Cox "
            "and Koop, 1974), c-phi soil (silt), strong and weak rock (Reese, 1997), as the layer types chosen.");
    if (!d.GeneratePYCurves || d.UseExternalPY)
        h.p("User p-y curves: the curves entered in the project, interpolated between the depths they are given at.");
    if (d.UseMEICurves) h.p("Moment-EI curves: the flexural stiffness follows the user's moment-EI curves.");
    if (d.EarthPressureChoice >= 2)
        h.p("Earth pressure: Rankine active pressure of the soil layers above the excavation, with the water "
            "tables and surcharges, as a distributed load on the wall.");
    else if (d.EarthPressureChoice == 1)
        h.p("Earth pressure: the user's distributed loads along the wall.");
    if (design)
        h.p("Design by limit equilibrium: the embedment at which the net active and passive pressures on the wall "
            "balance (cantilever: moments about the toe; single support: moments about the support), with the "
            "strength factors of safety on the active and passive sides; the factor of safety as built is the "
            "factor on the passive strengths at which the wall as built is in balance.");
    return h.text();
}

std::string titleHtml(const TCalcReportInput& in)
{
    const TProgramData& d = in.project.data();
    const TReportContent& c = in.content;
    Html h;
    h.raw("<h1>Calculation Report</h1>");
    h.raw("<h2>" + esc(d.Title).toStdString() + "</h2>");
    h.h1("1. Title block");
    std::string units = TUnits::menuCaption(d.Units);
    units.erase(std::remove(units.begin(), units.end(), '&'), units.end());
    h.table({"Item", "Value"}, {{"Project title", d.Title},
                                {"Data file", c.dataFile.string()},
                                {"Report of the analysis", c.reportFile.string()},
                                {"Plot-data file", c.plotFile.string()},
                                {"Date of the analysis", c.analysisDate},
                                {"Time of the analysis", c.analysisTime},
                                {"Program", "ORVANE " + in.version},
                                {"Units", units},
                                {"Analysed sets", std::to_string(c.summary.sets.size())},
                                {"How the run ended", c.summary.endText()}});
    h.p("Every number of this report is read from the files of the analysis named above, or from the design "
        "check worked out for the report.");
    return h.text();
}

// ---- pages ------------------------------------------------------------------

using Drawing = std::function<void(QPainter&, const QRectF&)>;

struct Figure {
    double weight = 1;
    Drawing draw;
};

// A section starts on a page of its own: its text flows over as many pages
// as it needs; a section with figures has its text above them on one page.
struct Section {
    std::unique_ptr<QTextDocument> doc;
    std::vector<Figure> figures;
    int pages = 1;
};

void drawGraph(QPainter& painter, const QRectF& r, TGraphPlot plot)
{
    const double scale = static_cast<double>(kResolution) / kGraphPpi;
    const QSize px(static_cast<int>(r.width() / scale), static_cast<int>(r.height() / scale));
    const TGraphView view = TGraphPicture::openingView(plot, px, kGraphPpi);
    painter.save();
    painter.translate(r.topLeft());
    painter.scale(scale, scale);
    painter.setClipRect(QRect(QPoint(0, 0), px));
    TGraphPainter::paint(painter, plot, view, TGraphPicture::surface(px, kGraphPpi));
    painter.restore();
}

// The graph with only set `k`'s curves active, when it has a curve per set.
TGraphPlot setGraph(const TGraphPlot& graph, int k, int sets)
{
    TGraphPlot plot = graph;
    TGraphPainter::activateFirst(plot);
    if (plot.Lines.curveCount() == sets && sets > 1)
        for (int i = 0; i < plot.Lines.curveCount(); ++i) plot.Lines.curve(i).Active = i == k;
    return plot;
}

void drawSideView(QPainter& painter, const QRectF& area, const TProject& project)
{
    // The window's proportions, so that tiebacks and surcharges reaching
    // far from the wall stay on the page.
    const QRectF r(area.topLeft(), QSizeF(area.width(), std::min(area.height(), 0.75 * area.width())));
    const QFont font = TSideViewPainter::font();
    painter.save();
    painter.translate(r.topLeft());
    painter.setClipRect(QRectF(QPointF(0, 0), r.size()));
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing);
    TSideViewSurface surface;
    surface.width = r.width();
    surface.height = r.height();
    surface.page = true;
    surface.lineHeight = QFontMetricsF(font, painter.device()).height();
    TSideViewPainter::paint(painter, TSideViewGeometry(project).scene(surface), surface, Qt::white, Qt::black, font);
    painter.restore();
}

class Writer {
public:
    Writer(const TCalcReportInput& in, QPdfWriter& pdf) : in_(in), pdf_(pdf)
    {
        const double mm = kResolution / 25.4;
        page_ = QRectF(0, 0, pdf.width(), pdf.height());
        header_ = QRectF(kMarginMm * mm, 8 * mm, page_.width() - 2 * kMarginMm * mm, 6 * mm);
        footer_ = QRectF(header_.left(), page_.height() - 12 * mm, header_.width(), 6 * mm);
        content_ = QRectF(header_.left(), kMarginMm * mm + 2 * mm, header_.width(),
                          footer_.top() - 3 * mm - (kMarginMm * mm + 2 * mm));
    }

    void build()
    {
        const TReportContent& c = in_.content;
        text(titleHtml(in_));
        text(inputHtml(in_.project, in_.design ? &in_.design->settings() : nullptr));
        add(Html().h1("3. Side view of the wall").text(),
            {{1, [this](QPainter& p, const QRectF& r) { drawSideView(p, r, in_.project); }}});
        const int sets = static_cast<int>(c.summary.sets.size());
        std::vector<design::TSetChecks> checks;
        const std::vector<design::TDesignSet>* designSets = nullptr;
        if (in_.design)
            if (const auto& outcome = in_.design->outcome(); outcome && outcome->completed()) {
                designSets = &outcome->sets;
                checks = design::projectChecks(c.dataFile, in_.project.data().ActiveWidth, in_.design->settings(),
                                               outcome->sets);
            }
        for (int k = 0; k < sets; ++k) {
            const size_t n = static_cast<size_t>(k);
            const bool checked = designSets && n < designSets->size() && n < checks.size();
            const std::string html =
                setHtml(c, n, checked ? &(*designSets)[n] : nullptr, checked ? &checks[n] : nullptr);
            std::vector<Figure> figures;
            if (c.summary.sets[static_cast<size_t>(k)].extremesRead) {
                const TGraphPlot dms = setGraph(c.graphs.pltDMS, k, sets);
                const TGraphPlot ld = setGraph(c.graphs.pltLD, k, sets);
                figures.push_back({1.35, [dms](QPainter& p, const QRectF& r) { drawGraph(p, r, dms); }});
                if (ld.Lines.curveCount() > 0)
                    figures.push_back({1, [ld](QPainter& p, const QRectF& r) { drawGraph(p, r, ld); }});
            }
            if (figures.empty())
                text(html);
            else
                add(html, std::move(figures));
        }
        if (sets > 1) text(envelopeHtml(c));
        if (in_.design) {
            std::vector<Figure> figures;
            if (in_.design->sweep() && !in_.design->sweep()->rows.empty()) {
                TGraphPlot top = in_.design->deflectionGraph(), moment = in_.design->momentGraph();
                TGraphPainter::activateFirst(top);
                TGraphPainter::activateFirst(moment);
                figures.push_back({1, [top](QPainter& p, const QRectF& r) { drawGraph(p, r, top); }});
                figures.push_back({1, [moment](QPainter& p, const QRectF& r) { drawGraph(p, r, moment); }});
            }
            text(designHtml(*in_.design, checks));
            if (!figures.empty()) add(Html().h1("5. Design checks: embedment sweep").text(), std::move(figures));
        }
        text(warningsHtml(c));
        text(notesHtml(in_.project, in_.design != nullptr));
    }

    bool paint()
    {
        int total = 0;
        for (const Section& s : sections_) total += s.pages;
        QPainter painter;
        if (!painter.begin(&pdf_)) return false;
        int number = 0;
        for (const Section& s : sections_) {
            for (int i = 0; i < s.pages; ++i) {
                if (number > 0 && !pdf_.newPage()) return false;
                ++number;
                frame(painter, number, total);
                if (s.figures.empty()) {
                    drawText(painter, *s.doc, i, content_.height());
                    continue;
                }
                const double textHeight = s.doc->size().height();
                drawText(painter, *s.doc, 0, textHeight);
                figures(painter, s.figures, content_.adjusted(0, textHeight + 2 * mm(), 0, 0));
            }
        }
        return painter.end();
    }

private:
    double mm() const { return kResolution / 25.4; }

    std::unique_ptr<QTextDocument> document(const std::string& html, bool paged)
    {
        auto doc = std::make_unique<QTextDocument>();
        doc->documentLayout()->setPaintDevice(&pdf_);
        doc->setDefaultFont(reportFont(kTextPoints));
        doc->setDocumentMargin(0);
        doc->setDefaultStyleSheet(QStringLiteral("h1 { font-size: 16pt; } h2 { font-size: 13pt; } "
                                                 "h3 { font-size: 10.5pt; } th { font-weight: bold; }"));
        doc->setHtml(q(html));
        doc->setTextWidth(content_.width());
        if (paged) doc->setPageSize(content_.size());
        return doc;
    }

    void text(const std::string& html)
    {
        Section s;
        s.doc = document(html, true);
        s.pages = std::max(1, s.doc->pageCount());
        sections_.push_back(std::move(s));
    }

    void add(const std::string& html, std::vector<Figure> figures)
    {
        Section s;
        s.doc = document(html, false);
        s.figures = std::move(figures);
        sections_.push_back(std::move(s));
    }

    void drawText(QPainter& painter, QTextDocument& doc, int page, double height) const
    {
        painter.save();
        painter.translate(content_.left(), content_.top() - page * height);
        doc.drawContents(&painter, QRectF(0, page * height, content_.width(), height));
        painter.restore();
    }

    // The figures one below the other, each its share of the height.
    static void figures(QPainter& painter, const std::vector<Figure>& figures, const QRectF& area)
    {
        double weights = 0;
        for (const Figure& f : figures) weights += f.weight;
        double top = area.top();
        for (const Figure& f : figures) {
            const double h = area.height() * f.weight / weights;
            f.draw(painter, QRectF(area.left(), top, area.width(), h - 0.01 * area.height()));
            top += h;
        }
    }

    void frame(QPainter& painter, int number, int total) const
    {
        painter.save();
        painter.setPen(Qt::black);
        painter.setFont(reportFont(7.5));
        const TProgramData& d = in_.project.data();
        const QString date = q(in_.content.analysisDate + "  " + in_.content.analysisTime);
        const QString title = painter.fontMetrics().elidedText(q(d.Title), Qt::ElideRight,
                                                               static_cast<int>(header_.width() * 0.45));
        painter.drawText(header_, Qt::AlignLeft | Qt::AlignVCenter, title);
        painter.drawText(header_, Qt::AlignRight | Qt::AlignVCenter,
                         q(in_.content.dataFile.filename().string()) + QStringLiteral("   ") + date);
        painter.drawLine(header_.bottomLeft(), header_.bottomRight());
        painter.drawLine(footer_.topLeft(), footer_.topRight());
        painter.drawText(footer_, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ORVANE calculation report"));
        painter.drawText(footer_, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("page %1 of %2").arg(number).arg(total));
        painter.restore();
    }

    const TCalcReportInput& in_;
    QPdfWriter& pdf_;
    QRectF page_, header_, footer_, content_;
    std::vector<Section> sections_;
};

}  // namespace

QByteArray TCalcReport::pdf(const TCalcReportInput& input)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kResolution);
        pdf.setPageSize(QPageSize(input.paper == TPaper::Letter ? QPageSize::Letter : QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(q("Calculation report - " + input.project.data().Title));
        pdf.setCreator(q("ORVANE " + input.version));
        Writer writer(input, pdf);
        writer.build();
        if (!writer.paint()) return {};
    }
    return bytes;
}

std::optional<std::string> TCalcReport::write(const TCalcReportInput& input, const fs::path& path)
{
    const QByteArray bytes = pdf(input);
    if (bytes.isEmpty()) return "Cannot write the report \"" + path.string() + "\": it could not be drawn";
    return TFileReplacer::tryReplace(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                                     "the report");
}

std::optional<std::string> TCalcReport::writeOf(const fs::path& dataFile, const fs::path& out, const fs::path& engine,
                                                TPaper paper)
{
    const fs::path data = fs::absolute(dataFile);
    TProject project;
    if (const auto error = TDataFileReader::readProject(project, data, TLayouts::forPath(data)))
        return "cannot read " + data.string() + ": " + *error;
    project.data().FileName = data.string();
    TReportContent content;
    try {
        content = TReportContent::read(project);
    } catch (const EReadError& e) {
        return std::string("no report of ") + data.string() + ": " + e.what();
    }
    // The design check and the sweep as the Design Check window works them
    // out, on the project's own design settings.
    design::TDesignSettings settings = design::TDesignSettings::read(data);
    design::TDesignCheckModel design(settings);
    const TRunCommand command(engine, TRunCommand::Loading::Held);
    design.check(project, design::TDesignCommand(command));
    try {
        design.setSweep(design::TDesignCheckModel::runSweep(data, settings.sweep(), command, nullptr, {}));
    } catch (const std::exception&) {
        // The report's design section then says that no sweep was made.
    }
    return write({project, content, &design, TControlFile::kVersion, paper}, out);
}

fs::path TCalcReport::proposedPath(const fs::path& dataFile)
{
    return dataFile.parent_path() / (dataFile.stem().string() + "-report.pdf");
}

}  // namespace orvane
