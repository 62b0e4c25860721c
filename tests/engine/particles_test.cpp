/*
 * Drives particle emitters through a headless session and checks what they load, emit, draw and
 * log. Plist builds a description as text, which is written to the assets folder before an emitter
 * naming it is constructed, because the emitter's description can be read straight after
 * construction. The tests then step the loop a counted number of frames and read the outcome from
 * the recorded batches, the emitters' own state and the session's log. Expected values are worked
 * out at 60 frames a second, so the frame counts and the rates in the descriptions have to be
 * changed together. The two last tests build their own sessions, since they compare one fresh run
 * with another.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/session.h"
#include "engine/particles.h"
#include "support/png_fixture.h"

using namespace engine;

namespace {

// --- Fixture files -------------------------------------------------------------------------

// A particle description as key -> value element, written out as a property list.
class Plist {
  public:
    // Replaces the key's earlier element, which is how a test overrides a default from commonKeys.
    // The stream's default format keeps six significant digits and switches to exponents for
    // extreme values, so 0.25 is written as 0.25 but a lifespan of 1e-38 as 1e-38. Returning the
    // object lets calls be chained.
    Plist& set(const std::string& key, double value) {
        std::ostringstream text;
        text << "<real>" << value << "</real>";
        entries_[key] = text.str();
        return *this;
    }
    // Takes the whole element, tags included, and stores it unescaped. That is what lets a test
    // put a string where a number belongs.
    Plist& setElement(const std::string& key, const std::string& element) {
        entries_[key] = element;
        return *this;
    }
    // Erasing a key that is not there changes nothing, so a misspelt key would quietly leave the
    // description complete.
    Plist& erase(const std::string& key) {
        entries_.erase(key);
        return *this;
    }
    // The map hands its entries over in key order, so equal contents give equal text however they
    // were set.
    std::string xml() const {
        std::string s =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        for (const auto& [key, value] : entries_)
            s += "  <key>" + key + "</key>\n  " + value + "\n";
        return s + "</dict>\n</plist>\n";
    }

  private:
    // Values are complete XML elements, not bare numbers or strings.
    std::map<std::string, std::string> entries_;
};

// Still, white, additive particles of size 10 from "dot.png", 60 a second, living 1 s.
Plist commonKeys() {
    // The first loop only guarantees that the keys exist: "angle" keeps its 0, and the other seven
    // are overwritten below.
    Plist p;
    for (const char* key :
         {"maxParticles", "particleLifespan", "duration", "angle", "startParticleSize",
          "finishParticleSize", "blendFuncSource", "blendFuncDestination"})
        p.set(key, 0);
    // 60 particles over a life of 1 s is 60 a second, or one a frame, which many of the frame
    // counts below depend on. A duration of -1 makes the emitter endless.
    p.set("maxParticles", 60).set("particleLifespan", 1).set("duration", -1);
    // A finish size of -1 keeps the start size for the whole life: the scale test still finds size
    // 10, doubled, after half a second.
    p.set("startParticleSize", 10).set("finishParticleSize", -1);
    // The loading test expects this pair to come out as kBlendAdditive.
    p.set("blendFuncSource", 770).set("blendFuncDestination", 1);
    for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
        p.set(std::string("startColor") + channel, 1).set(std::string("finishColor") + channel, 1);
        p.set(std::string("startColorVariance") + channel, 0);
    }
    p.setElement("textureFileName", "<string>dot.png</string>");
    return p;
}

// Lists every key that gravity mode insists on, so a bad-file case can erase one and be sure that
// this alone makes the file fail.
Plist gravityKeys() {
    Plist p = commonKeys();
    p.set("emitterType", 0).set("gravityx", 0).set("gravityy", 0).set("speed", 0);
    p.set("speedVariance", 0).set("radialAcceleration", 0).set("tangentialAcceleration", 0);
    return p;
}

// Particles start at radius 100 and shrink to 0 over their life while turning 90 degrees a second.
Plist radiusKeys() {
    Plist p = commonKeys();
    p.set("emitterType", 1).set("maxRadius", 100).set("minRadius", 0).set("rotatePerSecond", 90);
    return p;
}

// Packs three bytes into 24 bits and writes them as four letters, with '=' for those that have no
// byte behind them: the 11 bytes of "plain bytes" end in a group of two and so in one '='. A line
// break follows every 19th group, which is 57 bytes or 76 letters.
std::string base64(const std::string& bytes) {
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t left = bytes.size() - i;
        // The cast through uint8_t matters for bytes from 0x80 up: where char is signed they would
        // widen to negative numbers and set bits outside their own eight.
        uint32_t n = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
        if (left > 1) n |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
        if (left > 2) n |= static_cast<uint8_t>(bytes[i + 2]);
        out += letters[(n >> 18) & 63];
        out += letters[(n >> 12) & 63];
        out += left > 1 ? letters[(n >> 6) & 63] : '=';
        out += left > 2 ? letters[n & 63] : '=';
        // Line breaks, as the designers' tools write them.
        if (i % 57 == 54) out += '\n';
    }
    return out;
}

// Compresses in a single call, so the output buffer has to be large enough from the start.
std::string gzip(const std::string& bytes) {
    z_stream s{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // zlib wrapper.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst case for this stream's settings, so it has to come after
    // deflateInit2.
    std::string out(deflateBound(&s, bytes.size()) + 32, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    s.avail_in = static_cast<uInt>(bytes.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    // The buffer was sized for the worst case; without the trim, zero bytes would trail the gzip
    // data.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// --- A renderer that keeps what it was given ------------------------------------------------

struct Batch {
    // Not owned. Tests compare the pointer itself to see which texture was drawn.
    const Image* image;
    // A copy, so it can be read after the draw call whatever the caller does with its buffer.
    std::vector<Vertex> vertices;
    int indexCount;
    BlendFunc blend;

    // A particle is drawn as four vertices, and particles come oldest first: quad 0 is the oldest,
    // quads() - 1 the newest.
    int quads() const { return static_cast<int>(vertices.size() / 4); }
    // The mean of the four corners, which stays put when the quad spins about its middle. It is in
    // pixels with y running down, so a particle at unit y 100 has its centre at 668.
    Vec2 centre(int quad) const {
        Vec2 sum;
        for (int k = 0; k < 4; ++k)
            sum = sum + vertices[quad * 4 + k].position;
        return sum * 0.25f;
    }
    // Measures the edge from corner 0 to corner 1 by its length, so rotation does not change the
    // answer.
    float side(int quad) const {
        Vec2 d = vertices[quad * 4 + 1].position - vertices[quad * 4].position;
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
};

class RecordingRenderer : public Renderer {
  public:
    // Clearing here and not in endFrame keeps a frame's batches readable once session.frames
    // returns. References into the list go stale with the next frame.
    void beginFrame() override { batches.clear(); }
    // The indices are dropped and only their number is kept, so tests can check six per quad but
    // not the order of the corners.
    void drawTriangles(const Image* image, const Vertex* v, int vertexCount, const int*,
                       int indexCount, BlendFunc blend) override {
        batches.push_back({image, std::vector<Vertex>(v, v + vertexCount), indexCount, blend});
    }
    void endFrame() override {}
    // What the last frame drew.
    std::vector<Batch> batches;
};

// An emitter that counts the updates the app gives it.
class CountingEmitter : public ParticleEmitter {
  public:
    using ParticleEmitter::ParticleEmitter;
    // Counts first and then runs the real update, so the emitter behaves as the plain class does.
    void update(float dt) override {
        ++updates;
        ParticleEmitter::update(dt);
    }
    int updates = 0;
};

// A running scene on a 1024 x 768 view, one unit a pixel (pixel y = 768 - unit y), with the
// fixture files in the assets folder.
class ParticlesTest : public ::testing::Test {
  protected:
    // Leaves the loop running with an empty scene. The picture is written first, because the
    // descriptions from commonKeys name it.
    void SetUp() override {
        files.writeTwoColours("dot.png", 4, 4, 0xff8040ffu, 0xffffffffu);
        session.app().assets().setRoot(files.path());
        session.app().createView("test");
        auto owned = Scene::create();
        // The plain pointer has to be taken before the move, which hands ownership to the app and
        // empties `owned`.
        scene = owned.get();
        session.app().runWithScene(std::move(owned));
        session.app().setRenderer(&renderer);
        session.app().startLoop();
    }

    template <class T = ParticleEmitter>
    T* addEmitter(const std::string& file, const Plist& keys, Vec2 at = {100, 100}) {
        // The file goes first because the constructor is given only its name. The returned pointer
        // belongs to the scene and dangles once the emitter has been removed, as a finished burst
        // is by default.
        files.writeBytes(file, keys.xml());
        T* e = scene->add(std::make_unique<T>(file));
        e->setPosition(at);
        return e;
    }
    // Matches the name anywhere in a line, so a file whose name is contained in another's would be
    // counted for both.
    int logLinesNaming(const std::string& file) const {
        int n = 0;
        for (const auto& line : session.logLines())
            if (line.find(file) != std::string::npos) ++n;
        return n;
    }

    testing_support::PngFolder files;
    headless::Session session;
    RecordingRenderer renderer;
    Scene* scene = nullptr;
};

constexpr float kViewHeight = 768.0f;

// --- Loading -------------------------------------------------------------------------------

TEST_F(ParticlesTest, GravityFileIsReadOnceAndSharedByItsEmitters) {
    auto* a = addEmitter("sparks.plist", gravityKeys().set("gravityy", -50).set("speed", 30));
    // Created by name alone, without writing the file again; equal description pointers below show
    // that both emitters share one loaded object.
    auto* b = scene->add(ParticleEmitter::create("sparks.plist"));
    ASSERT_NE(a->description(), nullptr);
    EXPECT_EQ(a->description(), b->description());
    const ParticleDescription& d = *a->description();
    EXPECT_EQ(d.mode, EmitterMode::Gravity);
    EXPECT_EQ(d.maxParticles, 60);
    EXPECT_FLOAT_EQ(d.emissionRate(), 60.0f);
    EXPECT_EQ(d.gravity, Vec2(0, -50));
    EXPECT_FLOAT_EQ(d.speed.base, 30.0f);
    EXPECT_EQ(d.blend, kBlendAdditive);
    ASSERT_NE(d.texture, nullptr);
    EXPECT_EQ(d.texture->width(), 4);
    EXPECT_TRUE(a->isActive());
    EXPECT_TRUE(session.logLines().empty());
}

TEST_F(ParticlesTest, GravityParticlesFlyAtTheirSpeedAndFall) {
    // One particle a frame; the oldest, born in frame 1, has had 30 steps after 31 frames.
    addEmitter("fly.plist", gravityKeys().set("speed", 60).set("angle", 0));
    addEmitter("fall.plist", gravityKeys().set("gravityy", -120), {500, 400});
    session.frames(31);
    ASSERT_EQ(renderer.batches.size(), 2u);
    // 60 units a second for 30 steps of 1/60 s is 30 units.
    EXPECT_NEAR(renderer.batches[0].centre(0).x, 100 + 30, 0.01);
    EXPECT_NEAR(renderer.batches[0].centre(0).y, kViewHeight - 100, 0.01);
    float t = 30.0f / 60.0f;
    float drop = renderer.batches[1].centre(0).y - (kViewHeight - 400);  // pixels run down
    // The formula gives 15 pixels. Adding up 30 separate steps gives 14.5 or 15.5, depending on
    // whether speed or position is advanced first, and the tolerance of 1 admits both.
    EXPECT_NEAR(drop, 0.5f * 120 * t * t, 1.0f);
    EXPECT_NEAR(renderer.batches[1].centre(0).x, 500, 0.01);
}

TEST_F(ParticlesTest, RadiusParticlesCircleInwards) {
    // Born at angle 0 on radius 100, a quarter turn a second, reaching radius 0 at the end of
    // their 2 s: after 1 s they are straight above at radius 50.
    auto* e = addEmitter("swirl.plist", radiusKeys().set("particleLifespan", 2));
    ASSERT_NE(e->description(), nullptr);
    EXPECT_EQ(e->description()->mode, EmitterMode::Radius);
    // 60 particles over 2 s is 30 a second, so the first is born in frame 2; the 60 frames after
    // that are its one second. A step is 1.5 degrees, about 1.3 pixels at radius 50, hence the
    // tolerance of 2.
    session.frames(2 + 60);
    ASSERT_EQ(renderer.batches.size(), 1u);
    Vec2 first = renderer.batches[0].centre(0);
    EXPECT_NEAR(first.x, 100, 2.0);
    EXPECT_NEAR(first.y, kViewHeight - 150, 2.0);
    EXPECT_TRUE(session.logLines().empty());
}

TEST_F(ParticlesTest, SizeColourAndSpinChangeOverALife) {
    // Together with the defaults for the channels not named here, colour runs from (1, 0, 0, 1) to
    // (0, 0, 1, 0), so half way is (0.5, 0, 0.5, 0.5).
    Plist keys = gravityKeys().set("startParticleSize", 10).set("finishParticleSize", 30);
    keys.set("startColorGreen", 0).set("startColorBlue", 0);
    keys.set("finishColorRed", 0).set("finishColorGreen", 0).set("finishColorAlpha", 0);
    keys.set("rotationStart", 0).set("rotationEnd", 90);
    auto* e = addEmitter("fade.plist", keys);
    // 51 of 255 is 0.2, which turns the half-way alpha of 0.5 into 0.1.
    e->setOpacity(51);
    session.frames(31);  // the oldest is half way through its life
    const Batch& b = renderer.batches.at(0);
    EXPECT_NEAR(b.side(0), 20, 0.01);
    const Color4F& c = b.vertices[0].color;
    EXPECT_NEAR(c.r, 0.5, 1e-3);
    EXPECT_NEAR(c.g, 0.0, 1e-3);
    EXPECT_NEAR(c.b, 0.5, 1e-3);
    EXPECT_NEAR(c.a, 0.5 * 0.2, 1e-3);  // and the emitter's opacity
    // Turned 45 degrees: the top edge climbs at 45 degrees.
    Vec2 edge = b.vertices[1].position - b.vertices[0].position;
    // Absolute values, so the check does not depend on the direction of the turn.
    EXPECT_NEAR(std::fabs(edge.x), std::fabs(edge.y), 0.01);
    // The newest particle is still at its start.
    EXPECT_NEAR(b.side(b.quads() - 1), 10, 0.01);
}

TEST_F(ParticlesTest, EmbeddedTextureIsInflatedAndDecoded) {
    files.writeTwoColours("inside.png", 3, 5, 0x10203040u, 0x50607080u);
    std::ifstream in(files.path() + "/inside.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The named picture is not in the folder: the embedded one is what shows.
    Plist keys = gravityKeys().setElement("textureFileName", "<string>gone.png</string>");
    // The loader has to undo this in reverse: base64, then gzip, then PNG. The empty log at the
    // end shows that the missing named file is not reported when an embedded picture is there.
    keys.setElement("textureImageData", "<string>" + base64(gzip(png)) + "</string>");
    auto* e = addEmitter("embedded.plist", keys);
    ASSERT_NE(e->description(), nullptr);
    const Image* texture = e->description()->texture.get();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 5);
    ASSERT_EQ(texture->pixels().size(), 3u * 5u * 4u);
    // 16 x 64 / 255 is 4.02, stored as 4; alpha itself is not multiplied.
    EXPECT_EQ(texture->pixels()[0], 4) << "premultiplied: 0x10 x 0x40 / 255";
    EXPECT_EQ(texture->pixels()[3], 0x40);
    session.frames(2);
    ASSERT_EQ(renderer.batches.size(), 1u);
    EXPECT_EQ(renderer.batches[0].image, texture);
    EXPECT_TRUE(session.logLines().empty());
}

// The contents are a function, so the text is built when the case runs and not while the table is
// initialised. The name serves as file name and as test name, so it may hold only letters, digits
// and underscores.
struct BadFile {
    const char* name;
    std::string (*contents)();
};

// After the two that are no property list, each case spoils one thing in a description that would
// otherwise load, so a failure points at that one check.
const BadFile kBadFiles[] = {
    {"not_xml", [] { return std::string("emitterType = 0 <dict"); }},
    {"not_a_plist", [] { return std::string("<html><body>hello</body></html>"); }},
    {"missing_key", [] { return gravityKeys().erase("speed").xml(); }},
    {"missing_radius_key", [] { return radiusKeys().erase("rotatePerSecond").xml(); }},
    {"string_for_number",
     [] { return gravityKeys().setElement("speed", "<string>3</string>").xml(); }},
    {"number_that_is_not",
     [] { return gravityKeys().setElement("angle", "<real>ninety</real>").xml(); }},
    {"unknown_emitter_type", [] { return gravityKeys().set("emitterType", 2).xml(); }},
    {"no_lifespan", [] { return gravityKeys().set("particleLifespan", 0).xml(); }},
    {"texture_missing",
     [] { return gravityKeys().setElement("textureFileName", "<string>nope.png</string>").xml(); }},
    {"texture_not_png",
     [] { return gravityKeys().setElement("textureFileName", "<string>junk.png</string>").xml(); }},
    {"embedded_not_base64",
     [] { return gravityKeys().setElement("textureImageData", "<string>%%%%</string>").xml(); }},
    {"embedded_not_gzip",
     [] {
         // Valid base64, so it fails at the inflating step. dot.png is named and present in the
         // embedded cases, yet the file is still refused: a broken embedded picture does not fall
         // back to the named one.
         return gravityKeys()
             .setElement("textureImageData", "<string>" + base64("plain bytes") + "</string>")
             .xml();
     }},
    {"embedded_not_png",
     [] {
         // Passes both base64 and gzip and fails only when the bytes are decoded as a picture.
         return gravityKeys()
             .setElement("textureImageData", "<string>" + base64(gzip("no picture")) + "</string>")
             .xml();
     }},
};

class BadParticleFileTest : public ParticlesTest, public ::testing::WithParamInterface<BadFile> {};

// Two emitters of one bad file must produce one log line between them, so the failure has to be
// remembered and not just the success. The 30 frames show that nothing is retried or drawn later.
TEST_P(BadParticleFileTest, LogsOneLineNamingItAndShowsNothing) {
    // Needed by the texture_not_png case alone; without it that case would repeat texture_missing.
    files.writeBytes("junk.png", "these bytes are no picture");
    std::string file = std::string(GetParam().name) + ".plist";
    files.writeBytes(file, GetParam().contents());
    auto* a = scene->add(ParticleEmitter::create(file));
    auto* b = scene->add(ParticleEmitter::create(file));
    session.frames(30);
    EXPECT_EQ(logLinesNaming(file), 1);
    for (auto* e : {a, b}) {
        EXPECT_EQ(e->description(), nullptr);
        EXPECT_FALSE(e->isActive());
        EXPECT_FALSE(e->needsUpdate());
        EXPECT_EQ(e->particleCount(), 0u);
    }
    EXPECT_TRUE(renderer.batches.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, BadParticleFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticlesTest, AFileThatIsNotThereIsLoggedOnce) {
    auto* e = scene->add(ParticleEmitter::create("absent.plist"));
    scene->add(ParticleEmitter::create("absent.plist"));
    session.frames(3);
    EXPECT_FALSE(e->isActive());
    EXPECT_EQ(logLinesNaming("absent.plist"), 1);
}

TEST_F(ParticlesTest, OtherModesKeysAndVariancesMayBeLeftOut) {
    // Gravity keys only, and not one variance.
    Plist keys = gravityKeys().erase("speedVariance");
    for (const char* channel : {"Red", "Green", "Blue", "Alpha"})
        keys.erase(std::string("startColorVariance") + channel);
    auto* e = addEmitter("lean.plist", keys);
    EXPECT_NE(e->description(), nullptr);
    EXPECT_TRUE(session.logLines().empty());
}

// --- Emission over time --------------------------------------------------------------------

TEST_F(ParticlesTest, EmitsMaxParticlesOverLifespanEachSecondForItsDuration) {
    // 100 over a 2 s life is 50 a second, for 1 s.
    auto* e = addEmitter(
        "rate.plist",
        gravityKeys().set("maxParticles", 100).set("particleLifespan", 2).set("duration", 1));
    // Half a second at 50 a second is 25.
    session.frames(30);
    EXPECT_EQ(e->particleCount(), 25u);
    session.frames(30);
    EXPECT_EQ(e->particleCount(), 50u);
    EXPECT_FALSE(e->isEmitting());
    // At 1.5 s emission has ended, but the oldest particle is younger than its 2 s life, so the
    // count stands still and the emitter is active without emitting.
    session.frames(30);
    EXPECT_EQ(e->particleCount(), 50u);
    EXPECT_TRUE(e->isActive());
}

TEST_F(ParticlesTest, EndlessEmitterKeepsItsFillForever) {
    // 40 a second living 0.5 s: 20 alive at any time, the most the file allows.
    auto* e = addEmitter("endless.plist",
                         gravityKeys().set("maxParticles", 20).set("particleLifespan", 0.5));
    // Checking over 20 s catches slow drift: if births and deaths slipped apart by a frame, the
    // count would leave 20.
    for (int second = 0; second < 20; ++second) {
        session.frames(60);
        ASSERT_EQ(e->particleCount(), 20u) << "after " << second + 1 << " s";
    }
    EXPECT_TRUE(e->isEmitting());
}

TEST_F(ParticlesTest, AFinishedBurstLeavesTheTreeAndFreesItself) {
    Plist keys = gravityKeys().set("duration", 0.25).set("particleLifespan", 0.5);
    addEmitter("burst.plist", keys)->setName("burst");
    auto* endless = addEmitter("steady.plist", gravityKeys(), {600, 300});
    // 0.33 s in, emission has ended at 0.25 s but no particle has reached its 0.5 s life, so the
    // burst is still in the tree.
    session.frames(20);
    // Both alive: one batch each, one quad a particle.
    ASSERT_EQ(renderer.batches.size(), 2u);
    // Found by name, which also proves that it is still there. The pointer must not be used after
    // the next frames, since the emitter frees itself.
    auto* burst = dynamic_cast<engine::ParticleEmitter*>(scene->findByName("burst"));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(renderer.batches[0].quads(), static_cast<int>(burst->particleCount()));
    EXPECT_EQ(renderer.batches[0].indexCount, 6 * renderer.batches[0].quads());
    EXPECT_EQ(renderer.batches[1].quads(), static_cast<int>(endless->particleCount()));

    const size_t children = scene->childCount();
    session.frames(30);  // 0.83 s: no longer emitting, all particles dead
    EXPECT_EQ(scene->findByName("burst"), nullptr);
    EXPECT_EQ(scene->childCount(), children - 1);
    // The steady emitter's batch moves from index 1 to 0 once the burst is gone.
    ASSERT_EQ(renderer.batches.size(), 1u);
    EXPECT_EQ(renderer.batches[0].quads(), static_cast<int>(endless->particleCount()));
}

TEST_F(ParticlesTest, AKeptBurstStaysFinishedInTheTreeAndIsNoLongerUpdatedOrDrawn) {
    Plist keys = gravityKeys().set("duration", 0.25).set("particleLifespan", 0.5);
    auto* kept = addEmitter<CountingEmitter>("burst.plist", keys);
    // Has to be set before the burst ends, as removal is the default.
    kept->setRemovedWhenFinished(false);
    kept->setName("kept");
    session.frames(50);
    EXPECT_FALSE(kept->isActive());
    EXPECT_FALSE(kept->needsUpdate());
    EXPECT_EQ(kept->particleCount(), 0u);
    // Taken after the emitter has finished; another second of frames must not raise it.
    int updatesWhenDone = kept->updates;
    session.frames(60);
    EXPECT_EQ(kept->updates, updatesWhenDone);
    EXPECT_EQ(scene->findByName("kept"), kept);
    EXPECT_TRUE(renderer.batches.empty());
}

TEST_F(ParticlesTest, AStoppedEmitterEmitsNoMoreAndLetsItsParticlesLive) {
    auto* endless = addEmitter("steady.plist", gravityKeys().set("particleLifespan", 0.5));
    endless->setName("steady");
    session.frames(10);
    const size_t alive = endless->particleCount();
    ASSERT_GT(alive, 0u);
    endless->stop();
    // One frame is far less than the 0.5 s life, so particles must survive the stop itself.
    session.frames(1);
    EXPECT_FALSE(endless->isEmitting());
    EXPECT_LE(endless->particleCount(), alive);
    EXPECT_GT(endless->particleCount(), 0u);
    // 41 frames after the stop are 0.68 s, past the life of the youngest particle.
    session.frames(40);
    // Endless emitters are the screen's to keep: stopped and burnt out, it stays.
    EXPECT_EQ(endless->particleCount(), 0u);
    EXPECT_FALSE(endless->isActive());
    EXPECT_EQ(scene->findByName("steady"), endless);
}

TEST_F(ParticlesTest, ParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    auto* e = addEmitter("trail.plist", gravityKeys());
    // One particle is born each frame, so the first belongs to the old position and the second to
    // the new one.
    session.frames(1);
    e->setPosition(300, 100);
    session.frames(1);
    const Batch& b = renderer.batches.at(0);
    ASSERT_EQ(b.quads(), 2);
    EXPECT_NEAR(b.centre(0).x, 100, 0.01);
    EXPECT_NEAR(b.centre(1).x, 300, 0.01);
}

TEST_F(ParticlesTest, EmitterScaleScalesItsParticles) {
    auto* e = addEmitter("big.plist", gravityKeys().set("speed", 60).set("angle", 0));
    e->setScale(2);
    session.frames(31);
    const Batch& b = renderer.batches.at(0);
    EXPECT_NEAR(b.side(0), 20, 0.01);
    // Scale applies to the distance flown as well as to the size: 30 units become 60.
    EXPECT_NEAR(b.centre(0).x, 100 + 2 * 30, 0.01);
}

// --- What a file may ask for ---------------------------------------------------------------

// Emitters of one file, and what all of them together hold over three seconds.
struct StormCase {
    // Also becomes the test's name, with other characters than letters and digits turned into
    // underscores.
    const char* what;
    int emitters;
    double maxParticles, life;      // what the file asks for
    // Compared for equality, so a peak below the bound fails just as one above it does.
    size_t mostAlive;               // the most alive in all after any frame
    size_t leastAtEnd;              // and at least this many after the last
    // Compared as a whole list, so the order of the lines counts too.
    std::vector<std::string> says;  // every log line, each once
};

// These three strings must stay above kStorms, which copies them: globals in one file are
// initialised in the order they are written.
const std::string kHeldTo =
    "particles: storm.plist asks for 100000 particles at once; an "
    "emitter holds at most 5000";
// 100000 / 1e-38 is 1e+43: the message reports the rate the file asks for, not one worked out from
// the 5000 the emitter is held to.
const std::string kBornAtMost =
    "particles: storm.plist asks for 1e+43 particles a second; an "
    "emitter makes at most 10000";
const std::string kInAll =
    "particles: every emitter together holds at most 10000 particles and "
    "makes at most 20000 a second; more are not born";

// Three full emitters want 15000 particles and are held to 10000; their 15000 a second stays under
// the bound of 20000, so it is the bound on particles held that bites. Ten short-lived ones may
// each make 10000 a second, 100000 in all, so there the shared rate bites.
const StormCase kStorms[] = {
    {"the game's largest effect", 1, 150, 0.9, 150, 150, {}},
    {"an emitter asking for more than it may hold", 1, 100000, 1, 5000, 5000, {kHeldTo}},
    // 10,000 a second is 166 or 167 a frame, each gone by the next.
    {"particles that live no time at all", 1, 100000, 1e-38, 167, 166, {kHeldTo, kBornAtMost}},
    {"three full emitters", 3, 5000, 1, 10000, 10000, {kInAll}},
    // 20,000 a second in all is 333 a frame.
    {"ten emitters of particles that live no time",
     10,
     100000,
     1e-38,
     333,
     333,
     {kHeldTo, kBornAtMost, kInAll}},
};

// GoogleTest finds this by argument lookup, so it must stay in StormCase's namespace; without it,
// failures would show the case as raw bytes.
void PrintTo(const StormCase& c, std::ostream* out) {
    *out << c.what;
}

class StormTest : public ParticlesTest, public ::testing::WithParamInterface<StormCase> {};

TEST_P(StormTest, HoldsAndMakesNoMoreThanTheBoundsAllowAndSaysSoOnce) {
    const StormCase& c = GetParam();
    Plist keys = gravityKeys().set("maxParticles", c.maxParticles).set("particleLifespan", c.life);
    files.writeBytes("storm.plist", keys.xml());
    std::vector<ParticleEmitter*> emitters;
    for (int i = 0; i < c.emitters; ++i)
        emitters.push_back(scene->add(ParticleEmitter::create("storm.plist")));
    size_t most = 0;
    for (int frame = 0; frame < 180; ++frame) {
        session.frames(1);
        size_t sum = 0;
        for (const ParticleEmitter* e : emitters)
            sum += e->particleCount();
        // Holds the shared count to the emitters' own after each frame, so a birth or death missed
        // by either shows at once.
        ASSERT_EQ(liveParticleCount(), sum);
        most = std::max(most, sum);
    }
    EXPECT_EQ(most, c.mostAlive);
    EXPECT_GE(liveParticleCount(), c.leastAtEnd);
    EXPECT_EQ(session.logLines(), c.says);
    // Removing the emitters must give their particles back to the shared count, which the last
    // check expects at 0.
    for (ParticleEmitter* e : emitters)
        e->removeFromParent();
    session.frames(1);  // a node taken out lives to the end of the frame
    EXPECT_EQ(liveParticleCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, StormTest, ::testing::ValuesIn(kStorms), [](const auto& info) {
    std::string name = info.param.what;
    // GoogleTest takes only letters, digits and underscores in a name. The cast is needed because
    // isalnum is undefined for negative values.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// --- Seeded randomness ---------------------------------------------------------------------

// Every vertex two spread-out emitters of one file draw over a second of a fresh run.
std::vector<std::vector<Vertex>> runOfTwoSpreadEmitters() {
    // Folder, session and renderer are all local, so nothing but state outside them could carry
    // over from one run to the next.
    testing_support::PngFolder files;
    files.write("dot.png", 4, 4);
    Plist keys = gravityKeys().set("speed", 80).set("speedVariance", 40).set("angleVariance", 180);
    keys.set("particleLifespanVariance", 0.5).set("startColorVarianceRed", 0.5);
    keys.set("sourcePositionVariancex", 20).set("startParticleSizeVariance", 5);
    files.writeBytes("spread.plist", keys.xml());
    headless::Session session({1024, 768}, files.path());
    RecordingRenderer renderer;
    session.app().createView("test");
    auto scene = Scene::create();
    // Both emitters stand on the same spot, so any difference between their batches comes from the
    // random draws.
    scene->add(ParticleEmitter::create("spread.plist"))->setPosition(200, 200);
    scene->add(ParticleEmitter::create("spread.plist"))->setPosition(200, 200);
    session.app().runWithScene(std::move(scene));
    session.app().setRenderer(&renderer);
    session.app().startLoop();
    std::vector<std::vector<Vertex>> frames;
    // The renderer forgets a frame when the next begins, so batches are copied after each one: two
    // emitters over 60 frames give 120 entries, alternating between them.
    for (int i = 0; i < 60; ++i) {
        session.frames(1);
        for (const Batch& b : renderer.batches)
            frames.push_back(b.vertices);
    }
    return frames;
}

// Compares exactly, without tolerance, because equal seeds must repeat the same arithmetic.
bool sameVertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const Vertex &p = a[i], &q = b[i];
        if (p.position != q.position || p.uv != q.uv || p.color.r != q.color.r ||
            p.color.g != q.color.g || p.color.b != q.color.b || p.color.a != q.color.a)
            return false;
    }
    return true;
}

TEST(ParticleSeedTest, FreshRunsRepeatExactlyAndEmittersOfOneFileDiffer) {
    auto first = runOfTwoSpreadEmitters();
    auto second = runOfTwoSpreadEmitters();
    // Asserted, not just expected, since entries 118 and 119 are read below.
    ASSERT_EQ(first.size(), 120u);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE(sameVertices(first[i], second[i])) << "batch " << i;
    // The two emitters of one run, in the last frame, are not copies of each other.
    EXPECT_FALSE(sameVertices(first[118], first[119]));
}

TEST(ParticleCacheTest, AFreshProcessReadsItsFilesAgain) {
    testing_support::PngFolder files;
    files.write("dot.png", 4, 4);
    files.writeBytes("late.plist", gravityKeys().erase("speed").xml());
    {
        // This session ends with the block, before the next one starts. Within it the failure is
        // remembered: mending the file does not bring the description back, while the new session
        // reads it afresh.
        headless::Session session({1024, 768}, files.path());
        EXPECT_EQ(ParticleEmitter::create("late.plist")->description(), nullptr);
        files.writeBytes("late.plist", gravityKeys().xml());
        EXPECT_EQ(ParticleEmitter::create("late.plist")->description(), nullptr);
    }
    headless::Session session({1024, 768}, files.path());
    EXPECT_NE(ParticleEmitter::create("late.plist")->description(), nullptr);
}

}  // namespace
