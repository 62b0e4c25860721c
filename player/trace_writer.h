// The --trace file: one JSON object per line, in the order things happened.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/trace.h"
#include "player/output_file.h"

namespace player {

class TraceWriter {
  public:
    // Opens `target` for writing ("-" is standard output); nullptr and the reason in `error`
    // when the file cannot be written.
    static std::unique_ptr<TraceWriter> open(const std::string& target, std::string* error);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Each line reaches the file as it is written, for a run someone watches as it goes.
    void writeLineByLine();
    void write(const engine::TraceEvent& event);
    // Everything written so far reaches the file; false, and why the first write that failed
    // did in `error`, when it could not (a full disk, a reader that has gone).
    bool flush(std::string* error = nullptr);

  private:
    TraceWriter(std::string target, std::FILE* file, OutputFile owned)
        : target_(std::move(target)), file_(file), owned_(std::move(owned)) {}
    void noteFailure();

    std::string target_;
    std::FILE* file_;
    OutputFile owned_;  // empty for standard output
    int failure_ = 0;   // errno of the first write that failed
};

}  // namespace player
