/*
 * Drives the trace writer against real files and checks the text it leaves there, along with the
 * number format used in that text. The first test connects a headless session to the writer
 * through a trace sink, flushes, and reads the file back with linesOf; the other writer tests use
 * the writer without a session. The number cases go straight to engine::jsonNumber and need
 * neither a session nor a file.
 */
#include "player/trace_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "backends/headless/session.h"
#include "engine/log.h"
#include "support/png_fixture.h"

namespace {

std::vector<std::string> linesOf(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(TraceWriter, WritesOneJsonLinePerEventInOrderWithGameTime) {
    testing_support::PngFolder dir;
    std::string file = dir.path() + "/trace.jsonl";
    {
        headless::Session session;
        std::string error;
        auto trace = player::TraceWriter::open(file, &error);
        ASSERT_TRUE(trace) << error;
        session.app().setTraceSink([&](const engine::TraceEvent& e) { trace->write(e); });
        session.app().createView("Tutorial");
        session.app().runWithScene(engine::Scene::create());
        session.app().startLoop();

        session.app().audio().playEffect("Bell.mp3");
        // Sixty frames carry the game clock from 0 to 1, which is why the first line has t 0 and
        // the three later ones come after it with t 1.
        session.frames(60);
        engine::log("x==>%f,y==>%f", 512.0, 384.0);
        session.app().host().callStaticVoid("org/example/AppActivity", "showInterstitial");
        session.app().audio().stopEffect(1);
        EXPECT_TRUE(trace->flush());
        // The sink refers to the local trace, which is destroyed before session because it was
        // declared later. Clearing the sink keeps a late event from reaching a writer that no
        // longer exists.
        session.app().setTraceSink(nullptr);
    }
    std::vector<std::string> lines = linesOf(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "{\"t\":0,\"event\":\"effect\",\"op\":\"play\",\"file\":\"Bell.mp3\",\"loop\":false,"
              "\"id\":1}");
    EXPECT_EQ(lines[1], "{\"t\":1,\"event\":\"log\",\"text\":\"x==>512.000000,y==>384.000000\"}");
    EXPECT_NE(lines[2].find("\"event\":\"host\""), std::string::npos);
    EXPECT_NE(lines[2].find("\"method\":\"showInterstitial\""), std::string::npos);
    EXPECT_EQ(lines[3], "{\"t\":1,\"event\":\"effect\",\"op\":\"stop\",\"id\":1}");
}

// A windowed run is watched as it goes: each line is in the file as soon as it is written.
TEST(TraceWriter, LineByLineEachEventReachesTheFileAtOnce) {
    testing_support::PngFolder dir;
    std::string file = dir.path() + "/trace.jsonl";
    std::string error;
    auto trace = player::TraceWriter::open(file, &error);
    ASSERT_TRUE(trace) << error;
    trace->writeLineByLine();
    // With just the event name set, the line holds the time and that name and no further fields.
    engine::TraceEvent first;
    first.event = "screen";
    trace->write(first);
    // The file is read while trace is still open and without a call to flush.
    EXPECT_EQ(linesOf(file), std::vector<std::string>{"{\"t\":0,\"event\":\"screen\"}"});
    trace->write(first);
    EXPECT_EQ(linesOf(file).size(), 2u);
}

TEST(TraceWriter, NamesTheFileItCannotWrite) {
    std::string error;
    EXPECT_FALSE(player::TraceWriter::open("/no/such/folder/trace.jsonl", &error));
    EXPECT_NE(error.find("/no/such/folder/trace.jsonl"), std::string::npos) << error;
}

}  // namespace

namespace {

// Numbers in the trace and the scene dump read back as the float that was written, and stay as
// short as six digits allow.
TEST(TraceNumbers, ReadBackAsTheSameFloat) {
    struct Case {
        float value;
        const char* written;  // null: whatever round-trips
    };
    // clang-format off
    const Case cases[] = {
        {1366.0f / 1024.0f, "1.3339844"},
        {0.5f,              "0.5"},
        {1366.0f,           "1366"},
        {-0.25f,            "-0.25"},
        {1.0f / 60.0f,      nullptr},
        {0.1f,              "0.1"},
        {123456789.0f,      nullptr},
        {1e-7f,             nullptr},
        {3.40282347e38f,    nullptr},
        {970.0001f,         nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        // 1366/1024 is 1.333984375: six digits would give 1.33398, which is another float, so the
        // text grows to 1.3339844, while 0.5 needs no more than it has. The comparison is exact on
        // purpose.
        const std::string text = engine::jsonNumber(c.value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), c.value) << text;
        if (c.written) {
            EXPECT_EQ(text, c.written);
        }
    }
    // JSON has no NaN, so the writer puts a plain 0 in its place.
    EXPECT_EQ(engine::jsonNumber(std::nan("")), "0");
    // A value beyond the range of float is still written, here with the 17 significant digits a
    // double may need.
    EXPECT_EQ(engine::jsonNumber(1e300), "1.0000000000000001e+300");
}

}  // namespace
