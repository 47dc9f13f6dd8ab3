// Whole text files; see text_file.h.
#include "playfield/text_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace zem {

// Reads a whole regular file, byte for byte, into a string. stat runs first so that a missing
// path, a directory and other kinds each get their own message, and text is assigned only on
// success.
bool readTextFile(const std::string& path, std::string& text, std::string& message) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        message = path + ": " + (errno == ENOENT ? std::string("no such file") : std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        message = path + (S_ISDIR(st.st_mode) ? ": is a directory" : ": is not a regular file");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // A failed open ends here; an empty file does not and gives empty text.
    if (!in && !in.eof()) {
        message = path + ": cannot be read";
        return false;
    }
    text = buffer.str();
    return true;
}

}  // namespace zem
