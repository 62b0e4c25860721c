// Packs made from the placeholder pack with one fault each, as a real content drop brings them:
// each fault is found, named after the file, target, hand or script it is about, and sets the
// exit status (a file the game never names is only a note).
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assets_check/check.h"
#include "content/sounds.h"
#include "pack_copy.h"
#include "support/png_fixture.h"
#include "support/sound_fixture.h"

namespace {

using assets_check::Area;
using assets_check::Weight;
using assets_check_test::PackCopy;

std::vector<uint8_t> png(int w, int h, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    stbi_write_png_to_func(
        [](void* to, void* data, int size) {
            // `to` is the address of `out`, handed through stb's context pointer. Appending keeps
            // the bytes in order whether stb delivers the file in one call or several.
            auto* bytes = static_cast<uint8_t*>(data);
            static_cast<std::vector<uint8_t>*>(to)->insert(
                static_cast<std::vector<uint8_t>*>(to)->end(), bytes, bytes + size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

std::vector<uint8_t> solidPng(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 0x40;
        rgba[i + 1] = 0x90;
        rgba[i + 2] = 0xe0;
        rgba[i + 3] = 0xff;
    }
    return png(w, h, rgba);
}

// The picture turned the other way round, left for right.
void mirror(const PackCopy& pack, const std::string& name) {
    // The whole picture is decoded into memory before replace deletes the file it came from. In
    // each row column x goes to width - 1 - x: in a row 4 wide, 0 goes to 3 and 1 to 2.
    testing_support::PngPicture p = testing_support::readPng(pack.path(name));
    std::vector<uint8_t> turned(p.rgba.size());
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            std::copy_n(&p.rgba[(static_cast<size_t>(y) * p.width + x) * 4], 4,
                        &turned[(static_cast<size_t>(y) * p.width + (p.width - 1 - x)) * 4]);
    pack.replace(name, png(p.width, p.height, turned));
}

// A voice of the placeholder pack made `gain` times louder, cut off at full scale.
std::vector<int16_t> louder(const char* voice, int gain) {
    std::vector<int16_t> samples = content::synthesize(voice, 0);
    // The product is an int, so it cannot wrap in 16 bits before the clamp: 20000 times 4 is 80000
    // and becomes 32767.
    for (int16_t& s : samples)
        s = static_cast<int16_t>(std::clamp(s * gain, -32768, 32767));
    return samples;
}

// The MP3 without its first frame, the Info frame that holds the encoder's delay and padding.
std::vector<uint8_t> withoutInfoFrame(const std::vector<uint8_t>& mp3) {
    // The data must begin right at a frame header, with no tag before it. Byte 1 holds version and
    // layer, byte 2 the bit rate, sample rate and padding: 0xfb gives version bits 3 and layer
    // bits 1, and 0x92 gives bit rate index 9, rate index 0 and padding 1.
    const uint8_t b1 = mp3[1], b2 = mp3[2];
    testing_support::Mp3Layout layout;
    layout.versionBits = (b1 >> 3) & 3;
    layout.layerBits = (b1 >> 1) & 3;
    layout.bitrateIndex = b2 >> 4;
    layout.rateIndex = (b2 >> 2) & 3;
    // The layout is filled in without the padding bit, so its one extra byte is added here;
    // without it a padded frame would leave its last byte in front of the next header.
    const size_t frame =
        static_cast<size_t>(testing_support::mp3FrameBytes(layout) + ((b2 >> 1) & 1));
    return {mp3.begin() + static_cast<std::ptrdiff_t>(frame), mp3.end()};
}

// Changes the first occurrence only. When `from` is not there, the ASSERT fails the test and
// returns before the file is touched; ASSERT needs a function that returns void, so nothing can be
// handed back.
void replaceText(const PackCopy& pack, const std::string& name, const std::string& from,
                 const std::string& to) {
    std::vector<uint8_t> bytes = pack.read(name);
    std::string text(bytes.begin(), bytes.end());
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << name;
    text.replace(at, from.size(), to);
    pack.replace(name, std::vector<uint8_t>(text.begin(), text.end()));
}

// One row of the table: `make` puts the fault into a fresh copy, and area, subject, says and
// weight must then all fit one and the same finding.
struct FaultPack {
    const char* name;
    std::function<void(const PackCopy&)> make;
    Area area;
    const char* subject;
    const char* says;  // part of the finding's text
    // Rows that leave this out expect the failing exit status; a Note expects the clean one.
    Weight weight = Weight::ReachesPlayer;
};

void PrintTo(const FaultPack& f, std::ostream* os) {
    *os << f.name;
}

// Other findings beside the expected one are allowed, so one fault can stand in two rows: removing
// Dot.png is looked for once under Files and once under Drags.
const FaultPack kFaults[] = {
    {"ButtonShrunkTo20Pixels",
     [](const PackCopy& p) { p.replace("close_btn.png", solidPng(20, 20)); }, Area::Targets,
     "chairCloseButton", "under a 48-unit fingertip"},
    {"HandTurned", [](const PackCopy& p) { mirror(p, "Left_Hand.png"); }, Area::Hands, "chairHand",
     "strays from brokenChair's box"},
    {"BackgroundAt4096Pixels",
     [](const PackCopy& p) { p.replace("mainscreen_bg.png", solidPng(4096, 3072)); }, Area::Gpu,
     "mainscreen_bg.png", "at most 2048 pixels shows nothing of it"},
    {"Effect20DecibelsLouder",
     [](const PackCopy& p) {
         // Ten times the amplitude is 20 decibels (20 * log10 of 10), less for whatever is cut
         // off: samples beyond 3276 reach full scale.
         p.replace("Bell.mp3", content::encodeMp3(louder("bell", 10), content::kSampleRate));
     },
     Area::Sounds, "Bell.mp3", "louder than the middle of the other sounds"},
    {"SoundThatClips",
     [](const PackCopy& p) {
         p.replace("Button Tap.wav", content::encodeWav(louder("tap", 4), content::kSampleRate));
     },
     Area::Sounds, "Button Tap.wav", "clips"},
    {"SilentEffect",
     [](const PackCopy& p) {
         const std::string frames = testing_support::mp3Frames({}, 40);
         p.replace("Hapodo.mp3", std::vector<uint8_t>(frames.begin(), frames.end()));
     },
     Area::Sounds, "Hapodo.mp3", "is silent"},
    {"NameInTheWrongCase", [](const PackCopy& p) { p.rename("Bell.mp3", "bell.mp3"); }, Area::Files,
     "Bell.mp3", "the folder has \"bell.mp3\", which differs only in case"},
    {"FolderWhereAPictureShouldBe",
     [](const PackCopy& p) {
         // create_directory cannot put a folder where a file of that name still stands.
         p.remove("star.png");
         std::filesystem::create_directory(p.path("star.png"));
     },
     Area::Files, "star.png", "cannot be used: not a regular file"},
    {"UnreadablePicture",
     [](const PackCopy& p) {
         // The first 100 bytes keep the PNG signature and header (8 + 25 bytes) and break off
         // after them, so the size can be read but the picture cannot be decoded.
         std::vector<uint8_t> bytes = p.read("star.png");
         bytes.resize(100);
         p.replace("star.png", bytes);
     },
     Area::Files, "star.png", "cannot be used: cannot decode star.png"},
    {"PicturePastTheLimits",
     [](const PackCopy& p) {
         const std::string head = testing_support::pngHeaderClaiming(9000, 9000);
         p.replace("star.png", std::vector<uint8_t>(head.begin(), head.end()));
     },
     Area::Files, "star.png", "claims 9000x9000 pixels"},
    {"EffectPastTheLimits",
     [](const PackCopy& p) {
         // 8000 samples a second of 2 bytes for 61 seconds are 976,000 bytes. The WAV data keeps
         // the name Bell.mp3, the one the finding must carry.
         const std::string wav = testing_support::wavFile({1, 8000, 16, 8000 * 2 * 61});
         p.replace("Bell.mp3", std::vector<uint8_t>(wav.begin(), wav.end()));
     },
     Area::Files, "Bell.mp3", "cannot be used"},
    {"MissingFile", [](const PackCopy& p) { p.remove("Dot.png"); }, Area::Files, "Dot.png",
     "missing"},
    // Dot.png gives both the new leg's dot and its slot: neither has a box any more.
    {"MissingDotsCanNoLongerMeet", [](const PackCopy& p) { p.remove("Dot.png"); }, Area::Drags,
     "legSlotDot", "no place of the finger on the screen brings legDot onto legSlotDot"},
    // A dot as large as the pool covers its slot where the new leg is picked up.
    {"DotsSoLargeTheyMeetAtOnce",
     [](const PackCopy& p) { p.replace("Dot.png", solidPng(800, 800)); }, Area::Drags, "legSlotDot",
     "legDot meets legSlotDot as the finger picks it up"},
    // A shorter hammer (it turns about the end of its handle) no longer reaches the script's
    // strikes, so the chair is never mended.
    {"PictureThatBreaksALevelsScript",
     [](const PackCopy& p) { p.replace("hammer_tool.png", solidPng(90, 40)); }, Area::Scripts,
     "level1.script", "LevelScreen_1 stopped at line"},
    {"LoopWithoutGapInformation",
     [](const PackCopy& p) { p.replace("Mask.mp3", withoutInfoFrame(p.read("Mask.mp3"))); },
     Area::Sounds, "Mask.mp3", "no encoder gap information"},
    {"ParticleFilePastTheLimits",
     [](const PackCopy& p) {
         replaceText(p, "Star.plist", "<integer>24</integer>", "<integer>20000</integer>");
     },
     Area::Particles, "Star.plist", "asks for 20000 particles at once"},
    {"ParticleTextureOutsideTheFolder",
     [](const PackCopy& p) {
         replaceText(p, "Tiles.plist", "particle_chip.png", "../particle_chip.png");
     },
     Area::Particles, "Tiles.plist", "outside the content folder"},
    {"FileTheGameNeverNames",
     [](const PackCopy& p) { p.replace("old_button.png", solidPng(8, 8)); }, Area::Files,
     "old_button.png", "the game never names it", Weight::Note},
};

class FaultPackTest : public ::testing::TestWithParam<FaultPack> {};

TEST_P(FaultPackTest, IsFoundAndNamed) {
    const FaultPack& fault = GetParam();
    PackCopy pack;
    fault.make(pack);
    const assets_check::Report report =
        assets_check::checkFolder(pack.dir(), assets_check_test::builtPlayThrough(), nullptr);
    bool found = false;
    std::string all;
    for (const assets_check::Finding& f : report.findings) {
        all +=
            std::string("\n  ") + assets_check::areaName(f.area) + ": " + f.subject + ": " + f.what;
        // Area, subject and weight must be equal, while `says` may be any part of the text. Two
        // findings that each fit by half do not add up to a match.
        found = found || (f.area == fault.area && f.subject == fault.subject &&
                          f.what.find(fault.says) != std::string::npos && f.weight == fault.weight);
    }
    EXPECT_TRUE(found) << "no finding about " << fault.subject << " saying \"" << fault.says
                       << "\" among:" << all;
    // The status speaks for the whole report: the Note row passes only if nothing else in the
    // copied pack gives a failing status.
    EXPECT_EQ(report.exitStatus(), fault.weight == Weight::ReachesPlayer
                                       ? assets_check::kExitFindings
                                       : assets_check::kExitClean)
        << all;
}

// The row's name becomes the end of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(OneFaultEach, FaultPackTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
