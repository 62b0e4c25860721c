// Where a child touches, measured on the pack: each tap and drop target of the game's table and
// each menu button, with the reach its pictures give it on a 4:3 and a 19.5:9 screen; each hint
// hand with where its fingertip lands; each drag with whether its boxes meet at once or can no
// longer meet. Each measure plays the game from a fresh launch, as a child would find it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assets_check/report.h"
#include "game/hint_hands.h"
#include "game/touch_targets.h"

namespace assets_check {

// A 4:3 tablet and a 19.5:9 phone, both at the design height of 768.
extern const Aspect kAspects[2];

// How long a target is watched: pulses and bobs repeat within it.
constexpr int kTargetFrames = 60;
constexpr int kHandFrames = 150;

struct TargetMeasure {
    bool found = false;
    engine::Size reach;  // the least box (target plus carried) over the frames watched
    engine::Rect box;    // the target's box at the last frame, in the screen's space
};
TargetMeasure measureTarget(const std::string& assets, const Aspect& aspect,
                            const game::TouchTarget& row, const std::string& node);

struct HandMeasure {
    bool found = false, tipFound = false;
    float worstOut = 0;
    engine::Vec2 worstAt;
};
HandMeasure measureHand(const std::string& assets, const Aspect& aspect, const game::HintHand& row);

struct DragMeasure {
    bool found = false;
    bool meetAtOnce = false;
    bool canMeet = true;
};
DragMeasure measureDrag(const std::string& assets, const Aspect& aspect,
                        const game::TouchTarget& row);

// Every row of the tables and every menu button, at both aspects, into the report with their
// findings.
void measureLayout(const std::string& assets, Report& report);

}  // namespace assets_check
