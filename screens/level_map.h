// The level map: five pulsing houses, one per level, and a home button. Every time it is built
// it first asks the host for an interstitial advertisement. It leaves the music alone.
#pragma once

#include <memory>

#include "app/screen.h"
#include "app/screen_table.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace game {

class LevelScreen : public Screen {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<LevelScreen> create();
    bool init() override;
    const char* screenName() const override { return "LevelScreen"; }

    engine::Sprite* homeButton = nullptr;
    engine::Sprite* extraSprite = nullptr;  // decoration only
    engine::Sprite* level1House = nullptr;
    engine::Sprite* level3House = nullptr;
    engine::Sprite* level4House = nullptr;
    engine::Sprite* level2House = nullptr;
    engine::Sprite* level5House = nullptr;

    // What a touch on the home button and on the houses does.
    void openHome();
    void tapHouses();

  protected:
    bool onTouchBegan() override;

  private:
    void addSprites();
    void pulseHouse(engine::Sprite* house);
    // The tap sound and the press animation, then the target fades in if the game has it.
    void open(engine::Sprite* button, ScreenId target);
};

}  // namespace game
