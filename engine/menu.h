// Image buttons and the menu that serves their touches.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"

namespace engine {

class ImageButton : public Sprite {
  public:
    using Callback = std::function<void(ImageButton*)>;
    static std::unique_ptr<ImageButton> create(const std::string& normal,
                                               const std::string& pressed, Callback callback);

    const char* typeName() const override { return "button"; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    // Replaces the picture shown when the button is not pressed.
    void setNormalPicture(const std::string& file);
    const std::string& normalPicture() const { return normal_; }
    const std::string& pressedPicture() const { return pressed_; }
    bool isPressed() const { return pressedNow_; }

    // The menu drives these.
    void press();
    void release();
    void activate();

  private:
    std::string normal_;
    std::string pressed_;
    Callback callback_;
    bool enabled_ = true;
    bool pressedNow_ = false;
};

// Claims a touch that begins on an enabled, visible button and swallows it; the button's
// callback runs when the touch ends over it. Where enabled buttons overlap, the first added wins.
class Menu : public Node {
  public:
    static std::unique_ptr<Menu> create();
    Menu();
    const char* typeName() const override { return "menu"; }

    ImageButton* addButton(std::unique_ptr<ImageButton> button, int z = 0);
    ImageButton* addButton(std::unique_ptr<ImageButton> button, int z, const std::string& name);
    const std::vector<ImageButton*>& buttons() const { return buttons_; }

  protected:
    // A button that leaves the menu is neither hit nor pressed again.
    void childRemoved(Node* child) override;

  private:
    ImageButton* buttonAt(Vec2 location) const;
    bool began(const Touch& touch);
    void moved(const Touch& touch);
    void ended(const Touch& touch);
    void cancelled();

    std::vector<ImageButton*> buttons_;
    ImageButton* selected_ = nullptr;
};

}  // namespace engine
