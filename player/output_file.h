// The files the player writes: the trace, scene dumps and screenshots. An output is a regular
// file (made, or emptied first), a terminal or another character device such as /dev/null. A
// named pipe or a socket is refused: opening a pipe nobody reads waits for ever, and a reader
// may take a partial file for the whole.
#pragma once

#include <string>

#include "engine/asset_files.h"

namespace player {

using OutputFile = engine::FilePtr;

// Why `file` cannot be an output as it is now; empty when it can (it need not exist yet).
std::string outputProblem(const std::string& file);
// Opens `file` for writing from its start, never waiting on it; nullptr and the reason (no
// file name) in `error` when it cannot.
OutputFile openOutput(const std::string& file, std::string* error);
// Writes `bytes` to `file` and closes it; false and the reason in `error` when it cannot (a
// full disk shows only when the file is closed).
bool writeOutput(const std::string& file, const void* bytes, size_t size, std::string* error);

}  // namespace player
