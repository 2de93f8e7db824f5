#pragma once
// A program window's application whose Save As dialog opens in the test's
// own folder, and the dialog's name box as a user types into it.
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "editor_qt_fixture.h"
#include "model/temp_folder.h"

namespace kelvrin::ui::testing {

// The Save As dialog's file name box.
inline QLineEdit* NameBox(QWidget* dialog) {
  return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Presses Return in the box once the answer has returned, as a user's key
// would arrive: what it opens is answered like any other window.
inline void PressReturnLater(QLineEdit* box) {
  QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
}

class SaveAsFolderTest : public kelvrin::testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    app.settings.FilePath = (dir / "kelvrin.ini").string();
    std::ofstream(app.settings.FilePath) << "[Work Paths]\nRvl Path=" << dir.string() << "/\n";
  }
  EditorApp app;
};

}  // namespace kelvrin::ui::testing
