/*
 * Feeds short manifests to the parser as text and looks at the names, values and errors that come
 * out, then checks the game's own manifest. Errors arise at two stages: a malformed line is
 * refused while parsing, whereas a line that reads well but asks for something that cannot be made
 * is refused by checkManifest or renderFile. Both tables of bad lines share one helper for the
 * message, which relies on the bad line being third and on the file name that parse passes in.
 */
#include "content/manifest.h"

#include <gtest/gtest.h>

#include <sstream>

#include "content/generator.h"

namespace content {
namespace {

// The text comes from the stream; the path is only the name that error messages show. It must stay
// the same as the one the message checks below expect.
Manifest parse(const std::string& text) {
    std::istringstream in(text);
    return parseManifest(in, "content/manifest.txt");
}

// Every bad-line case puts its line third in the manifest.
void expectReportedOnLine3(const ManifestError& e, const std::string& badLine,
                           const std::string& says) {
    EXPECT_EQ(e.line(), 3) << badLine;
    std::string what = e.what();
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // message begins with file and line.
    EXPECT_EQ(what.rfind("content/manifest.txt:3: ", 0), 0u) << what;
    EXPECT_NE(what.find(says), std::string::npos) << what;
}

TEST(ManifestFamilies, ExpandInOrderWithTheWidthOfTheLowerBound) {
    struct Case {
        std::string line;
        std::vector<std::string> names;
    };
    // The lower bound sets the padding: 09-11 gives 09, 10, 11, while 1-3 gives single digits. A
    // comma list is taken as written and may have gaps. With two groups the last one changes
    // fastest, and quotes let a name hold a space without becoming part of it.
    const Case cases[] = {
        {"image a_{N=1-3}.png 4x4 dot", {"a_1.png", "a_2.png", "a_3.png"}},
        {"image b_{NN=09-11}.png 4x4 dot", {"b_09.png", "b_10.png", "b_11.png"}},
        {"image Shoes{N=01,02,05}.png 4x4 dot", {"Shoes01.png", "Shoes02.png", "Shoes05.png"}},
        {"image h_{F=1-2}_s{S=1-2}.png 4x4 dot",
         {"h_1_s1.png", "h_1_s2.png", "h_2_s1.png", "h_2_s2.png"}},
        {"sound \"Button Tap.wav\" tap", {"Button Tap.wav"}},
        {"image decorations_front_thumb_.png 4x4 dot", {"decorations_front_thumb_.png"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manifestNames(parse(c.line)), c.names) << c.line;
    }
}

TEST(ManifestFamilies, EachMemberGetsItsOwnValuesAndKeepsItsLine) {
    Manifest m = parse(
        "# header\n\nimage hand_{F=1-2}_nail{NN=01-02}.png 72x48 handnail "
        "finger={F} index={NN} at=1.5,2  # comment\n");
    ASSERT_EQ(m.entries.size(), 4u);
    const Entry& last = m.entries[3];
    EXPECT_EQ(last.name, "hand_2_nail02.png");
    EXPECT_EQ(last.kind, Kind::Image);
    EXPECT_EQ(last.width, 72);
    EXPECT_EQ(last.height, 48);
    EXPECT_EQ(last.how, "handnail");
    EXPECT_EQ(last.params.integer("finger"), 2);
    EXPECT_EQ(last.params.text("index"), "02");
    EXPECT_FLOAT_EQ(last.params.point("at").x, 1.5f);
    EXPECT_EQ(last.line, 3);
}

TEST(ManifestErrors, NameTheFileAndLineOfTheBadLine) {
    struct Case {
        std::string badLine;
        std::string says;
    };
    const Case cases[] = {
        {"picture a.png 4x4 dot", "unknown kind 'picture'"},
        {"image a.png", "missing size"},
        {"image a.png 4by4 dot", "bad size '4by4'"},
        {"image a.png 0x4 dot", "out of range"},
        {"image a.png 5000x4 dot", "out of range"},
        {"image a.png 4x4", "missing painter"},
        {"particle a.plist", "missing particle look"},
        {"image a.png 4x4 dot colour", "expected key=value, got 'colour'"},
        {"image a.png 4x4 dot k=1 k=2", "key 'k' given twice"},
        {"sound \"Button Tap.wav tap", "unterminated quote"},
        {"image a_{N=3-1}.png 4x4 dot", "empty range"},
        {"image a_{N=x-2}.png 4x4 dot", "bad range"},
        {"image a_{N=1-2.png 4x4 dot", "unterminated '{'"},
        {"image a_{N}.png 4x4 dot", "needs VAR=VALUES"},
        {"image a_{N=1-2}_{N=1-2}.png 4x4 dot", "used twice"},
        // The limit is on the family, whose groups multiply, not on each group.
        {"image a{A=0-99}{B=0-99}{C=0-1}.png 4x4 dot",
         "'a{A=0-99}{B=0-99}{C=0-1}.png' names more than 10000 files"},
        {"image a_{N=1-2}.png 4x4 dot index={M}", "unknown variable '{M}'"},
        {"image ../a.png 4x4 dot", "bad file name"},
        {"image first.png 4x4 dot", "'first.png' already listed on line 2"},
    };
    for (const Case& c : cases) {
        std::string text =
            "# ok\nimage first.png 4x4 dot\n" + c.badLine + "\nimage z.png 4x4 dot\n";
        // The exception is caught by hand because its line and message are examined afterwards.
        // ADD_FAILURE does not leave the test, so the remaining cases still run when one line is
        // wrongly accepted.
        try {
            parse(text);
            ADD_FAILURE() << "accepted: " << c.badLine;
        } catch (const ManifestError& e) {
            expectReportedOnLine3(e, c.badLine, c.says);
        }
    }
}

TEST(ManifestErrors, AManifestNamesAtMostAHundredThousandFiles) {
    std::string text = "# families of ten thousand\n\n";
    for (char family = 'a'; family <= 'k'; ++family)
        text += std::string("image ") + family + "{A=0-99}_{B=0-99}.png 4x4 dot\n";
    try {
        parse(text);
        ADD_FAILURE() << "accepted 110000 files";
    } catch (const ManifestError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "content/manifest.txt:13: the manifest names more than 100000 files");
    }
}

TEST(ManifestErrors, LinesThatParseButCannotBeGeneratedNameTheirLine) {
    struct Case {
        std::string badLine;
        std::string says;
    };
    const Case cases[] = {
        {"image a.png 8x8 scribble", "unknown painter 'scribble'"},
        {"particle a.plist fireworks texture=dot.png", "unknown particle look 'fireworks'"},
        {"particle a.plist stars", "missing 'texture='"},
        {"particle a.plist stars texture=none.png", "texture 'none.png' is not an image"},
        {"sound a.wav whistle", "unknown sound voice 'whistle'"},
        {"image a.png 64x24 nail stage=9", "'stage=9' out of range 1 to 4"},
        {"image a.png 84x84 button glyph=spiral", "unknown glyph 'spiral'"},
        {"image a.png 84x84 button glyph=home color=blue", "not a colour"},
        {"image a.png 90x44 garment kind=hat index=1 at=1,1", "unknown garment kind 'hat'"},
        {"image a.png 90x44 garment kind=hair index=1 at=1", "not a point"},
        {"sound a.wav tap seconds=long", "not a number"},
    };
    for (const Case& c : cases) {
        Manifest m = parse("image dot.png 10x10 dot\n\n" + c.badLine + "\n");
        try {
            checkManifest(m);
            for (const Entry& e : m.entries)
                renderFile(m, e);
            ADD_FAILURE() << "accepted: " << c.badLine;
        } catch (const ManifestError& e) {
            expectReportedOnLine3(e, c.badLine, c.says);
        }
    }
}

TEST(GameManifest, ListsEveryFileOnceAndIsComplete) {
    std::vector<std::string> names = manifestNames();
    EXPECT_GT(names.size(), 1600u);
    Manifest m = loadManifest(defaultManifestPath());
    EXPECT_NO_THROW(checkManifest(m));
    int particles = 0, sounds = 0;
    for (const Entry& e : m.entries) {
        particles += e.kind == Kind::Particle;
        sounds += e.kind == Kind::Sound;
    }
    // Exact counts, so adding or removing a particle or sound file means changing these numbers;
    // the total number of files above has only a lower limit.
    EXPECT_EQ(particles, 8);
    EXPECT_EQ(sounds, 9);
}

}  // namespace
}  // namespace content
