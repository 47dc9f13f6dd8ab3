// Every text a test sees the game show (a box, a question, a caption, a
// fatal error), written to the file named by ZEMBRILOTE_SHOWN_TEXTS when it
// is set: the catalogue test then checks that each one is translatable.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zem::testing {

inline void noteShownText(const std::string& text) {
    const char* path = std::getenv("ZEMBRILOTE_SHOWN_TEXTS");
    if (path == nullptr || *path == '\0' || text.empty()) return;
    // One text a line, its line breaks and backslashes escaped.
    std::string line;
    for (const char c : text) {
        if (c == '\\') {
            line += "\\\\";
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else {
            line += c;
        }
    }
    line += '\n';
    if (std::FILE* out = std::fopen(path, "a")) {
        std::fputs(line.c_str(), out);
        std::fclose(out);
    }
}

inline void noteShownTexts(const std::string& caption, const std::string& text) {
    noteShownText(caption);
    noteShownText(text);
}

}  // namespace zem::testing
