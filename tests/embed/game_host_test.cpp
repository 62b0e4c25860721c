// The game host as the phone drives it, and the game reading every file through the
// platform's AssetFiles as it does from an APK.
#include "embed/game_host.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "app/screen.h"
#include "backends/gles/headless_gl.h"
#include "embed/game_peek.h"
#include "engine/app.h"
#include "support/game_session.h"

namespace {

namespace fs = std::filesystem;
using embed::GameHost;

// Infinity is expected to give 0, not the 0.25 that a stall of 30 s gives, so a value that is not
// finite has to be caught before the cap is applied. Exact float comparison works here because
// each expected value is either the input unchanged, 0.25 or 0, and none is NaN, which would equal
// nothing.
TEST(FrameSeconds, CountsAStallAsAQuarterSecondAndNonsenseAsNothing) {
    struct Case {
        float given, taken;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 1.0f / 60.0f},
        {0.25f, 0.25f},
        {30.0f, 0.25f},
        {-1.0f, 0.0f},
        {NAN, 0.0f},
        {INFINITY, 0.0f},
        {0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(embed::frameSeconds(c.given), c.taken) << c.given;
}

// What the host activity is asked, as the game host makes the calls: which method, on which
// thread, and what the host found when it looked at the game from inside the call (which it can
// only do once the game has let go of itself).
struct HostCallRecord {
    std::string method;
    std::thread::id thread;
    double gameTime;
};

class RecordingHost : public engine::HostBridge {
  public:
    // The vector is borrowed, not owned: it has to outlive the game that holds this bridge.
    explicit RecordingHost(std::vector<HostCallRecord>* calls) : calls_(calls) {}
    bool callStaticVoid(const std::string& /*classPath*/, const std::string& method) override {
        // The time stays -1 if the look at the game never runs. A real game time is not negative,
        // so a later comparison with the time before the frame fails for such a call too.
        double time = -1.0;
        GameHost::get().inspect([&] { time = engine::App::get().time(); });
        calls_->push_back({method, std::this_thread::get_id(), time});
        return true;
    }

  private:
    std::vector<HostCallRecord>* calls_;
};

// A phone's GL view of 1280 x 720 with the game launched on it.
class GameHostTest : public ::testing::Test {
  protected:
    // Order matters here. The GL context is made current first, and the sink is set once the game
    // is created but before the surface calls, so it also hears what the launch does.
    // surfaceCreated makes the test's own thread the GL thread, and the game is launched by the
    // time surfaceChanged returns. The 60 frames then play one second of the first screen.
    void SetUp() override {
        std::string error;
        gl = gles::HeadlessGl::create(1280, 720, engine::SurfaceAttributes{}, &error);
        ASSERT_TRUE(gl) << error;
        embed::PlatformServices services;
        services.assetRoot = MAKEOVER_ASSETS_DIR;
        services.hostBridge = std::make_unique<RecordingHost>(&hostCalls);
        owner = lib.created(std::move(services));
        engine::App::get().setLogStream(nullptr);
        // Two kinds of event are kept apart: log texts as they are, and sound operations as the
        // event's name and its op, such as "music pause". The sink runs on whichever thread makes
        // the host call, so a test joins its threads before it reads either list.
        engine::App::get().setTraceSink([this](const engine::TraceEvent& e) {
            if (e.event == "log") log.push_back(e.text("text"));
            if (e.event == "music" || e.event == "effects")
                sounds.push_back(e.event + " " + e.text("op"));
        });
        lib.surfaceCreated();
        lib.surfaceChanged(1280, 720);
        ASSERT_TRUE(lib.isLaunched());
        frames(60);
    }
    // The host is one object shared by all the tests, so each has to end its own game. It is ended
    // here, while the context and the lists that the bridge and the sink write to still exist.
    void TearDown() override { lib.destroyed(owner); }

    // Steps of 1/60 s, so 60 of them are one second of game time. To be called on the test's own
    // thread, since the host refuses drawFrame from another.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            lib.drawFrame(1.0f / 60.0f);
    }

    double gameTime() const { return embed_testing::gameTime(lib); }
    std::string screenName() const { return embed_testing::screenName(lib); }

    // Design points count y from the bottom and the view's pixels count it from the top, hence the
    // flip. The point (516, 199) becomes 516 * 1.25 = 645 px across and 720 - 186.6 = 533.4 px
    // down. Both touches only wait in the host: the game gets them with the next frame.
    void tapDesignPoint(float x, float y) {
        // 16:9: the canvas's X is 1366 / 1024 units a point, 1280 / 1366 pixels a unit.
        float px = x * 1280.0f / 1024.0f, py = 720.0f - y * 720.0f / 768.0f;
        lib.touch(engine::TouchPhase::Began, px, py);
        lib.touch(engine::TouchPhase::Ended, px, py);
    }

    std::vector<std::string> hostMethods() const {
        std::vector<std::string> methods;
        for (const HostCallRecord& call : hostCalls)
            methods.push_back(call.method);
        return methods;
    }

    GameHost& lib = GameHost::get();
    // 0 is no game's owner: it is what takeOver answers when it refuses.
    embed::Owner owner = 0;
    std::vector<HostCallRecord> hostCalls;
    std::unique_ptr<gles::HeadlessGl> gl;
    // Written by the game, with the game held; read once the other threads are done.
    std::vector<std::string> log;
    std::vector<std::string> sounds;
};

TEST_F(GameHostTest, PausingInTheMiddleOfATouchCancelsIt) {
    lib.touch(engine::TouchPhase::Began, 200, 300);
    // This frame hands the touch to the game, so that the pause finds a finger already down.
    // Without it the touch would still be waiting in the host, and another case would be tested.
    frames(1);
    lib.pause();
    // Whatever the view still sends while paused is not the game's.
    lib.touch(engine::TouchPhase::Ended, 200, 300);
    lib.resume();
    // Had the end sent during the pause been kept, this frame would deliver it and a second line
    // would join the log.
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"touch cancelled"});
}

TEST_F(GameHostTest, DeliversOnlyTheTouchThatBegan) {
    lib.touch(engine::TouchPhase::Moved, 10, 10);
    lib.touch(engine::TouchPhase::Ended, 10, 10);
    frames(1);
    EXPECT_TRUE(log.empty());
    lib.touch(engine::TouchPhase::Began, 640, 360);
    // A second finger while the first is down is left out, and the end that follows belongs to the
    // first. Were both delivered, the log would hold something other than the single line for 640
    // px.
    lib.touch(engine::TouchPhase::Began, 10, 10);
    lib.touch(engine::TouchPhase::Ended, 640, 360);
    frames(1);
    // One end, at the first finger's place: 640 px of 1280 is 683 of the 1366 visible units.
    ASSERT_EQ(log.size(), 1u);
    // rfind from position 0 is a test for a prefix: the text must start with the whole units, and
    // the decimals and the rest of the line are left open.
    EXPECT_EQ(log[0].rfind("x==>683.", 0), 0u) << log[0];
}

TEST_F(GameHostTest, FollowsTheViewToANewSize) {
    lib.surfaceChanged(1024, 768);
    EXPECT_EQ(engine::App::get().visibleSize(), (engine::Size{1024, 768}));
    // A size with a zero side is ignored, and the view keeps the 1024 x 768 it had.
    lib.surfaceChanged(0, 768);
    EXPECT_EQ(engine::App::get().visibleSize(), (engine::Size{1024, 768}));
}

TEST_F(GameHostTest, TakesNoSurfaceLargerThanAnyScreen) {
    struct Case {
        int width, height;
        engine::Size frame, visible;
    };
    // Each side is capped at 16384, then the visible height is held at 768 and the width follows
    // the shape, rounded up. 16384 x 1 gives 768 * 16384 = 12582912 units; 1 x 16384 gives 0.047,
    // which becomes 1; 16384 x 9216 gives 1365.3, which becomes 1366.
    const Case cases[] = {
        {INT_MAX, 1, {16384, 1}, {12582912, 768}},
        {1, INT_MAX, {1, 16384}, {1, 768}},
        {INT_MAX, INT_MAX, {16384, 16384}, {768, 768}},
        {16384, 9216, {16384, 9216}, {1366, 768}},
    };
    for (const Case& c : cases) {
        lib.surfaceChanged(c.width, c.height);
        frames(1);
        EXPECT_EQ(engine::App::get().view()->frameSize(), c.frame) << c.width << "x" << c.height;
        EXPECT_EQ(engine::App::get().visibleSize(), c.visible) << c.width << "x" << c.height;
    }
}

TEST_F(GameHostTest, RefusesTheGlThreadsCallsFromAnotherWithOneLogLineOfEachKind) {
    double before = gameTime();
    std::thread other([&] {
        // Ten refusals of each kind have to leave one line of each kind in the log, so a thread
        // that keeps calling does not flood it.
        for (int i = 0; i < 10; ++i) {
            lib.drawFrame(1.0f / 60.0f);
            lib.surfaceChanged(640, 480);
        }
    });
    other.join();
    EXPECT_EQ(gameTime(), before);
    EXPECT_EQ(engine::App::get().view()->frameSize(), (engine::Size{1280, 720}));
    const std::string because =
        " refused: it came on another thread than the GL thread, the one that called "
        "surfaceCreated";
    EXPECT_EQ(log, (std::vector<std::string>{"host: drawFrame" + because,
                                             "host: surfaceChanged" + because}));
    frames(1);
    EXPECT_GT(gameTime(), before) << "the GL thread draws on";
}

TEST_F(GameHostTest, PauseHasTakenEffectWhenItReturnsWhateverThreadCallsIt) {
    // The launch has already started sounds; only those of the pause and the resume are to be
    // compared.
    sounds.clear();
    std::atomic<bool> paused{false};
    std::thread ui([&] {
        lib.pause();
        paused = true;
    });
    // The GL thread draws on as it likes; the pause comes between two frames.
    while (!paused)
        frames(1);
    ui.join();
    // Exactly one pair, however many frames the loop above drew around the pause. The list is read
    // only after the join, because the other thread wrote to it.
    EXPECT_EQ(sounds, (std::vector<std::string>{"music pause", "effects pause"}));
    double away = gameTime();
    // Paused, drawFrame may still be called, but its seconds are not counted: ten frames would
    // otherwise add a sixth of a second.
    frames(10);
    EXPECT_EQ(gameTime(), away);
    std::thread([&] { lib.resume(); }).join();
    EXPECT_EQ(sounds, (std::vector<std::string>{"music pause", "effects pause", "music resume",
                                                "effects resume"}));
    frames(1);
    EXPECT_GT(gameTime(), away);
}

TEST_F(GameHostTest, TakesTouchesFromAnyThreadForTheNextFrame) {
    // 640 x 360 px is the middle of the view, where nothing of the home screen's takes the touch.
    std::thread ui([&] {
        lib.touch(engine::TouchPhase::Began, 640, 360);
        lib.touch(engine::TouchPhase::Ended, 640, 360);
    });
    ui.join();
    EXPECT_TRUE(log.empty()) << "delivered before a frame";
    frames(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("x==>683.", 0), 0u) << log[0];
}

TEST_F(GameHostTest, DropsTouchesBeyondWhatAFrameCanWaitForWithOneLogLine) {
    std::thread ui([&] {
        // Moves without a finger down log nothing when they are delivered, so the log shows only
        // the host's own line. The 100 past the limit share that one line.
        for (size_t i = 0; i < embed::kMostPendingInput + 100; ++i)
            lib.touch(engine::TouchPhase::Moved, 640, 360);
    });
    ui.join();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "host: more than 4096 touches and keys are waiting for a frame; the rest "
                       "are dropped"}));
    // The frame empties the queue, which makes room again: the tap that follows adds the second
    // line.
    frames(1);
    lib.touch(engine::TouchPhase::Began, 640, 360);
    lib.touch(engine::TouchPhase::Ended, 640, 360);
    frames(1);
    EXPECT_EQ(log.size(), 2u) << "the touch after the frame is the game's";
}

TEST_F(GameHostTest, MakesTheHostCallsOnceTheFrameHasLetGoOfTheGameInTheirOrderOnItsThread) {
    // Back on the home screen, then a tap on more games, in one frame.
    lib.backKey();
    tapDesignPoint(970, 700);
    double before = gameTime();
    frames(1);
    ASSERT_EQ(hostMethods(), (std::vector<std::string>{"BackButtonClicked", "OpenMoreGame"}));
    for (const HostCallRecord& call : hostCalls) {
        EXPECT_EQ(call.thread, std::this_thread::get_id()) << call.method;
        // The frame's step is already in the time seen from inside the call. A call made before
        // the step would see the old time, and one that could not look at the game would have
        // recorded -1.
        EXPECT_GT(call.gameTime, before) << call.method << ": the frame is over";
    }
    // From another thread's call, on that thread: a launch there, then the frames here.
    hostCalls.clear();
    // Two taps at the same spot, one on either side of a pause made on another thread, have to
    // come to a single host call.
    tapDesignPoint(516, 199);
    std::thread([&] { lib.pause(); }).join();
    lib.resume();
    frames(1);
    tapDesignPoint(516, 199);
    frames(1);
    EXPECT_EQ(hostMethods(), std::vector<std::string>{"showInterstitial"});
}

TEST_F(GameHostTest, RefusesASurfaceFromAThreadWithoutAContextAndKeepsTheGlThread) {
    log.clear();
    std::thread noContext([&] {
        lib.surfaceCreated();
        lib.surfaceCreated();
    });
    noContext.join();
    EXPECT_EQ(log, std::vector<std::string>{
                       "host: surfaceCreated refused: no GL context is current on this thread; "
                       "the GL thread stays the one it was"});
    double before = gameTime();
    frames(2);
    EXPECT_GT(gameTime(), before) << "the GL thread draws on";
    // And draws the home screen: the sky at the top is blue.
    uint8_t sky[4] = {};
    // GL counts rows from the bottom, so row 700 of 720 is near the top of the picture. The frames
    // above have to be drawn first, and the read goes to this thread's current context.
    glReadPixels(300, 700, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, sky);
    EXPECT_GT(sky[2], sky[0] + 60) << int(sky[0]) << "," << int(sky[1]) << "," << int(sky[2]);
}

TEST_F(GameHostTest, EndsTheGameOnlyForItsLatestOwner) {
    // owner: the activity's as created; recreated: taken over by the activity made again.
    embed::Owner recreated = lib.takeOver(owner);
    EXPECT_NE(recreated, 0);
    EXPECT_NE(recreated, owner);
    log.clear();
    lib.destroyed(owner);
    EXPECT_TRUE(lib.isLaunched()) << "the old activity's late end leaves the game alone";
    EXPECT_EQ(log, std::vector<std::string>{
                       "host: destroyed from an owner the game no longer has; the game goes on"});
    // Taken over, it waits for the new view's surface: the old GL thread draws no more.
    double before = gameTime();
    frames(1);
    EXPECT_EQ(gameTime(), before);
    lib.surfaceCreated();
    lib.surfaceChanged(1280, 720);
    frames(1);
    EXPECT_GT(gameTime(), before) << "where it was, on the new surface";
    EXPECT_EQ(screenName(), "HelloWorld");

    struct Case {
        const char* what;
        embed::Owner previous;
    };
    // Each refused takeover also has to leave the ownership as it was: the end from the recreated
    // owner further down still ends the game.
    const Case strangers[] = {
        {"no owner", 0},
        {"an owner it no longer has", owner},
        {"an owner from elsewhere", recreated + 1000},
    };
    for (const Case& c : strangers)
        EXPECT_EQ(lib.takeOver(c.previous), 0) << c.what;
    // TearDown ends the game by this field, so it has to follow the handover.
    owner = recreated;
    lib.destroyed(owner);
    EXPECT_FALSE(lib.isLaunched());
    EXPECT_EQ(lib.takeOver(owner), 0) << "a game that ended is nobody's";
}

TEST(GameHostOwners, DifferFromOneGameToTheNext) {
    GameHost& lib = GameHost::get();
    std::set<embed::Owner> owners;
    for (int i = 0; i < 5; ++i) {
        embed::Owner owner = lib.created({});
        EXPECT_GT(owner, 0);
        owners.insert(owner);
        owners.insert(lib.takeOver(owner));
        // The set is sorted, so its last element is the newest owner only if the numbers keep
        // growing. An older one would not end the game.
        lib.destroyed(*owners.rbegin());
    }
    // Five games with two owners each, one from created and one from takeOver. A number used
    // twice, in one game or across two, would make the set smaller.
    EXPECT_EQ(owners.size(), 10u);
}

TEST(GameHostLaunch, AwayBeforeTheLaunchLaunchesTheGameAway) {
    std::string error;
    auto gl = gles::HeadlessGl::create(1280, 720, engine::SurfaceAttributes{}, &error);
    ASSERT_TRUE(gl) << error;
    GameHost& lib = GameHost::get();
    embed::PlatformServices services;
    services.assetRoot = MAKEOVER_ASSETS_DIR;
    embed::Owner owner = lib.created(std::move(services));
    std::vector<std::string> sounds;
    engine::App::get().setLogStream(nullptr);
    engine::App::get().setTraceSink([&](const engine::TraceEvent& e) {
        if (e.event == "music" || e.event == "effects")
            sounds.push_back(e.event + " " + e.text("op"));
    });
    // The pause comes before there is a surface or a launched game, so the host has to remember it
    // and apply it once the launch is done.
    lib.pause();
    lib.surfaceCreated();
    lib.surfaceChanged(1280, 720);
    ASSERT_TRUE(lib.isLaunched());
    for (int i = 0; i < 10; ++i)
        lib.drawFrame(1.0f / 60.0f);
    // Exactly zero: none of the ten frames counted while the game was away, not even the first
    // after the launch.
    EXPECT_EQ(engine::App::get().time(), 0.0);
    // The home screen starts its sound as it is built, and the pause stops it at once.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(sounds.end() - 2, sounds.end()),
              (std::vector<std::string>{"music pause", "effects pause"}));
    lib.resume();
    lib.drawFrame(1.0f / 60.0f);
    EXPECT_GT(engine::App::get().time(), 0.0);
    lib.destroyed(owner);
}

// Files held in memory, as the APK's assets are, under names relative to no folder.
class MemoryFiles : public engine::AssetFiles {
  public:
    // Takes the entries of this one folder without going into subfolders, each under its bare file
    // name. A path with a folder in front of it is therefore not found.
    explicit MemoryFiles(const fs::path& folder) {
        engine::DiskFiles disk;
        for (const auto& entry : fs::directory_iterator(folder))
            disk.read(entry.path().string(), &files_[entry.path().filename().string()]);
    }
    // Copies at most `most` bytes from the start and still succeeds when the file is longer: 16
    // asked of a 100-byte file gives its first 16. An unknown path leaves `bytes` as it was and is
    // not counted, and `error` may be null.
    bool read(const std::string& path, std::vector<uint8_t>* bytes, size_t most,
              std::string* error) const override {
        auto found = files_.find(path);
        if (found == files_.end()) {
            if (error) *error = "not among the files";
            return false;
        }
        bytes->assign(found->second.begin(),
                      found->second.begin() +
                          static_cast<std::ptrdiff_t>(std::min(most, found->second.size())));
        ++reads_;
        return true;
    }
    bool exists(const std::string& path) const override { return files_.count(path) != 0; }
    int reads() const { return reads_; }

  private:
    std::map<std::string, std::vector<uint8_t>> files_;
    // Mutable because read is const and still has to count.
    mutable int reads_ = 0;
};

TEST(ApkStyleFiles, ServeEveryPictureParticleFileAndSoundTheGameAsksFor) {
    testing_support::GameSession session;
    auto files = std::make_unique<MemoryFiles>(MAKEOVER_ASSETS_DIR);
    // A plain pointer kept from before the move, to read the count at the end. It is good only
    // while the session's assets hold these files.
    const MemoryFiles* served = files.get();
    session.app().assets().setRoot("");
    // Set before the launch, so that the first screen's files come from memory as well.
    session.app().assets().setFiles(std::move(files));
    ASSERT_TRUE(session.launch());
    session.seconds(2.5f);
    session.tap({516, 199});
    session.finishScreenChange();
    session.tap({876, 411});
    session.finishScreenChange();
    session.tap({65.7f, 545.7f});
    session.seconds(0.5f);
    EXPECT_EQ(session.app().assets().failedFiles(), std::vector<std::string>{});
    // An empty list of failures would also come from a game that asked for nothing, so the count
    // shows that files were really served from memory.
    EXPECT_GT(served->reads(), 20);
    EXPECT_GT(session.app().assets().particleFileCount(), 0u);
}

}  // namespace
