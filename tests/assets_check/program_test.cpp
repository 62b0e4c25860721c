// makeover-assets as a team runs it: its exit status, its summary, and that it writes its JSON
// and its contact sheet where it is told and nowhere else.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pack_copy.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string output;
};

// Quotes one word for the shell. Nothing is special between single quotes but the quote itself, so
// each one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The program with `args`, run in `folder`, its standard output and error together.
Ran check(const std::string& args, const fs::path& folder = fs::current_path()) {
    // The log lies in the temporary folder, not in `folder`, and carries the process id so that
    // test programs running side by side do not share it.
    const fs::path log =
        fs::temp_directory_path() / ("assets-check-" + std::to_string(getpid()) + ".txt");
    // The cd happens in the shell that system starts, so the test's own folder does not change,
    // and && keeps the program from running if the cd fails.
    const std::string command = "cd " + quoted(folder) + " && " + quoted(MAKEOVER_ASSETS_CHECK) +
                                " " + args + " > " + quoted(log) + " 2>&1";
    Ran ran;
    const int status = std::system(command.c_str());
    // system returns a wait status, not the exit code: on Linux code 2 arrives as 512. -1 stands
    // for a shell that did not exit normally.
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    ran.output = text.str();
    fs::remove(log);
    return ran;
}

// A file that cannot be opened gives an empty string, which the tests catch by what they look for
// in it.
std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Program : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the real name over the X's, so the path is taken from `pattern`
        // afterwards. Each test gets a folder of its own.
        std::string pattern = (fs::temp_directory_path() / "assets-check-out-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        out_ = pattern;
    }
    void TearDown() override { fs::remove_all(out_); }
    fs::path out_;
};

TEST_F(Program, PassesThePlaceholderPackAndWritesItsReportAndContactSheet) {
    // As CI runs it: the folder named from where the command runs.
    const fs::path pack = MAKEOVER_ASSETS_DIR;
    const fs::path json = out_ / "report.json", sheet = out_ / "sheet";
    const Ran ran = check(
        "check " + quoted(pack.filename()) + " --json " + quoted(json) + " --html " + quoted(sheet),
        pack.parent_path());
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_NE(ran.output.find("clean: nothing a child would meet"), std::string::npos)
        << ran.output;
    const std::string report = readText(json);
    // rfind from position 0 can match only at the start, so the report must begin with its folder.
    EXPECT_EQ(report.rfind("{\"folder\":", 0), 0u);
    EXPECT_NE(report.find("\"status\":0,"), std::string::npos);
    const std::string page = readText(sheet / "index.html");
    ASSERT_FALSE(page.empty());
    // Every file the page links is in the sheet's folder, and everything written is inside it.
    const std::string source = "src=\"";
    int links = 0;
    // Each turn steps past the opening quote and reads up to the closing one; the next search
    // starts at the file name, so no link is counted twice.
    for (size_t at = page.find(source); at != std::string::npos;
         at = page.find(source, at), ++links) {
        at += source.size();
        const std::string file = page.substr(at, page.find('"', at) - at);
        EXPECT_EQ(file.find(".."), std::string::npos) << file;
        EXPECT_TRUE(fs::is_regular_file(sheet / file)) << file;
    }
    // Without this a page that links nothing would pass, as the loop would never run.
    EXPECT_GT(links, 1000);
    for (const fs::directory_entry& e : fs::directory_iterator(out_))
        EXPECT_TRUE(e.path() == json || e.path() == sheet) << e.path();
}

TEST_F(Program, FailsAPackWithAFindingAndNamesIt) {
    assets_check_test::PackCopy pack;
    pack.remove("Slide.mp3");
    const Ran ran = check("check " + quoted(pack.dir()));
    EXPECT_EQ(ran.status, 1) << ran.output;
    EXPECT_NE(ran.output.find("files: Slide.mp3: missing"), std::string::npos) << ran.output;
}

struct RefusedCase {
    const char* what;
    std::string args;
    const char* says;
};

TEST_F(Program, RefusesWhatItCannotReadOrMustNotWrite) {
    const std::string pack = quoted(MAKEOVER_ASSETS_DIR);
    for (const RefusedCase& c : {
             RefusedCase{"a folder that is not there", "check " + quoted((out_ / "none").string()),
                         "cannot read"},
             RefusedCase{"a file for a folder", "check " + quoted(MAKEOVER_ASSETS_CHECK),
                         "not a folder"},
             RefusedCase{
                 "the sheet inside the pack",
                 "check " + pack + " --html " + quoted(std::string(MAKEOVER_ASSETS_DIR) + "/sheet"),
                 "inside the folder checked"},
             RefusedCase{"the JSON inside the pack",
                         "check " + pack + " --json " +
                             quoted(std::string(MAKEOVER_ASSETS_DIR) + "/r.json"),
                         "inside the folder checked"},
             RefusedCase{"no folder", "check", "which folder"},
             RefusedCase{"another command", "list " + pack, "the one command"},
             RefusedCase{"an unknown option", "check " + pack + " --fast", "unknown option --fast"},
             RefusedCase{"an option without its value", "check " + pack + " --json",
                         "--json needs a value"},
         }) {
        const Ran ran = check(c.args);
        // Status 2 sets a refusal apart from 1 for a pack with a finding and 0 for a clean one.
        EXPECT_EQ(ran.status, 2) << c.what << ": " << ran.output;
        EXPECT_NE(ran.output.find(c.says), std::string::npos) << c.what << ": " << ran.output;
    }
    // The two cases above name the real pack, not a copy, so a refusal that came after writing
    // would leave its output there.
    EXPECT_FALSE(fs::exists(std::string(MAKEOVER_ASSETS_DIR) + "/sheet"));
    EXPECT_FALSE(fs::exists(std::string(MAKEOVER_ASSETS_DIR) + "/r.json"));
}

}  // namespace
