// A picture being built: its canvas, its sprite layout and its frames.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "canvas.h"

namespace picturegen {

// Where frames sit on a sheet: frame f of row r has its image at
// (2 * pitch * (f - 1), rowHeight * (r - 1)) and its mask `pitch` pixels right.
struct SlotLayout {
    int width = 0;       // frame width
    int height = 0;      // frame height of rows 1..4
    int pitch = 0;
    int rowHeight = 0;
    int row5Height = 0;  // 0 when row 5 lies outside the picture
    int frames = 0;      // frames per row
    int rows = 4;        // rows 1..4 always; row 5 when row5Height > 0
    bool active() const { return width > 0; }
    int heightOfRow(int row) const { return row == 5 ? row5Height : height; }
};

struct Picture {
    std::string name;
    std::string origin;  // "file:line" of its picture line, for messages
    Canvas canvas;
    SlotLayout layout;
    std::map<std::pair<int, int>, Canvas> frames;  // (row, frame) -> art

    const Canvas* frame(int row, int f) const {
        const auto it = frames.find({row, f});
        return it == frames.end() ? nullptr : &it->second;
    }
};

}  // namespace picturegen
