// The files the player writes: the trace, scene dumps and screenshots. An output is a regular
// file (made, or emptied first), a terminal or another character device such as /dev/null. A
// named pipe or a socket is refused: opening a pipe nobody reads waits for ever, and a reader
// may take a partial file for the whole.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/asset_files.h"

namespace player {

using OutputFile = engine::FilePtr;

// Why `file` cannot be an output as it is now; empty when it can: it need not exist yet, but then
// its folder must, and take it (a missing folder, a read-only disk or a loop of links is said
// before anything runs, not at the end of the run).
std::string outputProblem(const std::string& file);
// Opens `file` for writing from its start, never waiting on it; nullptr and the reason (no
// file name) in `error` when it cannot.
OutputFile openOutput(const std::string& file, std::string* error);
// Writes `bytes` to `file` and closes it; false and the reason in `error` when it cannot (a
// full disk shows only when the file is closed).
bool writeOutput(const std::string& file, const void* bytes, size_t size, std::string* error);

// An output written a line at a time as the game plays (the trace, a recorded session): a file
// opened as above, or standard output for "-".
class LineOutput {
  public:
    // Opens `target`; nullptr and the reason in `error` when it cannot. `what` names the output
    // in errors ("the trace").
    static std::unique_ptr<LineOutput> open(const std::string& target, const std::string& what,
                                            std::string* error);
    ~LineOutput();
    LineOutput(const LineOutput&) = delete;
    LineOutput& operator=(const LineOutput&) = delete;

    // Each line reaches the file as it is written, for a run someone watches as it goes.
    void writeLineByLine();
    // One line; its end is added.
    void writeLine(const std::string& line);
    // Everything written so far reaches the file; false, and why the first write that failed
    // did in `error`, when it could not (a full disk, a reader that has gone).
    bool flush(std::string* error = nullptr);

  private:
    LineOutput(std::string target, std::string what, std::FILE* file, OutputFile owned)
        : target_(std::move(target)),
          what_(std::move(what)),
          file_(file),
          owned_(std::move(owned)) {}
    void noteFailure();

    std::string target_;
    std::string what_;
    std::FILE* file_;
    OutputFile owned_;  // empty for standard output
    int failure_ = 0;   // errno of the first write that failed
};

}  // namespace player
