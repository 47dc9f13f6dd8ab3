// The manual pages' generator: every form of the readable text to its troff,
// the escapes that keep troff from reading the text as requests, and the
// faults it refuses with their line.
#include <gtest/gtest.h>

#include <string>

#include "tools/mangen/man_page.h"

namespace zem {
namespace {

const std::string kHeader = "name: demo\nsection: 6\ndate: 2026-12-25\nsource: Demo 1.0\nmanual: Games\n\n";
// The hyphens of the date come out as \-, just as those in running text do, so the escapes hold
// inside the quoted title arguments too.
const std::string kTitle = ".TH \"demo\" \"6\" \"2026\\-12\\-25\" \"Demo 1.0\" \"Games\"\n";

std::string troffOf(const std::string& body) {
    std::string troff, error;
    // EXPECT_TRUE and not ASSERT_TRUE, since the ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(mangen::manPageFromText(kHeader + body, troff, error)) << error;
    return troff;
}

TEST(ManPage, EveryFormOfTheTextBecomesItsTroff) {
    struct Case {
        const char* what;
        std::string body;
        std::string troff;  // after the .TH line
    };
    const Case cases[] = {
        {"heading and paragraph", "# NAME\ndemo - a game\n", ".SH \"NAME\"\n.PP\ndemo \\- a game\n"},
        {"subsection", "## Keys\n", ".SS \"Keys\"\n"},
        {"paragraphs", "one\ntwo\n\nthree\n", ".PP\none\ntwo\n.PP\nthree\n"},
        {"inline", "**bold** *it* `lit` plain\n", ".PP\n\\fBbold\\fR \\fIit\\fR \\fBlit\\fR plain\n"},
        {"star inside bold", "**L*4** steps\n", ".PP\n\\fBL*4\\fR steps\n"},
        {"term", "**-h**, **--help**\n:   Show help.\n    More.\n",
         ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nShow help.\nMore.\n"},
        {"two terms", "a\n:   first\nb\n:   second\n", ".TP\na\nfirst\n.TP\nb\nsecond\n"},
        {"items", "- one\n  more\n- two\n", ".IP \\(bu 2\none\nmore\n.IP \\(bu 2\ntwo\n"},
        {"code", "    zembrilote -v\n    a\\b *x*\n\nafter\n",
         ".RS 4\n.nf\nzembrilote \\-v\na\\eb *x*\n.fi\n.RE\n.PP\nafter\n"},
        {"leading dot", ".hidden\n", ".PP\n\\&.hidden\n"},
        {"leading quote", "'quoted\n", ".PP\n\\&'quoted\n"},
        {"backslash", "a\\b\n", ".PP\na\\eb\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(troffOf(c.body), kTitle + c.troff) << c.what;
}

TEST(ManPage, FaultsAreRefusedWithTheirLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"section: 6\n\n# NAME\n", "1: the page needs a name and a section"},
        {"name: x\nsection: 6\ncolour: red\n", "3: unknown key \"colour\""},
        {"name: x\nsection 6\n", "2: expected \"key: value\""},
        {kHeader + "a **bold\n", "7: a *, ** or ` is not closed"},
        {kHeader + ":   no term\n", "7: a description needs a term"},
        {kHeader + "    code\nnot code\n", "8: a code block ends with a blank line"},
    };
    for (const Case& c : cases) {
        std::string troff, error;
        EXPECT_FALSE(mangen::manPageFromText(c.text, troff, error)) << c.text;
        // rfind with start 0 can match only at the beginning, so this is a prefix test: more words
        // may follow the expected ones, but the line number must come first.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n" << error;
    }
}

}  // namespace
}  // namespace zem
