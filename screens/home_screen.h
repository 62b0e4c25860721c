// The home screen: the title drops in over a particle background, the play button pulses and
// leads to the level map, the more-games and rate buttons and the back key go to the host.
#pragma once

#include <memory>

#include "app/screen.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace game {

class HelloWorld : public Screen {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<HelloWorld> create();
    bool init() override;
    const char* screenName() const override { return "HelloWorld"; }

    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::Sprite* rateButton = nullptr;

    // What a touch on each button does: the tap sound, then the play button squashes and the
    // level map fades in; the other two hand over to the host.
    void openLevelMap();
    void openMoreGames();
    void openRating();

  protected:
    bool onTouchBegan() override;
    void checkTouchRows() const override;

  private:
    void listenForBackKey();
    void dropTitle();
    void addParticleBackground();
    void pulsePlayButton();
    void startMusic();
    void runPlayPressAnimation();
};

}  // namespace game
