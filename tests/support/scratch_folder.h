// A fresh, empty folder for one test under the system's temporary folder,
// removed with all it holds when the object goes; and whole files written and
// read back. Header only, so the ui tests can use it without the support
// sources.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace zem::testing {

class ScratchFolder {
public:
    // tag names the folder in the temporary folder, for whoever finds one
    // left by a test that was killed.
    explicit ScratchFolder(const std::string& tag) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("zem-" + tag + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
        dir_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

// The whole of a file as bytes, or "" when it cannot be read.
inline std::string readFileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The whole of a file as bytes, empty when it cannot be read.
inline std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes bytes as the whole of a file, replacing what it held.
inline void writeFileBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The files of p's folder whose names start with p's name and then rest:
// what a writer left beside p (rest ".new-" finds temporary files).
inline std::vector<std::string> filesBeside(const std::filesystem::path& p, const std::string& rest) {
    std::vector<std::string> found;
    const std::string start = p.filename().string() + rest;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(p.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, start.size(), start) == 0) found.push_back(name);
    }
    return found;
}

}  // namespace zem::testing
