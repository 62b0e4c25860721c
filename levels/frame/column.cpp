// The settings column: built closed under the settings button, slid open and shut by it, and
// the sound switch in it.
#include "app/sound_switch.h"
#include "levels/frame/level_frame.h"

namespace game {
namespace {

using engine::ImageButton;

constexpr const char* kSoundOnPicture = "music_on.png";
constexpr const char* kSoundOffPicture = "music_off.png";

// The column's buttons in the order the menu receives them: the menu gives overlapping enabled
// buttons' touches to the first added, and draws settings, added last, over the other four.
struct ColumnButton {
    ImageButton* LevelFrame::*member;
    const char* name;
    const char* picture;  // null: the sound button, whose picture follows MUSIC
    void (LevelFrame::*callback)(ImageButton*);
};
const ColumnButton kColumnButtons[] = {
    {&LevelFrame::homeButton, "homeButton", "home.png", &LevelFrame::HomePopup},
    {&LevelFrame::nextButton, "nextButton", "next.png", &LevelFrame::goNext},
    {&LevelFrame::soundButton, "soundButton", nullptr, &LevelFrame::SoundBtnClicked},
    {&LevelFrame::restartButton, "restartButton", "restart.png", &LevelFrame::Restart},
    {&LevelFrame::settingsButton, "settingsButton", "setting.png", &LevelFrame::settings_Action},
};

// The buttons that slide, in the order their moves start, with their design y when open.
struct ColumnSlot {
    ImageButton* LevelFrame::*member;
    float openY;
};
constexpr ColumnSlot kColumnSlots[] = {
    {&LevelFrame::homeButton, 550.0f},
    {&LevelFrame::soundButton, 450.0f},
    {&LevelFrame::nextButton, 350.0f},
    {&LevelFrame::restartButton, 250.0f},
};

}  // namespace

void LevelFrame::buildColumn(const LevelEntry& ownEntry) {
    // The chain is the game's list: the entry it installed for this level, where there is one.
    const LevelEntry* installed = levelEntry(ownEntry.id());
    const LevelEntry& entry = installed ? *installed : ownEntry;
    level_ = entry.id();
    settings_ = entry.frame.value_or(FrameSettings{0.0f, false});
    const engine::Vec2 top = designPoint(settings_.columnX, kColumnTopY);

    // Entering a level brings back the sound the last screen paused, without restarting it.
    const bool soundOn = MUSIC == 1;
    if (soundOn) {
        engine::Audio& audio = engine::App::get().audio();
        audio.resumeAllEffects();
        audio.resumeBackgroundMusic();
    }

    auto menu = engine::Menu::create();
    for (const ColumnButton& row : kColumnButtons) {
        if (row.member == &LevelFrame::nextButton && entry.next == 0) continue;
        const char* picture =
            row.picture ? row.picture : (soundOn ? kSoundOnPicture : kSoundOffPicture);
        auto button = frameButton(picture, row.callback);
        button->setPosition(top);
        applyDesignScale(button.get());
        this->*row.member = menu->addButton(std::move(button), 0, row.name);
    }
    menu->setPosition(0.0f, 0.0f);
    hudMenu = add(std::move(menu), kHudMenuZ, "hudMenu");

    for (const ColumnSlot& slot : kColumnSlots) {
        ImageButton* b = this->*slot.member;
        if (!b) continue;
        b->runAction(engine::act::moveTo(kColumnMoveSeconds, top));
        b->setEnabled(false);
    }
    columnCollapsed = true;
}

// The flags follow the tap at once; a tap while the buttons still move sends them back from
// wherever they are, the later move winning over the earlier one.
void LevelFrame::settings_Action(ImageButton*) {
    clickedSound();
    const bool opening = columnCollapsed;
    for (const ColumnSlot& slot : kColumnSlots) {
        ImageButton* b = this->*slot.member;
        if (!b) continue;
        const float y = opening ? slot.openY : kColumnTopY;
        b->runAction(engine::act::moveTo(kColumnMoveSeconds, designPoint(settings_.columnX, y)));
        b->setEnabled(opening);
    }
    columnCollapsed = !opening;
}

// No tap sound here. Only the normal picture changes; the pressed one stays as built.
void LevelFrame::SoundBtnClicked(ImageButton*) {
    engine::Audio& audio = engine::App::get().audio();
    if (MUSIC == 1) {
        soundButton->setNormalPicture(kSoundOffPicture);
        turnSoundOff();
        audio.stopAllEffects();
        audio.stopBackgroundMusic();
    } else {
        soundButton->setNormalPicture(kSoundOnPicture);
        MUSIC = 1;
        audio.resumeAllEffects();
        audio.resumeBackgroundMusic();
        audio.playBackgroundMusic(kBackgroundMusic, true);
    }
}

void LevelFrame::lockColumn() {
    for (const ColumnButton& row : kColumnButtons)
        if (ImageButton* b = this->*row.member) b->setEnabled(false);
}

void LevelFrame::unlockColumn() {
    for (const ColumnButton& row : kColumnButtons)
        if (ImageButton* b = this->*row.member)
            b->setEnabled(b == settingsButton || !columnCollapsed);
}

}  // namespace game
