// Parser for the sound source text: one line per sound or voice, every
// voice parameter as key=value so the text reads like a patch sheet.
#include "tools/soundgen/sound_source.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace zem::soundgen {

namespace {

// strtod reads nothing from an empty text yet leaves end on the closing zero, so "freq=" would
// pass as 0 without the first test. The test on *end refuses leftovers, as in "440Hz". value is
// written even when the answer is false.
bool parseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

// Splits at the first comma. In "5,0.3,1" the second part is "0.3,1", which parseNumber refuses. a
// may have been changed by then.
bool parsePair(const std::string& text, double& a, double& b) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) return false;
    return parseNumber(text.substr(0, comma), a) && parseNumber(text.substr(comma + 1), b);
}

// The names must match exactly, in lower case. An unknown word leaves wave as it was.
bool parseWave(const std::string& word, Wave& wave) {
    static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine}, {"triangle", Wave::Triangle},
                                                      {"square", Wave::Square}, {"saw", Wave::Saw},
                                                      {"noise", Wave::Noise}};
    const auto it = waves.find(word);
    if (it == waves.end()) return false;
    wave = it->second;
    return true;
}

// Applies one key=value to the voice; returns an error text or "".
std::string setVoiceKey(Voice& v, const std::string& key, const std::string& value) {
    double x = 0;
    // This table holds addresses inside the voice at hand, so it is built anew for each call; a
    // static one would keep pointing at the first voice.
    const std::map<std::string, std::pair<double*, double*>> pairs = {{"vib", {&v.vibRate, &v.vibDepth}},
                                                                     {"trem", {&v.tremRate, &v.tremDepth}},
                                                                     {"grain", {&v.grain, &v.grainDepth}}};
    if (const auto p = pairs.find(key); p != pairs.end()) {
        // Both numbers go into locals first, so a bad pair leaves the voice unchanged.
        double rate = 0, depth = 0;
        if (!parsePair(value, rate, depth)) return key + " wants RATE,DEPTH";
        if (rate < 0 || depth < 0) return key + " must not be negative";
        *p->second.first = rate;
        *p->second.second = depth;
        return "";
    }
    // Pointers to members belong to no particular voice, so this table can be shared by all calls.
    // A new key that takes one number needs only an entry here.
    static const std::map<std::string, double Voice::*> numbers = {
        {"at", &Voice::at},           {"len", &Voice::len},         {"amp", &Voice::amp},
        {"freq", &Voice::freq},       {"to", &Voice::to},           {"attack", &Voice::attack},
        {"decay", &Voice::decay},     {"sustain", &Voice::sustain}, {"release", &Voice::release},
        {"lowpass", &Voice::lowpass}, {"lpto", &Voice::lowpassTo},  {"highpass", &Voice::highpass}};
    const auto it = numbers.find(key);
    // The seed is unsigned and not a double, so it cannot be in the table. It passes here with it
    // at the end of the map and has to return before it is dereferenced below.
    if (it == numbers.end() && key != "seed") return "unknown key " + key;
    if (!parseNumber(value, x)) return "bad number for " + key;
    if (x < 0) return key + " must not be negative";
    if (key == "seed") {
        // The fraction is dropped: seed=3.7 gives 3.
        v.seed = unsigned(x);
        return "";
    }
    v.*(it->second) = x;
    return "";
}

// Runs once all keys of the line are in, because these limits tie keys together and the keys may
// come in any order.
std::string checkVoice(const Voice& v, const SoundRecipe& sound) {
    if (v.len <= 0) return "voice needs len";
    // A tone's glide divides by freq, and the harmonic loop of tone would not reach its limit at 0
    // Hz. For noise 0 is valid and means a new value for every sample.
    if (v.wave != Wave::Noise && v.freq <= 0) return "a tone needs freq";
    // The defaults count as well: with attack 2 and release 5, a voice of 6 ms is refused unless
    // one of them is shortened. The decay is not part of the sum.
    if (v.attack + v.release > v.len) return "attack and release longer than the voice";
    // In a sound of 500 ms, at=300 with len=250 ends at 550 and is refused, while len=200 ends
    // exactly with the sound and passes.
    if (v.at + v.len > sound.lengthMs) return "voice ends after the sound";
    if (v.sustain > 1) return "sustain above 1";
    if (v.tremDepth > 1 || v.grainDepth > 1) return "depth above 1";
    return "";
}

}  // namespace

// Sounds are added to the list as they are read and the list is not cleared first, so the caller
// should pass an empty one and not use it after false.
bool parseSoundSource(const std::string& text, std::vector<SoundRecipe>& sounds, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Holds lineNo by reference, so a message names the line being read, or the one set by the
    // last loop below. It returns false so that a caller can return its result directly.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();  // a source saved with CRLF
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string head;
        // Blank lines and lines with only a comment end here, after they have been counted, so
        // line numbers match the file.
        if (!(words >> head)) continue;
        if (head == "sound") {
            SoundRecipe s;
            s.line = lineNo;
            double length = 0;
            std::string lengthText;
            // Testing the length before it is cut to an int keeps lengthMs at 1 or more: 0.5 is
            // refused and 250.9 becomes 250.
            if (!(words >> s.name >> lengthText) || !parseNumber(lengthText, length) || length < 1)
                return fail("sound wants NAME LENGTH_MS");
            s.lengthMs = int(length);
            // The name decides the output file, so a second sound of the same name would overwrite
            // the first.
            for (const auto& sound : sounds)
                if (sound.name == s.name) return fail("sound " + s.name + " twice");
            std::string word;
            while (words >> word) {
                if (word.rfind("peak=", 0) != 0 || !parseNumber(word.substr(5), s.peak) || s.peak <= 0 || s.peak > 1)
                    return fail("sound takes only peak=LEVEL (0..1)");
            }
            sounds.push_back(s);
        } else if (head == "voice") {
            if (sounds.empty()) return fail("voice before any sound");
            Voice v;
            // The default seed is the voice's place in its sound, 1 for the first and 2 for the
            // second, so two noise voices do not run through the same random values. A seed= key
            // replaces it.
            v.seed = unsigned(sounds.back().voices.size() + 1);
            std::string word;
            if (!(words >> word) || !parseWave(word, v.wave)) return fail("voice wants sine|triangle|square|saw|noise");
            while (words >> word) {
                const auto eq = word.find('=');
                if (eq == std::string::npos) return fail("expected key=value, got " + word);
                const std::string problem = setVoiceKey(v, word.substr(0, eq), word.substr(eq + 1));
                if (!problem.empty()) return fail(problem);
            }
            // Needs the sound's length, which is known because the sound line comes before its
            // voices. The voice joins the sound only after it has passed.
            const std::string problem = checkVoice(v, sounds.back());
            if (!problem.empty()) return fail(problem);
            sounds.back().voices.push_back(v);
        } else {
            return fail("expected sound or voice, got " + head);
        }
    }
    // Whether a sound has voices is settled only when the next sound or the end of the text is
    // reached, so this waits until everything is read.
    for (const auto& s : sounds) {
        if (s.voices.empty()) {
            // Points the message at the line of the sound itself; lineNo would otherwise still
            // name the last line of the text.
            lineNo = s.line;
            return fail("sound " + s.name + " has no voice");
        }
    }
    return true;
}

}  // namespace zem::soundgen
