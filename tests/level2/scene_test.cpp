// The nail shop as it is entered: every sprite where the game puts it, drawn in the game's
// order, the state at the background step, and the far-away places off-screen on every aspect.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "level2/nail_shop_fixture.h"

namespace level2_test {
namespace {

// What one sprite must look like on entry. The point is in design units, not in the window's
// pixels, and the opacity runs to 255, with 80 for a tool whose step has not come.
struct SpriteCase {
    const char* name;
    const char* picture;
    Vec2 point;
    int z;
    bool visible;
    int opacity;
};

// The name alone is enough to find the row, and GoogleTest prints it with a failure.
void PrintTo(const SpriteCase& c, std::ostream* os) {
    *os << c.name;
}

// The close-up's nail, its four decorations and its overlay lie exactly on top of each other, so
// they share one point and differ only in z.
constexpr Vec2 kBigNailPoint{650.77301f, 415.947754f};

// clang-format off
const SpriteCase kSprites[] = {
    {"background",          "level_2_nail_bg_01.png",               {512.0f, 384.0f},            0,   true,  255},
    {"homeButton",          "home_btn.png",                         {963.0f, 640.0f},            2,   true,  255},
    {"applyAllButton",      "apply_to_all_btn.png",                 {1500.0f, 640.0f},           2,   true,  255},
    {"applyOneButton",      "right_btn.png",                        {1500.0f, 520.0f},           2,   true,  255},
    {"restartButton",       "restart.png",                          {963.0f, 408.0f},            2,   true,  255},
    {"nextButton",          "next.png",                             {963.0f, 300.0f},            2,   true,  255},
    {"toolPanel",           "tool_panel.png",                       {66.733757f, 388.992096f},   100, true,  255},
    {"toolUpArrow",         "up_btn.png",                           {65.73539f, 657.550293f},    100, true,  100},
    {"toolDownArrow",       "down_btn.png",                         {65.73539f, 115.44207f},     100, true,  255},
    {"backgroundTool",      "background_tool.png",                  {65.73539f, 565.693176f},    103, true,  255},
    {"skinTool",            "skin_tool.png",                        {65.73539f, 466.847565f},    103, true,  80},
    {"nailClipperTool",     "nailClipper_tool.png",                 {65.73539f, 346.038086f},    103, true,  80},
    {"fingerTool",          "finger_tool.png",                      {65.73539f, 221.268021f},    103, true,  80},
    {"polishTool",          "polish_tool.png",                      {65.73539f, -555.693176f},   103, true,  80},
    {"stampTool",           "stamp_tool.png",                       {65.73539f, -436.847565f},   103, true,  80},
    {"tipsTool",            "tips_tool.png",                        {65.73539f, -316.038086f},   103, true,  80},
    {"stickersTool",        "stickers_tool.png",                    {65.73539f, -211.268021f},   103, true,  80},
    {"itemsPanel",          "items_panel.png",                      {-200.0f, 384.0f},           2,   true,  255},
    {"itemsUpArrow",        "up_btn.png",                           {-195.0f, 623.0f},           2,   true,  255},
    {"itemsDownArrow",      "down_btn.png",                         {-195.0f, 147.0f},           2,   true,  255},
    {"backgroundThumbs[1]", "level_2_nail_section_bg_thumb_01.png", {-195.0f, 507.0f},           9,   true,  255},
    {"backgroundThumbs[9]", "level_2_nail_section_bg_thumb_09.png", {-195.0f, 270.0f},           9,   true,  255},
    {"skinThumbs[3]",       "skin_color_3_thumb.png",               {-195.0f, 270.0f},           9,   true,  255},
    {"skinThumbs[4]",       "skin_color_4_thumb.png",               {-195.0f, 466.0f},           9,   true,  255},
    {"shapeThumbs[5]",      "nailShape5_thumb.png",                 {-195.0f, 306.0f},           9,   true,  255},
    {"polishThumbs[6]",     "nail_polish_06_thumb.png",             {-195.0f, 270.0f},           9,   true,  255},
    {"stampThumbs[11]",     "nailPattern11_thumb.png",              {-195.0f, 388.0f},           9,   true,  255},
    {"tipThumbs[13]",       "tipPattern13_thumb.png",               {-195.0f, 507.0f},           9,   true,  255},
    {"stickerThumbs[15]",   "sticker15_thumb.png",                  {-195.0f, 270.0f},           9,   true,  255},
    {"hand",                "hand1.png",                            {655.764771f, 342.069305f},  2,   true,  255},
    {"nailShapes[1]",       "hand_1_nailShape1.png",                {775.567688f, 561.708008f},  9,   true,  255},
    {"nailShapes[5]",       "hand_5_nailShape1.png",                {908.349243f, 302.13501f},   9,   true,  255},
    {"nailPolish[2]",       "hand_2_nailShape1_polish_01.png",      {653.768066f, 617.616028f},  11,  false, 255},
    {"nailPatterns[3]",     "hand_3_nailShape1_pattern_01.png",     {541.951965f, 579.678406f},  15,  false, 255},
    {"nailTips[4]",         "hand_4_nailShape1_tip_pattern_01.png", {397.190125f, 440.906708f},  17,  false, 255},
    {"nailStickers[1]",     "hand_1_sticker1.png",                  {773.567688f, 556.708008f},  19,  false, 255},
    {"nailStickers[5]",     "hand_5_sticker1.png",                  {900.349243f, 302.13501f},   19,  false, 255},
    {"bigFinger",           "level_2_big_finger_01.png",            {655.764771f, 259.205597f},  10,  false, 255},
    {"bigNail",             "level_2_nailShape_01.png",             kBigNailPoint,               11,  false, 255},
    {"bigPolish",           "level_2_nailShape1_polish_01.png",     kBigNailPoint,               12,  false, 255},
    {"bigPattern",          "level_2_nailShape1_pattern_01.png",    kBigNailPoint,               15,  false, 255},
    {"bigTip",              "nailShape1_tip_pattern_01.png",        kBigNailPoint,               17,  false, 255},
    {"bigSticker",          "level_2_sticker_01.png",               kBigNailPoint,               19,  false, 255},
    {"nailOverlay",         "level_2_overlay_01.png",               kBigNailPoint,               50,  false, 255},
};
// clang-format on

class SpriteTest : public NailShopTest, public ::testing::WithParamInterface<SpriteCase> {};

// Runs once per row on a freshly entered level. Nothing has been touched yet, so the values are
// those the level was built with.
TEST_P(SpriteTest, StandsWhereTheGameBuildsIt) {
    const SpriteCase& c = GetParam();
    engine::Sprite* s = sprite(c.name);
    // Stops here when the name is not found, because the lines below use the pointer.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->picture(), c.picture);
    // The position is turned back into design units before it is compared, so the table does not
    // depend on the window's size.
    EXPECT_NEAR(designPosition(s).x, c.point.x, 1e-3);
    EXPECT_NEAR(designPosition(s).y, c.point.y, 1e-3);
    EXPECT_EQ(s->zOrder(), c.z);
    EXPECT_EQ(s->isVisible(), c.visible);
    EXPECT_EQ(s->opacity(), c.opacity);
    // Position and size are checked apart: each sprite in the table must carry the level's own
    // design scale on both axes, with no scale of its own on top.
    EXPECT_FLOAT_EQ(s->scaleX(), level->designScaleX);
    EXPECT_FLOAT_EQ(s->scaleY(), level->designScaleY);
}

// The generator puts the sprite's name in the test's name, so a single sprite can be picked with a
// filter. The results must differ from each other, so a sprite may have one row only.
INSTANTIATE_TEST_SUITE_P(Scene, SpriteTest, ::testing::ValuesIn(kSprites), [](const auto& info) {
    std::string name = info.param.name;
    // Brackets are not allowed in a test name, so backgroundThumbs[1] becomes backgroundThumbs1.
    name.erase(std::remove_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }),
               name.end());
    return name;
});

// One sprite to be built, with the z it is given. Its place in the list matters as much as the z.
struct Built {
    std::string name;
    int z;
};

// Adds items 1 to count of an array member next to each other, all with the same z, so a higher
// number is drawn over a lower one.
void addFamily(std::vector<Built>& order, const char* family, int count, int z) {
    for (int n = 1; n <= count; ++n)
        order.push_back({numbered(family, n), z});
}

// The game's build order; among equal z the sprites are drawn in it.
std::vector<Built> buildOrder() {
    // The position of an entry is part of the expectation. Moving one among others of the same z
    // changes the expected drawing order, while moving it past entries of another z changes
    // nothing.
    std::vector<Built> order = {
        {"background", 0},     {"homeButton", 2},    {"applyAllButton", 2},
        {"applyOneButton", 2}, {"restartButton", 2}, {"nextButton", 2},
        {"toolPanel", 100},    {"toolUpArrow", 100}, {"toolDownArrow", 100}};
    // At 103 the tools lie over their panel and arrows, which have 100.
    for (const char* tool : kToolNames)
        order.push_back({tool, 103});
    order.insert(order.end(), {{"itemsPanel", 2}, {"itemsUpArrow", 2}, {"itemsDownArrow", 2}});
    addFamily(order, "backgroundThumbs", 9, 9);
    // The hand shares z 2 with the items panel and its arrows and is built after them, so it is
    // drawn over them. The thumbnails have 9 and lie above all of these.
    order.push_back({"hand", 2});
    addFamily(order, "skinThumbs", 5, 9);
    addFamily(order, "shapeThumbs", 5, 9);
    addFamily(order, "nailShapes", 5, 9);
    // The overlay's 50 puts it over the other close-up pictures, whose z goes up to 19, although
    // it is built before most of them.
    order.insert(order.end(), {{"bigFinger", 10}, {"bigNail", 11}, {"nailOverlay", 50}});
    addFamily(order, "polishThumbs", 6, 9);
    order.push_back({"bigPolish", 12});
    addFamily(order, "nailPolish", 5, 11);
    // Same z as the overlay but built later, so the hint hand is drawn above it.
    order.push_back({"hintHand", 50});
    addFamily(order, "stampThumbs", 15, 9);
    // The decorations stack in the order they are chosen: on the hand polish has z 11, patterns
    // 15, tips 17 and stickers 19. In the close-up only the polish differs, with 12, because the
    // big nail already has 11.
    order.push_back({"bigPattern", 15});
    addFamily(order, "nailPatterns", 5, 15);
    addFamily(order, "tipThumbs", 15, 9);
    order.push_back({"bigTip", 17});
    addFamily(order, "nailTips", 5, 17);
    addFamily(order, "stickerThumbs", 15, 9);
    order.push_back({"bigSticker", 19});
    addFamily(order, "nailStickers", 5, 19);
    return order;
}

// Compares the complete list of children, so a sprite that is missing, extra or misnamed fails as
// well as one in the wrong place.
TEST_F(NailShopTest, SpritesAreDrawnByZAndAmongEqualZInTheGamesBuildOrder) {
    std::vector<Built> expected = buildOrder();
    // The sort must be stable, since it has to keep the build order among equal z. For example
    // hand stays last of the z 2 sprites, right before backgroundThumbs[1] with z 9.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Built& a, const Built& b) { return a.z < b.z; });
    std::vector<std::string> expectedNames, drawn;
    for (const Built& b : expected)
        expectedNames.push_back(b.name);
    // The children are taken in the order the level holds them, without sorting, because that
    // order is what is being tested.
    for (const engine::Node* child : level->children())
        drawn.push_back(child->name());
    EXPECT_EQ(drawn, expectedNames);
}

// Steps, pages, fingers and choices are all read before the first touch.
TEST_F(NailShopTest, TheLevelStartsAtTheBackgroundStepWithNothingChosen) {
    EXPECT_EQ(steps(), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(level->state().toolPage, 1);
    // Categories count from 1, so 0 means that no panel is open.
    EXPECT_EQ(level->state().panelCategory, 0);
    // Pages count from 1 as well, so 0 is a panel that has not been turned to a page yet.
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(level->state().panelPage[k], 0) << k;
    EXPECT_EQ(level->state().fingersApplied, 0);
    EXPECT_EQ(level->state().applyOneCount, 0);
    // The first finger already counts as done on entry, the other four do not. The list starts at
    // 0 and the fingers at 1, hence f - 1.
    const bool done[] = {true, false, false, false, false};
    for (int f = 1; f <= 5; ++f) {
        EXPECT_EQ(level->state().fingerDone[f], done[f - 1]) << f;
        // The choices are indexed by nail shape first and finger second, and 0 is no choice, since
        // items count from 1.
        for (int s = 1; s <= 5; ++s) {
            EXPECT_EQ(level->state().polishChoice[s][f], 0);
            EXPECT_EQ(level->state().stampChoice[s][f], 0);
            EXPECT_EQ(level->state().tipChoice[s][f], 0);
            EXPECT_EQ(level->state().stickerChoice[s][f], 0);
        }
    }
    // These globals live outside the level's state, so they are checked separately for values left
    // from before.
    for (int32_t global :
         {BRIDGE_SKIN, BRIDGE_NAILSHAPE, BRIDGE_POLISH, BRIDGE_STAMP, BRIDGE_TIPS, BRIDGE_STICKER})
        EXPECT_EQ(global, 0);
    // No music of its own: the level neither starts nor stops it.
    EXPECT_TRUE(session.events("music").empty());
}

// Whenever it is shown it nudges left and right beside the column's top slot.
TEST_F(NailShopTest, TheHintHandNudgesForeverWhetherShownOrNot) {
    engine::Sprite* hint = sprite("hintHand");
    EXPECT_EQ(hint->picture(), "Left_Hand.png");
    EXPECT_EQ(hint->zOrder(), 50);
    // Start values beyond any real position, so the first frame replaces both.
    float least = 1e9f, most = -1e9f;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        // One frame at a time, because a longer jump could step over the turning points that least
        // and most are meant to catch.
        session.frames(1);
        least = std::min(least, designPosition(hint).x);
        most = std::max(most, designPosition(hint).x);
        EXPECT_NEAR(designPosition(hint).y, 575.0f, 1e-3);
    }
    // 40 units nearer the column than the game first put it, its fingertip on the tool.
    EXPECT_NEAR(least, 160.0f, 0.2);
    // The wider tolerance of 0.2 is needed since a frame need not fall exactly on the turning
    // point. Checking both ends proves that the hand really moves, over about 10 units.
    EXPECT_NEAR(most, 170.0f, 0.2);
    // It has been moving all the while without being shown, so the movement does not wait for
    // visibility.
    EXPECT_FALSE(hint->isVisible());
}

// The touch starts beside the tools, passes over the background tool, the one whose step is open,
// and ends by being cancelled. Sliding onto a tool must therefore not count as pressing it.
TEST_F(NailShopTest, ATouchThatMovesOrIsCancelledChangesNothing) {
    session.down({600.0f, 300.0f});
    session.move(toolPoint(1));
    session.move({200.0f, 500.0f});
    session.cancel({200.0f, 500.0f});
    // Gives a panel that was wrongly opened the time to slide in, so that the checks below would
    // notice it.
    session.seconds(kSettled);
    // The whole log is compared: neither the press nor the two moves may write a line.
    EXPECT_EQ(session.logLines(), std::vector<std::string>{"touch cancelled"});
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(level->state().panelCategory, 0);
    EXPECT_NEAR(designPosition("itemsPanel").x, -200.0f, 1e-3);
}

// The window is the fixture's default of 1024 by 768, where a design point and a drawing point
// have the same numbers. The y is counted from the bottom: from the top, 300 would read 468.
TEST_F(NailShopTest, ATouchEndIsLoggedInDrawingCoordinates) {
    session.tap({600.0f, 300.0f});
    EXPECT_EQ(session.logLines(), std::vector<std::string>{"x==>600.000000,y==>300.000000"});
}

// Far-away places lie outside the visible area on every aspect: the apply buttons to the right,
// the panel and the thumbnails to the left, page 2's tools below and later above.
class OffScreenTest : public NailShopTest, public ::testing::WithParamInterface<engine::Size> {
  protected:
    // GetParam is static and the parameter is set before the test object is made, so it can
    // already be used here to choose the window for the base class.
    OffScreenTest() : NailShopTest(GetParam()) {}

    // The tests need edges, not centres: a sprite whose centre is outside can still reach into the
    // visible area.
    engine::Rect box(const char* name) const { return level->boxOf(sprite(name)); }
    float visibleWidth() const { return engine::App::get().visibleSize().width; }
    float visibleHeight() const { return engine::App::get().visibleSize().height; }
};

TEST_P(OffScreenTest, FarAwayPlacesStayOffScreen) {
    for (const char* right : {"applyAllButton", "applyOneButton"})
        EXPECT_GT(box(right).minX(), visibleWidth()) << right;
    for (const char* left : {"itemsPanel", "itemsUpArrow", "itemsDownArrow", "backgroundThumbs[1]",
                             "skinThumbs[5]", "stickerThumbs[15]"})
        EXPECT_LT(box(left).maxX(), 0.0f) << left;
    // Page 2's tools wait below the screen on entry, so even their top edges must be under 0.
    for (int category = 5; category <= 8; ++category)
        EXPECT_LT(box(kToolNames[category - 1]).maxY(), 0.0f);

    // Turning to page 2 sends page 1's tools down and out.
    showToolPage(2);
    for (int category = 1; category <= 4; ++category)
        EXPECT_LT(box(kToolNames[category - 1]).maxY(), 0.0f);
    // Turning back sends page 2's tools out at the top, not to where they waited at first, so this
    // second resting place needs its own check.
    showToolPage(1);
    for (int category = 5; category <= 8; ++category)
        EXPECT_GT(box(kToolNames[category - 1]).minY(), visibleHeight());

    // A finger's design complete: the apply buttons take home's place.
    prepareHand(1, 1, 1);
    // All four decorations are needed, since the apply buttons come in only for a complete design.
    decorate({1, 1, 1, 1});
    // Home and apply-to-all use the same design point, {963, 640}, so home has to be fully outside
    // while the other stands there.
    EXPECT_GT(box("homeButton").minX(), visibleWidth());
}

// The first size has the shape of the design itself, the others are wider, and the last is also
// larger, so both stretch and scale are covered.
INSTANTIATE_TEST_SUITE_P(Aspects, OffScreenTest,
                         ::testing::Values(engine::Size{1024.0f, 768.0f},
                                           engine::Size{1366.0f, 768.0f},
                                           engine::Size{1920.0f, 1080.0f}),
                         [](const auto& info) {
                             // Cast to int first, because std::to_string of a float gives
                             // 1366.000000 and a dot is not allowed in a test name. The result is
                             // 1366x768.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
}  // namespace level2_test
