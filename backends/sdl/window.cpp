#include "backends/sdl/window.h"

#include <algorithm>

#include "backends/gles/gles_renderer.h"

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

// The window as an OpenGL ES 2 surface: its drawable size, and a swap to show a frame.
class Window::GlSurface : public gles::Surface {
  public:
    explicit GlSurface(SDL_Window* window) : window_(window) {}
    gles::PixelSize pixelSize() const override {
        gles::PixelSize size;
        SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
        return size;
    }
    void present() override { SDL_GL_SwapWindow(window_); }

  private:
    SDL_Window* window_;
};

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height,
                                     WindowDrawing drawing,
                                     const engine::SurfaceAttributes& attributes,
                                     std::string* error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (drawing == WindowDrawing::Gles) {
        // OpenGL ES 2 the platform's own way (GLX on X11, which shows a frame far faster than
        // EGL there); SDL goes through EGL by itself where that is the only way.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attributes.multisampling > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attributes.multisampling);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        flags |= SDL_WINDOW_OPENGL;
    }
    SDL_Window* sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!sdlWindow) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window(sdlWindow));
    if (drawing == WindowDrawing::Gles) return openGles(std::move(window), error);

    SDL_Renderer* renderer = nullptr;
    if (drawing == WindowDrawing::SdlAccelerated)
        renderer =
            SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    window->sdlRenderer_ = renderer;
    window->renderer_ = std::make_unique<SdlRenderer>(renderer, SdlRenderer::Finish::Present);
    return window;
}

std::unique_ptr<Window> Window::openGles(std::unique_ptr<Window> window, std::string* error) {
    window->glContext_ = SDL_GL_CreateContext(window->window_);
    if (!window->glContext_) {
        if (error) *error = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
        return nullptr;
    }
    int major = 0, profile = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    if (profile != SDL_GL_CONTEXT_PROFILE_ES || major < 2) {
        if (error) *error = "the system gave a context that is not OpenGL ES 2";
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    window->glSurface_ = std::make_unique<GlSurface>(window->window_);
    std::string why;
    window->renderer_ = gles::GlesRenderer::create(*window->glSurface_, &why);
    if (!window->renderer_) {
        if (error) *error = "cannot draw with OpenGL ES 2: " + why;
        return nullptr;
    }
    return window;
}

Window::Window(SDL_Window* window) : window_(window) {}

Window::~Window() {
    // The renderer lets go of its textures while its context is still there.
    renderer_.reset();
    glSurface_.reset();
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
}

engine::Size Window::pixelSize() const {
    int w = 0, h = 0;
    if (glContext_)
        SDL_GL_GetDrawableSize(window_, &w, &h);
    else if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0)
        SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Vec2 Window::toPixels(int x, int y) const {
    // Mouse positions are in window points; the drawable may have more pixels (high DPI). A
    // finger never leaves its screen: a mouse held outside the window touches the edge nearest
    // to it.
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    w = w > 0 ? w : 1;
    h = h > 0 ? h : 1;
    engine::Size px = pixelSize();
    return {static_cast<float>(std::clamp(x, 0, w - 1)) * px.width / static_cast<float>(w),
            static_cast<float>(std::clamp(y, 0, h - 1)) * px.height / static_cast<float>(h)};
}

void deliver(engine::App& app, const PersonInput& input) {
    switch (input.kind) {
        case PersonInput::Kind::Touch:
            app.queueTouch(input.phase, input.pixels);
            break;
        case PersonInput::Kind::BackKey:
            app.queueKeyReleased(engine::Key::Back);
            break;
        case PersonInput::Kind::Background:
            app.enterBackground();
            break;
        case PersonInput::Kind::Foreground:
            app.enterForeground();
            break;
    }
}

bool Window::handleEvents(engine::App& app, std::vector<PersonInput>* done) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(app, e.window, done);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
                if (done) handleMouse(e, *done);
                break;
            case SDL_KEYUP:
                if (done && isBackKey(e.key.keysym.sym))
                    done->push_back({PersonInput::Kind::BackKey, {}, {}});
                break;
            default:
                break;
        }
    }
    return open;
}

void Window::handleWindowEvent(engine::App& app, const SDL_WindowEvent& e,
                               std::vector<PersonInput>* done) {
    if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        if (app.view()) app.view()->setFrameSize(pixelSize());
        return;
    }
    if (!done) return;
    // Minimising usually also takes the focus away: the app hears about it once. Leaving the
    // window is nothing: with the button down the window still has the mouse.
    switch (lifecycleMeaning(e.event)) {
        case Lifecycle::Background:
            holdMouse(false);
            done->push_back({PersonInput::Kind::Background, {}, {}});
            break;
        case Lifecycle::Foreground:
            done->push_back({PersonInput::Kind::Foreground, {}, {}});
            break;
        case Lifecycle::None:
            break;
    }
}

// The left button is the finger: pressed, moved while pressed, released, wherever the mouse is
// let go. What the game makes of a press during a touch, or a release with none, is the app's
// rule, not the window's.
void Window::handleMouse(const SDL_Event& e, std::vector<PersonInput>& done) {
    if (e.type == SDL_MOUSEMOTION) {
        if (!buttonDown_) return;
        done.push_back({PersonInput::Kind::Touch, engine::TouchPhase::Moved,
                        toPixels(e.motion.x, e.motion.y)});
        return;
    }
    if (e.button.button != SDL_BUTTON_LEFT) return;
    bool pressed = e.type == SDL_MOUSEBUTTONDOWN;
    holdMouse(pressed);
    done.push_back({PersonInput::Kind::Touch,
                    pressed ? engine::TouchPhase::Began : engine::TouchPhase::Ended,
                    toPixels(e.button.x, e.button.y)});
}

// While the button is down the window keeps the mouse, so that moves and the release outside it
// still come here.
void Window::holdMouse(bool held) {
    if (held == buttonDown_) return;
    buttonDown_ = held;
    SDL_CaptureMouse(held ? SDL_TRUE : SDL_FALSE);
}

void Window::waitForEvent(int ms) {
    SDL_WaitEventTimeout(nullptr, ms);
}

}  // namespace sdl
