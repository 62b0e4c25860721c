// The frame every level with a button column shares (levels 1, 3, 4 and 5): the settings button
// that slides home, sound, next and restart open and shut, the sound switch, the three ways out
// of a level, and the completion popup that ends levels 1 and 3.
//
// A level derives from LevelFrame, calls buildColumn(its own entry) as the last step of its build
// step, and (levels 1 and 3) calls scheduleLevelCompleted(delay) when its last task is done. The
// frame changes screens through the screen table, so it never knows the levels' classes.
#pragma once

#include "app/screen.h"
#include "app/screen_table.h"
#include "engine/menu.h"
#include "levels/frame/level_entry.h"
#include "levels/frame/ways_out.h"

namespace game {

// The frame's values for an installed level with a column, or nullptr (level 2, the menu
// screens).
const FrameSettings* levelFrameSettings(ScreenId level);

// Design y of the settings button, and of the four buttons while the column is closed.
constexpr float kColumnTopY = 650.0f;
constexpr float kColumnMoveSeconds = 0.5f;
constexpr int kHudMenuZ = 50;

class LevelFrame : public Screen {
  public:
    // The column (nextButton stays null in a level without a next button).
    engine::ImageButton* settingsButton = nullptr;
    engine::ImageButton* homeButton = nullptr;
    engine::ImageButton* nextButton = nullptr;
    engine::ImageButton* restartButton = nullptr;
    engine::ImageButton* soundButton = nullptr;
    engine::Menu* hudMenu = nullptr;
    bool columnCollapsed = false;

    // The completion popup: null until LevelCompleted has run.
    engine::Sprite* popupShade = nullptr;
    engine::Sprite* popupPanel = nullptr;
    engine::Sprite* levelCompleteBanner = nullptr;
    engine::ImageButton* popupNextButton = nullptr;
    engine::ImageButton* popupHomeButton = nullptr;
    engine::ImageButton* popupRestartButton = nullptr;
    engine::Menu* popupMenu = nullptr;

    // Button callbacks; the sender is ignored.
    // Opens the closed column, closes the open one (a tap while the buttons move reverses them).
    void settings_Action(engine::ImageButton* sender = nullptr);
    // Flips MUSIC, the music and the effects, and the sound button's normal picture.
    void SoundBtnClicked(engine::ImageButton* sender = nullptr);
    // Tap sound, then the home screen.
    void HomePopup(engine::ImageButton* sender = nullptr);
    // Tap sound, then a new instance of this level.
    void Restart(engine::ImageButton* sender = nullptr);
    // Tap sound, then the next level of the chain (nothing more without a next level).
    void goNext(engine::ImageButton* sender = nullptr);

    // Shows the completion popup, locks the column and pauses the level's own touch listener
    // (in a level whose frame has the popup; elsewhere nothing happens).
    void LevelCompleted(float elapsed);

    const FrameSettings& frameSettings() const { return settings_; }
    // The level this frame belongs to.
    ScreenId level() const { return level_; }

  protected:
    // Builds the closed column of the level `entry` describes into this level at z 50
    // (resuming the sound when it is on): the entry's frame settings, its next button only when
    // its chain goes on. The entry the game installed for the level's number, if any, is the one
    // read (the game's list is the chain).
    void buildColumn(const LevelEntry& entry);
    // Runs LevelCompleted once, `delay` seconds from now.
    void scheduleLevelCompleted(float delay);

    // The popup lock, for a level's own popups: disables the five column buttons ...
    void lockColumn();
    // ... and gives them back: settings always, the other four only while the column is open.
    void unlockColumn();

  private:
    using Callback = void (LevelFrame::*)(engine::ImageButton*);
    // A frame button: its pressed picture is its normal one; tapped, it runs `callback` here.
    std::unique_ptr<engine::ImageButton> frameButton(const char* picture, Callback callback);

    ScreenId level_ = ScreenId::Level1;
    FrameSettings settings_{0.0f, false};
};

}  // namespace game
