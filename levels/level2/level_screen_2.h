// Level 2, nail shop: a manicure on one hand, in a fixed chain of tool steps. A column of eight
// tools stands at the left edge, a panel of item thumbnails slides in beside it, the hand lies in
// the middle and a close-up of the finger under work stands in for it while a nail is decorated.
// There is no button column: home, restart and next are plain sprites at the right edge, and
// home gives way to the two apply buttons while those are in.
#pragma once

#include <cstdint>
#include <vector>

#include "app/screen.h"
#include "engine/sprite.h"
#include "levels/kit/numbered.h"
#include "levels/kit/side_desk.h"
#include "levels/kit/table_level.h"
#include "levels/kit/two_page_panel.h"

// The last item chosen of each kind (0: none yet), kept between visits of the level; every build
// of the level sets them back to 0.
extern int32_t BRIDGE_SKIN;
extern int32_t BRIDGE_NAILSHAPE;
extern int32_t BRIDGE_POLISH;
extern int32_t BRIDGE_STAMP;
extern int32_t BRIDGE_TIPS;
extern int32_t BRIDGE_STICKER;

namespace game {

// All six back to 0.
void resetNailShopChoices();

struct ItemKind;
struct ItemChoice;
struct ColumnTool;

// Fingers, nail shapes, skins, thumbnails and panel categories count from 1.
constexpr int kFingerCount = 5;
constexpr int kShapeCount = 5;
constexpr int kSkinCount = 5;

// One finger's design: its polish, stamp pattern, tip pattern and sticker (0: none).
struct NailDesign {
    int32_t polish = 0;
    int32_t stamp = 0;
    int32_t tip = 0;
    int32_t sticker = 0;
};

// A design table: the item chosen for each finger, [nail shape][finger].
using FingerDesigns = kit::Numbered<kit::Numbered<int32_t, kFingerCount>, kShapeCount>;
// One sprite per finger.
using FingerSprites = kit::Numbered<engine::Sprite*, kFingerCount>;

// What the nail shop keeps: its step flags, pages, design tables and sprites.
struct NailShopState {
    // The step chain: at most one flag is set, and its tool alone is drawn at full opacity.
    bool backgroundStep = false;
    bool skinStep = false;
    bool shapeStep = false;
    bool fingerStep = false;
    bool polishStep = false;
    bool stampStep = false;
    bool tipsStep = false;
    bool stickerStep = false;

    // The tool column's page on show: 1 or 2.
    int32_t toolPage = 0;
    // The item kind the panel was last opened for (1 background, 2 skin, 3 nail shape, 5 polish,
    // 6 stamp, 7 tips, 8 sticker; 4 is the finger tool's and never used), 0 before the first.
    int32_t panelCategory = 0;
    // The page on show for each category; 0 for every category but the one opened last.
    kit::Numbered<int32_t, 8> panelPage;

    // The design of every finger; a choice writes all five shape rows of its finger.
    FingerDesigns polishChoice;
    FingerDesigns stampChoice;
    FingerDesigns tipChoice;
    FingerDesigns stickerChoice;
    // Fingers applied one by one, 0 to 5; the finger under work is the next one.
    int32_t fingersApplied = 0;
    int32_t applyOneCount = 0;
    kit::Numbered<bool, kFingerCount> fingerDone;
    // The design apply-all last put on the whole hand, and the fingers that still wear it: every
    // finger it dressed, until an apply-one applies that finger on its own.
    NailDesign allLook;
    kit::Numbered<bool, kFingerCount> wearsAllLook;

    // At the right edge.
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* applyAllButton = nullptr;
    engine::Sprite* applyOneButton = nullptr;
    engine::Sprite* restartButton = nullptr;
    engine::Sprite* nextButton = nullptr;

    // The tool column, in the chain's order.
    engine::Sprite* toolPanel = nullptr;
    engine::Sprite* toolUpArrow = nullptr;
    engine::Sprite* toolDownArrow = nullptr;
    engine::Sprite* backgroundTool = nullptr;
    engine::Sprite* skinTool = nullptr;
    engine::Sprite* nailClipperTool = nullptr;
    engine::Sprite* fingerTool = nullptr;
    engine::Sprite* polishTool = nullptr;
    engine::Sprite* stampTool = nullptr;
    engine::Sprite* tipsTool = nullptr;
    engine::Sprite* stickersTool = nullptr;

    // The item panel and its thumbnails.
    engine::Sprite* itemsPanel = nullptr;
    engine::Sprite* itemsUpArrow = nullptr;
    engine::Sprite* itemsDownArrow = nullptr;
    kit::Numbered<engine::Sprite*, 9> backgroundThumbs;
    kit::Numbered<engine::Sprite*, 5> skinThumbs;
    kit::Numbered<engine::Sprite*, 5> shapeThumbs;
    kit::Numbered<engine::Sprite*, 6> polishThumbs;
    kit::Numbered<engine::Sprite*, 15> stampThumbs;
    kit::Numbered<engine::Sprite*, 15> tipThumbs;
    kit::Numbered<engine::Sprite*, 15> stickerThumbs;

    // The hand: a nail per finger and four decoration layers over it.
    engine::Sprite* hand = nullptr;
    FingerSprites nailShapes;
    FingerSprites nailPolish;
    FingerSprites nailPatterns;
    FingerSprites nailTips;
    FingerSprites nailStickers;

    // The close-up of the finger under work.
    engine::Sprite* bigFinger = nullptr;
    engine::Sprite* bigNail = nullptr;
    engine::Sprite* bigPolish = nullptr;
    engine::Sprite* bigPattern = nullptr;
    engine::Sprite* bigTip = nullptr;
    engine::Sprite* bigSticker = nullptr;
    engine::Sprite* nailOverlay = nullptr;

    engine::Sprite* hintHand = nullptr;
};

class LevelScreen_2 final : public kit::TableLevel<LevelScreen_2, Screen>, private NailShopState {
  public:
    const char* screenName() const override { return "LevelScreen_2"; }
    // What the level holds, read-only: for tests and tools that look inside.
    const NailShopState& state() const { return *this; }

  private:
    friend class kit::TableLevel<LevelScreen_2, Screen>;

    bool init() override;
    static const TouchTable<LevelScreen_2>& touchTable();

    // The eight steps (item_kinds.cpp), by category 1 to 8, and the seven with a panel.
    static const ItemKind& itemKind(int category);
    static const std::vector<const ItemKind*>& panelKinds();
    template <auto Thumbs>
    static engine::Sprite*& thumbOf(LevelScreen_2& level, int n) {
        return (level.*Thumbs)[n];
    }

    // The buttons at the right edge (edge_buttons.cpp): home, restart and next, and the apply
    // buttons in (home out) and out (home back).
    static TouchChecks<LevelScreen_2> edgeButtonChecks();
    void buildEdgeButtons();
    void tapHome();
    void tapRestart();
    void tapNext();
    void BtnDeskIn();
    void BtnDeskOut();

    // The tool column (tool_column.cpp): its arrows and two pages, the eight tools, what each
    // tool shows and opens, and the hint hand.
    static TouchChecks<LevelScreen_2> toolColumnChecks();
    static const std::vector<ColumnTool>& columnTools();
    static const kit::TwoPagePanel<LevelScreen_2>& toolColumnPages();
    void buildToolColumn();
    void buildHintHand();
    void SecondToolShow();
    void tapToolDownArrow();
    void tapToolUpArrow();
    void tapBackgroundTool();
    void tapSkinTool();
    void tapNailClipperTool();
    void tapFingerTool();
    void tapPolishTool();
    void tapStampTool();
    void tapTipsTool();
    void tapStickersTool();
    void showPlainHand();
    void openDecorationPanel(int category);

    // The step chain (step_chain.cpp): a step done, its tool dimmed and the next one lit.
    void passStep(int category);

    // The item panel (item_panel.cpp): in and out, a kind's thumbnails on a page of it, and its
    // arrows.
    static TouchChecks<LevelScreen_2> itemPanelChecks();
    void buildItemsPanel();
    void buildThumbs(int category);
    kit::SideDesk itemsDesk() const;
    void SideDeskIn();
    void SideDeskOut();
    void openPanel(int category);
    void closePanel();
    void showThumbPage(const ItemKind& kind, int page);
    void hideEveryKindsThumbs();
    bool panelOpened() const;
    void tapItemsDownArrow();
    void tapItemsUpArrow();

    // The hand (hand.cpp) and the close-up (finger_close_up.cpp), either in front, and the
    // close-up's previews of the finger under work's design.
    void buildHand();
    void buildFingerLayers(FingerSprites LevelScreen_2::*layer);
    void buildCloseUpFinger();
    void buildCloseUpLayer(engine::Sprite* LevelScreen_2::*layer);
    void showHandView();
    void showCloseUpView();
    void hideHandDecorations();
    void hideCloseUpDecorations();
    void FingerShow();
    void SmallPolish();
    void SmallStamp();
    void SmallTips();
    void SmallSticker();

    // The item choices (item_choices.cpp) of a touch that ends on a thumbnail of the open panel.
    static const std::vector<ItemChoice>& itemChoices();
    void chooseItems();
    void chooseBackground(const ItemChoice& choice, int n);
    void chooseSkin(const ItemChoice& choice, int n);
    void chooseShape(const ItemChoice& choice, int n);
    void chooseDecoration(const ItemChoice& choice, int n);
    void finishChoice(const ItemChoice& choice, int n);
    void Items_Sounds();
    // The finger under work, 1 to 5, or 0 once all five are applied.
    int fingerUnderWork() const;
    // The finger under work's entry of a design table for the nail shape chosen (0: none).
    int32_t designUnderWork(const FingerDesigns& table) const;

    // Applying the design (apply_design.cpp): the finger under work's, moving on to the next
    // finger (and after the fifth ending the manicure); or the last choices on all five fingers,
    // moving nowhere.
    static TouchChecks<LevelScreen_2> applyButtonChecks();
    void tapApplyAll();
    void tapApplyOne();
    void leaveApplyStep(engine::Sprite* button);
    bool manicureFinished() const;
    void ApplyOne();
    void ApplyAll();
    // A finger's nail layers dressed with a design; an item out of range leaves its layer.
    void dressFinger(int finger, const NailDesign& design);
};

}  // namespace game
