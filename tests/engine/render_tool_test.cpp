// zembrilote-rooms render: the PNG it writes is the window image the game's
// display code draws for the room at its start, at each scale; bad input
// ends with exit code 1 and a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "display/display.h"
#include "display/png_writer.h"
#include "display/scaled_copy.h"
#include "playfield/room_file.h"
#include "playfield/room_source.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/rooms_tool_run.h"
#include "tools/rooms/room_picture.h"

namespace zem {
namespace {

namespace fs = std::filesystem;

using testing::readFileText;

class RenderToolTest : public ::testing::Test {
protected:
    // The order matters: the source must be written before the build reads it. A failed ASSERT
    // here keeps the test body from running, so no test works on a missing r.dat.
    void SetUp() override {
        fs::create_directories(folder_.dir() / "pictures");
        for (const PictureInfo& info : pictureTable()) {
            // The tool reads its pictures from files, while expectedPng() takes test pictures from
            // memory; the two must agree for the images to match.
            const auto bytes = testing::encodeBmp(testing::fixturePicture(std::string(info.name), info.width, info.height));
            testing::writeFileBytes(folder_.dir() / "pictures" / (std::string(info.name) + ".bmp"), bytes);
        }
        // A walled room with a ledge, a pot and a solution that walks the
        // player towards it.
        std::string source = "name: Walk\nbonus: 100\npattern: 3\nsolution: L*6 N*4\ngrid:\n";
        // Text index 0 is column 1. Row 18 thus has L in column 5 and Q in column 9, and the ledge
        // in row 20 runs from column 2 to column 21, beneath both.
        for (int r = 1; r <= 28; ++r) {
            std::string row(42, '.');
            row.front() = row.back() = '4';
            // The full wall replaces the whole row, so it comes before the changes to single
            // stretches of rows 18 and 20.
            if (r == 1 || r == 28) row = std::string(42, '4');
            if (r == 18) row.replace(4, 5, "L...Q");
            if (r == 20) row.replace(1, 20, std::string(20, '5'));
            source += row + "\n";
        }
        std::ofstream(folder_.dir() / "walk.room", std::ios::binary) << source;
        ASSERT_EQ(run("build " + path("walk.room") + " -o " + path("r.dat")), 0) << err_;
    }

    std::string path(const std::string& name) const { return folder_.path(name); }

    int run(const std::string& args) {
        const testing::ToolRun result = testing::runRoomsTool(args, folder_);
        err_ = result.err;
        return result.code;
    }

    // The same room drawn in this process by the code render draws with, at
    // its start or after a step of its stored solution: what the tool adds
    // (its options, the room read, the file written) is what is tested.
    std::string expectedPng(int shift, int step = 0, int zoom = 1) {
        RoomFile file;
        EXPECT_TRUE(file.open(path("r.dat"), RoomFile::Mode::ReadOnly));
        RoomRecord record;
        file.readRecord(0, record);
        Display display(testing::fixturePictures());
        display.setScaleShift(shift);
        rooms::drawRoomPicture(display, record, step);
        const std::vector<std::uint8_t> png = encodePng(rooms::zoomedPicture(display.window(), zoom));
        return std::string(png.begin(), png.end());
    }

    testing::ScratchFolder folder_{"render"};
    std::string err_;
};

TEST_F(RenderToolTest, WritesTheWindowImageAtEachScale) {
    struct Case {
        const char* option;
        int shift;
        int zoom = 1;
    };
    const Case cases[] = {{"", kScaleOne},         {" --scale 1.25", kScale125},   {" --scale 1.5", kScale150},
                          {" --scale 2", kScale200}, {" --scale 3", kScaleOne, 3}, {" --scale 4", kScaleOne, 4}};
    for (const Case& c : cases) {
        ASSERT_EQ(run("render " + path("r.dat") + " 1 -o " + path("out.png") + " --pictures " + path("pictures") +
                      c.option),
                  0)
            << err_;
        const std::string png = readFileText(folder_.dir() / "out.png");
        EXPECT_TRUE(png == expectedPng(c.shift, 0, c.zoom)) << c.option;  // PNG bytes are no use in a report
    }
}

TEST_F(RenderToolTest, RendersAStepOfTheStoredSolution) {
    // The starting image is kept for contrast: a tool that ignored --step would draw this one each
    // time and fail the second check below.
    const std::string start = expectedPng(kScaleOne);
    // The first command is carried out at the end of step 1; the player
    // walks from step 2 on.
    for (int step : {3, 6, 10}) {
        // The solution L*6 N*4 has 6 + 4 = 10 entries, and the steps tried fall early, in the
        // middle and late in the replay.
        ASSERT_EQ(run("render " + path("r.dat") + " 1 --step " + std::to_string(step) + " -o " + path("out.png") +
                      " --pictures " + path("pictures")),
                  0)
            << err_;
        const std::string png = readFileText(folder_.dir() / "out.png");
        EXPECT_TRUE(png == expectedPng(kScaleOne, step)) << step;
        EXPECT_FALSE(png == start) << step;  // the player has walked
    }
}

TEST_F(RenderToolTest, DrawsTheTitleAsTheAboutScreenShowsIt) {
    ASSERT_EQ(run("render --title --scale 1.5 -o " + path("title.png") + " --pictures " + path("pictures")), 0) << err_;
    // The title needs no room, so a display without a world or host is enough. The scale is set
    // before the picture is shown, so that it is drawn at that scale.
    Display display(testing::fixturePictures());
    display.setScaleShift(kScale150);
    display.showTitlePicture("STARTUP");
    const std::vector<std::uint8_t> png = encodePng(display.window());
    EXPECT_TRUE(readFileText(folder_.dir() / "title.png") == std::string(png.begin(), png.end()));
    // A title and a room exclude each other: naming both is a wrong command line, with code 2, not
    // a choice of one over the other.
    EXPECT_EQ(run("render --title " + path("r.dat") + " 1 -o " + path("t.png")), 2);
    EXPECT_NE(err_.find("usage: render"), std::string::npos) << err_;
}

TEST_F(RenderToolTest, BadInputEndsWithAMessage) {
    fs::remove(folder_.dir() / "pictures" / "hopman.bmp");
    struct Case {
        std::string args;
        std::string message;
        int code;  // 2 for a command line wrong in itself
    };
    const std::string pictures = " --pictures " + path("pictures");
    const Case cases[] = {
        {"render " + path("r.dat") + " 1 -o " + path("o.png") + pictures, "Picture hopman not found", 1},
        {"render " + path("r.dat") + " 1 -o " + path("o.png") + " --scale 2.5" + pictures, "--scale takes", 2},
        {"render " + path("r.dat") + " 1" + pictures, "usage: render", 2},
        {"render " + path("r.dat") + " 1 -o " + path("o.png") + " --step -3" + pictures, "--step takes", 2},
        {"render " + path("r.dat") + " one -o " + path("o.png") + pictures, "is not a number", 2},
        {"render " + path("r.dat") + " 2 -o " + path("o.png") + pictures, "holds rooms 1..1", 1},
        {"render " + path("none.dat") + " 1 -o " + path("o.png") + pictures, "no such file", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), c.code) << c.args;
        EXPECT_NE(err_.find(c.message), std::string::npos) << c.args << "\n" << err_;
        EXPECT_FALSE(err_.empty()) << c.args;
    }
    EXPECT_FALSE(fs::exists(folder_.dir() / "o.png"));
}

}  // namespace
}  // namespace zem
