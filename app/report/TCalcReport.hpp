#pragma once

#include <QByteArray>

#include <filesystem>
#include <optional>
#include <string>

namespace orvane {

class TProject;
struct TReportContent;
namespace design {
class TDesignCheckModel;
}

enum class TPaper { A4, Letter };

// What a calculation report is made of: the project as read from its data
// file, the content read from its run's files, and the design check and
// embedment sweep when they were worked out.
struct TCalcReportInput {
    const TProject& project;
    const TReportContent& content;
    const design::TDesignCheckModel* design = nullptr;
    std::string version;
    TPaper paper = TPaper::A4;
};

// The calculation report as one PDF: title block, input, the side view, the
// results of every analysed set with its graphs (the graph window's and the
// side view's own drawing code, as vectors), the envelope over the sets, the
// design checks, the warnings and notes on the methods, each section from a
// new page, with a running header and "page N of M" below. Fonts are
// embedded and the text is selectable.
class TCalcReport {
public:
    // The document's bytes; empty when the PDF device refused the drawing.
    static QByteArray pdf(const TCalcReportInput& input);
    // Written whole through TFileReplacer; the reason when it was not.
    static std::optional<std::string> write(const TCalcReportInput& input, const std::filesystem::path& path);
    // The whole report of a data file as last analysed: the project read
    // from the file (what was analysed, not edits since), its run's files,
    // its design check and the embedment sweep of its design settings
    // through `engine`; written to `out`. The reason when it was not:
    // unreadable, not analysed, files not of its last analysis, not written.
    static std::optional<std::string> writeOf(const std::filesystem::path& dataFile, const std::filesystem::path& out,
                                              const std::filesystem::path& engine, TPaper paper);
    // "wall.ov5d" -> "wall-report.pdf" beside it.
    static std::filesystem::path proposedPath(const std::filesystem::path& dataFile);
};

}  // namespace orvane
