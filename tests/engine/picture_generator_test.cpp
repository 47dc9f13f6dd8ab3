// zembrilote-picturegen: it makes the same files every time it runs over the
// same sources (so the build's pictures are what the sources say), and a
// broken source stops it with a message naming the file and line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/asset_source.h"
#include "display/picture_store.h"
#include "tests/support/scratch_folder.h"

namespace zem {
namespace {

namespace fs = std::filesystem;

// The built generator is run as a separate process over picture sources, and the tests look at its
// exit code, its messages and the files it leaves. The fixture's run() starts it with a palette
// and a list of sources, sends the pictures to the out folder, and keeps the error output in
// messages_ until the next run. One test compares fresh pictures with the built ones; the others
// write small broken inputs with write() and expect exit code 1.
const fs::path kSources = fs::path(ZEMBRILOTE_SOURCE_DIR) / "assets" / "pictures";
const fs::path kGenerator = fs::path(ZEMBRILOTE_BUILD_DIR) / "tools" / "picturegen" / "zembrilote-picturegen";

using testing::readFileText;

class PictureGeneratorTest : public ::testing::Test {
protected:
    // The out folder has to exist before run() passes it on. The message file is kept beside it,
    // not among the pictures.
    void SetUp() override { fs::create_directories(dir_ / "out"); }

    // Runs the generator; returns its exit code and keeps what it printed.
    int run(const std::vector<fs::path>& sources, const fs::path& palette = kSources / "palette.txt") {
        // The arguments go in a fixed order: palette, output folder, then the sources in the order
        // given.
        std::string command = kGenerator.string() + " " + palette.string() + " " + (dir_ / "out").string();
        for (const fs::path& s : sources) command += " " + s.string();
        // A single > empties the file first, so messages_ holds the words of the latest run alone.
        command += " 2>" + (dir_ / "err.txt").string();
        const int status = std::system(command.c_str());
        messages_ = readFileText(dir_ / "err.txt");
        // std::system gives a wait status, not an exit code, and WEXITSTATUS means something only
        // after a normal exit. The -1 for other endings matches neither the 0 nor the 1 that the
        // tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path write(const std::string& name, const std::string& text) {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the generator reads it.
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }

    testing::ScratchFolder folder_{"picturegen"};
    // Members are initialised in order of declaration, so this must stay below folder_.
    const fs::path dir_ = folder_.dir();
    std::string messages_;
};

TEST_F(PictureGeneratorTest, RunningAgainGivesTheSameFilesAsTheBuild) {
    std::vector<fs::path> sources;
    std::ifstream list(kSources / "sources.txt");
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') sources.push_back(kSources / line);
    ASSERT_FALSE(sources.empty());
    ASSERT_EQ(run(sources), 0) << messages_;
    // The walk goes over the picture table, not the out folder: a picture the generator failed to
    // make is noticed, an extra file is not.
    for (const PictureInfo& info : pictureTable()) {
        const std::string name = std::string(info.name) + ".bmp";
        const std::string fresh = readFileText(dir_ / "out" / name);
        // Without this check, two empty texts would compare as equal below.
        ASSERT_FALSE(fresh.empty()) << name;
        EXPECT_TRUE(fresh == readFileText(fs::path(builtAssetFolder()) / name)) << name << " differs from the build's";
    }
}

TEST_F(PictureGeneratorTest, BrokenSourcesStopItWithTheFileAndLine) {
    struct Case {
        const char* what;
        const char* text;
        const char* message;  // part of what it prints
    };
    const Case cases[] = {
        {"ragged art", "picture p 64 24\nslots 24 24 32 24 0 1\nframe 1 1:\n" "....\n...\n\n", ":3: art row 2 is 3 wide"},
        {"unknown colour", "part a:\n.?.\n\n", ":1: unknown art character '?'"},
        {"art of the wrong size", "picture p 64 24\nslots 24 24 32 24 0 1\nframe 1 1:\n..\n..\n\n", ":3: frame art is 2x2"},
        {"missing frame", "picture p 64 96\nslots 24 24 32 24 0 1\nframe 1 1: put nothing 0 0\n", ":3: no part nothing"},
        {"incomplete sheet", "part a:\nK\n\npicture p 64 96\nslots 24 24 32 24 0 1\nframe 1 1: put a 0 0\n",
         "p: frame 2 1 is missing"},
        {"frame beyond the picture", "part a:\nK\n\npicture p 40 24\nslots 24 24 32 24 0 1 1\nframe 1 1: put a 0 0\n",
         "p: frame 1 1 lies outside the picture"},
        {"stamp of a picture not yet built", "picture p 8 8\nstamp q 1 1 0 0 1\n", ":2: picture q is not built yet"},
        {"unknown command", "picture p 8 8\nsplat 1\n", ":2: unknown command splat"},
    };
    for (const Case& c : cases) {
        const fs::path source = write("broken.pix", c.text);
        EXPECT_EQ(run({source}), 1) << c.what;
        EXPECT_NE(messages_.find(c.message), std::string::npos) << c.what << ": " << messages_;
        EXPECT_NE(messages_.find("broken.pix"), std::string::npos) << c.what << ": " << messages_;
    }
}

TEST_F(PictureGeneratorTest, ABadPaletteIsRefused) {
    const fs::path source = write("one.pix", "picture p 8 8\n");
    // The first palette has black alone; the second gives the letter W two colours. The message is
    // checked as well as the code, since a fault in the source would also end with 1.
    EXPECT_EQ(run({source}, write("no-white.txt", "K 000000 black\n")), 1);
    EXPECT_NE(messages_.find("pure white"), std::string::npos) << messages_;
    EXPECT_EQ(run({source}, write("twice.txt", "W ffffff white\nK 000000 black\nW 123456 again\n")), 1);
    EXPECT_NE(messages_.find("twice"), std::string::npos) << messages_;
}

}  // namespace
}  // namespace zem
