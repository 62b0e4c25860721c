/*
 * Turns a live session into script lines by holding back the latest input and counting the frames
 * that follow it. input() and frame() are called in the order things happen; a held line goes out
 * once a different input, a resize or finish() settles it, followed by its wait. finish() must
 * come last, or the held input and the trailing idle frames are lost.
 */
#include "player/recorder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "backends/headless/session.h"

namespace player {
namespace {

std::string sizeText(engine::Size frame) {
    return std::to_string(static_cast<long long>(frame.width)) + "x" +
           std::to_string(static_cast<long long>(frame.height));
}

bool takesAFrame(CommandKind kind) {
    return kind != CommandKind::Background;
}

}  // namespace

// Tries more and more decimals until the parsed text maps back to `frames`, so 60 frames come out
// as a plain 1. If none matches, the nine-decimal value stands.
Command waitFor(long long frames) {
    Command wait = makeCommand(CommandKind::Wait);
    char text[32];
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(frames) / 60.0);
        wait.seconds = std::strtod(text, nullptr);
        if (headless::framesFor(wait.seconds) == frames) break;
    }
    return wait;
}

std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::string& target,
                                                       std::string* error) {
    std::unique_ptr<LineOutput> file = LineOutput::open(target, "the recorded session", error);
    if (!file) return nullptr;
    // Whatever happens to the window, what was done up to then is in the file.
    file->writeLineByLine();
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(std::move(file)));
}

SessionRecorder::~SessionRecorder() = default;

void SessionRecorder::begin(engine::Size frame, const std::string& replayOptions) {
    std::string size = sizeText(frame);
    file_->writeLine("# Recorded by makeover --record in a " + size +
                     " window: what was done in it, frame by frame.");
    file_->writeLine("# Replay: makeover --headless --size " + size +
                     (replayOptions.empty() ? "" : " " + replayOptions) + " --script FILE");
}

// Repeats merge only with no idle frame between them, since a wait has to be written there. The
// count stops at kMostMoves because the parser rejects a larger one.
void SessionRecorder::input(const Command& input) {
    // The same move in frame after frame is one line.
    if (held_ && held_->kind == CommandKind::Move && input.kind == CommandKind::Move &&
        held_->from == input.from && idleFrames_ == 0 && held_->count < kMostMoves) {
        ++held_->count;
    } else {
        writeHeld();
        held_ = input;
        held_->count = 1;
    }
    frameTaken_ = takesAFrame(input.kind);
}

void SessionRecorder::frame() {
    if (frameTaken_)
        frameTaken_ = false;
    else
        ++idleFrames_;
}

void SessionRecorder::resized(engine::Size frame) {
    // Flushed first, so that the note lands after everything done at the old size.
    writeHeld();
    resized_ = true;
    file_->writeLine("# The window became " + sizeText(frame) +
                     " here: a replay at one size parts from the window from here on.");
}

void SessionRecorder::writeHeld() {
    // The input goes before its wait, and the reset keeps a later call from writing it twice.
    if (held_) file_->writeLine(formatCommand(*held_));
    held_.reset();
    writeWait();
}

void SessionRecorder::writeWait() {
    // The parser refuses a longer wait, so long idling is split: with 216000 frames to the hour,
    // 250000 become 216000 and 34000.
    const long long most = headless::framesFor(kLongestWait);
    while (idleFrames_ > 0) {
        long long frames = std::min(idleFrames_, most);
        file_->writeLine(formatCommand(waitFor(frames)));
        idleFrames_ -= frames;
    }
}

bool SessionRecorder::finish(std::string* error) {
    writeHeld();
    return file_->flush(error);
}

}  // namespace player
