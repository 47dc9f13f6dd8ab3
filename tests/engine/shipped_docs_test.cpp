// What the README, the manual pages and the metainfo say about the shipped
// rooms stays true when rooms are renumbered or renamed: the room sources
// they show exist, and each screenshot is drawn from the room its caption
// names. They and the program name one version. The help tells a new player
// first what a room asks and how the Zembrilote moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "display/display.h"
#include "playfield/room_source.h"

namespace zem {
namespace {

// Reads project text files from the source tree as plain strings and checks them against each
// other with regular expressions, so no document is generated or rendered. The parsed room sources
// give a list of names in shipping order, where index 0 is room 1. The packaging build file gives
// a map from screenshot name to room number. The metainfo captions are then held against both,
// which ties caption, name and picture to one room.
const std::filesystem::path kSource = ZEMBRILOTE_SOURCE_DIR;

// A file that can't be opened yields an empty string and no error, so the callers test for
// emptiness or for missing matches.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped rooms' names, room 1 first: the build takes the sources in
// name order.
std::vector<std::string> shippedRoomNames() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "assets/rooms")) {
        if (entry.path().extension() == ".room") files.push_back(entry.path());
    }
    // directory_iterator gives entries in no particular order; without the sort the room numbers
    // would depend on the file system.
    std::sort(files.begin(), files.end());
    std::vector<std::string> names;
    for (const auto& file : files) {
        std::vector<RoomSource> rooms;
        std::string message;
        // EXPECT, since ASSERT can't be used in a function that returns a value. A file that fails
        // to parse marks the test failed and the loop goes on.
        EXPECT_TRUE(parseRoomSources(readText(file), file.filename().string(), rooms, message)) << message;
        // Numbers count rooms, not files: a source holding two rooms takes two places in the list.
        for (const RoomSource& room : rooms) names.push_back(room.name);
    }
    return names;
}

TEST(ShippedDocs, TheRoomSourcesTheyShowExist) {
    const std::regex named(R"(assets/rooms/[A-Za-z0-9_-]+\.room)");
    for (const char* doc : {"README.md", "packaging/man/zembrilote.6.md", "packaging/man/zembrilote-rooms.6.md"}) {
        const std::string text = readText(kSource / doc);
        ASSERT_FALSE(text.empty()) << doc;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it) {
            EXPECT_TRUE(std::filesystem::exists(kSource / it->str())) << doc << " shows " << it->str();
        }
    }
}

TEST(ShippedDocs, EachScreenshotShowsTheRoomItsCaptionNames) {
    const std::vector<std::string> names = shippedRoomNames();
    ASSERT_FALSE(names.empty());

    // The build's list: "NAME ROOM STEP" per screenshot.
    std::map<std::string, int> drawnRoom;
    const std::string build = readText(kSource / "packaging/CMakeLists.txt");
    const std::regex shot(R"re("([a-z-]+) ([0-9]+) ([0-9]+)")re");
    for (auto it = std::sregex_iterator(build.begin(), build.end(), shot); it != std::sregex_iterator(); ++it) {
        drawnRoom[(*it)[1]] = std::stoi((*it)[2]);
    }
    ASSERT_FALSE(drawnRoom.empty());

    const std::string metainfo = readText(kSource / "packaging/org.zembrilote.zembrilote.metainfo.xml");
    // The English caption, its translations, then the image.
    const std::regex captioned(
        R"re(<caption>Room ([0-9]+), ([^:<]+)[^<]*</caption>((?:\s*<caption xml:lang="[a-z]+">[^<]*</caption>)*))re"
        R"re(\s*<image>[^<]*/screenshots/([a-z-]+)\.png</image>)re");
    const std::regex translated(R"re(<caption xml:lang="([a-z]+)">[A-Za-z]+ ([0-9]+), ([^:<]+):)re");
    int captions = 0;
    for (auto it = std::sregex_iterator(metainfo.begin(), metainfo.end(), captioned); it != std::sregex_iterator();
         ++it) {
        ++captions;
        const int room = std::stoi((*it)[1]);
        const std::string name = (*it)[2];
        const std::string translations = (*it)[3];
        const std::string image = (*it)[4];
        // Each translation names the same room, by its own name.
        int languages = 0;
        for (auto t = std::sregex_iterator(translations.begin(), translations.end(), translated);
             t != std::sregex_iterator(); ++t) {
            ++languages;
            EXPECT_EQ(std::stoi((*t)[2]), room) << (*t)[1] << " caption of " << image;
            EXPECT_EQ((*t)[3].str(), name) << (*t)[1] << " caption of " << image;
        }
        EXPECT_EQ(languages, 2) << "the Dutch and German captions of " << image;
        ASSERT_GE(room, 1);
        ASSERT_LE(room, static_cast<int>(names.size())) << image;
        EXPECT_EQ(names[static_cast<std::size_t>(room - 1)], name) << "the caption of " << image;
        ASSERT_TRUE(drawnRoom.count(image)) << image << " is not drawn by the build";
        EXPECT_EQ(drawnRoom[image], room) << image << " is drawn from another room than its caption names";
    }
    EXPECT_EQ(captions, static_cast<int>(drawnRoom.size())) << "every screenshot has a caption of the form \"Room N, Name\"";
}

// The description tells how many rooms ship, in every language it is
// written in (a count in digits or in words: "thirty rooms" is caught too).
TEST(ShippedDocs, TheMetainfoCountsTheShippedRooms) {
    const std::size_t shipped = shippedRoomNames().size();
    ASSERT_GT(shipped, 0U);
    const std::string metainfo = readText(kSource / "packaging/org.zembrilote.zembrilote.metainfo.xml");
    const std::regex counted(R"re(\b([0-9]+|[a-z]+ty(?:-[a-z]+)?|[a-zäöüßë]*(?:zig|ßig|tig)) (rooms|Räume|Räumen|kamers)\b)re");
    std::map<std::string, int> said;
    for (auto it = std::sregex_iterator(metainfo.begin(), metainfo.end(), counted); it != std::sregex_iterator(); ++it) {
        ++said[(*it)[2]];
        EXPECT_EQ((*it)[1].str(), std::to_string(shipped)) << "\"" << it->str() << "\" in the metainfo";
    }
    EXPECT_GE(said["rooms"], 1) << "the English description says how many rooms ship";
    EXPECT_GE(said["Räume"] + said["Räumen"], 1) << "the German one too";
    EXPECT_GE(said["kamers"], 1) << "and the Dutch one";
}

// The menu entry and the metainfo speak every language the game speaks: a
// language added to the build without them fails here.
TEST(ShippedDocs, TheMenuEntryAndMetainfoSpeakTheGamesLanguages) {
    const std::string build = readText(kSource / "i18n/CMakeLists.txt");
    std::smatch languages;
    ASSERT_TRUE(std::regex_search(build, languages, std::regex(R"(set\(ZEMBRILOTE_LANGUAGES ([a-z ]+) CACHE)")));
    std::istringstream list(languages[1].str());
    const std::string entry = readText(kSource / "packaging/org.zembrilote.zembrilote.desktop.in");
    const std::string metainfo = readText(kSource / "packaging/org.zembrilote.zembrilote.metainfo.xml");
    int count = 0;
    for (std::string lang; list >> lang; ++count) {
        for (const char* key : {"Name", "GenericName", "Comment", "Keywords"}) {
            EXPECT_NE(entry.find("\n" + std::string(key) + "[" + lang + "]="), std::string::npos)
                << "the menu entry has no " << key << "[" << lang << "]";
        }
        for (const char* element : {"summary", "p", "li", "caption"}) {
            EXPECT_NE(metainfo.find("<" + std::string(element) + " xml:lang=\"" + lang + "\">"), std::string::npos)
                << "the metainfo has no <" << element << "> in " << lang;
        }
    }
    EXPECT_GE(count, 2);
}

// A bug report quotes whichever version the player saw: the title picture,
// --version, the package, the metainfo, the changelog and the manual pages
// all say the project's.
// As a new player met it: the help never said that the Zembrilote does not
// fall, that it is two cells tall and pushes at its head too, or what the
// "spades" field counts, and the goal came after other things. In every
// language the first words are the goal, in bold, and a section says how
// the Zembrilote moves and what the two fields show.
TEST(ShippedDocs, TheHelpOpensWithTheGoalAndSaysHowTheZembriloteMoves) {
    struct Case {
        const char* file;
        std::vector<const char*> goal;    // in the first paragraph's bold words
        std::vector<const char*> moving;  // in the section on moving
    };
    const Case cases[] = {
        {"zembrilotehelp.hlp", {"pot", "rainbow"}, {"never falls", "open air", "two cells tall", "at its head", "<b>spades</b>", "<b>score</b>"}},
        {"zembrilotehelp_nl.hlp", {"pot", "regenboog"}, {"valt nooit", "open lucht", "twee vakjes hoog", "bij zijn hoofd", "<b>spades</b>", "<b>score</b>"}},
        {"zembrilotehelp_de.hlp", {"Topf", "Regenbogen"}, {"fällt nie", "freie Luft", "zwei Felder hoch", "am Kopf", "<b>spades</b>", "<b>score</b>"}},
    };
    for (const Case& c : cases) {
        const std::string help = readText(kSource / "shell/qt" / c.file);
        ASSERT_FALSE(help.empty()) << c.file;
        const std::size_t h1 = help.find("</h1>");
        ASSERT_NE(h1, std::string::npos) << c.file;
        const std::string opening = help.substr(h1, help.find("</b>", h1) - h1);
        EXPECT_EQ(opening.rfind("</h1>\n<p><b>", 0), 0u) << c.file << ": the help opens with something else";
        for (const char* word : c.goal) EXPECT_NE(opening.find(word), std::string::npos) << c.file << ": " << word;
        const std::size_t moving = help.find("<a name=\"moving\">");
        ASSERT_NE(moving, std::string::npos) << c.file;
        EXPECT_LT(moving, help.find("<a name=\"start\">")) << c.file << ": before anything else";
        std::string section = help.substr(moving, help.find("<h2>", moving + 1) - moving);
        std::replace(section.begin(), section.end(), '\n', ' ');  // words broken over lines
        for (const char* words : c.moving) EXPECT_NE(section.find(words), std::string::npos) << c.file << ": " << words;
    }
}

TEST(ShippedDocs, OneVersionEverywhere) {
    std::smatch m;
    const std::string build = readText(kSource / "CMakeLists.txt");
    ASSERT_TRUE(std::regex_search(build, m, std::regex(R"(project\(Zembrilote VERSION ([0-9]+)\.([0-9]+)\.([0-9]+))")));
    const std::string version = m[1].str() + "." + m[2].str() + "." + m[3].str();
    EXPECT_EQ(version, ZEMBRILOTE_VERSION) << "the programs' --version";

    // The picture names major.minor, and the patch level when there is one.
    const std::string shortVersion = m[1].str() + "." + m[2].str() + (m[3] == "0" ? "" : "." + m[3].str());
    EXPECT_EQ(versionText(), "version " + shortVersion) << "the title picture";

    const std::string metainfo = readText(kSource / "packaging/org.zembrilote.zembrilote.metainfo.xml");
    ASSERT_TRUE(std::regex_search(metainfo, m, std::regex(R"re(<release version="([^"]+)")re")));
    EXPECT_EQ(m[1].str(), version) << "the metainfo's newest release";

    const std::string changelog = readText(kSource / "packaging/changelog");
    ASSERT_TRUE(std::regex_search(changelog, m, std::regex(R"(^zembrilote \(([^)]+)\) )")));
    EXPECT_EQ(m[1].str(), version) << "the changelog's newest entry";

    const std::string readme = readText(kSource / "README.md");
    const std::regex debName(R"(zembrilote_([0-9][0-9.]*)_amd64\.deb)");
    int debs = 0;
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), debName); it != std::sregex_iterator(); ++it) {
        ++debs;
        EXPECT_EQ((*it)[1].str(), version) << "the README's " << it->str();
    }
    EXPECT_GE(debs, 1) << "the README names the .deb it builds";

    for (const char* page : {"packaging/man/zembrilote.6.md", "packaging/man/zembrilote-rooms.6.md"}) {
        const std::string text = readText(kSource / page);
        ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(\nsource: Zembrilote (\S+)\n)"))) << page;
        EXPECT_TRUE(m[1] == "@PROJECT_VERSION@" || m[1] == version) << page << " says " << m[1];
    }
}

}  // namespace
}  // namespace zem
