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

// One row of the table: a kind of path, and what each of the two functions must say about it. An
// empty string means no complaint, and the two answers may differ for one path.
struct Target {
    const char* what;
    const char* name;     // in the test's folder, or an absolute path
    const char* refused;  // how openOutput says why; empty when the file is written
    const char* problem;  // what outputProblem says of it beforehand
};

// The last two rows show why two answers are kept. A folder is refused in different words by each
// function, and a missing parent folder draws no complaint beforehand, so it comes to light only
// when the file is opened.
const Target kTargets[] = {
    {"a new file", "new.txt", "", ""},
    {"a file written before", "old.txt", "", ""},
    {"the null device", "/dev/null", "", ""},
    {"a pipe nobody reads", "pipe", "it is not a regular file or a terminal",
     "it is not a regular file or a terminal"},
    {"a folder", "folder", "Is a directory", "it is a folder"},
    {"a file in no folder", "no/such/file", "No such file or directory", ""},
};

class OutputFileTest : public ::testing::TestWithParam<Target> {
  protected:
    void SetUp() override {
        // Longer than "new" on purpose: if the file were not emptied first, the old tail would
        // remain and the exact comparison would fail.
        dir.writeBytes("old.txt", "what was there before, longer than what comes after");
        dir.makePipe("pipe");
        dir.makeFolder("folder");
    }
    std::string path() const {
        std::string name = GetParam().name;
        return name[0] == '/' ? name : dir.path() + "/" + name;
    }
    testing_support::PngFolder dir;
};

TEST_P(OutputFileTest, WritesFilesAndDevicesAndRefusesTheRestWithoutWaiting) {
    const Target& t = GetParam();
    EXPECT_EQ(player::outputProblem(path()), t.problem);
    std::string error;
    bool written = false;
    // Opening a pipe for writing normally blocks until someone opens it for reading, so whether
    // the call came back at all is checked apart from what it returned.
    EXPECT_TRUE(testing_support::finishesWithoutAReader(
        path(), [&] { written = player::writeOutput(path(), "new", 3, &error); }));
    EXPECT_EQ(written, *t.refused == '\0') << error;
    EXPECT_EQ(error, t.refused);
    struct stat st {};
    // The null device takes the write but reads back empty, so only regular files have their text
    // compared.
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
