#pragma once

#include <QString>

#include <filesystem>
#include <optional>

class QWidget;

namespace orvane {

// File -> "Calculation Report (PDF)...": the calculation report of the
// project's data file as last analysed, with its design check and embedment
// sweep, written where the user chooses (proposed beside the data file) and
// opened with the desktop's viewer.
class TReportCommand {
public:
    // The whole command: asks where, writes, opens; messages on failure.
    static void run(QWidget* parent, const std::filesystem::path& dataFile, const std::filesystem::path& engine);
};

}  // namespace orvane
