/*
 * Opens the line output first and builds a TraceWriter only around one that opened, else returns
 * nullptr.
 */
#include "player/trace_writer.h"

namespace player {

std::unique_ptr<TraceWriter> TraceWriter::open(const std::string& target, std::string* error) {
    std::unique_ptr<LineOutput> out = LineOutput::open(target, "the trace", error);
    if (!out) return nullptr;
    return std::unique_ptr<TraceWriter>(new TraceWriter(std::move(out)));
}

}  // namespace player
