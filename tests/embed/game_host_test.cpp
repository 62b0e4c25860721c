// The game host as the phone drives it, and the game reading every file through the
// platform's AssetFiles as it does from an APK.
#include "embed/game_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "backends/gles/headless_gl.h"
#include "engine/app.h"
#include "support/game_session.h"

namespace {

namespace fs = std::filesystem;
using embed::GameHost;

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

// A phone's GL view of 1280 x 720 with the game launched on it.
class GameHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        gl = gles::HeadlessGl::create(1280, 720, engine::SurfaceAttributes{}, &error);
        ASSERT_TRUE(gl) << error;
        embed::PlatformServices services;
        services.assetRoot = MAKEOVER_ASSETS_DIR;
        lib.created(std::move(services));
        engine::App::get().setLogStream(nullptr);
        engine::App::get().setTraceSink([this](const engine::TraceEvent& e) {
            if (e.event == "log") log.push_back(e.text("text"));
        });
        lib.surfaceCreated();
        lib.surfaceChanged(1280, 720);
        ASSERT_TRUE(lib.isLaunched());
        frames(60);
    }
    void TearDown() override { lib.destroyed(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            lib.drawFrame(1.0f / 60.0f);
    }

    GameHost& lib = GameHost::get();
    std::unique_ptr<gles::HeadlessGl> gl;
    std::vector<std::string> log;
};

TEST_F(GameHostTest, PausingInTheMiddleOfATouchCancelsIt) {
    lib.touch(engine::TouchPhase::Began, 200, 300);
    frames(1);
    lib.pause();
    // Whatever the view still sends while paused is not the game's.
    lib.touch(engine::TouchPhase::Ended, 200, 300);
    lib.resume();
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"touch cancelled"});
}

TEST_F(GameHostTest, DeliversOnlyTheTouchThatBegan) {
    lib.touch(engine::TouchPhase::Moved, 10, 10);
    lib.touch(engine::TouchPhase::Ended, 10, 10);
    frames(1);
    EXPECT_TRUE(log.empty());
    lib.touch(engine::TouchPhase::Began, 640, 360);
    lib.touch(engine::TouchPhase::Began, 10, 10);
    lib.touch(engine::TouchPhase::Ended, 640, 360);
    frames(1);
    // One end, at the first finger's place: 640 px of 1280 is 683 of the 1366 visible units.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("x==>683.", 0), 0u) << log[0];
}

TEST_F(GameHostTest, FollowsTheViewToANewSize) {
    lib.surfaceChanged(1024, 768);
    EXPECT_EQ(engine::App::get().visibleSize(), (engine::Size{1024, 768}));
    lib.surfaceChanged(0, 768);
    EXPECT_EQ(engine::App::get().visibleSize(), (engine::Size{1024, 768}));
}

// Files held in memory, as the APK's assets are, under names relative to no folder.
class MemoryFiles : public engine::AssetFiles {
  public:
    explicit MemoryFiles(const fs::path& folder) {
        engine::DiskFiles disk;
        for (const auto& entry : fs::directory_iterator(folder))
            disk.read(entry.path().string(), &files_[entry.path().filename().string()]);
    }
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
    mutable int reads_ = 0;
};

TEST(ApkStyleFiles, ServeEveryPictureParticleFileAndSoundTheGameAsksFor) {
    testing_support::GameSession session;
    auto files = std::make_unique<MemoryFiles>(MAKEOVER_ASSETS_DIR);
    const MemoryFiles* served = files.get();
    session.app().assets().setRoot("");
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
    EXPECT_GT(served->reads(), 20);
    EXPECT_GT(session.app().assets().particleFileCount(), 0u);
}

}  // namespace
