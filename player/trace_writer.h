// The --trace file: one JSON object per line, in the order things happened.
#pragma once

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

    // Each line reaches the file as it is written, for a run someone watches as it goes.
    void writeLineByLine() { out_->writeLineByLine(); }
    void write(const engine::TraceEvent& event) { out_->writeLine(engine::toJson(event)); }
    // Everything written so far reaches the file; false, and why the first write that failed
    // did in `error`, when it could not (a full disk, a reader that has gone).
    bool flush(std::string* error = nullptr) { return out_->flush(error); }

  private:
    explicit TraceWriter(std::unique_ptr<LineOutput> out) : out_(std::move(out)) {}
    std::unique_ptr<LineOutput> out_;
};

}  // namespace player
