// The Android services compiled as on the phone, against the NDK's API headers: the game's files
// read through AAssetManager (over a folder here, where the phone has its APK), and the log
// written to the Android log (liblog's Linux build writes it to standard error).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/screen_table.h"
#include "backends/android/android_platform.h"
#include "ndk_files.h"
#include "support/game_session.h"
#include "support/png_fixture.h"

namespace {

using android_testing::apkFilesOver;

// The names reach the tests through `apkFilesOver`, so what is checked is the Android file source
// itself, with the folder written first and the asset manager opened over it afterwards.
TEST(ApkAssets, ReadWholeFilesAndTheirStartsAndRefuseWhatAnApkHasNot) {
    testing_support::PngFolder folder;
    folder.writeBytes("Bell.mp3", std::string(100000, 'b'));
    folder.makeFolder("sub");
    folder.writeBytes("sub/Dot.png", "dot");
    std::unique_ptr<engine::AssetFiles> files = apkFilesOver(folder.path());
    ASSERT_TRUE(files);

    // The same `bytes` serves every read below, so each result also shows that a read replaces
    // what the last one left: after the 100000 bytes of the first, a limit of 10 must leave 10 and
    // not 100010.
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(files->read("Bell.mp3", &bytes, SIZE_MAX, &error)) << error;
    EXPECT_EQ(bytes, std::vector<uint8_t>(100000, 'b'));
    ASSERT_TRUE(files->read("Bell.mp3", &bytes, 10, &error));
    EXPECT_EQ(bytes.size(), 10u);
    ASSERT_TRUE(files->read("sub/Dot.png", &bytes, SIZE_MAX, &error));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "dot");
    EXPECT_TRUE(files->exists("sub/Dot.png"));

    // An absent file, a folder, a path climbing out of the root, an absolute path and an empty
    // name must all be refused alike. `bytes` still holds "dot" on the first turn, so a refused
    // read has to empty it.
    for (const char* missing : {"Nope.png", "sub", "../Bell.mp3", "/etc/passwd", ""}) {
        error.clear();
        EXPECT_FALSE(files->read(missing, &bytes, SIZE_MAX, &error)) << missing;
        EXPECT_EQ(error, "not among the app's assets") << missing;
        EXPECT_TRUE(bytes.empty()) << missing;
        EXPECT_FALSE(files->exists(missing)) << missing;
    }
}

TEST(ApkAssets, ServeEveryFileOfEveryScreenOfTheGame) {
    testing_support::GameSession session;
    // Root and file source are both replaced before `launch`, because launching builds the first
    // screen, which already asks for its pictures.
    session.app().assets().setRoot("");
    session.app().assets().setFiles(apkFilesOver(MAKEOVER_ASSETS_DIR));
    ASSERT_TRUE(session.launch());
    for (game::ScreenId id : game::installedScreens()) {
        ASSERT_TRUE(game::changeScreen(id));
        session.finishScreenChange();
        // Half a second of running lets files that a screen asks for only after its change be
        // counted too.
        session.seconds(0.5f);
    }
    // Comparing with an empty list makes a failure print the names of the files. The picture count
    // below it keeps the test from passing when hardly anything was loaded.
    EXPECT_EQ(session.app().assets().failedFiles(), std::vector<std::string>{});
    EXPECT_GT(session.app().assets().pictureCount(), 100u);
}

// What the process writes to its standard error while `write` runs.
template <class Write>
std::string standardErrorOf(Write write) {
    // Text still buffered from before must go to the real standard error, not into the capture.
    std::fflush(stderr);
    std::FILE* capture = std::tmpfile();
    // The swap is made on the descriptor, so a writer that bypasses stdio is caught as well.
    // `saved` keeps the real standard error open until it is put back.
    int saved = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    write();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // The capture shares its file position with the descriptor that was written through, so it
    // stands at the end of the text until rewound.
    std::rewind(capture);
    std::string text;
    for (int c; (c = std::fgetc(capture)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(capture);
    return text;
}

TEST(AndroidLog, TakesEachLineOfTheEngineAsOneEntryOfTheGame) {
    std::FILE* log = android_backend::platformLogStream();
    ASSERT_NE(log, nullptr);
    ASSERT_NE(log, stderr) << "the Android log stream could not be made";
    std::string written = standardErrorOf([&] {
        engine::App::get().setLogStream(log);
        engine::App::get().logLine("x==>512.000000,y==>384.000000");
        engine::App::get().logLine("touch cancelled");
        engine::App::get().setLogStream(stderr);
    });
    // liblog's own format on Linux: tag, priority, date, time, process, thread, text.
    std::vector<std::string> texts;
    std::istringstream lines(written);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string tag, priority, date, time, text;
        unsigned long process = 0, thread = 0;
        fields >> tag >> priority >> date >> time >> process >> thread;
        ASSERT_TRUE(fields && fields.get() == ' ') << line;
        // `get()` above took the single space after the thread number, so `getline` receives the
        // text exactly as logged, inner spaces included: "touch cancelled" stays whole.
        std::getline(fields, text);
        EXPECT_EQ(tag + " " + priority, "makeover I") << line;
        texts.push_back(text);
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"x==>512.000000,y==>384.000000", "touch cancelled"}));
}

}  // namespace
