// zembrilote-picturegen PALETTE OUTPUT-FOLDER SOURCE...
// Builds every picture described in the sources, in the order given (a
// picture may stamp frames of pictures built before it).
#include <cstdio>
#include <string>

#include "palette.h"
#include "script.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: zembrilote-picturegen PALETTE OUTPUT-FOLDER SOURCE...\n");
        return 2;
    }
    picturegen::Palette palette;
    std::string error;
    if (!palette.load(argv[1], error)) {
        std::fprintf(stderr, "picturegen: %s\n", error.c_str());
        return 1;
    }
    picturegen::Script script(palette, argv[2]);
    for (int i = 3; i < argc; ++i) {
        if (!script.run(argv[i], error)) {
            std::fprintf(stderr, "picturegen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
