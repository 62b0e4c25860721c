// The memory ceiling: whatever a content pack holds within the limits of the player's README, the
// player stays under it, with either renderer, headless and in a window. Each case copies the
// content pack into a folder of its own, makes the worst of one kind of file of it, plays the
// first screens on it in a process of its own and reads that process's peak resident memory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <vector>

#include "app/game_app.h"
#include "app/sound_switch.h"
#include "content/particles.h"
#include "engine/image.h"
#include "game/screen_list.h"
#include "player/player.h"
#include "support/png_fixture.h"
#include "support/sanitizers.h"
#include "support/sound_fixture.h"
#include "support/x_display.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PngLayout;

// What the README promises a process at most.
constexpr size_t kCeilingMiB = 300;

// The scripts, their screenshots into the folder OUT: a headless player draws only the frames it
// is asked for.
constexpr const char* kFirstScreens =
    "wait 0.5\nscreenshot OUT/home.png\ntap 516 199\nwait 1\nscreenshot OUT/map.png\n";
// On to the dress-up level, and its sparkles.
constexpr const char* kIntoDressUp =
    "wait 0.5\nscreenshot OUT/home.png\ntap 516 199\nwait 1\nscreenshot OUT/map.png\n"
    "tap 876 411\nwait 1\nscreenshot OUT/level.png\ntap 65.7 545.7\nwait 0.5\n"
    "screenshot OUT/sparkles.png\n";

// The script with its screenshots in `folder`.
std::string scriptInto(std::string script, const std::string& folder) {
    for (size_t at; (at = script.find("OUT")) != std::string::npos;)
        script.replace(at, 3, folder);
    return script;
}

// A file of `size` bytes that starts with `start` and reads as zeros after it, taking no room
// on disk.
void writeSparse(const fs::path& file, const std::string& start, uintmax_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << start;
    fs::resize_file(file, size);
}

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every file of the pack whose name ends in `suffix` made one file (links to `model`).
void replaceEvery(const fs::path& pack, const std::string& suffix, const fs::path& model) {
    for (const auto& entry : fs::directory_iterator(pack)) {
        std::string name = entry.path().filename().string();
        if (entry.path() == model || name.size() < suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        fs::remove(entry.path());
        std::error_code ec;
        fs::create_hard_link(model, entry.path(), ec);
        if (ec) fs::copy_file(model, entry.path());
    }
}

// The rows of a 4096 x 4096 RGBA picture of 8 bits a channel as large as a picture file may be
// and still decode under the budget: the top 45% noise (see-through here and there, so no
// renderer takes it for one colour or for opaque), the rest clear.
std::string noisyRows() {
    const size_t side = 4096, row = 1 + side * 4;
    std::string rows(row * side, '\0');
    std::mt19937 random(7);
    for (size_t y = 0; y < side * 45 / 100; ++y)
        for (size_t x = 1; x < row; ++x)
            rows[y * row + x] = static_cast<char>(random());
    return rows;
}

std::string largePicture() {
    return testing_support::pngFile({4096, 4096, 6, 8, false}, noisyRows(), 1);
}

// --- The worst pack of each kind ---------------------------------------------------------------

// The home screen's background a 16-bit interlaced picture of 4096 x 4096: 64 MB once decoded,
// five times that while it decodes.
void deepBackground(const fs::path& pack) {
    writeFile(pack / "mainscreen_bg.png",
              testing_support::pngFile({4096, 4096, 6, 16, true}, std::nullopt, 1));
}

// Every picture 4096 x 4096, from a file of 30 MB.
void largePictures(const fs::path& pack) {
    fs::path model = pack / "large.png.model";
    writeFile(model, largePicture());
    replaceEvery(pack, ".png", model);
}

// Every particle file with a 4096 x 4096 texture embedded in it.
void embeddedTextures(const fs::path& pack) {
    // One colour but for its last pixel: no renderer takes it for a flat colour.
    const size_t row = 1 + 4096 * 4;
    std::string rows(4096 * row, '\x11');
    for (size_t y = 0; y < 4096; ++y)
        rows[y * row] = '\0';
    rows.back() = '\x22';
    std::string png = testing_support::pngFile({4096, 4096, 6, 8, false}, rows, 1);
    fs::path model = pack / "embedded.plist.model";
    writeFile(model, content::particlePlist("stars", "large.png", {png.begin(), png.end()}));
    replaceEvery(pack, ".plist", model);
}

// Files far past their limits: a background of 2 GB, a title of 129 MB, a particle file of 1 GB.
void hugeFiles(const fs::path& pack) {
    std::string header = testing_support::pngHeaderClaiming(1024, 768);
    writeSparse(pack / "mainscreen_bg.png", header, uintmax_t{2} << 30);
    writeSparse(pack / "tittle.png", header, (uintmax_t{129} << 20));
    writeSparse(pack / "bg.plist", "<plist>", uintmax_t{1} << 30);
}

// Every particle file 32 MB holding one number of 31 million digits.
void longNumbers(const fs::path& pack) {
    std::string digits(31u << 20, '7');
    fs::path model = pack / "number.plist.model";
    writeFile(model,
              "<plist><dict><key>emitterType</key><real>" + digits + "</real></dict></plist>");
    replaceEvery(pack, ".plist", model);
}

// Every effect the game loads at launch 200 MB of 8 channels of 32-bit sound at 192 kHz: 34 s.
void heavyEffects(const fs::path& pack) {
    testing_support::WavLayout layout{8, 192000, 32, 0, 200u << 20, true};
    std::string header = testing_support::wavFile(layout);
    for (const char* effect : game::kEffectFiles)
        writeSparse(pack / effect, header, header.size() + (uintmax_t{200} << 20));
}

// Every effect as heavy as an effect may be: 55 s of 24-bit stereo at 48 kHz, 16 MB of sound
// data, 9.3 MB decoded.
void largeEffects(const fs::path& pack) {
    const uint32_t data = 6 * 48000 * 55;
    testing_support::WavLayout layout{2, 48000, 24, 0, data, true};
    std::string header = testing_support::wavFile(layout);
    for (const char* effect : game::kEffectFiles)
        writeSparse(pack / effect, header, header.size() + data);
}

struct WorstPack {
    const char* name;
    void (*make)(const fs::path& pack);
    const char* script;
    bool soundOnly;  // only a window has a sound device to load them
};

const WorstPack kPacks[] = {
    {"DeepBackground", deepBackground, kFirstScreens, false},
    {"LargePictures", largePictures, kFirstScreens, false},
    {"EmbeddedTextures", embeddedTextures, kIntoDressUp, false},
    {"HugeFiles", hugeFiles, kFirstScreens, false},
    {"LongNumbers", longNumbers, kIntoDressUp, false},
    {"HeavyEffects", heavyEffects, kFirstScreens, true},
    {"LargeEffects", largeEffects, kFirstScreens, true},
};

struct Mode {
    const char* name;
    bool window;
    player::RendererChoice renderer;
};

const Mode kModes[] = {
    {"HeadlessSoftware", false, player::RendererChoice::Software},
    {"HeadlessGles", false, player::RendererChoice::Gles},
    {"WindowSoftware", true, player::RendererChoice::Software},
    {"WindowGles", true, player::RendererChoice::Gles},
};

// The process's most resident memory so far, as the kernel counts it.
size_t peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6));
    return 0;
}

struct ChildRun {
    int status = -1;      // what the work returned
    size_t peakMiB = 0;   // the child's most resident memory
    size_t addedMiB = 0;  // how much of it the work added
};

// Runs `work` in a child process of its own. Its peak starts again at what the child holds as it
// starts: what the test held before is not counted in what the work adds.
ChildRun inAChild(const std::function<int()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        alarm(120);
        std::ofstream("/proc/self/clear_refs") << "5";
        size_t before = peakResidentKiB();
        int status = work();
        size_t peak = peakResidentKiB();
        std::string report = std::to_string(status) + " " + std::to_string(peak) + " " +
                             std::to_string(peak - before);
        if (write(fds[1], report.data(), report.size()) < 0) _exit(127);
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buffer[64];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    ChildRun run;
    size_t peak = 0, added = 0;
    std::istringstream(report) >> run.status >> peak >> added;
    run.peakMiB = peak / 1024;
    run.addedMiB = added / 1024;
    return run;
}

// Plays `script` on the pack in a child process: the player's exit status and the child's peak.
ChildRun playInAChild(const fs::path& pack, const std::string& script, const Mode& mode,
                      const fs::path& outputs, const std::string& display) {
    return inAChild([&] {
        if (std::FILE* log = std::fopen((outputs / "stderr").c_str(), "w")) dup2(fileno(log), 2);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (mode.window) {
            setenv("DISPLAY", display.c_str(), 1);
            unsetenv("SDL_VIDEODRIVER");
        } else {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        }
        auto parsed = player::parseScript(script);
        player::Options options;
        options.assets = pack.string();
        options.headless = !mode.window;
        options.renderer = mode.renderer;
        options.seconds = 0.0;
        options.screenshot = (outputs / "last.png").string();
        game::resetProcessState();
        game::installScreens();
        game::GameApp game;
        return player::Player(options, std::get<player::Script>(parsed)).run(game);
    });
}

// The last lines of a file, for a failure's message.
std::string tail(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::string out;
    for (size_t i = lines.size() > 10 ? lines.size() - 10 : 0; i < lines.size(); ++i)
        out += lines[i] + "\n";
    return out;
}

class MemoryCeilingTest : public ::testing::TestWithParam<std::tuple<WorstPack, Mode>> {
  protected:
    static void SetUpTestSuite() {
        std::string why;
        if (testing_support::XDisplay::missingTool().empty())
            display_ = testing_support::XDisplay::start(&why).release();
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }

    static testing_support::XDisplay* display_;
};

testing_support::XDisplay* MemoryCeilingTest::display_ = nullptr;

TEST_P(MemoryCeilingTest, ThePlayerStaysUnderItsCeiling) {
    const auto& [pack, mode] = GetParam();
    if (testing_support::kUnderSanitizers)
        GTEST_SKIP() << "the sanitizers' own memory is no measure of ours";
    if (mode.window && !display_) GTEST_SKIP() << "no virtual display here";
    testing_support::PngFolder folder, outputs;
    fs::copy(MAKEOVER_ASSETS_DIR, folder.path(), fs::copy_options::recursive);
    pack.make(folder.path());
    ChildRun run = playInAChild(folder.path(), scriptInto(pack.script, outputs.path()), mode,
                                outputs.path(), display_ ? display_->name() : "");
    EXPECT_EQ(run.status, player::kExitOk) << tail(outputs.path() + "/stderr");
    EXPECT_GT(run.peakMiB, 0u);
    EXPECT_LT(run.peakMiB, kCeilingMiB) << pack.name << " " << mode.name;
    std::printf("%s, %s: %zu MB at most\n", pack.name, mode.name, run.peakMiB);
}

// A grey picture of 4096 x 4096 decodes to 64 MB of RGBA, which the decoder makes from 16 MB of
// grey: the pixels move from its buffer into the picture's own without being held twice over.
TEST(DecodedPicture, IsHeldOnceAsItDecodes) {
    if (testing_support::kUnderSanitizers)
        GTEST_SKIP() << "the sanitizers' own memory is no measure of ours";
    std::string png = testing_support::pngFile({4096, 4096, 0, 8, false}, std::nullopt, 1);
    ChildRun run = inAChild([&] {
        auto picture =
            engine::decodePng("grey.png", reinterpret_cast<const uint8_t*>(png.data()), png.size());
        return picture && picture->pixels().size() == size_t{64} << 20 ? 0 : 1;
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_GT(run.addedMiB, 64u);
    // The decoder's own peak (the grey picture and its RGBA) and no second RGBA beside it.
    EXPECT_LT(run.addedMiB, 112u);
}

// Every pack in every mode, but sounds only where there is a sound device to load them.
std::vector<std::tuple<WorstPack, Mode>> everyCase() {
    std::vector<std::tuple<WorstPack, Mode>> cases;
    for (const WorstPack& pack : kPacks)
        for (const Mode& mode : kModes)
            if (mode.window || !pack.soundOnly) cases.emplace_back(pack, mode);
    return cases;
}

void PrintTo(const std::tuple<WorstPack, Mode>& c, std::ostream* out) {
    *out << std::get<0>(c).name << " " << std::get<1>(c).name;
}

INSTANTIATE_TEST_SUITE_P(Packs, MemoryCeilingTest, ::testing::ValuesIn(everyCase()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
