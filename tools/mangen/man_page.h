// Manual pages from a readable text: a few "key: value" lines (name,
// section, source, manual, date), then the page in a small part of Markdown,
// turned into man(7) troff. What the text may hold:
//
//   # NAME               a section heading (.SH); "## Name" a subsection (.SS)
//   a paragraph          lines up to a blank line (.PP)
//   term                 a term with its description (.TP); further lines
//   :   description      of the description are indented four spaces
//   - item               a bullet item; further lines indented two spaces
//       code             four spaces at a paragraph's start: kept as typed
//   **bold** *italic* `literal`   inside any line but code
//
// Backslashes, hyphens and leading dots are escaped, so the text means
// exactly what it says.
#pragma once

#include <string>
#include <string_view>

namespace zem::mangen {

// The troff of the page; false with "LINE: what" in error when the text
// does not follow the form above.
bool manPageFromText(std::string_view text, std::string& troff, std::string& error);

}  // namespace zem::mangen
