#pragma once
// Interpreter files hold the terminal's resident software as hex records
// (":" length address type data checksum, one per line). A file is checked
// whole before a byte of it goes to a terminal: a damaged file must never
// reach a terminal half sent.
#include <string>
#include <vector>

namespace kelvrin::link {

struct HexFile {
  std::vector<std::string> records;  // each record's text, without line end
  std::string error;                 // empty when the file is well-formed
  int errorLine = 0;                 // 1-based line of the first fault
  bool readable = true;              // false when the file could not be read
  bool ok() const { return readable && error.empty(); }
  // What is wrong, with the line where it shows ("line N: ..."); "" when
  // nothing is.
  std::string Problem() const;
};

// Reads and checks every record: the start colon, hex digits only, an even
// number of them, the length byte matching the data, and the checksum (all
// bytes add up to 0 modulo 256). Blank lines are skipped. A file without a
// single record is refused too, and, unless `endless` (a part of a numbered
// set that another part follows), so is one whose last record is not the
// end record (type 01), at its last record's line.
HexFile ReadHexFile(const std::string& path, bool endless = false);
// The same check on text already in memory (lines ended by CR LF, CR or LF).
HexFile ParseHexText(const std::string& text, bool endless = false);

}  // namespace kelvrin::link
