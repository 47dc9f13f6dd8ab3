// zembrilote-mangen SOURCE OUT: a manual page from its readable text (see
// man_page.h); the build runs it for every page in packaging/man.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/mangen/man_page.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zembrilote-mangen SOURCE OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "zembrilote-mangen: %s: cannot be read\n", argv[1]);
        return 1;
    }
    std::string troff, error;
    if (!zem::mangen::manPageFromText(text.str(), troff, error)) {
        std::fprintf(stderr, "%s:%s\n", argv[1], error.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << troff;
    out.close();
    if (!out) {
        std::fprintf(stderr, "zembrilote-mangen: %s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
