#pragma once
// Builders of the program parts the tests set up again and again: fields,
// tables and lines.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/program.h"

namespace kelvrin::testing {

// A field of the normal character range (32 to 122) filled with blanks;
// alignment '1' left, '0' right.
inline Field MakeField(const std::string& name, int16_t size, char alignment = '1') {
  Field f;
  f.Name = name;
  f.Size = size;
  f.Alignment = static_cast<uint8_t>(alignment);
  f.Fill = ' ';
  f.CharacterFrom = 32;
  f.CharacterTo = 122;
  return f;
}

// A left-aligned field with its own character range.
inline Field MakeRangeField(const std::string& name, int16_t size, uint8_t from, uint8_t to) {
  Field f = MakeField(name, size);
  f.CharacterFrom = from;
  f.CharacterTo = to;
  return f;
}

inline Table MakeTable(const std::string& name, int32_t maxRecords, std::vector<Field> fields) {
  Table t;
  t.Name = name;
  t.MaxRecords = maxRecords;
  t.Fields = std::move(fields);
  return t;
}

// Appends a line holding a new instruction of class T with its defaults.
template <typename T>
T& AddLine(Program& program, const std::string& label) {
  auto fnc = std::make_unique<T>();
  T& ref = *fnc;
  program.AppendLine(std::make_unique<BaseFunction>(label, std::move(fnc)));
  return ref;
}

// What makes the instruction of a case in a table of cases: a new one of
// class T with its defaults, then `set` applied to it.
using InstructionMaker = std::function<std::unique_ptr<Instruction>()>;
template <typename T>
InstructionMaker MakerOf(std::function<void(T&)> set) {
  return [set] {
    auto fnc = std::make_unique<T>();
    set(*fnc);
    return fnc;
  };
}

}  // namespace kelvrin::testing
