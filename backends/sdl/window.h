// A desktop window: the view the game draws in, the mouse as its single touch, Escape as the
// back key, and minimising or losing focus as going to the background.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "backends/sdl/sdl_renderer.h"
#include "engine/app.h"

namespace sdl {

// Starts SDL's video for windows. False, and the reason in `error`, when there is no display:
// SDL falls back to its invisible drivers then, which count only when asked for by name
// (SDL_VIDEODRIVER=dummy or offscreen, as tests do).
bool startVideo(std::string* error);

class Window {
  public:
    // Opens a resizable window of w x h pixels titled `title`, with a vsync'd renderer
    // (accelerated where there is one). nullptr, and the reason in `error`, when it cannot.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height,
                                        std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    // The drawable size in pixels (what the view's frame is).
    engine::Size pixelSize() const;
    // Whether presenting a frame waits for the display.
    bool isVsynced() const { return vsynced_; }

    // Handles every pending event. With `userInput` the mouse, keys and focus changes reach the
    // app; without it (a script is playing) only resizes do. False once the window is closed.
    bool handleEvents(engine::App& app, bool userInput);
    // Sleeps until an event arrives or `ms` milliseconds have passed.
    void waitForEvent(int ms);

  private:
    Window(SDL_Window* window, SDL_Renderer* renderer);
    void handleWindowEvent(engine::App& app, const SDL_WindowEvent& e, bool userInput);
    void handleMouse(engine::App& app, const SDL_Event& e);
    void goBackground(engine::App& app);
    void goForeground(engine::App& app);
    engine::Vec2 toPixels(int x, int y) const;
    void cancelTouch(engine::App& app);

    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    std::unique_ptr<SdlRenderer> renderer_;
    bool vsynced_ = false;
    bool touching_ = false;
    engine::Vec2 lastTouch_;
    bool inBackground_ = false;
};

}  // namespace sdl
