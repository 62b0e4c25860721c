// The touch handling every screen shares: touchPoint set first in every handler, the touch-end
// log line in drawing coordinates, "touch cancelled" on a cancel, every touch claimed.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/screen.h"
#include "app/screen_factory.h"
#include "backends/headless/session.h"

namespace {

// Remembers touchPoint as each of its handlers sees it.
class TouchRecorder : public game::Screen {
  public:
    bool init() override {
        if (!initLayer()) return false;
        storeDesignScale();
        listenForTouches();
        return true;
    }
    const char* screenName() const override { return "TouchRecorder"; }

    // The phase of each touch event with a copy of touchPoint taken inside the handler, since the
    // next event overwrites the member.
    std::vector<std::pair<std::string, engine::Vec2>> seen;

  protected:
    bool onTouchBegan() override {
        seen.push_back({"began", touchPoint});
        return false;  // the screen claims the touch all the same
    }
    void onTouchMoved() override { seen.push_back({"moved", touchPoint}); }
    void onTouchEnded() override { seen.push_back({"ended", touchPoint}); }
    void onTouchCancelled() override { seen.push_back({"cancelled", touchPoint}); }
};

// Builds the line the screen is expected to log when a touch ends; %f writes six decimals.
std::string endLine(engine::Vec2 drawing) {
    char line[64];
    std::snprintf(line, sizeof line, "x==>%f,y==>%f", drawing.x, drawing.y);
    return line;
}

class TouchHandlersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session.app().createView("test");
        session.app().view()->setDesignResolution({1024.0f, 768.0f},
                                                  engine::ResolutionPolicy::FixedHeight);
        auto scene = game::createScreenScene<TouchRecorder>();
        // Taken before the scene is moved into the app, which owns the scene and the screen from
        // then on.
        screen = dynamic_cast<TouchRecorder*>(scene->children().front());
        session.app().runWithScene(std::move(scene));
        session.app().startLoop();
    }
    // A 16:9 screen of twice the visible size: pixels, drawing units and design points all
    // differ.
    headless::Session session{{2732.0f, 1536.0f}};
    TouchRecorder* screen = nullptr;
};

TEST_F(TouchHandlersTest, EveryHandlerSeesTheTouchInTheScreensCoordinates) {
    ASSERT_NE(screen, nullptr);
    session.down({100.0f, 200.0f});
    session.move({300.0f, 400.0f});
    session.up({970.0f, 700.0f});
    // The session takes design points and the handlers see drawing units. The window's 2732 x 1536
    // pixels give a visible width of 2732 x 768 / 1536 = 1366, so x is stretched by 1366 / 1024 =
    // 1.333984375: 100 becomes about 133.4 and 300 about 400.2. The visible height is fixed at
    // 768, so y stays as it is.
    const float sx = 1366.0f / 1024.0f;
    ASSERT_EQ(screen->seen.size(), 3u);
    const engine::Vec2 want[] = {
        {100.0f * sx, 200.0f}, {300.0f * sx, 400.0f}, {970.0f * sx, 700.0f}};
    const char* phases[] = {"began", "moved", "ended"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(screen->seen[i].first, phases[i]);
        EXPECT_NEAR(screen->seen[i].second.x, want[i].x, 1e-3) << phases[i];
        EXPECT_NEAR(screen->seen[i].second.y, want[i].y, 1e-3) << phases[i];
    }
    // touchPoint keeps the place of the last event after the touch is over.
    EXPECT_NEAR(screen->touchPoint.x, 970.0f * sx, 1e-3);
}

TEST_F(TouchHandlersTest, TouchEndLogsTheDrawingCoordinates) {
    session.tap({970.0f, 700.0f});
    EXPECT_EQ(session.logLines(),
              std::vector<std::string>{endLine({970.0f * 1366.0f / 1024.0f, 700.0f})});
    // 970 x 1366 / 1024 is exactly 1293.96484375. Dividing by a power of two loses nothing in a
    // float, which is why whole lines can be compared as text.
    EXPECT_EQ(session.logLines().front(), "x==>1293.964844,y==>700.000000");
}

TEST_F(TouchHandlersTest, ACancelLogsTouchCancelledAndReachesTheScreenButEndsNothing) {
    session.down({100.0f, 100.0f});
    session.cancel({300.0f, 300.0f});
    // The touch is already over for the screen, so lifting the finger brings neither an "ended"
    // nor a line with coordinates.
    session.up({300.0f, 300.0f});
    EXPECT_EQ(session.logLines(), std::vector<std::string>{"touch cancelled"});
    ASSERT_EQ(screen->seen.size(), 2u);
    EXPECT_EQ(screen->seen[0].first, "began");
    EXPECT_EQ(screen->seen[1].first, "cancelled");
    EXPECT_NEAR(screen->touchPoint.x, 300.0f * 1366.0f / 1024.0f, 1e-3)
        << "a cancel sets touchPoint first too";
}

TEST_F(TouchHandlersTest, AChangeOfScreenCancelsTheTouchItHeld) {
    session.down({100.0f, 100.0f});
    session.app().replaceScene(engine::Scene::create());
    // The scene is replaced within this frame. The screen gets its cancel from that change, with
    // no cancel sent by the session, and the lift that follows no longer reaches it.
    session.frames(1);
    session.up({100.0f, 100.0f});
    EXPECT_EQ(session.logLines(), std::vector<std::string>{"touch cancelled"});
    ASSERT_EQ(screen->seen.size(), 2u);
    EXPECT_EQ(screen->seen[1].first, "cancelled");
}

TEST_F(TouchHandlersTest, TheScreenClaimsEveryTouchWhateverItsOwnCheckSays) {
    // onTouchBegan returns false each time. Were that answer obeyed, the touch would not be
    // followed to its end and no end line would be logged; three taps give three lines.
    for (int i = 0; i < 3; ++i)
        session.tap({512.0f, 384.0f});
    EXPECT_EQ(session.logLines().size(), 3u);
}

}  // namespace
