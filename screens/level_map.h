// The level map: a pulsing house for each level the game lists (its entry names the picture and
// the place), and a home button. Every time it is built it first asks the host for an
// interstitial advertisement. It leaves the music alone.
#pragma once

#include <memory>
#include <vector>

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
    // The houses in the order of the game's list, each named "levelNHouse" after its level.
    struct House {
        ScreenId level;
        engine::Sprite* sprite;
    };
    std::vector<House> houses;
    // Level n's house, or nullptr when the map has none.
    engine::Sprite* house(int level) const;

    // What a touch on the home button and on the houses does.
    void openHome();
    void tapHouses();

  protected:
    bool onTouchBegan() override;
    void checkTouchRows() const override;

  private:
    void addSprites();
    void addHouses();
    void pulseHouse(engine::Sprite* house);
    // The tap sound and the press animation, then the target fades in if the game has it.
    void open(engine::Sprite* button, ScreenId target);
};

}  // namespace game
