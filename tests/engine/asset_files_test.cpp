// The assets folder as an art team may leave it: files cut short, empty, huge, of the wrong kind,
// folders and named pipes where files should be. Each gives one log line saying why and the game
// goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "backends/headless/session.h"
#include "content/particles.h"
#include "engine/assets.h"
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

// The name serves as the file to ask for, the source of the test case's name and, in most rows,
// part of the expected message; says is the whole log line.
struct BadPicture {
    const char* name;
    const char* says;
};

const BadPicture kBadPictures[] = {
    {"missing.png", "image: cannot open missing.png: No such file or directory"},
    {"zero.png", "image: zero.png is empty"},
    {"garbage.png", "image: garbage.png is not a PNG picture"},
    {"folder.png", "image: cannot open folder.png: it is a folder"},
    {"pipe.png", "image: cannot open pipe.png: it is not a regular file"},
    {"giant.png", "image: giant.png claims 8192x8192 pixels, refused"},
};

class BrokenPictureTest : public AssetFilesTest, public ::testing::WithParamInterface<BadPicture> {
  protected:
    void SetUp() override {
        // The base must run first: it sets the assets root and makes the pipe that one of the
        // cases asks for.
        AssetFilesTest::SetUp();
        files.writeBytes("zero.png", "");
        files.writeBytes("garbage.png", "these bytes are no picture");
        files.makeFolder("folder.png");
        // Each side is allowed by itself, but 8192 x 8192 pixels of four bytes come to 256 MB.
        files.writeBytes("giant.png", testing_support::blankPng(8192, 8192));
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

const BadParticleFile kBadParticleFiles[] = {
    {"folder.plist", "cannot read the file: it is a folder"},
    {"pipe.plist", "cannot read the file: it is not a regular file"},
    {"zero.plist", "not XML (No document element found)"},
    {"deep.plist", "emitterType is a <dict>, not a number"},
    {"crowded.plist", "more than 4096 XML elements"},
};

class BrokenParticleFileTest : public AssetFilesTest,
                               public ::testing::WithParamInterface<BadParticleFile> {
  protected:
    void SetUp() override {
        AssetFilesTest::SetUp();
        files.makeFolder("folder.plist");
        files.writeBytes("zero.plist", "");
        // With plist, the top dict and the key this makes 4003 elements, below the limit, so the
        // refusal comes from the value's type and not from the count.
        files.writeBytes("deep.plist", deeplyNested(4000));
        // The plist and dict around them bring the total to 4097, one over the limit.
        files.writeBytes("crowded.plist", crowded(4095));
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
