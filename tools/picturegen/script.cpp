// Interpreter of the picture sources.
#include "script.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bmp_writer.h"
#include "drawing.h"

namespace picturegen {

namespace {

// Runs picture sources line by line and writes each finished picture as a BMP. run gathers a line
// and its art block and passes the words to command, which changes the open picture in current_ or
// stores a part in parts_. Frames wait in the picture's map and reach the canvas only when
// finishPicture closes it: at the next picture line, at end, or when the source runs out. Finished
// pictures go to built_, where later ones find them by name. Failures below run are mostly
// exceptions, which it turns into an error text and false.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Splits on blanks; a double-quoted word may hold blanks.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // A quote opens a string only at the start of a word, and there is no escape for a quote
        // inside it. An empty pair gives an empty word.
        if (line[i] == '"') {
            const auto end = line.find('"', i + 1);
            if (end == std::string::npos) throw std::runtime_error("unterminated string");
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        const auto end = line.find_first_of(" \t", i);
        out.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
        i = end == std::string::npos ? line.size() : end;
    }
    return out;
}

// Empty pieces are dropped, so a trailing ';' is harmless and the caller finds at least one word
// in each piece. Quotes are not honoured: a ';' inside a string splits too.
std::vector<std::string> splitCommands(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string piece;
    while (std::getline(in, piece, ';')) {
        piece = trim(piece);
        if (!piece.empty()) out.push_back(piece);
    }
    return out;
}

// stoi accepts a numeric prefix, so the count of characters used is compared with the length:
// "12px" uses 2 of 4 and is refused. Out-of-range values end in the same error through the catch.
// The empty string needs its own test because 0 used equals its length 0.
int number(const std::string& s) {
    std::size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(s, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != s.size() || s.empty()) throw std::runtime_error("not a number: " + s);
    return v;
}

// n counts the command word too, so need(w, 4) asks for three arguments. w must not be empty.
void need(const std::vector<std::string>& w, std::size_t n) {
    if (w.size() < n) throw std::runtime_error("too few arguments for " + w[0]);
}

// Applies the transform words from w[start] on.
Canvas transformed(Canvas c, const std::vector<std::string>& w, std::size_t start) {
    // The words apply from left to right, each to the result of the one before, so swapping a flip
    // and a quarter turn changes the picture.
    for (std::size_t i = start; i < w.size(); ++i) {
        const std::string& t = w[i];
        if (t == "flipx") c = flipX(c);
        else if (t == "flipy") c = flipY(c);
        else if (t == "rotcw") c = rotateClockwise(c);
        else if (t == "rotccw") c = rotateClockwise(rotateClockwise(rotateClockwise(c)));
        else if (t == "rot180") c = flipY(flipX(c));
        else throw std::runtime_error("unknown transform " + t);
    }
    return c;
}

}  // namespace

Script::Script(const Palette& palette, std::string outputFolder)
    : palette_(palette), outputFolder_(std::move(outputFolder)) {}

// Refuses negative results, so callers, the generators included, can paint with the value or use
// negative numbers for "no colour".
int Script::colour(const std::string& name) const {
    const int v = palette_.indexOfName(name);
    if (v < 0) throw std::runtime_error("unknown colour " + name);
    return v;
}

// Null for the picture still being described, because only finishPicture adds entries.
const Picture* Script::built(const std::string& name) const {
    const auto it = built_.find(name);
    return it == built_.end() ? nullptr : &it->second;
}

const Canvas* Script::part(const std::string& name) const {
    const auto it = parts_.find(name);
    return it == parts_.end() ? nullptr : &it->second;
}

// The first row sets the width and the others must match it. '.' passes as kClear, since only -2
// means an unknown character.
Canvas Script::artCanvas(const std::vector<std::string>& art) const {
    if (art.empty()) throw std::runtime_error("empty art block");
    const int w = static_cast<int>(art[0].size());
    Canvas c(w, static_cast<int>(art.size()));
    for (int y = 0; y < c.height; ++y) {
        const std::string& row = art[static_cast<std::size_t>(y)];
        if (static_cast<int>(row.size()) != w)
            throw std::runtime_error("art row " + std::to_string(y + 1) + " is " + std::to_string(row.size()) +
                                     " wide, expected " + std::to_string(w));
        for (int x = 0; x < w; ++x) {
            const int v = palette_.indexOfChar(row[static_cast<std::size_t>(x)]);
            if (v == -2) throw std::runtime_error(std::string("unknown art character '") + row[static_cast<std::size_t>(x)] + "'");
            c.set(x, y, v);
        }
    }
    return c;
}

// Each letter takes its width plus one column of gap, and the last gap is taken off again. Two
// glyphs 5 wide at scale 2 give (6 + 6 - 1) * 2 = 22. A blank counts 3 + 1 columns, which must
// stay equal to the step of 4 in drawText or centred text drifts.
int Script::textWidth(const std::string& text, int scale) const {
    int w = 0;
    for (char ch : text) {
        const Canvas* g = part(std::string("glyph_") + ch);
        w += ((ch == ' ' || !g) ? 3 : g->width) + 1;
    }
    return w > 0 ? (w - 1) * scale : 0;
}

void Script::drawText(Canvas& target, int x, int y, int scale, const std::vector<int>& fill, const std::string& text) const {
    for (char ch : text) {
        if (ch == ' ') {
            x += 4 * scale;
            continue;
        }
        const Canvas* g = part(std::string("glyph_") + ch);
        if (!g) throw std::runtime_error(std::string("no glyph for '") + ch + "'");
        // Several fill colours run from the top of the letters to the bottom.
        Canvas glyph = scaled(*g, scale);
        // The row picks the colour by integer division, so fill must hold at least one entry. With
        // 12 rows and 3 colours, rows 0 to 3 take the first, 4 to 7 the second and 8 to 11 the
        // third.
        for (int gy = 0; gy < glyph.height; ++gy)
            for (int gx = 0; gx < glyph.width; ++gx)
                if (glyph.at(gx, gy) != kClear)
                    glyph.set(gx, gy, fill[static_cast<std::size_t>(gy) * fill.size() / static_cast<std::size_t>(glyph.height)]);
        target.overlay(glyph, x, y);
        // g is the unscaled glyph, so the scale covers both the letter and its gap.
        x += (g->width + 1) * scale;
    }
}

void Script::drawFancyText(Canvas& target, int x, int y, int scale, const std::vector<int>& fill, int outline, int shadow,
                           const std::string& text) const {
    // The outline thickness and shadow offset grow with the scale but stay at least 1: scale 2
    // gives 1 and 1, scale 6 gives 2 and 3.
    const int t = std::max(1, scale / 3);
    const int drop = std::max(1, scale / 2);
    // The layers go from back to front, and a negative colour skips its layer. The shadow is
    // spread by t like the outline, so it has the shape of the outlined letters rather than the
    // bare ones.
    if (shadow >= 0) {
        for (int dy = -t; dy <= t; ++dy)
            for (int dx = -t; dx <= t; ++dx) drawText(target, x + dx + drop, y + dy + drop, scale, {shadow}, text);
    }
    if (outline >= 0) {
        for (int dy = -t; dy <= t; ++dy)
            for (int dx = -t; dx <= t; ++dx) drawText(target, x + dx, y + dy, scale, {outline}, text);
    }
    drawText(target, x, y, scale, fill, text);
}

Canvas& Script::frameSlot(int row, int f) {
    const SlotLayout& l = current_.layout;
    if (!l.active()) throw std::runtime_error("frame before slots");
    // Rows 1 to 4 are bounded by l.rows, while row 5 depends only on its height. With rows = 2 and
    // a row 5 height of 16, rows 1, 2 and 5 are accepted.
    if (row < 1 || row > 5 || f < 1 || f > l.frames || (row == 5 && l.row5Height == 0) ||
        (row < 5 && row > l.rows))
        throw std::runtime_error("frame " + std::to_string(row) + " " + std::to_string(f) + " is outside the layout");
    // Inserts an empty canvas when the frame is new; describing a frame again replaces the earlier
    // art.
    return current_.frames[{row, f}];
}

// Starts from the art block, or from a transparent slot when there is none, and lets each command
// work on the result of the one before. The result is only returned; storing it is the caller's
// task.
Canvas Script::frameFromCommands(int row, const std::string& commands, const std::vector<std::string>& art) {
    const SlotLayout& l = current_.layout;
    Canvas c(l.width, l.heightOfRow(row));
    if (!art.empty()) {
        c = artCanvas(art);
        if (c.width != l.width || c.height != l.heightOfRow(row))
            throw std::runtime_error("frame art is " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                                     ", the slot is " + std::to_string(l.width) + "x" +
                                     std::to_string(l.heightOfRow(row)));
    }
    for (const std::string& cmd : splitCommands(commands)) {
        const auto w = words(cmd);
        const std::string& op = w[0];
        if (op == "copy" || op == "from") {
            const bool other = op == "from";
            need(w, other ? 4 : 3);
            // copy sees only frames already stored in the open picture, so a frame must be
            // described before another one copies it.
            const Picture* src = other ? built(w[1]) : &current_;
            if (!src) throw std::runtime_error("picture " + w[1] + " is not built yet");
            const std::size_t at = other ? 2 : 1;
            const Canvas* sf = src->frame(number(w[at]), number(w[at + 1]));
            if (!sf) throw std::runtime_error("no frame " + w[at] + " " + w[at + 1] + " to copy");
            // Replaces everything drawn so far. Going through a canvas of slot size keeps the
            // frame's dimensions when the source differs: larger art is cut at the right and
            // bottom, smaller art is padded with transparent pixels.
            Canvas fresh(l.width, l.heightOfRow(row));
            fresh.overlay(transformed(*sf, w, at + 2), 0, 0);
            c = fresh;
        } else if (op == "put") {
            need(w, 4);
            const Canvas* p = part(w[1]);
            if (!p) throw std::runtime_error("no part " + w[1]);
            c.overlay(transformed(*p, w, 4), number(w[2]), number(w[3]));
        } else if (op == "shift") {
            need(w, 3);
            c = shifted(c, number(w[1]), number(w[2]));
        } else if (op == "recolor") {
            // The pairs run one after another over the whole frame, so "recolor red0 red1 red1
            // red2" turns red0 pixels into red2. Transparent pixels cannot be named here, because
            // colour refuses '.'.
            for (std::size_t i = 1; i + 1 < w.size(); i += 2) {
                const int from = colour(w[i]), to = colour(w[i + 1]);
                for (int& p : c.pixels)
                    if (p == from) p = to;
            }
        } else if (op == "clear") {
            need(w, 5);
            c.fillRect(number(w[1]), number(w[2]), number(w[3]), number(w[4]), kClear);
        } else if (op == "outline") {
            need(w, 2);
            c = outlined(c, colour(w[1]));
        } else if (op == "fillholes") {
            need(w, 2);
            c = holesFilled(c, colour(w[1]));
        } else {
            // Any other word is taken as the first of a list of transforms, so "flipx rotcw" works
            // as one command and a misspelt command is reported as an unknown transform.
            c = transformed(c, w, 0);
        }
    }
    return c;
}

void Script::command(const std::vector<std::string>& w, const std::vector<std::string>& art) {
    const std::string& op = w[0];
    if (op == "picture") {
        need(w, 4);
        std::string error;
        // A new picture line closes the one before it. A failure belongs to that earlier picture,
        // which is why the messages from finishPicture carry its origin.
        if (!finishPicture(error)) throw std::runtime_error(error);
        const int width = number(w[2]), height = number(w[3]);
        if (width < 1 || height < 1 || width > 4096 || height > 4096)
            throw std::runtime_error("picture size out of range");
        // The layout and frames go as well, so each picture needs its own slots line.
        current_ = Picture{};
        current_.name = w[1];
        current_.origin = where_;
        current_.canvas = Canvas(width, height);
        open_ = true;
        return;
    }
    // Handled before the open_ test, so parts can be defined outside a picture. They outlive the
    // picture, and a repeated name replaces the older part.
    if (op == "part") {
        need(w, 2);
        if (art.empty()) throw std::runtime_error("part " + w[1] + " has no art");
        parts_[w[1]] = artCanvas(art);
        return;
    }
    if (!open_) throw std::runtime_error(op + " outside a picture");
    Canvas& canvas = current_.canvas;
    if (op == "slots") {
        need(w, 7);
        SlotLayout& l = current_.layout;
        l.width = number(w[1]);
        l.height = number(w[2]);
        l.pitch = number(w[3]);
        l.rowHeight = number(w[4]);
        l.row5Height = number(w[5]);
        l.frames = number(w[6]);
        l.rows = w.size() > 7 ? number(w[7]) : 4;
        // The pitch must reach the width or the mask would cover the image, and rowHeight must
        // reach the height or rows would overlap. Row 5 has no such limit because no row follows
        // it.
        if (l.width < 1 || l.height < 1 || l.pitch < l.width || l.rowHeight < l.height || l.row5Height < 0 ||
            l.frames < 1 || l.frames > 47)
            throw std::runtime_error("impossible sprite layout");
        if (l.rows < 1 || l.rows > 4) throw std::runtime_error("a sheet has 1 to 4 rows before row 5");
    } else if (op == "frame" || op == "tile") {
        // "tile N" is short for "frame 1 N", so its arguments sit one word earlier.
        const bool tile = op == "tile";
        need(w, tile ? 2 : 3);
        const int row = tile ? 1 : number(w[1]);
        const int f = number(w[tile ? 1 : 2]);
        std::string rest;
        // Joins the words again so that frameFromCommands can split them at ';'. "frame 2 1: copy
        // 1 1; flipx" arrives here as "copy 1 1; flipx".
        for (std::size_t i = tile ? 2 : 3; i < w.size(); ++i) rest += (rest.empty() ? "" : " ") + w[i];
        Canvas made = frameFromCommands(row, rest, art);
        // The slot is fetched last because fetching can insert an empty frame, which a copy
        // command would then find. This order also lets a frame copy its own earlier version.
        frameSlot(row, f) = made;
    } else if (op == "rect") {
        need(w, 6);
        canvas.fillRect(number(w[1]), number(w[2]), number(w[3]), number(w[4]), colour(w[5]));
    } else if (op == "tilefill") {
        need(w, 2);
        const Canvas* p = part(w[1]);
        if (!p) throw std::runtime_error("no part " + w[1]);
        const int ox = w.size() > 3 ? number(w[2]) : 0, oy = w.size() > 3 ? number(w[3]) : 0;
        // Starts one part before the offset so that a positive offset up to the part's size leaves
        // no bare strip. A 16-wide part with offset 5 lands at -11, 5, 21 and so on; set drops
        // what falls outside.
        for (int y = oy - p->height; y < canvas.height; y += p->height)
            for (int x = ox - p->width; x < canvas.width; x += p->width) canvas.overlay(*p, x, y);
    } else if (op == "paint") {
        need(w, 5);
        const Canvas* p = part(w[1]);
        if (!p) throw std::runtime_error("no part " + w[1]);
        canvas.overlay(scaled(transformed(*p, w, 5), number(w[4])), number(w[2]), number(w[3]));
    } else if (op == "stamp") {
        need(w, 7);
        const Picture* src = built(w[1]);
        if (!src) throw std::runtime_error("picture " + w[1] + " is not built yet");
        const Canvas* f = src->frame(number(w[2]), number(w[3]));
        if (!f) throw std::runtime_error("no frame to stamp");
        const int scale = w.size() > 6 ? number(w[6]) : 1;
        // The frame comes from the stored art, not the other sheet's canvas, so its transparent
        // pixels let this canvas show through and no white backing or mask comes along.
        canvas.overlay(scaled(transformed(*f, w, 7), scale), number(w[4]), number(w[5]));
    } else if (op == "text" || op == "ctext") {
        // text X Y SCALE FILL[,FILL...] OUTLINE SHADOW "STRING"; ctext centres on X.
        need(w, 8);
        std::vector<int> fill;
        std::stringstream list(w[4]);
        for (std::string c; std::getline(list, c, ',');) fill.push_back(colour(c));
        const int scale = number(w[3]);
        int x = number(w[1]);
        // X becomes the middle: text 22 pixels wide centred on 100 starts at 89.
        if (op == "ctext") x -= textWidth(w[7], scale) / 2;
        drawFancyText(canvas, x, number(w[2]), scale, fill, w[5] == "-" ? -1 : colour(w[5]),
                      w[6] == "-" ? -1 : colour(w[6]), w[7]);
    } else if (op == "generate") {
        need(w, 2);
        // Drops the word "generate", so the generator's name is args[0] and its own arguments
        // start at args[1].
        generate(*this, current_, std::vector<std::string>(w.begin() + 1, w.end()));
    } else if (op == "end") {
        std::string error;
        if (!finishPicture(error)) throw std::runtime_error(error);
    } else {
        throw std::runtime_error("unknown command " + op);
    }
}

// Draws the frames and their masks onto the canvas, writes the file and registers the picture.
// With no picture open it succeeds at once, so callers need not test first. open_ is cleared
// before any check, so a failed picture is not tried again.
bool Script::finishPicture(std::string& error) {
    if (!open_) return true;
    open_ = false;
    Picture& p = current_;
    const SlotLayout& l = p.layout;
    if (l.active()) {
        for (int row = 1; row <= 5; ++row)
            for (int f = 1; f <= l.frames; ++f) {
                if (row == 5 ? l.row5Height == 0 : row > l.rows) continue;
                const Canvas* art = p.frame(row, f);
                if (!art) {
                    error = p.origin + ": " + p.name + ": frame " + std::to_string(row) + " " + std::to_string(f) +
                            " is missing";
                    return false;
                }
                // With pitch 24 and rowHeight 24, frame 3 of row 2 has its image at (96, 24) and
                // its mask at (120, 24).
                const int x = 2 * l.pitch * (f - 1), y = l.rowHeight * (row - 1);
                // Testing the mask's right edge covers the image as well, since the mask lies
                // further right.
                if (x + l.pitch + l.width > p.canvas.width || y + art->height > p.canvas.height) {
                    error = p.origin + ": " + p.name + ": frame " + std::to_string(row) + " " + std::to_string(f) +
                            " lies outside the picture";
                    return false;
                }
                // No pinholes of background through a figure; then the image
                // on white, and the mask black under every opaque pixel.
                const Canvas closed = pinholesClosed(*art, 3);
                // Only the sheet gets the closed version. The stored frame keeps its pinholes, and
                // that is what later copies and stamps receive.
                art = &closed;
                p.canvas.fillRect(x, y, l.width, art->height, palette_.white());
                p.canvas.fillRect(x + l.pitch, y, l.width, art->height, palette_.white());
                for (int yy = 0; yy < art->height; ++yy)
                    for (int xx = 0; xx < art->width; ++xx) {
                        const int v = art->at(xx, yy);
                        if (v == kClear) continue;
                        p.canvas.set(x + xx, y + yy, v);
                        p.canvas.set(x + l.pitch + xx, y + yy, palette_.black());
                    }
            }
    }
    const std::string path = outputFolder_ + "/" + p.name + ".bmp";
    if (!writeBmp(path, p.canvas, palette_)) {
        error = "cannot write " + path;
        return false;
    }
    written_.push_back(p.name);
    // Registered only after the file was written. This is a copy, so current_ can be reset for the
    // next picture.
    built_[p.name] = p;
    return true;
}

bool Script::run(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::size_t i = 0;
    try {
        while (i < lines.size()) {
            // Taken before the art block moves i on, so errors in the art are reported at its head
            // line.
            const std::size_t lineNo = i + 1;
            const std::string line = trim(lines[i++]);
            if (line.empty() || line[0] == '#') continue;
            where_ = path + ":" + std::to_string(lineNo);
            try {
                // "head:" introduces an art block that runs to the next blank line.
                std::string head = line;
                std::vector<std::string> art;
                if (head.back() == ':') {
                    head.pop_back();
                    while (i < lines.size() && !trim(lines[i]).empty()) art.push_back(trim(lines[i++]));
                } else if (const auto colon = head.find(':'); colon != std::string::npos && head.find('"') > colon) {
                    // The first colon becomes a blank when no quote comes before it, so "frame 2
                    // 1: flipx" splits into plain words while a colon inside quoted text stays.
                    head[colon] = ' ';
                }
                command(words(head), art);
            } catch (const std::exception& e) {
                throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": " + e.what());
            }
        }
        // Closes a picture that had no end line, so a picture cannot continue in the next source.
        if (!finishPicture(error)) return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace picturegen
