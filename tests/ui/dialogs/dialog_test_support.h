#pragma once
// A program with two tables, three registers and lines of each type, and a
// dialog wired to a fake window, for the dialogs' tests.
#include <memory>
#include <string>

#include "model/instruction.h"
#include "model/program.h"
#include "support/dialog_fakes.h"

namespace kelvrin::testing {

inline void AddTablesAndRegisters(Program& p) {
  p.Tables.clear();
  p.Registers.clear();
  Table a;
  a.Name = "Goods";
  for (const char* f : {"Code", "Name", "Price"}) {
    Field fld;
    fld.Name = f;
    a.Fields.push_back(fld);
  }
  Table b;
  b.Name = "Staff";
  Field id;
  id.Name = "Id";
  b.Fields.push_back(id);
  p.Tables.push_back(a);
  p.Tables.push_back(b);
  for (const char* r : {"Total", "Count", "Last"}) {
    Register reg;
    reg.Name = r;
    p.Registers.push_back(reg);
  }
}

// Appends a line of the type; returns it.
inline BaseFunction& AddLine(Program& p, int16_t type, const std::string& label) {
  p.AppendLine(std::make_unique<BaseFunction>(label, CreateInstruction(type)));
  return p.Line(p.LineCount());
}

template <typename T>
T& Fnc(BaseFunction& line) {
  return static_cast<T&>(*line.Fnc);
}

// A dialog with a fake window on a harness whose program has tables and
// registers; the line's dialog is registered for the commit of a pick.
template <typename D>
struct DialogFixture {
  DialogFixture() {
    AddTablesAndRegisters(h.program());
    auto d = std::make_unique<D>(h.host, h.state);
    auto v = std::make_unique<FakeDialogView>();
    view = v.get();
    d->SetView(std::move(v));
    dialog = d.get();
    const int16_t type = d->Options().fncType;
    h.dialogs.Register(type, std::move(d));
  }
  // Draws the line as the program window does when it becomes current.
  void Draw(BaseFunction& line) {
    for (int32_t i = 1; i <= h.program().LineCount(); ++i)
      if (&h.program().Line(i) == &line) h.window.current = i;
    dialog->OnDraw(h.ctx, line);
  }
  // Leaves the line: OnUpdate, OnClose.
  void Leave(BaseFunction& line) {
    dialog->OnUpdate(h.ctx, line);
    dialog->OnClose(h.ctx, line);
  }
  std::vector<std::string> Rows() const {
    return DisplayRows(h.display.text, h.window.models[h.window.chosen].Rows,
                       h.window.models[h.window.chosen].Columns);
  }
  DialogHarness h;
  D* dialog = nullptr;
  FakeDialogView* view = nullptr;
};

}  // namespace kelvrin::testing
