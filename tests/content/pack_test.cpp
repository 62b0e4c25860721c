// The generator's output: real PNG, plist, WAV and MP3 files of the sizes and kinds asked for.
#include <gtest/gtest.h>
#ifdef MAKEOVER_MP3_DECODER
#include <mpg123.h>
#endif
#include <stb/stb_image.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "content/generator.h"
#include "content/particles.h"
#include "support/suite_set_up.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector rather than an error, so a missing file shows
// up in the callers' checks of size, validity or content.
std::vector<uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Four bytes a pixel, row after row, with alpha last: in a picture 84 wide, (42, 42) is byte
    // (42 * 84 + 42) * 4 + 3 = 14283. x and y must lie inside the picture. The cast comes first so
    // that the product is worked out in size_t.
    uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

Image decodePng(const std::vector<uint8_t>& bytes) {
    Image image;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which is what alpha() and the copy below
    // count on; channels receives the file's own count and is not used.
    stbi_uc* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &image.width,
                                        &image.height, &channels, 4);
    // A failed decode comes back as a fresh 0 x 0 image, so it fails the size checks of the tests.
    if (!px) return {};
    image.rgba.assign(px, px + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(px);
    return image;
}

// Nine lines make ten files, because {N=1-2} stands for two frames: six images, two particle files
// and two sounds. Quotes hold names with a space in them.
const char* kSmallManifest = R"(# a few files of each kind
image "fix wire_bg.png"   440x300 wireboard style=back at=510,390
image home.png            84x84   button glyph=home
image Dot.png             10x10   dot
image waterFilled_0{N=1-2}.png 560x250 water frame={N} at=553.93,283.17
image particle_dot.png    32x32   particle shape=dot label=no
particle bg.plist         ambient texture=particle_dot.png embed=yes
particle "Clean Stars.plist" stars texture=particle_dot.png
sound "Button Tap.wav"    tap
sound news_intro.mp3      tune seconds=2
)";

// A folder of this process's own: where every process has the same id (WebAssembly on node),
// one named after it would be shared by tests running side by side.
fs::path freshFolder() {
    // mkdtemp writes the folder's final name over the six X's, so the pattern has to be a writable
    // string, and that same string is then the result.
    std::string pattern = (fs::temp_directory_path() / "content_pack_test_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    return pattern;
}

class GeneratedPack : public ::testing::Test {
  protected:
    // Runs once for the whole suite: the tests share one generated pack and only read it, so none
    // depends on another having run.
    static void SetUpTestSuite() {
        generated_.run([] {
            // Set before the pack is generated, so that the teardown still knows which folder to
            // delete if generatePack throws halfway.
            folder_ = freshFolder();
            std::istringstream in(kSmallManifest);
            summary_ = generatePack(parseManifest(in, "small.txt"), folder_.string(), 4);
        });
    }
    static void TearDownTestSuite() {
        // Empty when no folder could be made; then there is nothing to remove.
        if (!folder_.empty()) fs::remove_all(folder_);
    }
    void SetUp() override { generated_.check(); }

    static fs::path folder_;
    static PackSummary summary_;
    static testing_support::SuiteSetUp generated_;
};

fs::path GeneratedPack::folder_;
PackSummary GeneratedPack::summary_;
testing_support::SuiteSetUp GeneratedPack::generated_;

TEST_F(GeneratedPack, WritesEveryFileAndTheListOfNames) {
    EXPECT_EQ(summary_.images, 6);
    EXPECT_EQ(summary_.particles, 2);
    EXPECT_EQ(summary_.sounds, 2);
    std::vector<uint8_t> list = readFile(folder_ / "manifest.txt");
    std::string names(list.begin(), list.end());
    // The names stand in the manifest's order, without their quotes and with the frame numbers
    // filled in, and a newline follows the last one too.
    EXPECT_EQ(names,
              "fix wire_bg.png\nhome.png\nDot.png\nwaterFilled_01.png\nwaterFilled_02.png\n"
              "particle_dot.png\nbg.plist\nClean Stars.plist\nButton Tap.wav\nnews_intro.mp3\n");
    std::istringstream in(names);
    // getline keeps "fix wire_bg.png" whole where >> would split it at the space, and the closing
    // newline yields no extra empty name.
    for (std::string name; std::getline(in, name);) {
        EXPECT_TRUE(fs::exists(folder_ / name)) << name;
    }
}

TEST_F(GeneratedPack, PicturesAreValidPngsOfTheirSize) {
    struct Case {
        const char* name;
        int width, height;
    };
    for (const Case& c : {Case{"fix wire_bg.png", 440, 300}, Case{"home.png", 84, 84},
                          Case{"Dot.png", 10, 10}, Case{"waterFilled_01.png", 560, 250}}) {
        Image image = decodePng(readFile(folder_ / c.name));
        EXPECT_EQ(image.width, c.width) << c.name;
        EXPECT_EQ(image.height, c.height) << c.name;
    }
    // a round button: opaque in the middle, see-through in the corners
    Image button = decodePng(readFile(folder_ / "home.png"));
    EXPECT_EQ(button.alpha(42, 42), 255);
    EXPECT_EQ(button.alpha(0, 0), 0);
    // the filling pool: the first frame holds less water than the second
    auto opaque = [](const Image& image) {
        // Counts the pixels more than half opaque, so faint edges do not weigh in; the comparison
        // adds 1 or 0.
        int count = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x)
                count += image.alpha(x, y) > 128;
        }
        return count;
    };
    // The second frame needs over one and a half times the first's opaque pixels: 30000 in the
    // first call for more than 45000 in the second. If neither decoded, 0 < 0 would fail as well.
    EXPECT_LT(opaque(decodePng(readFile(folder_ / "waterFilled_01.png"))),
              opaque(decodePng(readFile(folder_ / "waterFilled_02.png"))) / 1.5);
}

// In pugixml a child that is missing is an empty node, and asking an empty node for a child gives
// another, so a file of the wrong shape ends as missing keys, not as a crash.
pugi::xml_node plistDict(pugi::xml_document& doc) {
    return doc.child("plist").child("dict");
}

// The value element that follows <key>name</key>, or an empty node.
pugi::xml_node valueOf(pugi::xml_node dict, const std::string& name) {
    // A plist dict is a flat row of key, value, key, value. The loop steps from key to key past
    // the values, and the first key of that name wins. The parser's default settings drop the
    // white space between elements, so the next sibling is the value even in an indented file.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (name == key.text().get()) return key.next_sibling();
    }
    return {};
}

TEST_F(GeneratedPack, ParticleFilesCarryEveryKeyAndTheirTexture) {
    for (const char* file : {"bg.plist", "Clean Stars.plist"}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((folder_ / file).c_str())) << file;
        pugi::xml_node dict = plistDict(doc);
        for (const std::string& key : particleKeys()) {
            EXPECT_TRUE(valueOf(dict, key)) << file << " lacks " << key;
        }
        EXPECT_STREQ(valueOf(dict, "textureFileName").text().get(), "particle_dot.png");
        // In a plist the value's element name is its type, so these two lines check the types and
        // not the numbers.
        EXPECT_STREQ(valueOf(dict, "emitterType").name(), "integer");
        EXPECT_STREQ(valueOf(dict, "duration").name(), "real");
    }
    // Of the two particle files only bg.plist was asked for with embed=yes, so the picture inside
    // it is looked at separately.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((folder_ / "bg.plist").c_str()));
    std::string data = valueOf(plistDict(doc), "textureImageData").text().get();
    // The layers come off in the reverse of the order they were put on: base64 text, then gzip,
    // then a PNG, which has the 32 x 32 of particle_dot.png in the manifest.
    Image texture = decodePng(gunzip(unbase64(data)));
    EXPECT_EQ(texture.width, 32);
    EXPECT_EQ(texture.height, 32);
}

// Filled from a parsed WAV or a decoded MP3 alike, so that one set of checks serves both. It stays
// invalid until samples have been found along with a channel count.
struct Wav {
    bool valid = false;
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

uint32_t le32(const uint8_t* p) {
    // The top byte is widened to unsigned before its shift, since as an int a value of 0x80 or
    // more would reach the sign bit. Bytes 22 56 00 00 (hex) give 0x5622 = 22050.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

Wav parseWav(const std::vector<uint8_t>& b) {
    Wav w;
    // 44 bytes are the 12 of the RIFF header, 24 of a plain format chunk and 8 of the data chunk's
    // header. The size is tested first so that the comparisons after it stay inside the buffer.
    // The RIFF size leaves out its own first 8 bytes.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(&b[8], "WAVE", 4) ||
        le32(&b[4]) != b.size() - 8) {
        return w;
    }
    // Walks the chunks, each a four-letter name, a size and that many bytes. With a 16-byte format
    // chunk at 12, the next begins at 12 + 8 + 16 = 36 and its contents at 44.
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = le32(&b[at + 4]);
        // A chunk that claims more than the file holds ends the walk, so a data chunk cut short
        // leaves the sound invalid.
        if (at + 8 + size > b.size()) return w;
        // Format 1 is plain PCM. Any other leaves channels at 0, and the data chunk then does not
        // count as valid.
        if (!std::memcmp(&b[at], "fmt ", 4) && le16(&b[at + 8]) == 1) {
            w.channels = le16(&b[at + 10]);
            w.rate = static_cast<int>(le32(&b[at + 12]));
            w.bits = le16(&b[at + 22]);
        } else if (!std::memcmp(&b[at], "data", 4)) {
            for (size_t i = 0; i + 1 < size; i += 2) {
                w.samples.push_back(static_cast<int16_t>(le16(&b[at + 8 + i])));
            }
            // Holds only if the format chunk came before the data, as the WAV format requires.
            w.valid = w.channels > 0;
        }
        at += 8 + size;
    }
    return w;
}

#ifdef MAKEOVER_MP3_DECODER
// The samples of an MP3 file as a decoder that honours the encoder's Info tag gives them.
Wav decodeMp3(const std::vector<uint8_t>& bytes) {
    Wav w;
    mpg123_handle* mh = mpg123_new(nullptr, nullptr);
    if (!mh) return w;
    // MPG123_GAPLESS makes the decoder cut the delay and padding named in the Info tag; without it
    // the tune would come out longer than the two seconds the test expects.
    mpg123_param(mh, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_open_feed(mh) == MPG123_OK &&
        mpg123_feed(mh, bytes.data(), bytes.size()) == MPG123_OK) {
        std::vector<unsigned char> chunk(1 << 16);
        for (;;) {
            size_t got = 0;
            int status = mpg123_read(mh, chunk.data(), chunk.size(), &got);
            // The decoder announces the format before it hands out samples. Without this branch
            // the loop would stop there, as the status is not MPG123_OK.
            if (status == MPG123_NEW_FORMAT) {
                mpg123_getformat(mh, &rate, &channels, &encoding);
                continue;
            }
            // Taken before the status is judged, because the read that runs out of input can still
            // bring the last samples.
            for (size_t i = 0; i + 1 < got; i += 2)
                w.samples.push_back(static_cast<int16_t>(le16(&chunk[i])));
            if (status != MPG123_OK) break;
        }
    }
    mpg123_delete(mh);
    w.channels = channels;
    w.rate = static_cast<int>(rate);
    // Any other encoding gives 0 bits, which the test's check for 16 turns down.
    w.bits = encoding == MPG123_ENC_SIGNED_16 ? 16 : 0;
    w.valid = channels > 0 && !w.samples.empty();
    return w;
}
#endif

int16_t loudest(const Wav& w) {
    int16_t most = 0;
    for (int16_t s : w.samples)
        most = std::max<int16_t>(most, static_cast<int16_t>(std::abs(s)));
    return most;
}

TEST_F(GeneratedPack, SoundsAreAudibleWavOrMp3AsTheirNamesSay) {
    // A failed ASSERT inside the lambda leaves the lambda and not the test, so the MP3 is still
    // checked after a bad WAV.
    auto expectAudibleMono = [](const Wav& sound, const char* file) {
        ASSERT_TRUE(sound.valid) << file;
        EXPECT_EQ(sound.channels, 1) << file;
        EXPECT_EQ(sound.rate, 22050) << file;
        EXPECT_EQ(sound.bits, 16) << file;
        EXPECT_GT(loudest(sound), 3000) << file;
    };
    expectAudibleMono(parseWav(readFile(folder_ / "Button Tap.wav")), "Button Tap.wav");

    std::vector<uint8_t> bytes = readFile(folder_ / "news_intro.mp3");
    ASSERT_GE(bytes.size(), 4u);
    // An MPEG-2 layer III frame at 22050 Hz, mono; the first one holds the encoder's Info tag.
    EXPECT_EQ(bytes[0], 0xff);
    // The lowest bit says whether a checksum follows and may be either, so it is masked off: 0xf2
    // and 0xf3 both pass.
    EXPECT_EQ(bytes[1] & 0xfe, 0xf2);
    EXPECT_EQ(bytes[3] >> 6, 3) << "mono";
    std::string firstFrame(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 64));
    EXPECT_NE(firstFrame.find("Info"), std::string::npos) << "no Info tag";

#ifndef MAKEOVER_MP3_DECODER
    // The skip comes after the header checks, so those still count in a build without the decoder.
    GTEST_SKIP() << "no MP3 decoder in this build: the sound is not decoded";
#else
    Wav tune = decodeMp3(bytes);
    expectAudibleMono(tune, "news_intro.mp3");
    // The lambda's own ASSERT does not stop this test, and front() and back() below need at least
    // one sample.
    ASSERT_FALSE(tune.samples.empty());
    // seconds=2 was asked for, and the Info tag takes off the encoder's delay and padding
    EXPECT_NEAR(tune.samples.size() / 22050.0, 2.0, 0.001);
    // a loop joins without a click: it starts and ends at silence
    EXPECT_LT(std::abs(tune.samples.front()), 200);
    EXPECT_LT(std::abs(tune.samples.back()), 200);
#endif
}

// Uses the game's own manifest, not the small one above, and renders in memory without writing
// files.
TEST(GameParticles, BurstsEndByThemselvesAndTheBackgroundRunsForEver) {
    Manifest m = loadManifest(defaultManifestPath());
    for (const Entry& e : m.entries) {
        if (e.kind != Kind::Particle) continue;
        std::vector<uint8_t> xml = renderFile(m, e);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size())) << e.name;
        pugi::xml_node dict = plistDict(doc);
        for (const std::string& key : particleKeys())
            EXPECT_TRUE(valueOf(dict, key)) << e.name << " " << key;
        // A missing duration reads as 0, which fails both branches below.
        float duration = valueOf(dict, "duration").text().as_float();
        // A new emitter that is meant to run without end has to be named here, or it must end
        // within 3 seconds.
        bool endless = e.name == "bg.plist" || e.name == "Woden.plist";
        if (endless) {
            EXPECT_EQ(duration, -1) << e.name;
        } else {
            EXPECT_GT(duration, 0) << e.name;
            EXPECT_LE(duration, 3) << e.name;
        }
    }
}

}  // namespace
}  // namespace content
