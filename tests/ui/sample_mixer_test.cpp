// The one output stream's next bytes: silence when nothing plays, a sample
// from its first byte to its last, a start or a stop taking effect at the
// very next byte, and "playing" until the stream has taken the last one.
#include "sound/qt/sample_mixer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zem {
namespace {

// The expected lists use the mixer's own constant, so they don't depend on which byte value means
// silence.
constexpr std::uint8_t S = SampleMixer::kSilence;

// The buffer starts as zeros, so a byte that fill() left unwritten would read 0, a value neither
// sample in these tests holds.
std::vector<std::uint8_t> take(SampleMixer& mixer, std::size_t n) {
    std::vector<std::uint8_t> out(n, 0);
    mixer.fill(out.data(), n);
    return out;
}

TEST(SampleMixer, PlaysEachRequestFromTheNextByte) {
    const std::vector<std::uint8_t> a{1, 2, 3, 4, 5};
    const std::vector<std::uint8_t> b{9, 8};
    // One run of a mixer: the steps go in order, and heard is the bytes of all its takes joined.
    // With "play a", "take 2", "play b", "take 3", the first take gives 1, 2 and the second 9, 8,
    // S.
    struct Case {
        std::string what;
        std::vector<std::string> script;  // "play a", "play b", "stop", "take N"
        std::vector<std::uint8_t> heard;
        bool playingAtEnd;
    };
    const std::vector<Case> cases{
        {"silence when nothing plays", {"take 3"}, {S, S, S}, false},
        {"a sample whole, then silence", {"play a", "take 7"}, {1, 2, 3, 4, 5, S, S}, false},
        {"taken in pieces", {"play a", "take 2", "take 2"}, {1, 2, 3, 4}, true},
        {"a start cuts at the next byte", {"play a", "take 2", "play b", "take 3"}, {1, 2, 9, 8, S}, false},
        {"a restart begins again", {"play a", "take 3", "play a", "take 2"}, {1, 2, 3, 1, 2}, true},
        {"a stop silences the next byte", {"play a", "take 2", "stop", "take 2"}, {1, 2, S, S}, false},
        {"an empty sample is nothing", {"play a", "take 1", "play none", "take 2"}, {1, S, S}, false},
    };
    // Each case gets a fresh mixer, so a sample left unfinished by one, as in "taken in pieces",
    // can't leak into the next.
    for (const Case& c : cases) {
        SampleMixer mixer;
        std::vector<std::uint8_t> heard;
        for (const std::string& step : c.script) {
            if (step == "play a") mixer.play(a.data(), a.size());
            if (step == "play b") mixer.play(b.data(), b.size());
            // The pointer is valid and only the length is zero; the request must still cut the
            // sample that is playing.
            if (step == "play none") mixer.play(a.data(), 0);
            if (step == "stop") mixer.stop();
            // Matches only at the start of the step; substr(5) drops "take ", so "take 7" asks for
            // 7 bytes.
            if (step.rfind("take ", 0) == 0) {
                const std::vector<std::uint8_t> bytes = take(mixer, std::stoul(step.substr(5)));
                heard.insert(heard.end(), bytes.begin(), bytes.end());
            }
        }
        EXPECT_EQ(heard, c.heard) << c.what;
        EXPECT_EQ(mixer.isPlaying(), c.playingAtEnd) << c.what;
    }
}

TEST(SampleMixer, PlayingUntilTheLastByteIsTaken) {
    const std::vector<std::uint8_t> a{1, 2, 3};
    SampleMixer mixer;
    EXPECT_FALSE(mixer.isPlaying());
    mixer.play(a.data(), a.size());
    EXPECT_TRUE(mixer.isPlaying()) << "from the request on, before the stream took anything";
    take(mixer, 2);
    EXPECT_TRUE(mixer.isPlaying());
    // Exactly the third of three bytes: playing must end here, without a further fill that runs
    // into silence.
    take(mixer, 1);
    EXPECT_FALSE(mixer.isPlaying()) << "a request now follows the sample without cutting it";
    mixer.play(a.data(), a.size());
    mixer.stop();
    EXPECT_FALSE(mixer.isPlaying());
}

}  // namespace
}  // namespace zem
