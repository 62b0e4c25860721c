#include "player/trace_writer.h"

#include <gtest/gtest.h>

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
        session.frames(60);
        engine::log("x==>%f,y==>%f", 512.0, 384.0);
        session.app().host().callStaticVoid("org/example/AppActivity", "showInterstitial");
        session.app().audio().stopEffect(1);
        EXPECT_TRUE(trace->flush());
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
    engine::TraceEvent first;
    first.event = "screen";
    trace->write(first);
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
