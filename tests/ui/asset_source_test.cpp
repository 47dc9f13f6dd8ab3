// The embedded assets: every sound sample is built into the program, names
// are found without regard to case, and the room file is not embedded.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include "assets/asset_source.h"
#include "assets/qt/qt_asset_source.h"
#include "sound/sound_table.h"
#include "base/fatal_error.h"

namespace zem {
namespace {

// Reads a file of the asset folder whole, in binary so that no byte is translated. A file that
// cannot be opened gives an empty vector, which then differs from any sample that has bytes.
std::vector<std::uint8_t> builtFile(const std::string& fileName) {
    std::ifstream in(builtAssetFolder() + "/" + fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(QtAssetSource, EverySampleIsEmbeddedAsBuilt) {
    QtAssetSource embedded;
    for (int n = 1; n <= kSoundCount; ++n) {
        const std::string name = soundResourceName(n);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(embedded.find(name)) << name;
        ASSERT_TRUE(embedded.load(name, bytes)) << name;
        // Compared byte for byte with the file on disk, so a stale or shortened embedded copy
        // fails too.
        EXPECT_EQ(bytes, builtFile(name + ".WAV")) << name;
    }
}

TEST(QtAssetSource, EveryBuiltPictureAndSoundIsEmbedded) {
    // Whatever the asset generators wrote, pictures and sounds are in the
    // program under their base names; the room file stays outside.
    QtAssetSource embedded;
    const QFileInfoList built = QDir(QString::fromStdString(builtAssetFolder())).entryInfoList(QDir::Files);
    int checked = 0;
    for (const QFileInfo& file : built) {
        // Cuts only the last suffix, so a name with a dot inside, such as "A.B.bmp", is looked up
        // as "A.B".
        const std::string base = file.completeBaseName().toStdString();
        const QString ext = file.suffix().toLower();
        if (ext == "bmp" || ext == "wav") {
            EXPECT_TRUE(embedded.find(base)) << base;
            ++checked;
        } else if (ext == "dat") {
            EXPECT_FALSE(embedded.find(base)) << base;
        }
    }
    // An empty or wrong folder would pass the loop without checking anything. The samples alone
    // must bring the count to kSoundCount.
    EXPECT_GE(checked, kSoundCount);
}

TEST(QtAssetSource, NamesMatchRegardlessOfCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("Pat_13.bmp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BMpicture");
    // Closing writes out what is still buffered, so the loads below find all nine bytes.
    file.close();
    QtAssetSource folder(dir.path());
    std::vector<std::uint8_t> bytes;
    for (const char* name : {"PAT_13", "pat_13", "Pat_13"}) {
        EXPECT_TRUE(folder.find(name)) << name;
        EXPECT_TRUE(folder.load(name, bytes)) << name;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "BMpicture") << name;
    }
    // A name must match the whole base name: "PAT_1" is merely the beginning of one, and a name
    // with its extension is not a base name, in whatever case.
    for (const char* name : {"PAT_1", "PAT_13.bmp", "Pat_13.BMP", ""}) {
        EXPECT_FALSE(folder.find(name)) << name;
        EXPECT_FALSE(folder.load(name, bytes)) << name;
    }

    QtAssetSource embedded;
    std::vector<std::uint8_t> upper, lower;
    ASSERT_TRUE(embedded.load("KABOEM8", upper));
    ASSERT_TRUE(embedded.load("kaboem8", lower));
    EXPECT_EQ(upper, lower);
}

TEST(QtAssetSource, TheGameLoadsItsSoundsFromTheProgram) {
    SoundTable table;
    // The source is a temporary that is gone after this statement, so the pointers checked next
    // must not depend on it.
    loadSounds(table, QtAssetSource());
    // EXPECT rather than ASSERT keeps the test going, so freeSounds is reached even when a sample
    // is missing.
    for (int n = 1; n <= kSoundCount; ++n) EXPECT_NE(table[n].data, nullptr) << n;
    freeSounds(table);
}

}  // namespace
}  // namespace zem
