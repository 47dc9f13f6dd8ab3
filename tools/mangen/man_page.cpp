// The text-to-troff conversion; see man_page.h.
#include "tools/mangen/man_page.h"

#include <map>
#include <vector>

namespace zem::mangen {

namespace {

// Turns the readable page text into troff in one pass over its lines. The text is split into views
// that drop a trailing carriage return, the header lines fill a map that becomes the .TH line, and
// the same line index then runs on through the body. There the kind of block left open by the
// lines before decides how the next line is read. Prose goes through the inline markup step, code
// and headings only through escaping. The views point into the caller's text, which must outlive
// the conversion.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Characters troff would take for its own: backslash, the hyphen (a minus
// sign in options and names, never a break point), a dot or quote that
// starts a line.
std::string escaped(std::string_view text) {
    // Works character by character, so a backslash added here is not escaped again: -a\b becomes
    // \-a\eb.
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // The zero-width \& keeps the dot or quote from being the first character, where troff would
    // read a request. It is added to each piece passed in, even one that lands mid-line, where it
    // prints nothing.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

// Inline markup: **bold**, *italic*, `literal`. False when one is not closed.
bool inlineMarkup(std::string_view text, std::string& out) {
    out.clear();
    std::size_t i = 0;
    std::string plain;
    auto flush = [&] {
        out += escaped(plain);
        plain.clear();
    };
    while (i < text.size()) {
        std::string_view mark;
        std::string_view font;
        // The double star must be tested before the single one, or **a** would be read as an empty
        // italic followed by plain text.
        if (text.substr(i, 2) == "**") {
            mark = "**";
            font = "\\fB";
        } else if (text[i] == '*') {
            mark = "*";
            font = "\\fI";
        } else if (text[i] == '`') {
            mark = "`";
            font = "\\fB";
        }
        if (mark.empty()) {
            plain += text[i++];
            continue;
        }
        // The search starts behind the opening mark, and what lies between is only escaped, not
        // parsed again. So marks do not nest, and a star inside backquotes stays a star.
        const std::size_t close = text.find(mark, i + mark.size());
        if (close == std::string_view::npos) return false;
        // Plain text gathered so far has to go out before the marked piece to keep the order.
        flush();
        out += std::string(font) + escaped(text.substr(i + mark.size(), close - i - mark.size())) + "\\fR";
        i = close + mark.size();
    }
    flush();
    return true;
}

std::string quoted(const std::string& text) { return "\"" + escaped(text) + "\""; }

}  // namespace

bool manPageFromText(std::string_view text, std::string& troff, std::string& error) {
    const std::vector<std::string_view> lines = splitLines(text);
    std::size_t n = 0;
    // Takes the zero-based index and reports it from one, so index 4 gives "5: ...". It returns
    // false so that callers can report and leave in one statement.
    auto fail = [&](std::size_t line, const std::string& what) {
        error = std::to_string(line + 1) + ": " + what;
        return false;
    };

    std::map<std::string, std::string, std::less<>> header;
    for (; n < lines.size() && !blank(lines[n]); ++n) {
        // The space after the colon is required. The first match splits the line, so a value may
        // itself contain ": ".
        const std::size_t colon = lines[n].find(": ");
        if (colon == std::string_view::npos) return fail(n, "expected \"key: value\" before the first blank line");
        const std::string key(lines[n].substr(0, colon));
        if (key != "name" && key != "section" && key != "source" && key != "manual" && key != "date") {
            return fail(n, "unknown key \"" + key + "\" (name, section, source, manual, date)");
        }
        header[key] = std::string(lines[n].substr(colon + 2));
    }
    // This must come before the lookups below, because operator[] would add the missing keys. A
    // key that was left out there yields an empty quoted argument, which keeps the later .TH
    // arguments in their places.
    if (!header.count("name") || !header.count("section")) return fail(0, "the page needs a name and a section");

    std::string out = ".TH " + quoted(header["name"]) + " " + quoted(header["section"]) + " " + quoted(header["date"]) +
                      " " + quoted(header["source"]) + " " + quoted(header["manual"]) + "\n";
    enum class Block { none, paragraph, item, definition, code };
    Block block = Block::none;
    std::string converted;
    auto text_line = [&](std::size_t index, std::string_view line) {
        if (!inlineMarkup(line, converted)) return fail(index, "a *, ** or ` is not closed on this line");
        out += converted + "\n";
        return true;
    };

    // Starts at the blank line that ended the header, or at the end of the text if there was none.
    for (; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        if (blank(line)) {
            if (block == Block::code) out += ".fi\n.RE\n";
            block = Block::none;
            continue;
        }
        // A term carries no mark of its own; only the line after it shows what it is.
        const bool nextIsDefinition = n + 1 < lines.size() && lines[n + 1].starts_with(":   ");
        if (line.starts_with("## ") || line.starts_with("# ")) {
            // Headings are tested before the code branch, so one directly below a code block
            // closes it without a blank line.
            if (block == Block::code) out += ".fi\n.RE\n";
            const bool sub = line.starts_with("## ");
            out += (sub ? ".SS " : ".SH ") + quoted(std::string(line.substr(sub ? 3 : 2)));
            out += "\n";
            block = Block::none;
        } else if (block == Block::code) {
            if (!line.starts_with("    ")) return fail(n, "a code block ends with a blank line");
            out += escaped(line.substr(4)) + "\n";
        } else if (line.starts_with(":   ")) {
            // Further lines of this form are accepted too and join the same description.
            if (block != Block::definition) return fail(n, "a description needs a term on the line before it");
            if (!text_line(n, line.substr(4))) return false;
        } else if (block == Block::definition && line.starts_with("    ")) {
            if (!text_line(n, line.substr(4))) return false;
        } else if (block == Block::item && line.starts_with("  ")) {
            if (!text_line(n, line.substr(2))) return false;
        } else if (nextIsDefinition) {
            // Tested after the continuation branches but before the paragraph one, so a term may
            // directly follow a description or a paragraph line.
            out += ".TP\n";
            if (!text_line(n, line)) return false;
            block = Block::definition;
        } else if (line.starts_with("- ")) {
            out += ".IP \\(bu 2\n";
            if (!text_line(n, line.substr(2))) return false;
            block = Block::item;
        } else if (block == Block::none && line.starts_with("    ")) {
            out += ".RS 4\n.nf\n" + escaped(line.substr(4)) + "\n";
            block = Block::code;
        } else {
            // One .PP opens the paragraph, and its further lines are simply appended.
            if (block != Block::paragraph) out += ".PP\n";
            if (!text_line(n, line)) return false;
            block = Block::paragraph;
        }
    }
    // The text may end inside a code block, with no blank line to close it.
    if (block == Block::code) out += ".fi\n.RE\n";
    // Assigned only on success; a failed conversion leaves the caller's troff as it was.
    troff = out;
    return true;
}

}  // namespace zem::mangen
