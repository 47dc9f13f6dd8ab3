// A test that runs the whole game in a fresh current folder: the folder is
// made and entered before the test and left again after it. Derived
// fixtures write their ROOMS.DAT into it.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <filesystem>
#include <string>

#include "tests/support/scratch_folder.h"
#include "tests/ui/modal_answerer.h"

namespace zem::testing {

class GameFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::is_directory(folder_.dir()));
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder_.dir().string())));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    // A file of the folder, by its full path.
    std::string path(const std::string& name) const { return folder_.path(name); }

    // Accepts the next count modal dialogs as they open.
    static void acceptDialogs(ModalAnswerer& answerer, int count) {
        for (int i = 0; i < count; ++i) answerer.then([](QWidget* modal) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->accept();
        });
    }

private:
    ScratchFolder folder_{"game"};
    const QString previous_ = QDir::currentPath();
};

}  // namespace zem::testing
