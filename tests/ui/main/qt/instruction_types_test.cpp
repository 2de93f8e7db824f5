// Every instruction type of the registry has what a type needs in each
// place that lists the types: a class the factory makes, its size in the
// compiler, a dialog, an Insert command with its handler, a toolbar button and
// a picture. A type added to the registry without one of them fails here.
#include <gtest/gtest.h>

#include <QImage>
#include <QMetaObject>
#include <string>

#include "compiler/command_fields.h"
#include "model/instruction_types.h"
#include "model/texts.h"
#include "qt/icons.h"
#include "ui/dialogs/capture/qt/register_capture_dialogs.h"
#include "ui/dialogs/qt/qt_dialog_support.h"
#include "ui/main/main_commands.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin {
namespace {

bool Filled(const QPixmap& p) {
  const QImage image = p.toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

bool HasMenuItem(const std::string& name) {
  for (const ui::MenuEntry& e : ui::MenuBar())
    if (ui::HasHandler(e) && name == e.name) return true;
  return false;
}

TEST(InstructionTypes, EveryTypeIsComplete) {
  testing::QtDialogFixture f;
  ui::RegisterCaptureDialogs(f.env);
  size_t choosable = 0;
  for (const InstructionType& type : InstructionTypes()) {
    const int16_t t = type.FncType;
    SCOPED_TRACE(type.ClassName);
    EXPECT_EQ(FindInstructionType(t), &type);
    EXPECT_EQ(TypeFromBlockLine(type.BlockLine), t);
    EXPECT_FALSE(LoadStringResource(type.NameText).empty());

    std::unique_ptr<Instruction> fnc = CreateInstruction(t);
    ASSERT_NE(fnc, nullptr) << "no factory entry";
    EXPECT_EQ(fnc->FncType, t);
    BaseFunction line("L", std::move(fnc));
    // A message compiles to nothing; every other type to at least one
    // micro-instruction, which an unsized type would not.
    const int32_t size = compiler::CountFromSizes(f.ctx, f.program(), line);
    if (t == kMessage)
      EXPECT_EQ(size, 0);
    else
      EXPECT_GT(size, 0) << "no line-rules case";

    EXPECT_NE(f.dialogs.Find(t), nullptr) << "no dialog";
    EXPECT_TRUE(Filled(ui::TypePicture(t))) << "no picture";

    if (!type.CommandKey) continue;
    ++choosable;
    const std::string key = type.CommandKey;
    const std::string insert = "IDM_INSERT_FUNCTION_" + key;
    EXPECT_TRUE(HasMenuItem(insert)) << "no Insert row";
    EXPECT_GE(ui::frmMain::staticMetaObject.indexOfSlot((insert + "_Click()").c_str()), 0)
        << "no Insert handler";
    EXPECT_EQ(ui::Toolbar1Type(key), t) << "no toolbar row";
    EXPECT_TRUE(Filled(ui::TypeIcon(t).pixmap(24, 24))) << "no toolbar picture";
  }
  EXPECT_EQ(choosable, kChoosableTypeCount);
  EXPECT_EQ(ui::kToolbar1.size(), kChoosableTypeCount);
  // A number outside the registry has no type anywhere.
  for (const int16_t unknown : {int16_t{0}, static_cast<int16_t>(kInstructionTypeCount + 1)}) {
    EXPECT_EQ(FindInstructionType(unknown), nullptr);
    EXPECT_EQ(CreateInstruction(unknown), nullptr);
    EXPECT_EQ(f.dialogs.Find(unknown), nullptr);
  }
}

}  // namespace
}  // namespace kelvrin
