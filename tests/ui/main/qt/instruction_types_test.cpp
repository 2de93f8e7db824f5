// Every instruction type of the registry has what a type needs in each
// place that lists the types: a class the factory makes, its size and its
// line rules in the compiler, a dialog with its floating-window slot, an
// Insert command with its handler, a toolbar button, a picture and its help.
// A type added to the registry without one of them fails here, naming the
// place.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QMetaObject>
#include <stdexcept>
#include <string>

#include "compiler/command_fields.h"
#include "model/context.h"
#include "model/instruction_types.h"
#include "model/micro_constants.h"
#include "model/texts.h"
#include "qt/icons.h"
#include "qt/qt_text.h"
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

QString HelpPage(const char* page) {
  QFile file(QStringLiteral(":/help/") + QLatin1String(page));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// An instruction of a number the registry does not hold.
class Unregistered : public Instruction {
 public:
  Unregistered() : Instruction(kInstructionTypeCount + 1) {}
  void OnSave(SourceWriter&) const override {}
  void OnLoad(SourceReader&) override {}
  void OnPrint(Context&, int16_t&) const override {}
  std::string OnCommand(Context&, int16_t) const override { return {}; }
  void OnStep(RunContext&) override {}
};

TEST(InstructionTypes, EveryTypeIsComplete) {
  testing::QtDialogFixture f;
  ui::RegisterCaptureDialogs(f.env);
  const QString help = HelpPage("instructions.html");
  const std::string noRules = LoadStringResource(Text::LineTypeHasNoRules);
  size_t choosable = 0;
  for (const InstructionType& type : InstructionTypes()) {
    const int16_t t = type.FncType;
    SCOPED_TRACE(type.ClassName);
    EXPECT_EQ(FindInstructionType(t), &type);
    EXPECT_EQ(TypeFromBlockLine(type.BlockLine), t);
    EXPECT_FALSE(LoadStringResource(type.NameText).empty()) << "no name text";

    std::unique_ptr<Instruction> fnc = CreateInstruction(t);
    ASSERT_NE(fnc, nullptr) << "no factory case (CreateInstruction, src/instructions/factory.cpp)";
    EXPECT_EQ(fnc->FncType, t);
    f.program().AppendLine(std::make_unique<BaseFunction>("L" + std::to_string(t), std::move(fnc)));
    BaseFunction& line = f.program().Line(f.program().LineCount());
    // The size the compiler counts for the type is what its command text
    // holds: the micro-instruction frames of its default instance, built as
    // the size count builds it (missing jump targets at address 0).
    Context counting = f.ctx;
    counting.counting = true;
    const int16_t at = static_cast<int16_t>(f.program().LineCount());
    EXPECT_EQ(compiler::CountFromSizes(f.ctx, f.program(), line),
              CountMicroFrames(line.Fnc->OnCommand(counting, at)))
        << "CountFromSizes (src/compiler/line_rules.cpp) differs from the command text";
    EXPECT_NE(compiler::ApplyLineRules(f.ctx, f.program(), line).message, noRules + line.label())
        << "no ApplyLineRules case (src/compiler/line_rules.cpp)";

    EXPECT_NE(f.dialogs.Find(t), nullptr) << "no dialog registered";
    // A dialog with a window has the timer's slot of its type.
    if (f.floating.At(ui::DialogSlot(t)).flag) {
      EXPECT_EQ(f.floating.At(ui::DialogSlot(t)).flag, f.dialogs.DialogOpenFlag(t));
    }
    EXPECT_TRUE(Filled(ui::TypePicture(t))) << "no picture (resources/icons.qrc)";

    if (!type.CommandKey) continue;
    ++choosable;
    const std::string key = type.CommandKey;
    const std::string insert = "IDM_INSERT_FUNCTION_" + key;
    EXPECT_TRUE(HasMenuItem(insert)) << "no Insert row (src/ui/main/main_commands.cpp)";
    EXPECT_GE(ui::frmMain::staticMetaObject.indexOfSlot((insert + "_Click()").c_str()), 0)
        << "no Insert handler (src/ui/main/qt/frm_main.h)";
    EXPECT_EQ(ui::Toolbar1Type(key), t) << "no toolbar row";
    EXPECT_TRUE(Filled(ui::TypeIcon(t).pixmap(24, 24))) << "no toolbar picture";
    // The help names the type as the type list shows it.
    const QString name = ui::UiText(type.NameText).remove(QLatin1Char('&'));
    EXPECT_TRUE(help.contains(QStringLiteral("<b>") + name + QStringLiteral("</b>")))
        << "no help (resources/help/instructions.html)";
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

// What names no type of the registry is refused, and says so: the compiler
// does not pass its line unchecked, the floating windows give it no slot.
TEST(InstructionTypes, ANumberOutsideTheRegistryIsRefusedByName) {
  testing::QtDialogFixture f;
  f.program().AppendLine(std::make_unique<BaseFunction>("L", std::make_unique<Unregistered>()));
  const compiler::LineRuling ruling = compiler::ApplyLineRules(f.ctx, f.program(), f.program().Line(1));
  EXPECT_FALSE(ruling.ok);
  EXPECT_EQ(ruling.message, LoadStringResource(Text::LineTypeHasNoRules) + "L");

  ui::FloatingSlots floating;
  const ui::FloatingSlot past = ui::DialogSlot(kInstructionTypeCount + 1);
  try {
    floating.Fill(past, nullptr, nullptr);
    ADD_FAILURE() << "a slot past the registry was filled";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("slot " + std::to_string(kInstructionTypeCount + 1)),
              std::string::npos)
        << e.what();
  }
  EXPECT_THROW(floating.At(past), std::out_of_range);
  EXPECT_NO_THROW(floating.At(ui::DialogSlot(kInstructionTypeCount)));
}

}  // namespace
}  // namespace kelvrin
