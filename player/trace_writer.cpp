#include "player/trace_writer.h"

#include <cerrno>
#include <cstring>

namespace player {
namespace {

std::string shownName(const std::string& target) {
    return target == "-" ? "standard output" : target;
}

}  // namespace

std::unique_ptr<TraceWriter> TraceWriter::open(const std::string& target, std::string* error) {
    if (target == "-") return std::unique_ptr<TraceWriter>(new TraceWriter(target, stdout, {}));
    std::string why;
    OutputFile file = openOutput(target, &why);
    if (!file) {
        if (error) *error = "cannot write the trace to " + target + ": " + why;
        return nullptr;
    }
    std::FILE* f = file.get();
    return std::unique_ptr<TraceWriter>(new TraceWriter(target, f, std::move(file)));
}

TraceWriter::~TraceWriter() {
    flush();
}

void TraceWriter::writeLineByLine() {
    std::setvbuf(file_, nullptr, _IOLBF, BUFSIZ);
}

void TraceWriter::noteFailure() {
    if (!failure_) failure_ = errno ? errno : EIO;
}

void TraceWriter::write(const engine::TraceEvent& event) {
    std::string line = engine::toJson(event);
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) noteFailure();
}

bool TraceWriter::flush(std::string* error) {
    if (std::fflush(file_) != 0) noteFailure();
    if (failure_ && error)
        *error = "cannot write the trace to " + shownName(target_) + ": " + std::strerror(failure_);
    return failure_ == 0;
}

}  // namespace player
