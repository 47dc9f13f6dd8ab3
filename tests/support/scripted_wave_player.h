// A wave player for tests: nothing sounds, the test decides when the sample
// that "plays" has ended, and every start and cut-off is logged by the
// sound's base name ("play:ZWART", "cut:ZWART").
#pragma once

#include <string>
#include <vector>

#include "sound/sound_table.h"
#include "sound/wave_player.h"

namespace zem {

class ScriptedWavePlayer : public WavePlayer {
public:
    explicit ScriptedWavePlayer(const SoundTable& table) : table_(table) {}

    void play(const std::uint8_t* wave, std::size_t size) override {
        if (playing_) log.push_back("cut:" + current_);
        current_ = nameOf(wave, size);
        playing_ = true;
        log.push_back("play:" + current_);
    }
    void stop() override {
        if (playing_) log.push_back("cut:" + current_);
        playing_ = false;
    }
    bool isPlaying() const override { return playing_; }

    // The sample sounding comes to its end by itself.
    void finish() { playing_ = false; }

    std::vector<std::string> log;

private:
    std::string nameOf(const std::uint8_t* wave, std::size_t size) const {
        for (int n = 1; n <= kSoundCount; ++n) {
            if (table_[n].data == wave && table_[n].size == size) return std::string(table_[n].baseName);
        }
        return "?";
    }

    const SoundTable& table_;
    bool playing_ = false;
    std::string current_;
};

}  // namespace zem
