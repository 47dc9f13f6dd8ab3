// The look checks of `check`; see picture_faults.h.
#include "tools/rooms/picture_faults.h"

#include <string_view>

#include "display/font.h"
#include "display/status_line.h"
#include "playfield/cell_codes.h"
#include "base/geometry.h"

namespace zem::rooms {

namespace {

// Tiles that fill their whole cell with one even surface: text and a box
// drawn over them stay readable and hide nothing.
bool isPlainTile(int code) { return code == 0 || code == 4 || code == 5 || code == 17 || code == 27; }

// The round blobs; their corners are transparent.
bool isBlob(int code) { return code == 2 || code == 3; }

// Earth the room's own pattern would show through.
bool isEarth(int code) {
    return code == 4 || code == 5 || (code >= 12 && code <= 15) || code == 27 || (code >= 33 && code <= 36);
}

std::string cellName(int column, int row) {
    return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

// The pixels a status field's label and box cover, the label's descenders
// counted only where it has any.
Rect fieldArea(const StatusField& f) {
    const std::string_view label = f.label;
    const bool descends = label.find_first_of("gjpqy") != std::string_view::npos;
    const int inkTop = f.labelY + kStatusFace.baseline - kGlyphBaseline;
    const Rect text{f.labelX, inkTop, f.labelX + textWidth(label),
                    inkTop + (descends ? kGlyphRows : kGlyphBaseline)};
    return unionRect(text, statusBox(f));
}

}  // namespace

std::vector<std::string> pictureFaults(const RoomData& data) {
    std::vector<std::string> faults;
    auto codeAt = [&](int c, int r) {
        if (c < 1 || c > kRoomColumns || r < 1 || r > kRoomRows) return -1;
        return cellCodeOf(data.gridChar(c, r));
    };
    for (const int field : {kScoreField, kSpadesField}) {
        const StatusField& f = *statusField(field);
        const Rect area = fieldArea(f);
        for (int r = 1; r <= kRoomRows; ++r)
            for (int c = 1; c <= kRoomColumns; ++c) {
                if (intersectRect(area, cellRect(c, r)).isEmpty() || isPlainTile(codeAt(c, r))) continue;
                faults.push_back("cell " + cellName(c, r) + " lies under the \"" + f.label +
                                 "\" field: keep it empty or plain wall");
            }
    }
    for (int r = 1; r <= kRoomRows; ++r)
        for (int c = 1; c <= kRoomColumns; ++c) {
            if (!isBlob(codeAt(c, r))) continue;
            // A corner shows as a hole when earth closes it on both sides.
            const bool left = isEarth(codeAt(c - 1, r)), right = isEarth(codeAt(c + 1, r));
            const bool up = isEarth(codeAt(c, r - 1)), down = isEarth(codeAt(c, r + 1));
            if ((left || right) && (up || down))
                faults.push_back("the blob at " + cellName(c, r) +
                                 " is set into earth, which shows the background at its corners: use a clod there");
        }
    return faults;
}

}  // namespace zem::rooms
