// A long session: round trips from the home screen through every way between screens and back,
// drawn as a window draws, checking that the engine holds what it held before (its live counts)
// and that the process's memory stays flat.
//
// Trips take the ways in turn, one each (from home by the fewest ways to where the way starts,
// the way itself, and by the fewest ways back home). What belongs to the screens (nodes, actions,
// waiting callbacks, listeners, looped effects) must be back where it was at launch after every
// trip. The picture cache keeps pictures up to its budget on purpose, so what it holds (textures,
// pictures, their bytes) and resident memory are compared at the end of each round of every way
// against the end of the first round, the warm-up.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app.h"
#include "support/game_session.h"
#include "support/screen_graph.h"

namespace soak {

struct Options {
    int trips = 0;
    // The window's pixels; what is drawn is the same game at any size of that aspect.
    engine::Size window{320.0f, 240.0f};
    // How far resident memory may rise over the warm-up round's.
    double residentToleranceMiB = 16.0;
    testing_support::ScreenInstaller install = game::installScreens;
    // One line per round, when given.
    std::FILE* progress = nullptr;
};

struct Result {
    int trips = 0;
    int ways = 0;
    engine::LiveCounts launched;  // on the home screen as the game starts
    engine::LiveCounts warm;      // at home after the warm-up round
    engine::LiveCounts last;      // at home after the last trip
    size_t residentWarm = 0;
    size_t residentLast = 0;
    bool residentChecked = false;
    // Empty when the session ended where it began.
    std::vector<std::string> problems;
};

Result run(const testing_support::ScreenGraph& graph, const Options& options);

}  // namespace soak
