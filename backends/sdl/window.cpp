#include "backends/sdl/window.h"

namespace sdl {
namespace {

enum class Lifecycle { None, Background, Foreground };

struct WindowEventMeaning {
    SDL_WindowEventID event;
    Lifecycle meaning;
};
constexpr WindowEventMeaning kLifecycleEvents[] = {
    {SDL_WINDOWEVENT_MINIMIZED, Lifecycle::Background},
    {SDL_WINDOWEVENT_HIDDEN, Lifecycle::Background},
    {SDL_WINDOWEVENT_FOCUS_LOST, Lifecycle::Background},
    {SDL_WINDOWEVENT_RESTORED, Lifecycle::Foreground},
    {SDL_WINDOWEVENT_SHOWN, Lifecycle::Foreground},
    {SDL_WINDOWEVENT_FOCUS_GAINED, Lifecycle::Foreground},
};

Lifecycle lifecycleMeaning(Uint8 event) {
    for (const WindowEventMeaning& m : kLifecycleEvents)
        if (m.event == event) return m.meaning;
    return Lifecycle::None;
}

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}

bool isInvisibleDriver(const char* name) {
    return name && (SDL_strcasecmp(name, "dummy") == 0 || SDL_strcasecmp(name, "offscreen") == 0);
}

}  // namespace

bool startVideo(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (isInvisibleDriver(driver) && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error) *error = "no display found";
        return false;
    }
    return true;
}

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height,
                                     std::string* error) {
    // Leaving the window with the button down must end the touch, so no automatic capture.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(window, renderer));
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window),
      sdlRenderer_(renderer),
      renderer_(std::make_unique<SdlRenderer>(renderer, SdlRenderer::Finish::Present)) {
    SDL_RendererInfo info;
    vsynced_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

Window::~Window() {
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
}

engine::Size Window::pixelSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Vec2 Window::toPixels(int x, int y) const {
    // Mouse positions are in window points; the drawable may have more pixels (high DPI).
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    engine::Size px = pixelSize();
    return {static_cast<float>(x) * px.width / static_cast<float>(w > 0 ? w : 1),
            static_cast<float>(y) * px.height / static_cast<float>(h > 0 ? h : 1)};
}

bool Window::handleEvents(engine::App& app, bool userInput) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(app, e.window, userInput);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
                if (userInput) handleMouse(app, e);
                break;
            case SDL_KEYUP:
                if (userInput && isBackKey(e.key.keysym.sym))
                    app.queueKeyReleased(engine::Key::Back);
                break;
            default:
                break;
        }
    }
    return open;
}

void Window::handleWindowEvent(engine::App& app, const SDL_WindowEvent& e, bool userInput) {
    if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        if (app.view()) app.view()->setFrameSize(pixelSize());
        return;
    }
    if (!userInput) return;
    if (e.event == SDL_WINDOWEVENT_LEAVE && touching_) {
        cancelTouch(app);
        return;
    }
    switch (lifecycleMeaning(e.event)) {
        case Lifecycle::Background:
            goBackground(app);
            break;
        case Lifecycle::Foreground:
            goForeground(app);
            break;
        case Lifecycle::None:
            break;
    }
}

void Window::handleMouse(engine::App& app, const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        if (!touching_) return;
        lastTouch_ = toPixels(e.motion.x, e.motion.y);
        app.queueTouch(engine::TouchPhase::Moved, lastTouch_);
        return;
    }
    if (e.button.button != SDL_BUTTON_LEFT) return;
    lastTouch_ = toPixels(e.button.x, e.button.y);
    if (e.type == SDL_MOUSEBUTTONDOWN && !touching_) {
        touching_ = true;
        app.queueTouch(engine::TouchPhase::Began, lastTouch_);
    } else if (e.type == SDL_MOUSEBUTTONUP && touching_) {
        touching_ = false;
        app.queueTouch(engine::TouchPhase::Ended, lastTouch_);
    }
}

void Window::cancelTouch(engine::App& app) {
    touching_ = false;
    app.queueTouch(engine::TouchPhase::Cancelled, lastTouch_);
}

void Window::goBackground(engine::App& app) {
    // Minimising usually also takes the focus away: the app hears about it once.
    if (inBackground_) return;
    inBackground_ = true;
    if (touching_) cancelTouch(app);
    app.enterBackground();
}

void Window::goForeground(engine::App& app) {
    if (!inBackground_) return;
    inBackground_ = false;
    app.enterForeground();
}

void Window::waitForEvent(int ms) {
    SDL_WaitEventTimeout(nullptr, ms);
}

}  // namespace sdl
