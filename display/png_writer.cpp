// PNG encoding with our own small deflate compressor.
#include "display/png_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zem {

namespace {

// Turns a surface into the bytes of a PNG in memory and, through writePng, into a file. encodePng
// flattens the pixels to scanlines, lets deflateFixed compress them behind a zlib header, adds a
// checksum of the uncompressed bytes and has putChunk frame the result. The stages append to byte
// vectors, so the order of calls is the order of the output. deflateFixed sends repeats through
// match and single bytes through literalOrLength to one BitWriter, which must be flushed before
// whole bytes are appended again.
const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// The running value starts with all bits set, so leading zero bytes change the sum too, and is
// inverted at the end as PNG requires.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) c = crcTable()[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void putBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so the start is noted only after the
    // length has been written.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, crc32(out.data() + start, out.size() - start));
}


// Bits go out least significant first, as deflate packs them.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // value must have no bits set at or above count, or they would be ORed into what follows.
    // Fewer than 8 bits wait in acc_ between calls, which leaves ample room for the shift. After
    // bits(1, 1) and bits(1, 2), acc_ holds 3 and fill_ is 3.
    void bits(std::uint32_t value, int count) {
        acc_ |= static_cast<std::uint64_t>(value) << fill_;
        fill_ += count;
        while (fill_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_));
            acc_ >>= 8;
            fill_ -= 8;
        }
    }
    // Huffman codes are defined most significant bit first.
    void code(std::uint32_t value, int count) {
        // Mirrors the low count bits, since bits() sends the lowest first: value 1 in 7 bits
        // becomes 64, so its six leading zeros go out first.
        std::uint32_t reversed = 0;
        for (int i = 0; i < count; ++i) reversed |= ((value >> i) & 1u) << (count - 1 - i);
        bits(reversed, count);
    }
    // Pads the last partial byte with zero bits. One byte is enough, because bits() leaves fewer
    // than 8 waiting.
    void flush() {
        if (fill_ > 0) out_.push_back(static_cast<std::uint8_t>(acc_));
        acc_ = 0;
        fill_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t acc_ = 0;
    int fill_ = 0;
};

// Entry l is the shortest length that symbol 257 + l stands for; the extra bits count upwards from
// it. Length 258 has the last entry to itself and needs no extra bits.
constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase{1,   2,   3,   4,    5,    7,    9,    13,   17,    25,
                                            33,  49,  65,  97,   129,  193,  257,  385,  513,   769,
                                            1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The four ranges have codes of different lengths that no decoder can confuse, as none is the
// beginning of another. Symbol 200 goes out as 0x190 + 56 = 456 in 9 bits, symbol 256 as seven
// zero bits.
void literalOrLength(BitWriter& w, int symbol) {
    if (symbol < 144) {
        w.code(static_cast<std::uint32_t>(0x30 + symbol), 8);
    } else if (symbol < 256) {
        w.code(static_cast<std::uint32_t>(0x190 + symbol - 144), 9);
    } else if (symbol < 280) {
        w.code(static_cast<std::uint32_t>(symbol - 256), 7);
    } else {
        w.code(static_cast<std::uint32_t>(0xc0 + symbol - 280), 8);
    }
}

// Needs length 3 to 258 and distance 1 to 32768; smaller values would run the searches below index
// 0. Length 20 at distance 100 finds bases 19 and 97: symbol 269 with 1 in 2 extra bits, then
// distance code 13 with 3 in 5 extra bits.
void match(BitWriter& w, int length, int distance) {
    int l = 28;
    while (kLengthBase[static_cast<std::size_t>(l)] > length) --l;
    literalOrLength(w, 257 + l);
    w.bits(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(l)]), kLengthExtra[static_cast<std::size_t>(l)]);
    int d = 29;
    while (kDistanceBase[static_cast<std::size_t>(d)] > distance) --d;
    w.code(static_cast<std::uint32_t>(d), 5);
    w.bits(static_cast<std::uint32_t>(distance - kDistanceBase[static_cast<std::size_t>(d)]), kDistanceExtra[static_cast<std::size_t>(d)]);
}

// One deflate block with the fixed Huffman codes and greedy LZ77 matching
// over hash chains: pixel art repeats itself (and every row of a 2x render
// twice), so this alone makes renders small.
void deflateFixed(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out) {
    constexpr int kWindow = 32768;
    constexpr int kHashBits = 15;
    constexpr int kMaxChain = 48;
    constexpr int kMaxMatch = 258;
    const int n = static_cast<int>(in.size());
    // head holds the newest position for each hash, and previous links a position to the older one
    // with the same hash, -1 ending the chain. previous is indexed by position modulo the window,
    // so its size stays fixed however long the input is.
    std::vector<int> head(1u << kHashBits, -1);
    std::vector<int> previous(static_cast<std::size_t>(kWindow), -1);
    auto hashAt = [&](int i) {
        const std::uint32_t v = static_cast<std::uint32_t>(in[static_cast<std::size_t>(i)]) << 16 |
                                static_cast<std::uint32_t>(in[static_cast<std::size_t>(i) + 1]) << 8 |
                                in[static_cast<std::size_t>(i) + 2];
        return static_cast<std::size_t>((v * 2654435761u) >> (32 - kHashBits));
    };
    // The last two positions have no three bytes to hash and are left out. The old head must be
    // saved as the link before it is replaced, or the chain would be lost.
    auto insert = [&](int i) {
        if (i + 2 >= n) return;
        const std::size_t h = hashAt(i);
        previous[static_cast<std::size_t>(i % kWindow)] = head[h];
        head[h] = i;
    };

    BitWriter w(out);
    w.bits(1, 1);  // the last block
    w.bits(1, 2);  // fixed codes
    int i = 0;
    while (i < n) {
        int bestLength = 0, bestDistance = 0;
        if (i + 2 < n) {
            int candidate = head[hashAt(i)];
            const int limit = std::min(kMaxMatch, n - i);
            for (int chain = 0; candidate >= 0 && i - candidate <= kWindow && chain < kMaxChain; ++chain) {
                // The hash only suggests a candidate, so the bytes are compared from the start.
                // The run may pass i and overlap itself: ten equal bytes become one literal and a
                // match of length 9 at distance 1.
                int length = 0;
                while (length < limit && in[static_cast<std::size_t>(candidate + length)] == in[static_cast<std::size_t>(i + length)]) ++length;
                // Chains run from newest to oldest, so demanding a strictly longer match keeps the
                // nearest of equal ones, whose distance never takes more extra bits.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = i - candidate;
                    if (length == limit) break;
                }
                const int next = previous[static_cast<std::size_t>(candidate % kWindow)];
                if (next >= candidate) break;  // the slot was reused by a newer position
                candidate = next;
            }
        }
        // Deflate has no code for matches under 3 bytes; a colliding hash can leave such a short
        // one, which goes out as a literal.
        if (bestLength >= 3) {
            match(w, bestLength, bestDistance);
            // Positions inside the match are entered too, so that later matches can start in the
            // middle of it.
            for (int k = 0; k < bestLength; ++k) insert(i + k);
            i += bestLength;
        } else {
            literalOrLength(w, in[static_cast<std::size_t>(i)]);
            insert(i);
            ++i;
        }
    }
    // Symbol 256 ends the block. Empty input skips the loop and still gives a complete block.
    literalOrLength(w, 256);
    w.flush();
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Surface& surface) {
    const auto w = static_cast<std::uint32_t>(surface.width());
    const auto h = static_cast<std::uint32_t>(surface.height());

    // Scanlines: filter byte 0, then red, green, blue.
    std::vector<std::uint8_t> raw;
    // Each row takes one filter byte and three bytes per pixel: 512 x 344 needs 344 * 1537 =
    // 528728 bytes.
    raw.reserve(static_cast<std::size_t>(h) * (1 + 3 * static_cast<std::size_t>(w)));
    for (std::uint32_t y = 0; y < h; ++y) {
        raw.push_back(0);
        const Pixel* row = surface.row(static_cast<int>(y));
        for (std::uint32_t x = 0; x < w; ++x) {
            raw.push_back(static_cast<std::uint8_t>(row[x] >> 16));
            raw.push_back(static_cast<std::uint8_t>(row[x] >> 8));
            raw.push_back(static_cast<std::uint8_t>(row[x]));
        }
    }

    std::vector<std::uint8_t> z{0x78, 0x01};
    deflateFixed(raw, z);
    // Adler-32 is taken over the raw bytes, not the compressed ones. Reducing at every step keeps
    // both sums within 16 bits, so they pack into one word; a single zero byte gives a = 1, b = 1.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    putBig32(z, b << 16 | a);

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    putBig32(header, w);
    putBig32(header, h);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter choice, no interlace
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", z);
    putChunk(out, "IEND", {});
    return out;
}

bool writePng(const Surface& surface, const std::string& path, std::string* error) {
    const std::vector<std::uint8_t> bytes = encodePng(surface);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    // Buffered data may fail to reach the disk only at closing, so both results count. They are
    // taken separately so that the file is closed even after a short write.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        if (error) *error = "write failed";
        return false;
    }
    return true;
}

}  // namespace zem
