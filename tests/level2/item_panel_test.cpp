// The item panel: it slides in on the first page of the kind its tool opens, its arrows page
// through that kind's thumbnails (three to a page; skin and nail shape two on their second), and
// opening another kind swaps the thumbnails.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "level2/nail_shop_fixture.h"

namespace level2_test {
namespace {

struct KindCase {
    int category;
    const char* thumbs;
    int count;
    // The thumbnails on each page, page 1 first.
    std::vector<std::vector<int>> pages;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.thumbs;
}

const KindCase kKinds[] = {
    {1, "backgroundThumbs", 9, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
    {2, "skinThumbs", 5, {{1, 2, 3}, {4, 5}}},
    {3, "shapeThumbs", 5, {{1, 2, 3}, {4, 5}}},
    {5, "polishThumbs", 6, {{1, 2, 3}, {4, 5, 6}}},
    {6, "stampThumbs", 15, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}}},
    {7, "tipThumbs", 15, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}}},
    {8, "stickerThumbs", 15, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}}},
};

const char* const kFamilies[] = {"backgroundThumbs", "skinThumbs", "shapeThumbs",  "polishThumbs",
                                 "stampThumbs",      "tipThumbs",  "stickerThumbs"};
const int kCounts[] = {9, 5, 5, 6, 15, 15, 15};

class ItemPanelTest : public NailShopTest {
  protected:
    void open(int category) {
        reachStep(category);
        tapTool(category);
        session.clearRecords();
    }
    void expectArrows(int up, int down) {
        EXPECT_EQ(sprite("itemsUpArrow")->opacity(), up);
        EXPECT_EQ(sprite("itemsDownArrow")->opacity(), down);
    }
    // Only `family`'s thumbnails `shown` are in the panel, each at its slot's y.
    void expectOnlyShown(const char* family, const std::vector<int>& shown) {
        for (size_t k = 0; k < std::size(kFamilies); ++k) {
            const bool isIt = std::string(kFamilies[k]) == family;
            EXPECT_EQ(thumbsShown(kFamilies[k], kCounts[k]), isIt ? shown : std::vector<int>{})
                << kFamilies[k];
        }
    }
    void expectPanelAt(float panelX, float arrowX) {
        EXPECT_NEAR(designPosition("itemsPanel").x, panelX, 1e-3);
        EXPECT_NEAR(designPosition("itemsPanel").y, 384.0f, 1e-3);
        EXPECT_NEAR(designPosition("itemsUpArrow").x, arrowX, 1e-3);
        EXPECT_NEAR(designPosition("itemsUpArrow").y, 623.0f, 1e-3);
        EXPECT_NEAR(designPosition("itemsDownArrow").x, arrowX, 1e-3);
        EXPECT_NEAR(designPosition("itemsDownArrow").y, 147.0f, 1e-3);
    }
};

class KindPagesTest : public ItemPanelTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindPagesTest, ThePanelOpensOnPageOneAndTheArrowsPageThroughToEitherEnd) {
    const KindCase& c = GetParam();
    reachStep(c.category);
    tapTool(c.category);
    expectPanelAt(200.0f, 195.0f);
    expectOnlyShown(c.thumbs, c.pages[0]);
    expectArrows(100, 255);
    const int last = static_cast<int>(c.pages.size());

    for (int page = 2; page <= last; ++page) {
        tapAndSettle(kItemsDownArrow);
        EXPECT_EQ(level->state().panelPage[c.category], page);
        expectOnlyShown(c.thumbs, c.pages[page - 1]);
        expectArrows(255, page == last ? 100 : 255);
    }
    // Down on the last page: the page stays and nothing moves.
    session.clearRecords();
    tapAndSettle(kItemsDownArrow);
    EXPECT_EQ(level->state().panelPage[c.category], last);
    expectOnlyShown(c.thumbs, c.pages[last - 1]);
    expectArrows(255, 100);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Button Tap.wav"});

    for (int page = last - 1; page >= 1; --page) {
        tapAndSettle(kItemsUpArrow);
        EXPECT_EQ(level->state().panelPage[c.category], page);
        expectOnlyShown(c.thumbs, c.pages[page - 1]);
        expectArrows(page == 1 ? 100 : 255, 255);
    }
    // Up on page 1: likewise.
    tapAndSettle(kItemsUpArrow);
    EXPECT_EQ(level->state().panelPage[c.category], 1);
    expectOnlyShown(c.thumbs, c.pages[0]);
    expectArrows(100, 255);
}

// Each thumbnail stands in its slot of its page: the touch that chooses it lands there.
TEST_P(KindPagesTest, EachThumbnailStandsInItsSlot) {
    const KindCase& c = GetParam();
    open(c.category);
    for (size_t page = 0; page < c.pages.size(); ++page) {
        if (page > 0) tapAndSettle(kItemsDownArrow);
        for (int n : c.pages[page]) {
            const std::string name = numbered(c.thumbs, n);
            const Vec2 at = designPosition(name);
            EXPECT_NEAR(at.x, thumbPoint(c.category, n).x, 1e-3) << name;
            EXPECT_NEAR(at.y, thumbPoint(c.category, n).y, 1e-3) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindPagesTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.thumbs); });

TEST_F(ItemPanelTest, ThePanelSlidesInOverAFifthOfASecondWithTheSlideSound) {
    session.down(toolPoint(1));
    session.frames(1);
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"Button Tap.wav", "Slide.mp3"}));
    session.up(toolPoint(1));
    session.seconds(0.08f);
    const float halfway = designPosition("itemsPanel").x;
    EXPECT_GT(halfway, -200.0f);
    EXPECT_LT(halfway, 200.0f);
    session.seconds(0.15f);
    expectPanelAt(200.0f, 195.0f);
}

TEST_F(ItemPanelTest, BeforeAnyPanelHasOpenedTheArrowsOnlySound) {
    // No tool has opened it yet, so the panel and its arrows still wait off the screen, out of a
    // child's reach: put them by hand where the slide in leaves them.
    sprite("itemsPanel")->setPosition(level->designPoint({200.0f, 384.0f}));
    sprite("itemsUpArrow")->setPosition(level->designPoint(kItemsUpArrow));
    sprite("itemsDownArrow")->setPosition(level->designPoint(kItemsDownArrow));
    sprite("itemsUpArrow")->setOpacity(100);
    session.clearRecords();
    for (Vec2 arrow : {kItemsDownArrow, kItemsUpArrow, kItemsDownArrow})
        tapAndSettle(arrow);
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>(3, "Button Tap.wav")));
    expectArrows(100, 255);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(level->state().panelPage[k], 0);
    expectOnlyShown("none", {});
}

TEST_F(ItemPanelTest, TheItemArrowsDoNotPress) {
    open(6);
    for (Vec2 arrow : {kItemsDownArrow, kItemsUpArrow}) {
        const char* name = arrow.y == kItemsDownArrow.y ? "itemsDownArrow" : "itemsUpArrow";
        session.down(arrow);
        for (int frame = 0; frame < 12; ++frame) {
            session.frames(1);
            EXPECT_FLOAT_EQ(sprite(name)->scaleX(), level->designScaleX) << name;
        }
        session.up(arrow);
    }
}

// A new kind while another's thumbnails are in: the slide sounds again, the panel stays where it
// is, the old kind's thumbnails go out, the new kind's first page comes in, the arrows reset.
TEST_F(ItemPanelTest, OpeningAnotherKindSwapsTheThumbnails) {
    open(6);
    tapAndSettle(kItemsDownArrow);
    tapAndSettle(kItemsDownArrow);
    choose(6, 7);
    session.clearRecords();

    tapTool(7);
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"Button Tap.wav", "Slide.mp3"}));
    expectPanelAt(200.0f, 195.0f);
    expectOnlyShown("tipThumbs", {1, 2, 3});
    expectArrows(100, 255);
    EXPECT_EQ(level->state().panelCategory, 7);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(level->state().panelPage[k], k == 7 ? 1 : 0) << k;
}

// The finger tool closes the open panel: it slides out with every thumbnail, and no page of it is
// on show any more.
TEST_F(ItemPanelTest, TheFingerToolClosesThePanel) {
    open(3);
    tapAndSettle(kItemsDownArrow);
    choose(3, 4);
    session.clearRecords();

    tapTool(4);
    expectPanelAt(-200.0f, -195.0f);
    expectOnlyShown("none", {});
    EXPECT_EQ(level->state().panelCategory, 3);
    EXPECT_EQ(level->state().panelPage[3], 0);
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"Button Tap.wav", "Slide.mp3"}));
}

// What closes the panel, and a quick tap on something of it as it slides out.
enum class Closing { FingerTool, ApplyOne, FifthApplyOne };

struct ClosingCase {
    const char* name;
    Closing closing;
    Vec2 tap;  // where it stands, a few frames after the closing touch
    // Then a tap on this thumbnail where it stands as that touch comes, still sliding out.
    const char* thenOn = nullptr;
};

void PrintTo(const ClosingCase& c, std::ostream* os) {
    *os << c.name;
}

class ClosingPanelTest : public ItemPanelTest, public ::testing::WithParamInterface<ClosingCase> {
  protected:
    // Up to the touch that closes the panel, the nail shape chosen on page 1 of its panel and each
    // sticker on page 1 of its own.
    void closePanel(Closing closing) {
        chooseHand(1, 1, 2);
        if (closing != Closing::FingerTool) {
            tapTool(4);
            const int rounds = closing == Closing::FifthApplyOne ? 5 : 1;
            for (int round = 1; round <= rounds; ++round) {
                decorate({1, 1, 1, 1});
                if (round < rounds) tapAndSettle(kApplyOneButton);
            }
        }
        session.tap(closing == Closing::FingerTool ? toolPoint(4) : kApplyOneButton);
    }
};

// A panel counts as closed from the moment it starts to slide out: the arrows and the thumbnails
// still passing under the finger turn no page and choose nothing, an arrow tapped first too, so
// nothing comes back on the screen without its panel, the step chain stays where the closing left
// it and home stays at the edge.
TEST_P(ClosingPanelTest, AQuickTapOnThePanelAsItSlidesOutDoesNothing) {
    const ClosingCase& c = GetParam();
    closePanel(c.closing);
    const std::vector<bool> stepsBefore = steps();
    const int shapeBefore = BRIDGE_NAILSHAPE;
    const int stickerBefore = BRIDGE_STICKER;
    const int appliedBefore = level->state().fingersApplied;
    session.clearRecords();
    session.tap(c.tap);
    if (c.thenOn) {
        // Half a frame's slide behind its centre, so that it is under the touch from its start
        // to its end.
        const Vec2 at = designPosition(c.thenOn);
        ASSERT_GT(at.x, kThumbHiddenX + 60.0f) << "already gone";
        session.tap({at.x - 16.0f, at.y});
    }
    session.seconds(kSettled);

    const std::vector<std::string> effects = effectsPlayed();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "Bell.mp3"), 0);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "Slide.mp3"), 0);
    EXPECT_EQ(steps(), stepsBefore);
    for (int category = 1; category <= 8; ++category)
        EXPECT_EQ(sprite(kToolNames[category - 1])->opacity(), stepsBefore[category - 1] ? 255 : 80)
            << kToolNames[category - 1];
    EXPECT_EQ(BRIDGE_NAILSHAPE, shapeBefore);
    EXPECT_EQ(BRIDGE_STICKER, stickerBefore);
    EXPECT_EQ(level->state().fingersApplied, appliedBefore);
    expectPanelAt(-200.0f, -195.0f);
    expectOnlyShown("none", {});
    EXPECT_NEAR(designPosition("applyAllButton").x, 1500.0f, 1e-3);
    EXPECT_NEAR(designPosition("applyOneButton").x, 1500.0f, 1e-3);
    EXPECT_NEAR(designPosition("homeButton").x, 963.0f, 1e-3);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Closings, ClosingPanelTest,
    ::testing::Values(
        ClosingCase{"ShapeAfterTheFingerTool",      Closing::FingerTool,    {100.0f, 388.0f}},
        ClosingCase{"DownArrowAfterApplyOne",       Closing::ApplyOne,      {130.0f, 147.0f}},
        ClosingCase{"StickerAfterApplyOne",         Closing::ApplyOne,      {100.0f, 507.0f}},
        ClosingCase{"StickerAfterTheFifthApplyOne", Closing::FifthApplyOne, {100.0f, 507.0f}},
        ClosingCase{"ArrowThenShapeAfterTheFingerTool",      Closing::FingerTool,    {130.0f, 147.0f}, "shapeThumbs[2]"},
        ClosingCase{"ArrowThenStickerAfterTheFifthApplyOne", Closing::FifthApplyOne, {130.0f, 147.0f}, "stickerThumbs[1]"},
        ClosingCase{"UpArrowThenStickerAfterApplyOne",       Closing::ApplyOne,      {130.0f, 623.0f}, "stickerThumbs[1]"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace level2_test
