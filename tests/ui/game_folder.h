// A test that runs the whole game in a fresh current folder: the folder is
// made and entered before the test and left again after it. Derived
// fixtures write their ROOMS.DAT into it.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>

#include "tests/ui/modal_answerer.h"

namespace zem::testing {

class GameFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    QString folderPath() const { return folder_.path(); }

    // Accepts the next count modal dialogs as they open.
    static void acceptDialogs(ModalAnswerer& answerer, int count) {
        for (int i = 0; i < count; ++i) answerer.then([](QWidget* modal) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->accept();
        });
    }

private:
    QTemporaryDir folder_;
    const QString previous_ = QDir::currentPath();
};

}  // namespace zem::testing
