#include "player/player.h"

#include <SDL.h>
#include <sys/resource.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <new>

#include "backends/gles/headless_gl.h"
#include "backends/sdl/mixer_audio.h"
#include "backends/sdl/offscreen_canvas.h"
#include "backends/sdl/window.h"
#include "player/outputs.h"
#include "player/recorder.h"
#include "player/script_runner.h"
#include "player/stage.h"
#include "player/stop_signals.h"
#include "player/trace_writer.h"

namespace player {

void report(const std::string& message) {
    std::fprintf(stderr, "makeover: %s\n", message.c_str());
}

void giveBackFreedMemory() {
#if defined(__GLIBC__)
    // The C library's own default keeps up to twice the largest block it has freed: after a
    // picture file of 30 MB, 60 MB the game no longer uses would stay counted against it.
    // Blocks of a megabyte and more come straight from the system and go back to it at once.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
#endif
}

namespace {

// ", with the N MB of address space this process may use" where it is limited.
std::string addressSpaceLimit() {
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY) return "";
    return ", with the " + std::to_string(static_cast<unsigned long long>(space.rlim_cur >> 20)) +
           " MB of address space this process may use";
}

// A resize only earns a warning; the result tells whether the recording was written. The file name
// is used for the message alone.
bool finishRecording(SessionRecorder& recorder, const std::string& file) {
    if (recorder.wasResized())
        report(
            "the window was resized while recording: a replay at one size parts from the "
            "window where " +
            file + " says so");
    std::string error;
    if (recorder.finish(&error)) return true;
    report(error);
    return false;
}

}  // namespace

// Everything the player opened for one run, closed in the right order.
struct Player::Backend {
    bool videoStarted = false;
    std::unique_ptr<TraceWriter> trace;
    std::unique_ptr<SessionRecorder> recorder;
    std::unique_ptr<sdl::OffscreenCanvas> canvas;
    std::unique_ptr<gles::HeadlessGl> headlessGl;
    std::unique_ptr<sdl::Window> window;
    // Set by openWindow and read when the recording begins, so that a replay can ask for the same
    // renderer.
    bool windowDrawsGles = false;
    // A view factory can return only a view, so the reason for a failure waits here until launch
    // has returned.
    std::string viewError;
    std::unique_ptr<Stage> stage;

    // What draws a headless run's captures.
    engine::CapturingRenderer* headlessRenderer() {
        // Null when the renderer could not be made and in a window run; play takes null in a
        // headless run as a failure.
        if (headlessGl) return headlessGl->renderer();
        return canvas ? &canvas->renderer() : nullptr;
    }

    ~Backend() {
        // The app lets go of the renderer, the sound device and the trace before they close.
        engine::App::get().reset();
        // The stage was built on the window or the headless renderer, so it goes before them. The
        // recorder and the trace are closed after this body, when the members are destroyed.
        stage.reset();
        window.reset();
        headlessGl.reset();
        canvas.reset();
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
};

Player::Player(Options options, Script script)
    : options_(std::move(options)), script_(std::move(script)) {}

// Defined here, where Backend is a complete type, as the destructor of its unique_ptr requires.
Player::~Player() = default;

int Player::run(engine::AppDelegate& delegate) {
    giveBackFreedMemory();
    int status = kExitCannotRun;
    try {
        status = play(delegate);
    } catch (const std::bad_alloc&) {
        // The outputs opened so far are written as the run's backend closes.
        report("ran out of memory" + addressSpaceLimit());
    }
    backend_.reset();
    return status;
}

// Reports its own failures, so play only turns false into an exit status. True does not yet mean
// that something can be drawn: with OpenGL ES 2 or a window, that is known only after the launch.
bool Player::openBackend() {
    engine::App& app = engine::App::get();
    Backend& b = *backend_;
    std::string error;
    if (options_.headless) {
        app.setDefaultFrameSize(
            {static_cast<float>(options_.width), static_cast<float>(options_.height)});
        if (options_.renderer == RendererChoice::Gles) {
            // The pbuffer is made when the game asks for its view, with the surface it asked for.
            app.setViewFactory([this](const std::string& title) { return openHeadlessGl(title); });
            return true;
        }
        b.canvas = sdl::OffscreenCanvas::create(options_.width, options_.height, &error);
        if (!b.canvas) report(error);
        return b.canvas != nullptr;
    }
    if (!sdl::startVideo(&error)) {
        report("cannot open a window (" + error +
               "). Without a display, run with --headless to play without one.");
        return false;
    }
    b.videoStarted = true;
    if (auto audio = sdl::MixerAudio::open(&error))
        app.audio().setDevice(std::move(audio));
    else
        report("playing without sound: " + error);
    // The game asks for its view when it has finished launching: that is when the window opens.
    app.setViewFactory([this](const std::string& title) { return openWindow(title); });
    return true;
}

std::unique_ptr<engine::View> Player::openHeadlessGl(const std::string& title) {
    engine::App& app = engine::App::get();
    Backend& b = *backend_;
    engine::Size size{static_cast<float>(options_.width), static_cast<float>(options_.height)};
    // Mesa's software GL starts a drawing thread for every core, each with some 150 MB of
    // address space of its own; a headless run draws only the frames it is asked for, on this
    // one. Set before the driver loads, unless the user chose.
    setenv("LP_NUM_THREADS", "0", 0);
    std::string error =
        gles::headlessGlProblem(options_.width, options_.height, app.surfaceAttributes());
    if (error.empty())
        b.headlessGl = gles::HeadlessGl::create(options_.width, options_.height,
                                                app.surfaceAttributes(), &error);
    if (b.headlessGl && !b.headlessGl->renderer(&error)) b.headlessGl.reset();
    if (!b.headlessGl) b.viewError = "cannot draw with OpenGL ES 2 headless: " + error;
    return std::make_unique<engine::View>(title, size);
}

std::unique_ptr<engine::View> Player::openWindow(const std::string& title) {
    engine::App& app = engine::App::get();
    Backend& b = *backend_;
    engine::Size size{static_cast<float>(options_.width), static_cast<float>(options_.height)};
    auto open = [&](sdl::WindowDrawing drawing, std::string* error) {
        return sdl::Window::open(title, options_.width, options_.height, drawing,
                                 app.surfaceAttributes(), error);
    };
    std::string glError;
    // With no renderer named, OpenGL ES 2 is tried first and SDL's accelerated renderer second.
    // With gles only the first is tried, and with software only SDL's software renderer.
    if (options_.renderer != RendererChoice::Software) {
        b.window = open(sdl::WindowDrawing::Gles, &glError);
        b.windowDrawsGles = b.window != nullptr;
        if (!b.window && options_.renderer == RendererChoice::Gles)
            b.viewError = "cannot draw with OpenGL ES 2 in a window: " + glError;
        else if (!b.window)
            report("drawing with SDL's renderer: " + glError);
    }
    if (!b.window && options_.renderer != RendererChoice::Gles) {
        sdl::WindowDrawing drawing = options_.renderer == RendererChoice::Software
                                         ? sdl::WindowDrawing::SdlSoftware
                                         : sdl::WindowDrawing::SdlAccelerated;
        b.window = open(drawing, &b.viewError);
    }
    // The game still gets a view of the size asked for, so the launch can finish; play then sees
    // that there is no window and reports viewError.
    if (!b.window) return std::make_unique<engine::View>(title, size);
    app.setRenderer(&b.window->renderer());
    // The view takes the window's size in pixels, not the size that was asked for.
    return std::make_unique<engine::View>(title, b.window->pixelSize());
}

int Player::play(engine::AppDelegate& delegate) {
    // SIGINT and SIGTERM are the player's to answer (main catches them), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    engine::App& app = engine::App::get();
    app.reset();
    backend_ = std::make_unique<Backend>();
    Backend& b = *backend_;
    app.assets().setRoot(options_.assets.value_or("."));
    // Refused before the trace is opened: it would empty a file another output names.
    std::string outputs = outputsProblem(options_, script_);
    if (!outputs.empty()) {
        report(outputs);
        return kExitBadCommandLine;
    }
    if (options_.trace) {
        std::string error;
        b.trace = TraceWriter::open(*options_.trace, &error);
        if (!b.trace) {
            report(error);
            return kExitBadCommandLine;
        }
        // A window plays as long as it is open: the trace is read while it grows.
        if (!options_.headless) b.trace->writeLineByLine();
        // The sink holds a bare pointer to the writer. It stays valid because Backend's destructor
        // resets the app before the trace is destroyed.
        app.setTraceSink([trace = b.trace.get()](const engine::TraceEvent& e) { trace->write(e); });
    }
    if (options_.record) {
        std::string error;
        b.recorder = SessionRecorder::open(*options_.record, &error);
        if (!b.recorder) {
            report(error);
            return kExitBadCommandLine;
        }
    }
    if (!openBackend()) return kExitCannotRun;

    app.setDelegate(&delegate);
    app.launch();
    engine::CapturingRenderer* headless = b.headlessRenderer();
    // Each mode needs its own means of drawing: a renderer when headless, a window otherwise. An
    // empty viewError means that no factory recorded a failure.
    if (options_.headless ? !headless : !b.window) {
        report(b.viewError.empty() ? "the game opened no view" : b.viewError);
        return kExitCannotRun;
    }
    if (!app.currentScene()) {
        report("the game has no first scene to show (no home screen in this build)");
        return kExitCannotRun;
    }
    // A recorder implies a window, since parseCommandLine refuses --record with --headless; the
    // use of b.window for the recording below relies on that.
    if (options_.headless)
        b.stage = std::make_unique<HeadlessStage>(app, *headless);
    else
        b.stage = std::make_unique<WindowStage>(app, *b.window, b.recorder.get());
    // The replay draws as the window did, so its pictures are the window's.
    if (b.recorder)
        b.recorder->begin(b.window->pixelSize(), b.windowDrawsGles ? "--renderer gles" : "");

    ScriptRunner runner(app, *b.stage);
    // A false result from the script skips the playing on, but not the outputs below.
    if (runner.run(script_)) b.stage->playOn(options_.seconds);

    bool ok = runner.allSaved();
    // The call stands to the left of && ok, here and in the next two lines, so each output is
    // attempted even when an earlier one failed.
    if (b.recorder) ok = finishRecording(*b.recorder, *options_.record) && ok;
    if (options_.dumpScene) ok = saveSceneDump(app, *options_.dumpScene) && ok;
    if (options_.screenshot) ok = saveScreenshot(*b.stage, *options_.screenshot) && ok;
    std::string traceError;
    // Flushed last, so that events traced while the other outputs were written are covered too.
    if (b.trace && !b.trace->flush(&traceError)) {
        report(traceError);
        ok = false;
    }
    // A signal decides the status even when an output failed; by the usage text, SIGINT (2) gives
    // 130.
    if (int signal = stopSignal()) return exitStatusFor(signal);
    return ok ? kExitOk : kExitCannotRun;
}

}  // namespace player
