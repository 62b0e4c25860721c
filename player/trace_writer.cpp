#include "player/trace_writer.h"

#include <cerrno>
#include <cstring>

namespace player {

std::unique_ptr<TraceWriter> TraceWriter::open(const std::string& target, std::string* error) {
    if (target == "-") return std::unique_ptr<TraceWriter>(new TraceWriter(stdout, false));
    std::FILE* file = std::fopen(target.c_str(), "w");
    if (!file) {
        if (error) *error = "cannot write the trace to " + target + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<TraceWriter>(new TraceWriter(file, true));
}

TraceWriter::~TraceWriter() {
    flush();
    if (owned_) std::fclose(file_);
}

void TraceWriter::writeLineByLine() {
    std::setvbuf(file_, nullptr, _IOLBF, BUFSIZ);
}

void TraceWriter::write(const engine::TraceEvent& event) {
    std::string line = engine::toJson(event);
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) failed_ = true;
}

bool TraceWriter::flush() {
    if (std::fflush(file_) != 0) failed_ = true;
    return !failed_;
}

}  // namespace player
