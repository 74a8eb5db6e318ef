#pragma once

#include "model/TRunOutcome.hpp"

#include <filesystem>
#include <functional>
#include <memory>

namespace orvane {

class TAnalysisLock;
class TDynamicLibrary;
class TProject;

// Runs the analysis of a saved project: checks it, writes the control file
// into a fresh run folder, loads the engine library, calls its entry once
// with the interface number, unloads it and removes the run folder. The
// window or the runner shows the outcome.
//
// A command made with Loading::Held loads the library on its first run and
// keeps it until the command (and every copy of it) is gone, for a batch of
// runs in one process; its runs may be called from several threads at once
// and run side by side when the library has its job entry (which takes the
// run folder by name), one after the other otherwise.
class TRunCommand {
public:
    static constexpr const char* kLibraryName = "libOrvaneEngine.so";
    static constexpr const char* kEntryName = "_IORVANE";
    static constexpr int32_t kInterface = 8;

    enum class Loading { PerRun, Held };

    // The engine library beside the running program (or in ../lib of it).
    static std::filesystem::path defaultLibrary();
    // How many of a batch of `runs` a held command runs side by side when
    // `asked` for that many (0: one per core): at least one, at most one per run.
    static unsigned sideBySide(int asked, size_t runs);

    explicit TRunCommand(std::filesystem::path library = defaultLibrary(), Loading loading = Loading::PerRun);
    ~TRunCommand();
    TRunCommand(const TRunCommand&);
    TRunCommand& operator=(const TRunCommand&);

    // Runs the project's data file as it is on disk; the caller saves first.
    // When another analysis of the file is in progress, it says so and runs
    // nothing.
    TRunOutcome run(const TProject& project) const;
    // The same, for a caller that holds the file's analysis lock (and reads
    // the files of the run under it).
    TRunOutcome run(const TProject& project, const TAnalysisLock& lock) const;
    // Another entry of the library, called in a run prepared as an analysis
    // is (the checks, the file's analysis lock, the control file in a run
    // folder, the library loaded): `call` gets the run folder and the entry's
    // address, null when the library has no such entry, and says how the run
    // ended. The entry must take the run folder by name.
    using EntryCall = std::function<TRunOutcome(const std::filesystem::path& folder, void* entry)>;
    TRunOutcome runEntry(const TProject& project, const TAnalysisLock* lock, const char* entryName,
                         const EntryCall& call) const;
    // A held command loads its library now rather than in its first run
    // (which other runs started meanwhile would wait for); nothing otherwise.
    void load() const;

    const std::filesystem::path& library() const { return library_; }

private:
    struct Held;
    using FolderCall = std::function<TRunOutcome(const std::filesystem::path& dataFile)>;
    using LibraryCall = std::function<TRunOutcome(const std::filesystem::path& runFolder, const TDynamicLibrary&)>;
    TRunOutcome call(const std::filesystem::path& dataFile) const;
    TRunOutcome callJob(const std::filesystem::path& runFolder, const TDynamicLibrary& library) const;
    // The control file in a run folder and the library loaded, for `call`.
    TRunOutcome inRunFolder(const std::filesystem::path& dataFile, const LibraryCall& call) const;
    // The checks and the lock of every run; `inWorkingFolder`: the run may go
    // through the working-folder entry, one at a time per process.
    TRunOutcome checkedRun(const TProject& project, const TAnalysisLock* lock, bool inWorkingFolder,
                           const FolderCall& body) const;

    std::filesystem::path library_;
    std::shared_ptr<Held> held_;  // the loaded library of a Held command
};

}  // namespace orvane
