// Level 2, nail shop: a manicure on one hand, in a fixed chain of tool steps. A column of eight
// tools stands at the left edge, a panel of item thumbnails slides in beside it, the hand lies in
// the middle and a close-up of the finger under work stands in for it while a nail is decorated.
// There is no button column: home, restart and next are plain sprites at the right edge, and
// home gives way to the two apply buttons while those are in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/screen.h"
#include "engine/sprite.h"
#include "levels/kit/side_desk.h"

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

// Things the game counts from 1: fingers, nail shapes, thumbnails, panel categories.
template <class T, size_t N>
struct Numbered {
    T items[N]{};

    static constexpr int kCount = static_cast<int>(N);
    static constexpr bool has(int n) { return n >= 1 && n <= kCount; }
    T& operator[](int n) { return items[n - 1]; }
    const T& operator[](int n) const { return items[n - 1]; }
    T* begin() { return items; }
    T* end() { return items + N; }
    const T* begin() const { return items; }
    const T* end() const { return items + N; }
};

constexpr int kFingerCount = 5;
constexpr int kShapeCount = 5;
constexpr int kSkinCount = 5;

// The node name of item n of an array member: "nailShapes[3]".
inline std::string numberedName(const char* member, int n) {
    return std::string(member) + "[" + std::to_string(n) + "]";
}

// A design table: the item chosen for each finger, [nail shape][finger].
using FingerDesigns = Numbered<Numbered<int32_t, kFingerCount>, kShapeCount>;
// One sprite per finger.
using FingerSprites = Numbered<engine::Sprite*, kFingerCount>;

class LevelScreen_2 : public Screen {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<LevelScreen_2> create();
    bool init() override;
    const char* screenName() const override { return "LevelScreen_2"; }

    // ---- State --------------------------------------------------------------------------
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
    Numbered<int32_t, 8> panelPage;

    // The design of every finger; a choice writes all five shape rows of its finger.
    FingerDesigns polishChoice;
    FingerDesigns stampChoice;
    FingerDesigns tipChoice;
    FingerDesigns stickerChoice;
    // Fingers applied one by one, 0 to 5; the finger under work is the next one.
    int32_t fingersApplied = 0;
    int32_t applyOneCount = 0;
    Numbered<bool, kFingerCount> fingerDone;

    // ---- Sprites ------------------------------------------------------------------------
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
    Numbered<engine::Sprite*, 9> backgroundThumbs;
    Numbered<engine::Sprite*, 5> skinThumbs;
    Numbered<engine::Sprite*, 5> shapeThumbs;
    Numbered<engine::Sprite*, 6> polishThumbs;
    Numbered<engine::Sprite*, 15> stampThumbs;
    Numbered<engine::Sprite*, 15> tipThumbs;
    Numbered<engine::Sprite*, 15> stickerThumbs;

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

    // ---- The game's operations ------------------------------------------------------------
    // The item panel in and out, the apply buttons in (home out) and out (home back), and the
    // tool column's second page.
    void SideDeskIn();
    void SideDeskOut();
    void BtnDeskIn();
    void BtnDeskOut();
    void SecondToolShow();

    // One page of a kind's thumbnails in, the kind's others out.
    void Show_Bg1();
    void Show_Bg2();
    void Show_Bg3();
    void Show_Hand1();
    void Show_Hand2();
    void Show_Nailcut1();
    void Show_Nailcut2();
    void Show_Polish1();
    void Show_Polish2();
    void Show_Stamp1();
    void Show_Stamp2();
    void Show_Stamp3();
    void Show_Stamp4();
    void Show_Stamp5();
    void Show_Tips1();
    void Show_Tips2();
    void Show_Tips3();
    void Show_Tips4();
    void Show_Tips5();
    void Show_Sticker1();
    void Show_Sticker2();
    void Show_Sticker3();
    void Show_Sticker4();
    void Show_Sticker5();
    // All of a kind's thumbnails out.
    void remove_Bg();
    void remove_Skin();
    void remove_Nailcut();
    void remove_Polish();
    void remove_Stamp();
    void remove_Tips();
    void remove_Sticker();

    // The step chain passed on from one tool to the next.
    void BgSkin();
    void SkinNail();
    void NailFinger();
    void PolishStamp();
    void StampTips();
    void TipsSticker();

    // The bell of a choice.
    void Items_Sounds();
    // Dresses the close-up finger, nail and overlay for the skin and nail shape chosen.
    void FingerShow();
    // Each shows its close-up layer with the finger under work's item of its kind.
    void SmallPolish();
    void SmallStamp();
    void SmallTips();
    void SmallSticker();

    // The design on the hand: the finger under work's, moving on to the next finger (and after
    // the fifth ending the manicure); or the last choices on all five fingers, moving nowhere.
    void ApplyOne();
    void ApplyAll();

    // ---- What a touch that begins on something does (the rows of the touch table) ---------
    void tapHome();
    void tapRestart();
    void tapNext();
    void tapApplyAll();
    void tapApplyOne();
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
    void tapItemsDownArrow();
    void tapItemsUpArrow();

    // ---- What choosing item n of a kind does (the rows of the choice table) ---------------
    void chooseBackground(const ItemChoice& choice, int n);
    void chooseSkin(const ItemChoice& choice, int n);
    void chooseShape(const ItemChoice& choice, int n);
    void chooseDecoration(const ItemChoice& choice, int n);
    void leaveStickerStep();

  protected:
    bool onTouchBegan() override;
    void onTouchEnded() override;

  private:
    void resetState();
    void buildScene();
    void buildEdgeButtons();
    void buildToolColumn();
    void buildItemsPanel();
    void buildThumbs(int category);
    void buildHand();
    void buildFingerLayers(FingerSprites LevelScreen_2::*layer);
    void buildCloseUpFinger();
    void buildCloseUpLayer(engine::Sprite* LevelScreen_2::*layer);
    void buildHintHand();

    // The item panel, as the kit slides and pages it.
    kit::SideDesk itemsDesk() const;
    // A tool's step done: it is dimmed and the next tool of the chain lit.
    void passStep(int category);
    // What the skin and nail clipper tools show, and what the decorating tools open.
    void showPlainHand();
    void openDecorationPanel(int category);
    // Opens the item panel on the first page of a kind, every other kind's thumbnails out.
    void openPanel(int category);
    void showThumbPage(const ItemKind& kind, int page);
    void hideThumbs(const ItemKind& kind);
    void hideEveryKindsThumbs();
    void runPageOperation(const ItemKind& kind, int page);
    void runHideOperation(const ItemKind& kind);
    bool panelOpened() const;

    // The item choices of a touch that ends on a thumbnail of the open panel.
    void chooseItems();
    // The finger under work, 1 to 5, or 0 once all five are applied.
    int fingerUnderWork() const;
    // The finger under work's entry of a design table for the nail shape chosen (0: none).
    int32_t designUnderWork(const FingerDesigns& table) const;

    // An apply button touched: the polish step again, the panel out, home back.
    void leaveApplyStep(engine::Sprite* button);
    // A finger's nail layers dressed with a design; an item out of range leaves its layer.
    void dressFinger(int finger, int32_t polish, int32_t stamp, int32_t tip, int32_t sticker);

    // The hand with its plain nails, or the close-up, in front.
    void showHandView();
    void showCloseUpView();
    void hideHandDecorations();
    void hideCloseUpDecorations();
};

}  // namespace game
