// render FILE N -o OUT.png [--scale 1|1.25|1.5|2|3|4] [--step K] [--pictures DIR]:
// the room as the window shows it when the room starts (pattern, tiles with
// their shadows, objects, status fields), or after step K of its stored
// solution, drawn by the game's own display code. render --title -o OUT.png
// [--scale S] draws the title picture with its version text instead. Scales 3
// and 4 are the whole-number zooms: the 1:1 picture with every pixel a block.
#include <cstdio>
#include <string>

#include "assets/asset_source.h"
#include "display/display.h"
#include "display/png_writer.h"
#include "playfield/room_source.h"
#include "rules/headless_player.h"
#include "display/scaled_copy.h"
#include "tools/rooms/commands.h"
#include "tools/rooms/room_picture.h"
#include "tools/rooms/tool_io.h"

namespace zem::rooms {

namespace {

struct RenderScale {
    int shift = kScaleOne;  // the window's own enlargement
    int zoom = 1;           // then each pixel this many times, whole
};

bool parseScale(std::string_view text, RenderScale& scale) {
    int& shift = scale.shift;
    scale.zoom = 1;
    if (text == "3" || text == "4") {
        shift = kScaleOne;
        scale.zoom = text == "3" ? 3 : 4;
    } else if (text == "1") {
        shift = kScaleOne;
    } else if (text == "1.25") {
        shift = kScale125;
    } else if (text == "1.5") {
        shift = kScale150;
    } else if (text == "2") {
        shift = kScale200;
    } else {
        return false;
    }
    return true;
}

int writePicture(const Surface& window, int zoom, const std::string& out) {
    std::string error;
    const bool written = writePng(zoomedPicture(window, zoom), out, &error);
    if (!written) return fail("cannot write " + out + ": " + error);
    return 0;
}

// The title picture as the About screen shows it at this scale.
int renderTitle(const std::string& pictureFolder, const RenderScale& scale, const std::string& out) {
    PictureStore pictures;
    pictures.loadAll(DirectoryAssetSource(pictureFolder));
    Display display(pictures);
    display.setScaleShift(scale.shift);
    display.showTitlePicture("STARTUP");
    return writePicture(display.window(), scale.zoom, out);
}

}  // namespace

int cmdRender(Args args) {
    const char* usageText =
        "usage: render FILE N -o OUT.png [--scale 1|1.25|1.5|2|3|4] [--step K] [--pictures DIR]\n"
        "       render --title -o OUT.png [--scale 1|1.25|1.5|2|3|4] [--pictures DIR]";
    std::string path, number, out, pictureFolder = builtAssetFolder();
    RenderScale scale;
    int step = 0;
    bool title = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "-o" && hasValue) {
            out = args[++i];
        } else if (a == "--scale" && hasValue) {
            if (!parseScale(args[++i], scale)) return usageError("--scale takes 1, 1.25, 1.5, 2, 3 or 4");
        } else if (a == "--step" && hasValue) {
            if (!parseNumber(args[++i], step) || step < 0) return usageError("--step takes a step number, 0 or more");
        } else if (a == "--title") {
            title = true;
        } else if (a == "--pictures" && hasValue) {
            pictureFolder = args[++i];
        } else if (path.empty() && !a.starts_with("-")) {
            path = a;
        } else if (number.empty() && !a.starts_with("-")) {
            number = a;
        } else {
            return usageError(usageText);
        }
    }
    if (out.empty() || (title ? !path.empty() || step != 0 : path.empty() || number.empty())) {
        return usageError(usageText);
    }
    if (title) return renderTitle(pictureFolder, scale, out);
    if (const int bad = roomNumberUsage(number)) return bad;

    RoomFile file;
    int room = 0;
    RoomRecord record;
    if (!readNumberedRoom(path, number, file, room, record)) return 1;

    // A missing or wrongly sized picture ends the tool through fatalError,
    // naming the picture, as it would end the game.
    PictureStore pictures;
    pictures.loadAll(DirectoryAssetSource(pictureFolder));
    Display display(pictures);
    display.setScaleShift(scale.shift);
    const HeadlessOutcome outcome = drawRoomPicture(display, record, step);
    if (outcome.steps < step) {
        warn("--step " + std::to_string(step) + ": the stored solution's play ends (" +
             std::string(resultName(outcome.result)) + ") after step " + std::to_string(outcome.steps) +
             "; that step is shown");
    }

    return writePicture(display.window(), scale.zoom, out);
}

}  // namespace zem::rooms
