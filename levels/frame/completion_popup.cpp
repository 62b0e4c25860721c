// The completion popup that ends levels 1 and 3.
#include "app/sound_switch.h"
#include "levels/frame/level_frame.h"

namespace game {
namespace {

using engine::ImageButton;
using engine::Sprite;
using engine::Vec2;

constexpr int kPopupMenuZ = 552;

// The popup's pictures, at design scale; (512, 384) is the centre of the view.
struct PopupPicture {
    Sprite* LevelFrame::*member;
    const char* name;
    const char* picture;
    Vec2 point;
    int z;
};
const PopupPicture kPopupPictures[] = {
    {&LevelFrame::popupShade, "popupShade", "popup_bg.png", {512.0f, 384.0f}, 550},
    {&LevelFrame::popupPanel, "popupPanel", "shopscreen_popup.png", {512.0f, 384.0f}, 551},
    {&LevelFrame::levelCompleteBanner,
     "levelCompleteBanner",
     "levelcomplete.png",
     {512.0f, 450.0f},
     552},
};

// The popup's buttons, left at scale 1, in the order the menu receives them.
struct PopupButton {
    ImageButton* LevelFrame::*member;
    const char* name;
    const char* picture;
    Vec2 point;
    void (LevelFrame::*callback)(ImageButton*);
};
const PopupButton kPopupButtons[] = {
    {&LevelFrame::popupHomeButton,
     "popupHomeButton",
     "home.png",
     {512.0f, 270.0f},
     &LevelFrame::HomePopup},
    {&LevelFrame::popupRestartButton,
     "popupRestartButton",
     "restart.png",
     {644.0f, 270.0f},
     &LevelFrame::Restart},
    {&LevelFrame::popupNextButton,
     "popupNextButton",
     "next.png",
     {380.0f, 270.0f},
     &LevelFrame::goNext},
};

}  // namespace

void LevelFrame::LevelCompleted(float) {
    if (!frameSettings().completionPopup) return;
    playEffectIfSoundOn("Level_Finish.mp3");

    for (const PopupPicture& row : kPopupPictures)
        this->*row.member = addSprite(row.name, row.picture, row.point, row.z);

    auto menu = engine::Menu::create();
    for (const PopupButton& row : kPopupButtons) {
        auto button = frameButton(row.picture, row.callback);
        button->setPosition(designPoint(row.point));
        this->*row.member = menu->addButton(std::move(button), 0, row.name);
    }
    menu->setPosition(0.0f, 0.0f);
    popupMenu = add(std::move(menu), kPopupMenuZ, "popupMenu");

    lockColumn();
    // The level's own handlers hear nothing more; the menus, being its children, still answer.
    setListenersPaused(true);
}

}  // namespace game
