// Level 2's entry, the six process-wide choices, its state as the level starts, the order in
// which its sprites are built and the order in which a touch is tried on them.
#include "levels/level2/level_screen_2.h"

#include "app/screen_factory.h"
#include "levels/level2/entry.h"
#include "levels/level2/nail_pictures.h"

int32_t BRIDGE_SKIN = 0;
int32_t BRIDGE_NAILSHAPE = 0;
int32_t BRIDGE_POLISH = 0;
int32_t BRIDGE_STAMP = 0;
int32_t BRIDGE_TIPS = 0;
int32_t BRIDGE_STICKER = 0;

namespace game {

using L = LevelScreen_2;

void resetNailShopChoices() {
    BRIDGE_SKIN = BRIDGE_NAILSHAPE = BRIDGE_POLISH = 0;
    BRIDGE_STAMP = BRIDGE_TIPS = BRIDGE_STICKER = 0;
}

const LevelEntry kNailShopLevel = {2,
                                   &createScreenScene<L>,
                                   std::nullopt,
                                   5,
                                   {"level_2_house_nailShop.png", {146.602356f, 419.941162f}},
                                   &resetNailShopChoices};

// Sprites of equal z are drawn in the build order: thumbnails, nails and the close-up's layers go
// in by kind, as the panel offers the kinds.
bool LevelScreen_2::init() {
    if (!initLayer()) return false;

    // Every visit starts from nothing chosen.
    resetNailShopChoices();
    backgroundStep = true;
    toolPage = 1;
    fingerDone[1] = true;

    storeDesignScale();
    listenForTouches();
    addBackground(*salonBackgroundPicture(1));
    buildEdgeButtons();
    buildToolColumn();
    buildItemsPanel();
    buildThumbs(1);
    buildHand();
    buildThumbs(2);
    buildThumbs(3);
    buildFingerLayers(&L::nailShapes);
    buildCloseUpFinger();
    buildThumbs(5);
    buildCloseUpLayer(&L::bigPolish);
    buildFingerLayers(&L::nailPolish);
    buildHintHand();
    buildThumbs(6);
    buildCloseUpLayer(&L::bigPattern);
    buildFingerLayers(&L::nailPatterns);
    buildThumbs(7);
    buildCloseUpLayer(&L::bigTip);
    buildFingerLayers(&L::nailTips);
    buildThumbs(8);
    buildCloseUpLayer(&L::bigSticker);
    buildFingerLayers(&L::nailStickers);
    return true;
}

// Every row that hits acts, in this order, and none stops the ones after it. Where a touch ends
// chooses from the open panel.
const TouchTable<L>& LevelScreen_2::touchTable() {
    static const TouchTable<L> table = {
        joinRows<TouchCheck<L>>({
            edgeButtonChecks(),
            applyButtonChecks(),
            toolColumnChecks(),
            itemPanelChecks(),
        }),
        nullptr,
        {},
        &L::chooseItems,
    };
    return table;
}

}  // namespace game
