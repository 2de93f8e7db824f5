#include "link/hex_file.h"

#include "model/files/text_file_reader.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kelvrin::link {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Empty when the record is well-formed, else what is wrong with it.
std::string CheckRecord(const std::string& record) {
  if (record[0] != ':') return "the record does not start with ':'";
  size_t digits = record.size() - 1;
  if (digits % 2 != 0) return "odd number of hex digits";
  if (digits < 10) return "record too short";
  unsigned sum = 0;
  std::vector<unsigned> bytes;
  for (size_t i = 1; i < record.size(); i += 2) {
    int hi = HexDigit(record[i]), lo = HexDigit(record[i + 1]);
    if (hi < 0 || lo < 0) return "not a hex digit";
    bytes.push_back(static_cast<unsigned>(hi * 16 + lo));
    sum += bytes.back();
  }
  // length, two address bytes, type, data, checksum
  if (bytes[0] + 5 != bytes.size()) return "record length does not match its data";
  if (sum % 256 != 0) return "checksum error";
  return "";
}

}  // namespace

HexFile ParseHexText(const std::string& text, bool endless) {
  HexFile file;
  size_t pos = 0;
  int line = 0;
  int lastRecordLine = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    std::string record = text.substr(pos, end - pos);
    ++line;
    pos = end;
    if (pos < text.size()) pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
    // Trailing blanks are common in hand-edited files and harmless.
    while (!record.empty() && (record.back() == ' ' || record.back() == '\t')) record.pop_back();
    if (record.empty()) continue;
    std::string fault = CheckRecord(record);
    if (!fault.empty()) {
      file.error = fault;
      file.errorLine = line;
      file.records.clear();
      return file;
    }
    file.records.push_back(record);
    lastRecordLine = line;
  }
  if (file.records.empty()) {
    file.error = "the file holds no record";
  } else if (!endless && file.records.back().compare(7, 2, "01") != 0) {
    // A file cut at a record boundary looks whole record by record; only its
    // missing end record shows that the rest of the software is not there.
    file.error = "the file ends here without its end record";
    file.errorLine = lastRecordLine;
    file.records.clear();
  }
  return file;
}

std::string HexFile::Problem() const {
  return errorLine > 0 ? "line " + std::to_string(errorLine) + ": " + error : error;
}

HexFile ReadHexFile(const std::string& path, bool endless) {
  std::string text, error;
  if (!ReadRegularFile(path, text, error)) {
    HexFile file;
    file.readable = false;
    file.error = "the file cannot be read";
    return file;
  }
  return ParseHexText(text, endless);
}

}  // namespace kelvrin::link
