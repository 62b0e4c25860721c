#include "screens/home_screen.h"

#include "app/ad_call_jni.h"
#include "app/screen_factory.h"
#include "app/screen_table.h"
#include "app/sound_switch.h"
#include "app/sprite_rows.h"
#include "app/touch_table.h"
#include "engine/particles.h"

namespace game {
namespace {

using H = HelloWorld;

// Under the particles: the background and the title, which starts above the top edge.
// clang-format off
constexpr SpriteRow<H> kBackdrop[] = {
    {slot<&H::background>,      "background",      "mainscreen_bg.png", kViewCentre,       0},
    {slot<&H::titleSprite>,     "titleSprite",     "tittle.png",        {487.0f, 1100.0f}, 2},
};

// Over the particles.
constexpr SpriteRow<H> kButtons[] = {
    {slot<&H::playButton>,      "playButton",      "platBtn.png",       {516.0f, 199.0f},  5},
    {slot<&H::moreGamesButton>, "moreGamesButton", "more.png",          {970.0f, 700.0f},  5},
    {slot<&H::rateButton>,      "rateButton",      "star.png",          {970.0f, 600.0f},  5},
};
// clang-format on

constexpr engine::Vec2 kTitleRest{487.0f, 525.0f};
constexpr float kTitleDropSeconds = 2.0f;
constexpr engine::Vec2 kParticlesPoint{512.0f, 384.0f};
constexpr int kParticlesZ = 3;
constexpr float kPulseSeconds = 0.7f;
constexpr float kPulseScale = 0.9f;

// The play button's squash when it is tapped: six steps of 0.1 s, each a fraction of the design
// scale (x, y). Steps 4 and 5 are the same: the squash is held for 0.1 s.
struct Squash {
    float x, y;
};
constexpr Squash kPlayPress[] = {{0.7f, 1.0f}, {1.0f, 0.7f}, {0.7f, 1.0f},
                                 {1.0f, 0.7f}, {1.0f, 0.7f}, {1.0f, 1.0f}};
constexpr float kPlayPressStepSeconds = 0.1f;

// The three checks of a touch, in order; each that hits acts.
const TouchChecks<H> kChecks = {
    {nullptr, &H::playButton, &H::openLevelMap},
    {nullptr, &H::moreGamesButton, &H::openMoreGames},
    {nullptr, &H::rateButton, &H::openRating},
};

}  // namespace

std::unique_ptr<engine::Scene> HelloWorld::createScene() {
    return createScreenScene<HelloWorld>();
}

std::unique_ptr<HelloWorld> HelloWorld::create() {
    return createScreen<HelloWorld>();
}

bool HelloWorld::init() {
    if (!initLayer()) return false;
    listenForBackKey();
    storeDesignScale();
    listenForTouches();
    buildSprites(*this, kBackdrop);
    dropTitle();
    addParticleBackground();
    buildSprites(*this, kButtons);
    pulsePlayButton();
    startMusic();
    return true;
}

void HelloWorld::listenForBackKey() {
    engine::KeyListener keys;
    keys.onReleased = [](engine::Key key) {
        if (key == engine::Key::Back) AdCall_Jni::BackButtonClicked();
    };
    addKeyListener(std::move(keys));
}

void HelloWorld::dropTitle() {
    titleSprite->runAction(
        engine::act::bounceOut(engine::act::moveTo(kTitleDropSeconds, designPoint(kTitleRest))));
}

void HelloWorld::addParticleBackground() {
    engine::ParticleEmitter* particles =
        add(engine::ParticleEmitter::create("bg.plist"), kParticlesZ);
    particles->setPosition(designPoint(kParticlesPoint));
}

void HelloWorld::pulsePlayButton() {
    playButton->runAction(engine::act::repeatForever(engine::act::sequence(
        engine::act::scaleTo(kPulseSeconds, kPulseScale * designScaleX, kPulseScale * designScaleY),
        engine::act::scaleTo(kPulseSeconds, designScaleX, designScaleY))));
}

// The music starts from its beginning on every visit with sound on; with sound off everything
// stays paused.
void HelloWorld::startMusic() {
    engine::Audio& audio = engine::App::get().audio();
    if (MUSIC == 1) {
        audio.resumeAllEffects();
        audio.resumeBackgroundMusic();
        audio.playBackgroundMusic(kBackgroundMusic, true);
    } else {
        audio.pauseAllEffects();
        audio.pauseBackgroundMusic();
    }
}

bool HelloWorld::onTouchBegan() {
    runTouchChecks(*this, kChecks);
    return true;
}

void HelloWorld::checkTouchRows() const {
    checkTouchRowsOf(*this, kChecks);
}

// The squash plays during the fade; it does not hold the change back.
void HelloWorld::openLevelMap() {
    clickedSound();
    runPlayPressAnimation();
    changeScreen(ScreenId::Map);
}

void HelloWorld::openMoreGames() {
    clickedSound();
    AdCall_Jni::MoreGame();
}

void HelloWorld::openRating() {
    clickedSound();
    AdCall_Jni::RateGame();
}

// Runs alongside the pulse, which takes over again once the squash is over.
void HelloWorld::runPlayPressAnimation() {
    std::vector<engine::IntervalPtr> steps;
    for (const Squash& s : kPlayPress)
        steps.push_back(
            engine::act::scaleTo(kPlayPressStepSeconds, s.x * designScaleX, s.y * designScaleY));
    playButton->runAction(engine::act::sequence(std::move(steps)));
}

}  // namespace game
