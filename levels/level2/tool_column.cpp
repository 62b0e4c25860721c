// The tool column: eight tools on two pages behind an up and a down arrow, each tool answering
// only in its own step, and the hint hand that points at the polish tool.
#include "levels/kit/hints.h"
#include "levels/kit/two_page_panel.h"
#include "levels/level2/item_kinds.h"

namespace game {
namespace {

constexpr float kColumnX = 65.73539f;
constexpr int kColumnZ = 100;
constexpr int kToolZ = 103;
constexpr int kToolsAPage = 4;

// The hint hand stands 40 units nearer the tool column than the game first put it, so that its
// fingertip lies on the tool all through its nudge.
constexpr engine::Vec2 kHintPlace{170.0f, 575.0f};
constexpr engine::Vec2 kHintNudge{160.0f, 575.0f};
constexpr float kHintNudgeSeconds = 0.3f;

}  // namespace

using L = LevelScreen_2;

struct ColumnTool {
    int category;
    SpriteSlot<L> tool;
    const char* name;
    const char* picture;
    float shownY;  // its page's tools hide below the screen, at -shownY

    // The first four tools are page 1, the last four page 2.
    int page() const { return category <= kToolsAPage ? 1 : 2; }
};

// In the chain's order, which is the order of the categories.
const std::vector<ColumnTool>& LevelScreen_2::columnTools() {
    // clang-format off
    static const std::vector<ColumnTool> tools = {
        {1, slot<&L::backgroundTool>,  "backgroundTool",  "background_tool.png",  565.693176f},
        {2, slot<&L::skinTool>,        "skinTool",        "skin_tool.png",        466.847565f},
        {3, slot<&L::nailClipperTool>, "nailClipperTool", "nailClipper_tool.png", 346.038086f},
        {4, slot<&L::fingerTool>,      "fingerTool",      "finger_tool.png",      221.268021f},
        {5, slot<&L::polishTool>,      "polishTool",      "polish_tool.png",      555.693176f},
        {6, slot<&L::stampTool>,       "stampTool",       "stamp_tool.png",       436.847565f},
        {7, slot<&L::tipsTool>,        "tipsTool",        "tips_tool.png",        316.038086f},
        {8, slot<&L::stickersTool>,    "stickersTool",    "stickers_tool.png",    211.268021f},
    };
    // clang-format on
    return tools;
}

// The column's two pages, as the kit turns them.
const kit::TwoPagePanel<L>& LevelScreen_2::toolColumnPages() {
    static const kit::TwoPagePanel<L> pages = [] {
        kit::TwoPagePanel<L> p{&L::toolPage, &L::toolUpArrow, &L::toolDownArrow, {}};
        for (const ColumnTool& t : columnTools())
            p.buttons.push_back({t.tool, t.page(), {kColumnX, t.shownY}});
        return p;
    }();
    return pages;
}

TouchChecks<L> LevelScreen_2::toolColumnChecks() {
    return {
        {nullptr, &L::toolDownArrow, &L::tapToolDownArrow},
        {nullptr, &L::toolUpArrow, &L::tapToolUpArrow},
        {&L::backgroundStep, &L::backgroundTool, &L::tapBackgroundTool},
        {&L::skinStep, &L::skinTool, &L::tapSkinTool},
        {&L::shapeStep, &L::nailClipperTool, &L::tapNailClipperTool},
        {&L::fingerStep, &L::fingerTool, &L::tapFingerTool},
        {&L::polishStep, &L::polishTool, &L::tapPolishTool},
        {&L::stampStep, &L::stampTool, &L::tapStampTool},
        {&L::tipsStep, &L::tipsTool, &L::tapTipsTool},
        {&L::stickerStep, &L::stickersTool, &L::tapStickersTool},
    };
}

// Page 2 waits below the screen; only the tool of the step the level starts in is bright.
void LevelScreen_2::buildToolColumn() {
    // clang-format off
    static constexpr SpriteRow<L> kColumn[] = {
        {slot<&L::toolPanel>,     "toolPanel",     "tool_panel.png", {66.733757f, 388.992096f}, kColumnZ},
        {slot<&L::toolUpArrow>,   "toolUpArrow",   "up_btn.png",     {kColumnX, 657.550293f},   kColumnZ, kShown, kit::kDimmedArrowOpacity},
        {slot<&L::toolDownArrow>, "toolDownArrow", "down_btn.png",   {kColumnX, 115.44207f},    kColumnZ},
    };
    // clang-format on
    build(kColumn);
    for (const ColumnTool& t : columnTools()) {
        const engine::Vec2 place{kColumnX, t.shownY};
        const engine::Vec2 at = t.page() == 1 ? place : kit::belowScreen(place);
        engine::Sprite* tool = addSprite(t.name, t.picture, at, kToolZ);
        tool->setOpacity(this->*itemKind(t.category).step ? kLitTool : kDimmedTool);
        t.tool(*this) = tool;
    }
}

void LevelScreen_2::buildHintHand() {
    static constexpr SpriteRow<L> kHintHand[] = {
        {slot<&L::hintHand>, "hintHand", "Left_Hand.png", kHintPlace, 50, kHidden},
    };
    build(kHintHand);
    kit::bob(*this, hintHand, kHintNudge, kHintPlace, kHintNudgeSeconds);
}

// Turned at once, as the arrows turn it.
void LevelScreen_2::SecondToolShow() {
    toolPage = 2;
    toolDownArrow->setOpacity(kit::kDimmedArrowOpacity);
    toolUpArrow->setOpacity(kit::kBrightArrowOpacity);
    for (const kit::PanelButton<L>& b : toolColumnPages().buttons)
        b.button(*this)->setPosition(designPoint(kit::panelPoint(b, 2)));
}

void LevelScreen_2::tapToolDownArrow() {
    kit::turnPageDown(*this, toolColumnPages());
}

void LevelScreen_2::tapToolUpArrow() {
    kit::turnPageUp(*this, toolColumnPages());
}

void LevelScreen_2::tapBackgroundTool() {
    runPressAnimation(backgroundTool);
    clickedSound();
    openPanel(1);
}

void LevelScreen_2::tapSkinTool() {
    runPressAnimation(skinTool);
    clickedSound();
    showPlainHand();
    openPanel(2);
}

// The shape counts as chosen from here on, even if no thumbnail is then taken.
void LevelScreen_2::tapNailClipperTool() {
    runPressAnimation(nailClipperTool);
    BRIDGE_NAILSHAPE = 1;
    clickedSound();
    showPlainHand();
    openPanel(3);
}

// Only once: the close-up opens on a plain nail, the panel closes and the column turns to the
// decorating tools. The polish tool lights up but has left the touch's place.
void LevelScreen_2::tapFingerTool() {
    runPressAnimation(fingerTool);
    passStep(kFingerCategory);
    clickedSound();
    showCloseUpView();
    hideHandDecorations();
    hideCloseUpDecorations();
    closePanel();
    FingerShow();
    SecondToolShow();
}

void LevelScreen_2::tapPolishTool() {
    runPressAnimation(polishTool);
    clickedSound();
    hintHand->setVisible(false);
    openDecorationPanel(5);
}

void LevelScreen_2::tapStampTool() {
    runPressAnimation(stampTool);
    clickedSound();
    openDecorationPanel(6);
}

void LevelScreen_2::tapTipsTool() {
    runPressAnimation(tipsTool);
    clickedSound();
    openDecorationPanel(7);
}

void LevelScreen_2::tapStickersTool() {
    runPressAnimation(stickersTool);
    clickedSound();
    openDecorationPanel(8);
}

// The hand with its five plain nails, every decoration hidden, whatever was shown before.
void LevelScreen_2::showPlainHand() {
    showHandView();
    hideHandDecorations();
    hideCloseUpDecorations();
}

// The close-up keeps the layers of the finger's design so far; the hand's layers go.
void LevelScreen_2::openDecorationPanel(int category) {
    showCloseUpView();
    hideHandDecorations();
    openPanel(category);
}

}  // namespace game
