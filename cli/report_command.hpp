#pragma once

#include <filesystem>
#include <string>

namespace orvane::cli {

// orvane-run --report-pdf FILE.ov5d OUT.pdf [--paper a4|letter]: the
// calculation report of an analysed project as one PDF, from the files of
// its last analysis, with its design check and embedment sweep worked out
// for it. A project not analysed, or whose result files are not its last
// analysis's, is refused. 0 written, 1 refused or not written, 2 a usage error.
int runReportPdf(const std::filesystem::path& data, const std::filesystem::path& out, const std::string& paper);

}  // namespace orvane::cli
