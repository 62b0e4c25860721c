// The game in a web browser. The page's canvas is the GL view: a WebGL 1 context made through
// Emscripten's html5.h (no SDL, no EGL), drawn by the OpenGL ES 2 renderer as on a phone. Frames
// come on requestAnimationFrame, timed by emscripten_get_now(); touches and the mouse come from
// the page (host_events.js, which keeps their fractions of a pixel); Escape and the browser's
// back are the back key; the page hidden and shown is the app going to the background and coming
// back; a WebGL context lost and restored is a new surface, whose textures are made again. The
// services are the browser's: Web Audio and the host calls handed to the page; the files are the
// content pack the page preloaded into /assets.
//
// One option, from the page's address (page.js): --fixed-clock. The page then plays no frames
// of its own; each makeover_web_step(n) plays n frames of 1/60 s, as the desktop player's
// headless runs do, so that a test drives the game frame by frame with real input.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "backends/web/page_bridge.h"
#include "backends/web/web_audio.h"
#include "embed/game_host.h"
#include "engine/app.h"
#include "engine/design_points.h"
#include "engine/frame_capture.h"

// The page's half, in host_events.js.
extern "C" {
void makeover_page_listen();
void makeover_page_shown(double milliseconds);
void makeover_page_failed(const char* why);
}

namespace {

using embed::GameHost;

constexpr const char* kCanvas = "#canvas";

struct Page {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    bool fixedClock = false;
    bool contextLost = false;
    // emscripten_get_now() at the last frame; 0 when the next frame starts the clock again.
    double lastFrame = 0.0;
    int width = 0, height = 0;
    double frames = 0;
    bool shown = false;
};

Page page;

// The canvas's pixels follow the size the page lays it out at, in device pixels.
void followCanvasSize() {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        return;
    double ratio = emscripten_get_device_pixel_ratio();
    int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    if (width == page.width && height == page.height) return;
    page.width = width;
    page.height = height;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    GameHost::get().surfaceChanged(width, height);
}

// One frame, unless there is nothing to draw on.
bool playFrame(float seconds) {
    if (page.contextLost) return false;
    GameHost::get().drawFrame(seconds);
    ++page.frames;
    if (!page.shown) {
        page.shown = true;
        makeover_page_shown(emscripten_get_now());
    }
    return true;
}

EM_BOOL onAnimationFrame(double, void*) {
    double now = emscripten_get_now();
    float seconds =
        page.lastFrame > 0.0 ? static_cast<float>((now - page.lastFrame) / 1000.0) : 0.0f;
    page.lastFrame = now;
    playFrame(seconds);
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    followCanvasSize();
    return EM_FALSE;
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) {
        GameHost::get().pause();
    } else {
        GameHost::get().resume();
        // The time away is not the game's.
        page.lastFrame = 0.0;
    }
    return EM_FALSE;
}

EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* event, void*) {
    if (std::strcmp(event->key, "Escape") != 0) return EM_FALSE;
    GameHost::get().backKey();
    return EM_TRUE;
}

// Saying it is handled lets the browser give the context back.
EM_BOOL onContextLost(int, const void*, void*) {
    page.contextLost = true;
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void*) {
    emscripten_webgl_make_context_current(page.context);
    page.contextLost = false;
    page.lastFrame = 0.0;
    GameHost::get().surfaceCreated();
    return EM_TRUE;
}

bool makeContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // The game's surface: 8-bit colour, a depth and a stencil buffer, no multisampling. The
    // frames are opaque: the page never shows through them.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    page.context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (page.context <= 0) return false;
    return emscripten_webgl_make_context_current(page.context) == EMSCRIPTEN_RESULT_SUCCESS;
}

engine::FrameCapture lastCapture;

}  // namespace

// What the page and its tests ask of the game (host_events.js, page.js, tests/web).
extern "C" {

EMSCRIPTEN_KEEPALIVE void makeover_web_touch(int phase, float x, float y) {
    static constexpr engine::TouchPhase kPhases[] = {
        engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Ended,
        engine::TouchPhase::Cancelled};
    if (phase < 0 || phase > 3) return;
    GameHost::get().touch(kPhases[phase], x, y);
}

EMSCRIPTEN_KEEPALIVE void makeover_web_back() {
    GameHost::get().backKey();
}

// Plays `frames` frames of 1/60 s; how many were played (none while the context is lost).
EMSCRIPTEN_KEEPALIVE int makeover_web_step(int frames) {
    int played = 0;
    for (; played < frames; ++played)
        if (!playFrame(engine::kFrameSeconds)) break;
    return played;
}

// From now on the page plays its own frames, as without --fixed-clock.
EMSCRIPTEN_KEEPALIVE void makeover_web_run() {
    if (!page.fixedClock) return;
    page.fixedClock = false;
    page.lastFrame = 0.0;
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

EMSCRIPTEN_KEEPALIVE double makeover_web_frames() {
    return page.frames;
}

// The current picture drawn once more and read back: {width, height, RGBA rows from the top},
// or zeros when nothing can be drawn.
EMSCRIPTEN_KEEPALIVE const int32_t* makeover_web_capture() {
    static int32_t answer[3];
    std::optional<engine::FrameCapture> frame;
    GameHost::get().inspect([&] {
        engine::App& app = engine::App::get();
        auto* renderer = dynamic_cast<engine::CapturingRenderer*>(app.renderer());
        if (renderer && !page.contextLost) frame = engine::captureFrame(app, *renderer);
    });
    lastCapture = frame ? std::move(*frame) : engine::FrameCapture{};
    answer[0] = lastCapture.width;
    answer[1] = lastCapture.height;
    answer[2] = static_cast<int32_t>(reinterpret_cast<intptr_t>(lastCapture.rgba.data()));
    return answer;
}

// A design point of the 1024 x 768 canvas, placed as the running screen's sprites are, in the
// canvas's pixels: where a script's touch lands.
EMSCRIPTEN_KEEPALIVE const float* makeover_web_design_point(float x, float y) {
    static float pixels[2];
    engine::Vec2 p;
    GameHost::get().inspect([&] { p = engine::designToPixels(engine::App::get(), {x, y}); });
    pixels[0] = p.x;
    pixels[1] = p.y;
    return pixels;
}

}  // extern "C"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--fixed-clock") == 0) page.fixedClock = true;
    if (!makeContext()) {
        makeover_page_failed("This browser cannot draw the game: it has no WebGL.");
        return 1;
    }

    embed::PlatformServices services;
    services.assetRoot = "/assets";
    // The game's debug log goes to the console's ordinary output.
    services.logStream = stdout;
    services.audio = std::make_unique<web::WebAudio>();
    services.hostBridge = std::make_unique<web::PageBridge>();
    GameHost& host = GameHost::get();
    host.created(std::move(services));
    host.surfaceCreated();
    followCanvasSize();
    if (!host.isLaunched()) {
        makeover_page_failed("The game could not start (the console says why).");
        return 1;
    }

    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKeyUp);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, onContextRestored);
    makeover_page_listen();
    // A page opened behind another tab starts in the background.
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
        visibility.hidden)
        host.pause();
    if (page.fixedClock) {
        // The first frame is the test's to play; the page shows it is ready at once.
        makeover_page_shown(emscripten_get_now());
        page.shown = true;
    } else {
        emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    }
    return 0;
}
