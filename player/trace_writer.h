// The --trace file: one JSON object per line, in the order things happened.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/trace.h"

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
    // Everything written so far reaches the file; false when it could not.
    bool flush();

  private:
    TraceWriter(std::FILE* file, bool owned) : file_(file), owned_(owned) {}
    std::FILE* file_;
    bool owned_;
    bool failed_ = false;
};

}  // namespace player
