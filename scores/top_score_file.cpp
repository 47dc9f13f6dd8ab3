// Byte layout and check value of the top-score file.
#include "scores/top_score_file.h"

#include <algorithm>

#include "playfield/check_value.h"
#include "base/little_endian.h"

namespace zem {

// Turns the top scores and saved games into one fixed-size record and back, guarded by a check
// value. Encoding fills every block first and computes the check value last, over the finished
// bytes. Decoding goes the other way round: size, then check value, and only then the fields, so a
// rejected record never touches the caller's data. Both directions share the block offsets in
// topsave and must change together.
std::uint32_t topScoreCheckValue(std::span<const std::uint8_t> record) {
    std::uint32_t v = kCheckStart;
    const std::size_t end = std::min(record.size(), topsave::kCheckedBytes) & ~std::size_t{1};
    for (std::size_t i = 0; i < end; i += 2) {
        v = checkStep(v, readLe16(record.data() + i));
    }
    return v;
}

TopScoreRecord encodeTopScoreFile(const TopScoreFile& file) {
    TopScoreRecord rec{};
    // Rows count from 1 and blocks from 0: row 3 has i = 2, so its name field starts at byte 42,
    // its score at 315 + 4 = 319 and its completed count at 349.
    for (int n = 1; n <= kTopScoreRows; ++n) {
        const TopScoreRow& row = file.table.row(n);
        const std::size_t i = static_cast<std::size_t>(n - 1);
        std::uint8_t* field = rec.data() + topsave::kNames + i * kNameFieldBytes;
        const std::size_t length = std::min(row.name.size(), kMaxNameLength);
        field[0] = static_cast<std::uint8_t>(length);
        std::copy_n(row.name.begin(), length, field + 1);
        writeLe16(rec.data() + topsave::kScores + 2 * i, row.score);
        writeLe16(rec.data() + topsave::kCompleted + 2 * i, row.completed);
    }
    std::copy(file.reserved.begin(), file.reserved.end(), rec.begin() + topsave::kReserved);
    for (std::size_t s = 0; s < kSlotCount; ++s) {
        encodeSlot(file.savedGames[s], rec.data() + topsave::kSlots + s * kSlotBytes);
    }
    // Must come after all the other blocks. The value is stored from byte 1457 on, beyond the 1456
    // checked bytes, so storing it does not change what it covers.
    writeLe32(rec.data() + topsave::kCheck, topScoreCheckValue(rec));
    return rec;
}

TopScoreDecode decodeTopScoreFile(std::span<const std::uint8_t> bytes, TopScoreFile& out) {
    // Only too few bytes are refused; bytes after the first 1461 are ignored.
    if (bytes.size() < kTopScoreFileBytes) {
        return TopScoreDecode::TooShort;
    }
    const std::uint8_t* rec = bytes.data();
    if (topScoreCheckValue(bytes.first(kTopScoreFileBytes)) != readLe32(rec + topsave::kCheck)) {
        return TopScoreDecode::CheckMismatch;
    }
    for (int n = 1; n <= kTopScoreRows; ++n) {
        TopScoreRow& row = out.table.row(n);
        const std::size_t i = static_cast<std::size_t>(n - 1);
        const std::uint8_t* field = rec + topsave::kNames + i * kNameFieldBytes;
        const std::size_t length = std::min<std::size_t>(field[0], kMaxNameLength);
        row.name.assign(reinterpret_cast<const char*>(field + 1), length);
        row.score = readLe16(rec + topsave::kScores + 2 * i);
        row.completed = readLe16(rec + topsave::kCompleted + 2 * i);
    }
    std::copy_n(rec + topsave::kReserved, kReservedBytes, out.reserved.begin());
    for (std::size_t s = 0; s < kSlotCount; ++s) {
        out.savedGames[s] = decodeSlot(rec + topsave::kSlots + s * kSlotBytes);
    }
    return TopScoreDecode::Valid;
}

}  // namespace zem
