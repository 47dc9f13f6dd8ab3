// Drawing of one status field.
#include "display/status_line.h"

#include <string>

#include "display/font.h"

namespace zem {

namespace {

constexpr StatusField kScore{"score", 3, 11, 5, 1, 6};
constexpr StatusField kSpades{"spades", 465, 311, 485, 323, 2};

}  // namespace

const StatusField* statusField(int field) {
    if (field == kScoreField) return &kScore;
    if (field == kSpadesField) return &kSpades;
    return nullptr;
}

Rect drawStatusFieldOn(Surface& background, std::int32_t value, const StatusField& field) {
    drawText(background, field.labelX, field.labelY, field.label, kBlack, kStatusFace);
    const Rect box = statusBox(field);
    fillRect(background, box, kWhite);
    frameRect(background, box, kBlack);
    // Digits that do not fit run on past the box; only the box is whitened
    // next time, as on the classic status line.
    drawText(background, field.numberX, field.numberY, std::to_string(value), kBlack, kStatusFace);
    return box;
}

}  // namespace zem
