// A desktop window: the view the game draws in, the mouse as its single touch, Escape as the
// back key, and minimising or losing focus as going to the background.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/sdl_renderer.h"
#include "engine/app.h"
#include "engine/frame_capture.h"

namespace sdl {

// Starts SDL's video for windows. False, and the reason in `error`, when there is no display:
// SDL falls back to its invisible drivers then, which count only when asked for by name
// (SDL_VIDEODRIVER=dummy or offscreen, as tests do).
bool startVideo(std::string* error);

// How a window draws: OpenGL ES 2 (the phone's renderer), or SDL's own renderer, accelerated
// where there is one or the software one.
enum class WindowDrawing { Gles, SdlAccelerated, SdlSoftware };

// One thing a person did in the window, as the game hears it.
struct PersonInput {
    enum class Kind { Touch, BackKey, Background, Foreground };
    Kind kind = Kind::Touch;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    // Where a touch is, in the view's pixels: inside the view even when the mouse is not.
    engine::Vec2 pixels;
};

// Gives the app what the person did, as it happened.
void deliver(engine::App& app, const PersonInput& input);

class Window {
  public:
    // Opens a resizable window of w x h pixels titled `title`, drawing as asked and vsync'd
    // where the system allows; an OpenGL ES 2 context is made with the drawing-surface
    // attributes. nullptr, and the reason in `error`, when it cannot.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height,
                                        WindowDrawing drawing,
                                        const engine::SurfaceAttributes& attributes,
                                        std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    engine::CapturingRenderer& renderer() { return *renderer_; }
    // The drawable size in pixels (what the view's frame is).
    engine::Size pixelSize() const;

    // Handles every pending event. A resize reaches the app's view at once; what the person did
    // (the left button pressed, moved and released, the back key, the window minimised or left
    // and back) is added to `done` in order, or thrown away when `done` is nullptr (a script is
    // playing). False once the window is closed.
    bool handleEvents(engine::App& app, std::vector<PersonInput>* done);
    // Sleeps until an event arrives or `ms` milliseconds have passed.
    void waitForEvent(int ms);

  private:
    class GlSurface;
    explicit Window(SDL_Window* window);
    static std::unique_ptr<Window> openGles(std::unique_ptr<Window> window, std::string* error);
    void handleWindowEvent(engine::App& app, const SDL_WindowEvent& e,
                           std::vector<PersonInput>* done);
    void handleMouse(const SDL_Event& e, std::vector<PersonInput>& done);
    void holdMouse(bool held);
    engine::Vec2 toPixels(int x, int y) const;

    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_GLContext glContext_ = nullptr;
    std::unique_ptr<GlSurface> glSurface_;
    std::unique_ptr<engine::CapturingRenderer> renderer_;
    // Whether the left button is down, so that motion is the finger moving.
    bool buttonDown_ = false;
};

}  // namespace sdl
