#pragma once

#include "design/TDesignOutcome.hpp"
#include "model/TRunCommand.hpp"

#include <filesystem>

namespace orvane::design {

// The strength factors of a design check.
struct TDesignFactors {
    double active = 1.0;   // FSa, on every active pressure
    double passive = 1.5;  // FSp, on every passive pressure
};

// Works out the embedment a saved project's wall needs by limit equilibrium,
// per set, through the engine library's design entry, in a run prepared as
// an analysis is (the run command's checks, lock, run folder and library).
class TDesignCommand {
public:
    explicit TDesignCommand(TRunCommand command = TRunCommand()) : command_(std::move(command)) {}

    // Works out the project's data file as it is on disk; the caller saves first.
    TDesignOutcome run(const TProject& project, const TDesignFactors& factors) const;
    // The same, for a caller that holds the file's analysis lock.
    TDesignOutcome run(const TProject& project, const TDesignFactors& factors, const TAnalysisLock& lock) const;

    const TRunCommand& runCommand() const { return command_; }

private:
    TDesignOutcome checkedRun(const TProject& project, const TDesignFactors& factors, const TAnalysisLock* lock) const;

    TRunCommand command_;
};

}  // namespace orvane::design
