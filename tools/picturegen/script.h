// The picture source language: one or more pictures per file, built from
// text art, parts, derived frames and drawing commands (see
// assets/pictures/README.md for the syntax).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "palette.h"
#include "picture.h"

namespace picturegen {

class Generator;

class Script {
public:
    Script(const Palette& palette, std::string outputFolder);

    // Runs one source file; finished pictures are written as NAME.bmp.
    // False with a message in `error` ("file:line: ...") on any fault.
    bool run(const std::string& path, std::string& error);

    const std::vector<std::string>& written() const { return written_; }

    // Used by drawing code.
    const Palette& palette() const { return palette_; }
    int colour(const std::string& name) const;  // throws std::runtime_error when unknown
    const Picture* built(const std::string& name) const;
    const Canvas* part(const std::string& name) const;
    void drawText(Canvas& target, int x, int y, int scale, const std::vector<int>& fill, const std::string& text) const;
    // Text with an outline and a drop shadow (colour -1: none).
    void drawFancyText(Canvas& target, int x, int y, int scale, const std::vector<int>& fill, int outline, int shadow,
                       const std::string& text) const;
    int textWidth(const std::string& text, int scale) const;

private:
    bool finishPicture(std::string& error);
    void command(const std::vector<std::string>& words, const std::vector<std::string>& art);
    Canvas frameFromCommands(int row, const std::string& commands, const std::vector<std::string>& art);
    Canvas artCanvas(const std::vector<std::string>& art) const;
    Canvas& frameSlot(int row, int f);

    const Palette& palette_;
    std::string outputFolder_;
    std::map<std::string, Canvas> parts_;
    std::map<std::string, Picture> built_;
    std::vector<std::string> written_;
    Picture current_;
    bool open_ = false;
    std::string where_;  // "file:line" of the line being run
};

}  // namespace picturegen
