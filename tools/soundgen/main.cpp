// zembrilote-soundgen SOURCE OUTDIR: writes NAME8.WAV into OUTDIR for every
// sound in the source text.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/soundgen/sound_source.h"
#include "tools/soundgen/synth.h"
#include "tools/soundgen/wave_writer.h"

// Parses the whole source before it writes anything, so a mistake in the text leaves OUTDIR
// untouched. A failed write stops the run, and the sounds written before it stay. The exit status
// is 2 for a wrong command line and 1 for a fault in reading, parsing or writing.
int main(int argc, char** argv) {
    using namespace zem::soundgen;
    if (argc != 3) {
        std::fprintf(stderr, "usage: zembrilote-soundgen SOURCE OUTDIR\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<SoundRecipe> sounds;
    std::string error;
    if (!parseSoundSource(text.str(), sounds, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    for (const SoundRecipe& sound : sounds) {
        const std::vector<std::uint8_t> image = waveImage(renderSound(sound));
        // The sound LAM goes to OUTDIR/LAM8.WAV. OUTDIR must exist already, as opening a file
        // creates no folders.
        const std::string path = std::string(argv[2]) + "/" + sound.name + "8.WAV";
        // Binary mode keeps the bytes as they are; text mode on Windows would put a carriage
        // return before each byte 10.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
        // An open that failed shows up here too, since writing to such a stream leaves it in the
        // failed state.
        if (!out) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
