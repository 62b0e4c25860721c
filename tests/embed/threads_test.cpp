// The game host called from every thread at once, as an Android app calls GameLib: a GL thread
// draws frames on a context of its own while eight threads send touches, another thread makes the
// GL thread's calls, and the UI thread taps, presses back and sends the app away and back. Built
// with ThreadSanitizer too (MAKEOVER_TSAN), where any unsynchronised touch of the game's memory
// fails the run; in every build each pause must have taken effect when it returns, and the game
// plays on afterwards.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/screen.h"
#include "backends/gles/headless_gl.h"
#include "embed/game_host.h"
#include "embed/game_peek.h"
#include "engine/app.h"

namespace {

using embed::GameHost;
using engine::TouchPhase;

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTouchThreads = 8;
constexpr int kTouchesEach = 4000;
constexpr int kTripsAway = 20;

// What the game said, written by the game and read by the test, both with the game held.
class GameWatch {
  public:
    void start() {
        GameHost::get().inspect([this] {
            engine::App::get().setLogStream(nullptr);
            engine::App::get().setTraceSink([this](const engine::TraceEvent& e) {
                if (e.event == "log") logLines_.push_back(e.text("text"));
                if (e.event == "music" || e.event == "effects")
                    sounds_.push_back(e.event + " " + e.text("op"));
            });
        });
    }
    std::vector<std::string> takeSounds() { return take(&sounds_); }
    std::vector<std::string> takeLogLines() { return take(&logLines_); }
    double gameTime() const { return embed_testing::gameTime(GameHost::get()); }
    std::string screenName() const { return embed_testing::screenName(GameHost::get()); }
    engine::Size visibleSize() const {
        engine::Size size;
        GameHost::get().inspect([&] { size = engine::App::get().visibleSize(); });
        return size;
    }

  private:
    std::vector<std::string> take(std::vector<std::string>* lines) {
        std::vector<std::string> out;
        GameHost::get().inspect([&] { out.swap(*lines); });
        return out;
    }

    std::vector<std::string> logLines_;
    std::vector<std::string> sounds_;
};

// Draws frames on a GL context of its own until told to stop, as a GL view's thread does; the
// context goes with the thread, as a phone's goes with its surface.
class GlThread {
  public:
    explicit GlThread(GameHost& lib) {
        std::promise<bool> made;
        std::future<bool> ready = made.get_future();
        thread_ = std::thread([this, &lib, made = std::move(made)]() mutable {
            std::string error;
            auto context = gles::HeadlessGl::create(kWidth, kHeight, {}, &error);
            lib.surfaceCreated();
            lib.surfaceChanged(kWidth, kHeight);
            made.set_value(context != nullptr);
            while (!stop_)
                if (context) {
                    lib.drawFrame(kFrame);
                    ++frames_;
                }
        });
        madeContext_ = ready.get();
    }
    ~GlThread() { finish(); }
    void finish() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    bool madeContext() const { return madeContext_; }
    // Waits until the GL thread has drawn `n` more frames.
    void waitFrames(int n) const {
        int until = frames_ + n;
        while (frames_ < until)
            std::this_thread::yield();
    }
    int frames() const { return frames_; }

  private:
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> frames_{0};
    bool madeContext_ = false;
};

void randomTouches(GameHost& lib, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight);
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                 TouchPhase::Cancelled};
    for (int i = 0; i < kTouchesEach; ++i)
        lib.touch(phases[random() % 4], x(random), y(random));
}

TEST(GameHostThreads, TakesEveryCallFromEveryThreadAtOnce) {
    GameHost& lib = GameHost::get();
    embed::PlatformServices services;
    services.assetRoot = MAKEOVER_ASSETS_DIR;
    const embed::Owner owner = lib.created(std::move(services));
    GameWatch watch;
    watch.start();
    GlThread gl(lib);
    ASSERT_TRUE(gl.madeContext()) << "a GL ES 2 context for the GL thread";

    std::vector<std::thread> others;
    for (unsigned i = 0; i < kTouchThreads; ++i)
        others.emplace_back([&lib, i] { randomTouches(lib, i); });
    others.emplace_back([&lib] {
        for (int i = 0; i < 100; ++i) {
            lib.drawFrame(kFrame);
            lib.surfaceChanged(640, 480);
        }
    });

    // The UI thread: taps, the back key, and trips to the background.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight);
    for (int trip = 0; trip < kTripsAway; ++trip) {
        SCOPED_TRACE(testing::Message() << "trip " << trip);
        for (int t = 0; t < 100; ++t) {
            float tx = x(random), ty = y(random);
            lib.touch(TouchPhase::Began, tx, ty);
            lib.touch(TouchPhase::Ended, tx, ty);
        }
        lib.backKey();
        watch.takeSounds();
        lib.pause();
        // Taken at once, with no frame after it (with the sound switched off by a random tap,
        // there is none to pause).
        std::vector<std::string> sounds = watch.takeSounds();
        if (!sounds.empty()) {
            EXPECT_EQ(sounds.back(), "effects pause");
        }
        double away = watch.gameTime();
        gl.waitFrames(5);
        EXPECT_EQ(watch.gameTime(), away) << "game time stands while the app is away";
        EXPECT_EQ(watch.takeSounds(), std::vector<std::string>{}) << "no sound while away";
        lib.resume();
    }
    for (std::thread& t : others)
        t.join();

    gl.finish();
    EXPECT_GT(gl.frames(), 0);
    std::vector<std::string> refusals;
    for (const std::string& line : watch.takeLogLines())
        if (line.find("refused") != std::string::npos) refusals.push_back(line);
    const std::string because =
        " refused: it came on another thread than the GL thread, the one that called "
        "surfaceCreated";
    EXPECT_EQ(refusals, (std::vector<std::string>{"host: drawFrame" + because,
                                                  "host: surfaceChanged" + because}));
    EXPECT_EQ(watch.visibleSize(), (engine::Size{1366, 768})) << "the GL thread's size";
    EXPECT_NE(watch.screenName(), "") << "a screen runs";

    lib.destroyed(owner);
    EXPECT_EQ(watch.screenName(), "") << "nothing runs once destroyed";
}

}  // namespace
