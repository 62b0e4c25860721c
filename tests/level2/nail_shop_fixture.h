// Level 2 opened in a headless game on the content pack, touched at the design points where a
// child would touch it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level2/level_screen_2.h"
#include "support/game_session.h"

namespace level2_test {

using engine::Vec2;

// Long enough for a press (0.2 s) or a panel, thumbnail or button move (0.2 s) to have ended.
constexpr float kSettled = 0.3f;

// The name of item n of an array member: "nailPolish[3]".
std::string numbered(const char* member, int n);

// One finger's design: polish, stamp pattern, tip pattern, sticker.
struct Design {
    int polish;
    int stamp;
    int tip;
    int sticker;
};
// The pictures finger f's four layers show with a design on nail shape s, spelled out.
std::vector<std::string> handDesignPictures(int finger, int shape, const Design& design);

// Where a child touches, in design points.
constexpr float kColumnX = 65.73539f;
constexpr Vec2 kToolUpArrow{kColumnX, 657.550293f};
constexpr Vec2 kToolDownArrow{kColumnX, 115.44207f};
// The tools by category (1 to 8), page 1's and page 2's slots; 4 is the finger tool.
constexpr float kToolY[] = {565.693176f, 466.847565f, 346.038086f, 221.268021f,
                            555.693176f, 436.847565f, 316.038086f, 211.268021f};
constexpr Vec2 toolPoint(int category) {
    return {kColumnX, kToolY[category - 1]};
}
constexpr Vec2 kItemsUpArrow{195.0f, 623.0f};
constexpr Vec2 kItemsDownArrow{195.0f, 147.0f};
constexpr float kThumbX = 195.0f;
constexpr float kThumbHiddenX = -195.0f;
constexpr float kSlotY[] = {507.0f, 388.0f, 270.0f};
constexpr float kSecondPageSlotY[] = {466.0f, 306.0f};
constexpr Vec2 kHomeButton{963.0f, 640.0f};
constexpr Vec2 kApplyAllButton{963.0f, 640.0f};
constexpr Vec2 kApplyOneButton{963.0f, 520.0f};
constexpr Vec2 kRestartButton{963.0f, 408.0f};
constexpr Vec2 kNextButton{963.0f, 300.0f};

// The tools' node names by category.
extern const char* const kToolNames[8];

class NailShopTest : public ::testing::Test {
  protected:
    explicit NailShopTest(engine::Size windowPixels = {1024.0f, 768.0f}) : session(windowPixels) {}
    void SetUp() override;

    // A tap, and time for what it started to end.
    void tapAndSettle(Vec2 design);
    void tapTool(int category) { tapAndSettle(toolPoint(category)); }
    // The design point of thumbnail n of a kind's open page.
    static Vec2 thumbPoint(int category, int n);
    // Opens the tool column's page 1 or 2 with its arrows.
    void showToolPage(int page);
    // The level in the step of a category (1 to 8), the way a child gets there: each step's tool
    // and its first item, and for the polish step and after a touch on the finger tool (the
    // close-up is then open and the column on page 2). The last tool's panel stays open.
    void reachStep(int category);

    // Pages the open panel to thumbnail n of its kind with the arrows (and touches it).
    void turnPanelTo(int category, int n);
    void choose(int category, int n);
    // The first three steps by touch: a background, a skin, a nail shape (the shape panel stays
    // open); then also the finger tool.
    void chooseHand(int background, int skin, int shape);
    void prepareHand(int background, int skin, int shape);
    // One finger's design by touch: each decorating tool and its choice.
    void decorate(const Design& design);
    // What finger f's four layers show (a hidden layer as "").
    std::vector<std::string> fingerShows(int finger) const;
    // The apply buttons, once they have slid in.
    void applyOne() { tapAndSettle(kApplyOneButton); }
    void applyAll() { tapAndSettle(kApplyAllButton); }

    engine::Sprite* sprite(const std::string& name) const;
    std::string picture(const std::string& name) const { return sprite(name)->picture(); }
    // Where a node stands, in design points of the canvas.
    Vec2 designPosition(const engine::Node* node) const;
    Vec2 designPosition(const std::string& name) const { return designPosition(sprite(name)); }
    // The files of the effects played since the level was entered (or the records cleared).
    std::vector<std::string> effectsPlayed() const;
    // The step flags, by category (entry 4 the finger step).
    std::vector<bool> steps() const;
    // The picture of item n of an array member ("nailPolish", 3).
    std::string picture(const char* member, int n) const;
    // Which of a kind's thumbnails stand in the panel (at x 195), by number.
    std::vector<int> thumbsShown(const char* family, int count) const;

    testing_support::GameSession session;
    game::LevelScreen_2* level = nullptr;
};

}  // namespace level2_test
