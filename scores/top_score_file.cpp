// Byte layout and check value of the top-score file.
#include "scores/top_score_file.h"

#include <algorithm>

#include "playfield/check_value.h"

namespace zem {

namespace {

void putWord(std::uint8_t* out, std::uint16_t v) {
    out[0] = static_cast<std::uint8_t>(v & 0xFF);
    out[1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t getWord(const std::uint8_t* in) {
    return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

std::uint32_t getLong(const std::uint8_t* in) {
    return static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
           (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
}

}  // namespace

std::uint32_t topScoreCheckValue(std::span<const std::uint8_t> record) {
    std::uint32_t v = kCheckStart;
    const std::size_t end = std::min(record.size(), topsave::kCheckedBytes) & ~std::size_t{1};
    for (std::size_t i = 0; i < end; i += 2) {
        v = checkStep(v, getWord(record.data() + i));
    }
    return v;
}

TopScoreRecord encodeTopScoreFile(const TopScoreFile& file) {
    TopScoreRecord rec{};
    for (int n = 1; n <= kTopScoreRows; ++n) {
        const TopScoreRow& row = file.table.row(n);
        const std::size_t i = static_cast<std::size_t>(n - 1);
        std::uint8_t* field = rec.data() + topsave::kNames + i * kNameFieldBytes;
        const std::size_t length = std::min(row.name.size(), kMaxNameLength);
        field[0] = static_cast<std::uint8_t>(length);
        std::copy_n(row.name.begin(), length, field + 1);
        putWord(rec.data() + topsave::kScores + 2 * i, row.score);
        putWord(rec.data() + topsave::kCompleted + 2 * i, row.completed);
    }
    std::copy(file.reserved.begin(), file.reserved.end(), rec.begin() + topsave::kReserved);
    for (std::size_t s = 0; s < kSlotCount; ++s) {
        encodeSlot(file.savedGames[s], rec.data() + topsave::kSlots + s * kSlotBytes);
    }
    const std::uint32_t check = topScoreCheckValue(rec);
    for (std::size_t b = 0; b < 4; ++b) {
        rec[topsave::kCheck + b] = static_cast<std::uint8_t>(check >> (8 * b));
    }
    return rec;
}

TopScoreDecode decodeTopScoreFile(std::span<const std::uint8_t> bytes, TopScoreFile& out) {
    if (bytes.size() < kTopScoreFileBytes) {
        return TopScoreDecode::TooShort;
    }
    const std::uint8_t* rec = bytes.data();
    if (topScoreCheckValue(bytes.first(kTopScoreFileBytes)) != getLong(rec + topsave::kCheck)) {
        return TopScoreDecode::CheckMismatch;
    }
    for (int n = 1; n <= kTopScoreRows; ++n) {
        TopScoreRow& row = out.table.row(n);
        const std::size_t i = static_cast<std::size_t>(n - 1);
        const std::uint8_t* field = rec + topsave::kNames + i * kNameFieldBytes;
        const std::size_t length = std::min<std::size_t>(field[0], kMaxNameLength);
        row.name.assign(reinterpret_cast<const char*>(field + 1), length);
        row.score = getWord(rec + topsave::kScores + 2 * i);
        row.completed = getWord(rec + topsave::kCompleted + 2 * i);
    }
    std::copy_n(rec + topsave::kReserved, kReservedBytes, out.reserved.begin());
    for (std::size_t s = 0; s < kSlotCount; ++s) {
        out.savedGames[s] = decodeSlot(rec + topsave::kSlots + s * kSlotBytes);
    }
    return TopScoreDecode::Valid;
}

}  // namespace zem
