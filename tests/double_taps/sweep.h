// The double-tap sweep: at a point where a played-through script rests, every node of the screen
// is tapped twice at its spot, the second tap 1 to 30 frames after the first lifted (the reach of
// a child's double tap, 0.5 s), and every second tap that the first tap turned against the child
// is a trap: one that changes the screen, or one that fires a node the finger was not on when the
// first tap came down (a button that slid or was shown or enabled there, the next screen's). A
// second tap that only repeats what the first did (the wardrobe's next garment again, the desk's
// next page) is the child's own.
//
// Each state is reached once; each spot is tried in a child process of its own, which taps once
// and then branches, for every gap at which something new stands under the finger, into a child
// of its own that taps the second time (at the other gaps the second tap finds what the first did
// and can only repeat it). Every branch is played to the same moment as a twin that never tapped
// again, and the two scenes are compared: what differs is what the second tap did.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "player/script.h"

namespace double_taps {

// The reach of a double tap, in frames of 1/60 s.
constexpr int kDoubleTapFrames = 30;

// A point where a script rests before its next touch, or at its end: after its first `played`
// commands (the last a wait), with `line` the script line played next (0 at the end).
struct RestPoint {
    size_t played;
    int line;
};
std::vector<RestPoint> restPoints(const player::Script& script);

// Where a double tap lands: the centre of one or more nodes' boxes, in design points.
struct Spot {
    engine::Vec2 at;
    std::vector<std::string> nodes;
};

struct Trap {
    Spot spot;
    // Frames from the first tap's lift to the second tap's touch.
    int gap;
    // "changes the screen", "fires homeButton", "fires restartButton on the next screen"...
    std::string what;
};

struct StateReport {
    // The screen the state shows, as the trace names it.
    std::string screen;
    size_t spots = 0;
    std::vector<Trap> traps;
    // What went wrong with the sweep itself (a child that crashed or hung); empty when nothing.
    std::string error;
};

struct Options {
    int firstGap = 1;
    int lastGap = kDoubleTapFrames;
    // Spots tried at a time.
    int jobs = 1;
    // Seconds a spot's child may take before it counts as hung.
    unsigned timeoutSeconds = 120;
};

// Plays the first `played` commands of `script` from launch and sweeps the state it leaves.
StateReport sweep(const player::Script& script, size_t played, const Options& options);

// "homeButton (963, 640), gap 12: changes the screen"
std::string describe(const Trap& trap);

}  // namespace double_taps
