// The floating-window timer on the main window: a tick moves a dialog off
// the terminal display and hides the number dialog when asked, and does
// nothing while a modal editor is open.
#include <QWidget>

#include "main_fixture.h"
#include "ui/qt/floating_slots.h"

namespace kelvrin::testing {
namespace {

TEST_F(MainWindowTest, TimerKeepsDialogsOffTheDisplay) {
  ASSERT_EQ(Start(), 0);
  main->show();
  QWidget* display = main->Environment().floating->At(ui::FloatingSlot::Display).window();
  ASSERT_NE(display, nullptr);
  display->move(500, 200);
  display->show();
  state.bTerminalDisplayOpen = true;
  QWidget dialog;
  dialog.setGeometry(400, 250, 347, 200);
  dialog.show();
  QWidget number;
  number.show();
  remarkOpen = true;
  main->Environment().floating->Fill(ui::DialogSlot(kRemark), &remarkOpen,
                                     [&] { return &dialog; });
  main->Environment().floating->Fill(ui::DialogSlot(kNumber), &numberOpen,
                                     [&] { return &number; });
  state.bModalEditorOpen = true;
  state.bHideNumberDialog = true;
  const QRect before = dialog.frameGeometry();
  main->Timer_Timer();
  EXPECT_EQ(dialog.frameGeometry(), before);
  EXPECT_TRUE(number.isVisible());
  state.bModalEditorOpen = false;
  main->Timer_Timer();
  EXPECT_EQ(dialog.frameGeometry().right() + 1, display->frameGeometry().x());
  EXPECT_EQ(dialog.frameGeometry().y(), before.y());
  EXPECT_FALSE(number.isVisible());
  EXPECT_FALSE(state.bHideNumberDialog);
  // Loaded windows count for the enabling.
  EXPECT_EQ(main->LoadedWindowCount(), 1 + 1 + 1 + 1);
}

}  // namespace
}  // namespace kelvrin::testing
