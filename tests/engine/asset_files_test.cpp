// The assets folder as an art team may leave it: files cut short, empty, huge, of the wrong kind,
// folders and named pipes where files should be. Each gives one log line saying why and the game
// goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/session.h"
#include "content/particles.h"
#include "engine/assets.h"
#include "engine/memory_budget.h"
#include "engine/sprite.h"
#include "support/png_fixture.h"

using namespace engine;

namespace {

// Gives each test a fresh folder as the assets root, with three named pipes in it, and a session
// whose log can be searched. Derived fixtures add their own broken files on top.
class AssetFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session.app().assets().setRoot(files.path());
        hasPipes = true;
        // One failure makes hasPipes false for good. makePipe stands first in the && so that it is
        // still called for the remaining names after a failure.
        for (const char* name : {"pipe.png", "pipe.plist", "pipe.wav"})
            hasPipes = files.makePipe(name) && hasPipes;
    }
    // A case about a named pipe means nothing where there are none.
    bool isPipeWithoutPipes(const std::string& name) const {
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the name begins with "pipe.".
        return name.rfind("pipe.", 0) == 0 && !hasPipes;
    }
    // Counts lines equal to the text as a whole, not lines containing it, so a caller must give
    // the complete message.
    int logLinesSaying(const std::string& text) const {
        auto lines = session.logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
    std::string path(const std::string& name) const { return files.path() + "/" + name; }

    // Declared before the session so that it is destroyed after it: the folder is still there
    // while the session shuts down.
    testing_support::PngFolder files;
    headless::Session session;
    bool hasPipes = false;
};

struct BadPicture {
    const char* name;
    std::string says;
};

// A PNG of a 16-bit interlaced 4096 x 4096 picture: 64 MB decoded, five times that as it decodes.
std::string deepPicture() {
    return testing_support::pngFile({4096, 4096, 6, 16, true}, std::nullopt, 1);
}

const BadPicture kBadPictures[] = {
    {"missing.png", "image: cannot open missing.png: No such file or directory"},
    {"zero.png", "image: zero.png is empty"},
    {"garbage.png", "image: garbage.png is not a PNG picture"},
    {"folder.png", "image: cannot open folder.png: it is a folder"},
    {"pipe.png", "image: cannot open pipe.png: it is not a regular file"},
    {"giant.png", "image: giant.png claims 8192x8192 pixels, refused"},
    // Refused from its header, before anything of it is decoded.
    {"deep.png", "image: cannot decode deep.png: decoding it takes 321 MB at once, more than the " +
                     std::to_string(engine::kMemoryCeiling >> 20) +
                     " MB the game may hold decoded"},
};

class BrokenPictureTest : public AssetFilesTest, public ::testing::WithParamInterface<BadPicture> {
  protected:
    void SetUp() override {
        AssetFilesTest::SetUp();
        files.writeBytes("zero.png", "");
        files.writeBytes("garbage.png", "these bytes are no picture");
        files.makeFolder("folder.png");
        files.writeBytes("giant.png", testing_support::blankPng(8192, 8192));
        // Megabytes of rows to pack: made only for its case.
        if (std::string(GetParam().name) == "deep.png") files.writeBytes("deep.png", deepPicture());
    }
};

TEST_P(BrokenPictureTest, GivesAnEmptyPictureAndOneLineSayingWhy) {
    std::string name = GetParam().name;
    if (isPipeWithoutPipes(name)) GTEST_SKIP() << "no named pipes on this platform";
    // Opening a named pipe for reading normally waits until someone opens it for writing, so a
    // loader that opened it blindly would hang. The same guard wraps every case, though just one
    // of them asks for the pipe.
    EXPECT_TRUE(testing_support::finishesWithoutAWriter(path("pipe.png"), [&] {
        // Asking twice and expecting one line checks that the failure is remembered, not reported
        // again. The sprite itself must exist both times, only with no size and no pixels.
        for (int i = 0; i < 2; ++i) {
            auto sprite = Sprite::create(name);
            EXPECT_EQ(sprite->contentSize(), Size(0, 0));
            EXPECT_TRUE(sprite->image()->pixels().empty());
        }
    }));
    EXPECT_EQ(logLinesSaying(GetParam().says), 1) << testing::PrintToString(session.logLines());
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenPictureTest, ::testing::ValuesIn(kBadPictures),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a case
                             // name, so a file name with its dot cannot be used as it is.
                             return testing_support::caseNameOf(info.param.name);
                         });

TEST_F(AssetFilesTest, APictureCutShortAfterItsHeaderSaysSoWhenItIsDrawn) {
    files.writeBytes("cut.png", testing_support::pngHeaderClaiming(16, 16));
    auto sprite = Sprite::create("cut.png");
    // The header alone is enough to create the sprite. It is this request for pixels that decodes
    // the file and brings out the log line checked next.
    EXPECT_TRUE(sprite->image()->pixels().empty());
    EXPECT_EQ(logLinesSaying("image: cannot decode cut.png: the file is cut short"), 1);
}

// Its header reads well; the rest is refused by the file's size, before a byte more is read. Also
// a file of 2 GB, past what a 32-bit offset holds, except on node in the browser build, whose file
// system makes no file that large.
TEST_F(AssetFilesTest, APictureFilePastItsMostIsRefusedByItsSizeWhenItIsDrawn) {
    std::vector<uintmax_t> sizes = {uintmax_t{kMaxPictureFileBytes} + 1};
#ifndef __EMSCRIPTEN__
    sizes.push_back(uintmax_t{2} << 30);
#endif
    for (uintmax_t size : sizes) {
        std::string name = "large" + std::to_string(size) + ".png";
        files.writeBytes(name, testing_support::blankPng(16, 16));
        std::filesystem::resize_file(path(name), size);
        auto sprite = Sprite::create(name);
        EXPECT_EQ(sprite->contentSize(), Size(16, 16));
        EXPECT_TRUE(sprite->image()->pixels().empty());
        EXPECT_EQ(logLinesSaying("image: cannot open " + name + ": it is " + std::to_string(size) +
                                 " bytes, more than the 134217728 allowed"),
                  1)
            << testing::PrintToString(session.logLines());
    }
}

struct PictureSize {
    int width, height;
    bool accepted;
};

// Pictures are held four bytes a pixel: at most 64 MB however the sides are shared out.
const PictureSize kPictureSizes[] = {
    {4096, 4096, true},  {8192, 2048, true}, {1, 8192, true}, {4096, 4097, false},
    {8192, 8192, false}, {8193, 1, false},   {0, 16, false},  {16, -1, false},
};

// 4096 x 4096 x 4 is exactly 64 MB and passes; one more row adds 16 KB and fails. The side limit
// holds separately: 8193 x 1 needs about 32 KB and is still refused.
TEST(PictureSizeTest, LimitsWhatAPictureCostsDecodedNotOnlyItsSides) {
    for (const PictureSize& p : kPictureSizes)
        EXPECT_EQ(acceptablePictureSize(p.width, p.height), p.accepted)
            << p.width << "x" << p.height;
}

TEST_F(AssetFilesTest, AnEmbeddedPictureTooBigDecodedIsRefusedBeforeItIsDecoded) {
    // A few kilobytes of particle file that would inflate to a 256 MB texture.
    std::string png = testing_support::blankPng(8192, 8192);
    files.writeBytes("huge.plist",
                     content::particlePlist("ambient", "huge_dot.png", {png.begin(), png.end()}));
    // Two lines are expected from one request: the picture's refusal, then that of the particle
    // file, which is given up as a whole.
    EXPECT_EQ(session.app().assets().particles("huge.plist"), nullptr);
    EXPECT_EQ(logLinesSaying("image: huge_dot.png claims 8192x8192 pixels, refused"), 1);
    EXPECT_EQ(logLinesSaying("particles: cannot use huge.plist: textureImageData is not a picture "
                             "we can use"),
              1);
}

// A particle file whose emitterType holds `depth` nested dictionaries.
std::string deeplyNested(int depth) {
    // Both halves grow together, so the XML stays well formed at any depth: 2 gives two opening
    // tags followed by two closing ones.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<dict>";
        close += "</dict>";
    }
    return "<plist><dict><key>emitterType</key>" + open + close + "</dict></plist>";
}

struct BadParticleFile {
    const char* name;
    const char* says;  // after "particles: cannot use NAME: "
};

// `count` empty elements in the top dictionary.
std::string crowded(size_t count) {
    // Half the names begin with a letter outside ASCII. A count that knew only ASCII letters would
    // find about 2049 elements in crowded(4095) and let the file through.
    std::string empties;
    for (size_t i = 0; i < count; ++i)
        empties += i % 2 ? "<x/>" : "<\xc3\xa9/>";  // a name of any letters, "é" among them
    return "<plist><dict>" + empties + "</dict></plist>";
}

// A particle file of `look` whose embedded texture is the gzip data `packed` (in base64).
std::string withEmbedded(const std::vector<uint8_t>& packed) {
    std::string plist = content::particlePlist("stars", "dot.png", {});
    plist.insert(plist.rfind("</dict>"),
                 "<key>textureImageData</key><string>" + content::base64(packed) + "</string>");
    return plist;
}

std::vector<uint8_t> gzippedDot() {
    std::string png = testing_support::blankPng(4, 4);
    return content::gzip({png.begin(), png.end()});
}

const BadParticleFile kBadParticleFiles[] = {
    {"folder.plist", "cannot read the file: it is a folder"},
    {"pipe.plist", "cannot read the file: it is not a regular file"},
    {"zero.plist", "not XML (No document element found)"},
    {"deep.plist", "emitterType is a <dict>, not a number"},
    {"crowded.plist", "more than 4096 XML elements"},
    // Refused by its size before a byte of it is read.
    {"huge.plist", "cannot read the file: it is 33554433 bytes, more than the 33554432 allowed"},
    // A number is read only as far as a number goes.
    {"long_number.plist", "maxParticles holds 65 characters, more than a number has"},
    // One gzip stream is one file: anything after it is refused, never cut off silently.
    {"trailing.plist",
     "textureImageData is not gzip data of at most 16777216 bytes: 4 bytes follow the gzip data"},
    {"two_members.plist",
     "textureImageData is not gzip data of at most 16777216 bytes: a second gzip stream follows "
     "the first"},
};

class BrokenParticleFileTest : public AssetFilesTest,
                               public ::testing::WithParamInterface<BadParticleFile> {
  protected:
    void SetUp() override {
        AssetFilesTest::SetUp();
        files.makeFolder("folder.plist");
        files.writeBytes("zero.plist", "");
        files.writeBytes("deep.plist", deeplyNested(4000));
        files.writeBytes("crowded.plist", crowded(4095));
        files.writeBytes("huge.plist", "<plist>");
        std::filesystem::resize_file(path("huge.plist"), kMaxParticleFileBytes + 1);
        std::string plist = content::particlePlist("stars", "dot.png", {});
        size_t at = plist.find("<key>maxParticles</key>");
        at = plist.find('>', plist.find('<', at + 23)) + 1;
        files.writeBytes("long_number.plist", plist.substr(0, at) + std::string(65, '1') +
                                                  plist.substr(plist.find('<', at)));
        std::vector<uint8_t> packed = gzippedDot();
        std::vector<uint8_t> trailing = packed;
        trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
        files.writeBytes("trailing.plist", withEmbedded(trailing));
        std::vector<uint8_t> twice = packed;
        twice.insert(twice.end(), packed.begin(), packed.end());
        files.writeBytes("two_members.plist", withEmbedded(twice));
    }
};

TEST_P(BrokenParticleFileTest, GivesNoDescriptionAndOneLineSayingWhy) {
    std::string name = GetParam().name;
    if (isPipeWithoutPipes(name)) GTEST_SKIP() << "no named pipes on this platform";
    EXPECT_TRUE(testing_support::finishesWithoutAWriter(path("pipe.plist"), [&] {
        EXPECT_EQ(session.app().assets().particles(name), nullptr);
        EXPECT_EQ(session.app().assets().particles(name), nullptr);
    }));
    EXPECT_EQ(logLinesSaying("particles: cannot use " + name + ": " + GetParam().says), 1)
        << testing::PrintToString(session.logLines());
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenParticleFileTest, ::testing::ValuesIn(kBadParticleFiles),
                         [](const auto& info) {
                             return testing_support::caseNameOf(info.param.name);
                         });

// The names a particle file gives for its texture, and whether the texture is read: only a file
// inside the content folder is, whatever the name or its links say.
struct TextureName {
    const char* name;
    bool read;
};

const TextureName kTextureNames[] = {
    {"inside.png", true},
    {"sub/inside.png", true},
    {"link_inside.png", true},  // a link to a picture of the folder
    {"../outside.png", false},
    {"sub/../../outside.png", false},
    {"sub/../inside.png", false},    // inside, but climbing: no name needs it
    {"link_outside.png", false},     // a link out of the folder
    {"sub_out/outside.png", false},  // through a linked folder that lies outside
    {"ABSOLUTE", false},             // the picture outside, by its whole path
};

class TextureNameTest : public ::testing::TestWithParam<TextureName> {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        pack = fs::path(outer.path()) / "pack";
        fs::create_directories(pack / "sub");
        outer.write("outside.png", 4, 4);
        outer.write("pack/inside.png", 4, 4);
        outer.write("pack/sub/inside.png", 4, 4);
        fs::create_symlink(pack / "inside.png", pack / "link_inside.png");
        fs::create_symlink(fs::path(outer.path()) / "outside.png", pack / "link_outside.png");
        fs::create_symlink(outer.path(), pack / "sub_out");
        session.app().assets().setRoot(pack.string());
    }
    std::string name() const {
        std::string n = GetParam().name;
        return n == "ABSOLUTE" ? outer.path() + "/outside.png" : n;
    }
    testing_support::PngFolder outer;
    std::filesystem::path pack;
    headless::Session session;
};

TEST_P(TextureNameTest, IsReadOnlyInsideTheContentFolder) {
    outer.writeBytes("pack/named.plist", content::particlePlist("stars", name(), {}));
    ParticleDescriptionPtr d = session.app().assets().particles("named.plist");
    EXPECT_EQ(d != nullptr, GetParam().read) << testing::PrintToString(session.logLines());
    if (GetParam().read) return;
    auto lines = session.logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "particles: cannot use named.plist: texture " + name() +
                             " lies outside the content folder"),
              1)
        << testing::PrintToString(lines);
}

INSTANTIATE_TEST_SUITE_P(Names, TextureNameTest, ::testing::ValuesIn(kTextureNames),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// A real particle file among as many elements as a property list may hold is read; one more
// element and it is refused before the XML is parsed.
TEST_F(AssetFilesTest, AParticleFileIsReadUpToItsMostElements) {
    // Counts each '<' followed by a letter, which leaves out closing tags and the <? and <! lines.
    // The cast matters because isalpha is undefined for negative char values.
    auto elementsOf = [](const std::string& xml) {
        size_t n = 0;
        for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1))
            n += std::isalpha(static_cast<unsigned char>(xml[at + 1])) ? 1 : 0;
        return n;
    };
    std::string full = content::particlePlist("ambient", "dot.png", {});
    std::string padding;
    // Each round adds a key and its string, two elements, so the limit is met exactly only if the
    // starting count is even like it; the assertion below catches a file where it is not.
    for (size_t n = elementsOf(full); n < kMaxPlistElements; n += 2)
        padding += "<key>unused</key><string/>";
    // The last closing dict is that of the top dictionary, so the padding lands there and not
    // inside a nested one.
    full.insert(full.rfind("</dict>"), padding);
    ASSERT_EQ(elementsOf(full), kMaxPlistElements);
    files.write("dot.png", 2, 2);
    files.writeBytes("full.plist", full);
    full.insert(full.rfind("</dict>"), "<key>one</key><string/>");
    files.writeBytes("over.plist", full);
    EXPECT_NE(session.app().assets().particles("full.plist"), nullptr)
        << testing::PrintToString(session.logLines());
    EXPECT_EQ(session.app().assets().particles("over.plist"), nullptr);
    EXPECT_EQ(logLinesSaying("particles: cannot use over.plist: more than 4096 XML elements"), 1);
}

TEST_F(AssetFilesTest, ASoundThatIsAPipeIsNotedAsFailedWithoutWaitingForIt) {
    if (isPipeWithoutPipes("pipe.wav")) GTEST_SKIP() << "no named pipes on this platform";
    EXPECT_TRUE(testing_support::finishesWithoutAWriter(
        path("pipe.wav"), [&] { session.app().assets().soundPath("pipe.wav"); }));
    EXPECT_EQ(session.app().assets().failedFiles(), std::vector<std::string>{"pipe.wav"});
}

}  // namespace
