// Where the player may write its outputs: files it makes or empties, terminals and /dev/null,
// and never a pipe, which it must not wait on.
#include "player/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>

#include "support/png_fixture.h"

namespace {

struct Target {
    const char* what;
    const char* name;     // in the test's folder, or an absolute path
    const char* refused;  // how openOutput says why; empty when the file is written
    const char* problem;  // what outputProblem says of it beforehand (DIR: the test's folder)
};

const Target kTargets[] = {
    {"a new file", "new.txt", "", ""},
    {"a file written before", "old.txt", "", ""},
    {"the null device", "/dev/null", "", ""},
    {"a pipe nobody reads", "pipe", "it is not a regular file or a terminal",
     "it is not a regular file or a terminal"},
    {"a folder", "folder", "Is a directory", "it is a folder"},
    // Each of these would fail only once the whole run had been played.
    {"a file in no folder", "no/such/file", "No such file or directory",
     "its folder DIR/no/such cannot be used: No such file or directory"},
    {"a file under a file", "old.txt/new.txt", "Not a directory", "Not a directory"},
    {"a loop of links", "loop", "Too many levels of symbolic links",
     "Too many levels of symbolic links"},
    // A file that cannot be written whoever asks: the program running.
    {"the running program", "/proc/self/exe", "Text file busy", "Text file busy"},
    // Written through, it would make a file wherever the link points.
    {"a link to nothing", "dangling", "", "it is a link to nothing"},
};

class OutputFileTest : public ::testing::TestWithParam<Target> {
  protected:
    void SetUp() override {
        dir.writeBytes("old.txt", "what was there before, longer than what comes after");
        dir.makePipe("pipe");
        dir.makeFolder("folder");
        symlink("loop", (dir.path() + "/loop").c_str());
        symlink("nowhere.txt", (dir.path() + "/dangling").c_str());
    }
    std::string problem() const {
        std::string p = GetParam().problem;
        size_t at = p.find("DIR");
        return at == std::string::npos ? p : p.replace(at, 3, dir.path());
    }
    std::string path() const {
        std::string name = GetParam().name;
        return name[0] == '/' ? name : dir.path() + "/" + name;
    }
    testing_support::PngFolder dir;
};

TEST_P(OutputFileTest, WritesFilesAndDevicesAndRefusesTheRestWithoutWaiting) {
    const Target& t = GetParam();
    EXPECT_EQ(player::outputProblem(path()), problem());
    struct stat made {};
    EXPECT_EQ(stat((dir.path() + "/new.txt").c_str(), &made), -1) << "nothing is left made";
    std::string error;
    bool written = false;
    EXPECT_TRUE(testing_support::finishesWithoutAReader(
        path(), [&] { written = player::writeOutput(path(), "new", 3, &error); }));
    EXPECT_EQ(written, *t.refused == '\0') << error;
    EXPECT_EQ(error, t.refused);
    struct stat st {};
    if (written && stat(path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        std::ifstream in(path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "new");
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, OutputFileTest, ::testing::ValuesIn(kTargets),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "a new
                             // file" becomes "a_new_file".
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(OutputFile, APipeWithAReaderIsRefusedToo) {
    testing_support::PngFolder dir;
    dir.makePipe("pipe");
    std::string pipe = dir.path() + "/pipe";
    // O_NONBLOCK lets this open return although nobody writes yet. With a reader present, opening
    // for writing would no longer block or fail by itself, so the refusal has to come from the
    // kind of file.
    int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string error;
    EXPECT_FALSE(player::openOutput(pipe, &error));
    EXPECT_EQ(error, "it is not a regular file or a terminal");
    char byte = 0;
    // Zero means no writer and -1 an empty pipe or an error; only 1 would mean that a byte got
    // through.
    EXPECT_LE(read(reader, &byte, 1), 0) << "nothing was written into the pipe";
    close(reader);
}

}  // namespace
