// Level 2's screen: its state as the level starts, the order in which its sprites are built and
// the order in which a touch that begins is tried on them.
#include "levels/level2/level_screen_2.h"

#include "levels/level2/entry.h"

#include "app/screen_factory.h"
#include "levels/level2/nail_pictures.h"
#include "levels/level2/nail_shop_tasks.h"

int32_t BRIDGE_SKIN = 0;
int32_t BRIDGE_NAILSHAPE = 0;
int32_t BRIDGE_POLISH = 0;
int32_t BRIDGE_STAMP = 0;
int32_t BRIDGE_TIPS = 0;
int32_t BRIDGE_STICKER = 0;

namespace game {
namespace {

using L = LevelScreen_2;

// Every row that hits acts, in this order, and none stops the ones after it.
const NailShopChecks& touchChecks() {
    static const NailShopChecks checks = joinRows<TouchCheck<L>>({
        edgeButtonChecks(),
        applyButtonChecks(),
        toolColumnChecks(),
        itemPanelChecks(),
    });
    return checks;
}

}  // namespace

void resetNailShopChoices() {
    BRIDGE_SKIN = BRIDGE_NAILSHAPE = BRIDGE_POLISH = 0;
    BRIDGE_STAMP = BRIDGE_TIPS = BRIDGE_STICKER = 0;
}

const LevelEntry kNailShopLevel = {2, &LevelScreen_2::createScene, std::nullopt, 5,
                                   &resetNailShopChoices};

std::unique_ptr<engine::Scene> LevelScreen_2::createScene() {
    return createScreenScene<LevelScreen_2>();
}

std::unique_ptr<LevelScreen_2> LevelScreen_2::create() {
    return createScreen<LevelScreen_2>();
}

bool LevelScreen_2::init() {
    if (!initLayer()) return false;

    // Every visit starts from nothing chosen.
    resetNailShopChoices();
    resetState();

    storeDesignScale();
    listenForTouches();
    buildScene();
    return true;
}

void LevelScreen_2::resetState() {
    backgroundStep = true;
    toolPage = 1;
    fingerDone[1] = true;
}

// Sprites of equal z are drawn in this order: thumbnails, nails and the close-up's layers go in
// by kind, as the panel offers the kinds.
void LevelScreen_2::buildScene() {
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
}

bool LevelScreen_2::onTouchBegan() {
    runTouchChecks(*this, touchChecks());
    return true;
}

}  // namespace game
