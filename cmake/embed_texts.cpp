// Build tool: turns the tables of resources/texts/ into a C++ table, so that
// no library is loaded at run time, and into a header that gives each text
// its name (Text::Name, an int constant equal to the text's number). Each line
// is N<TAB>Name<TAB>text; lines starting with "#" are comments. The text is
// kept byte for byte (its escapes \t, \n and \\ are resolved when the program
// reads it). A number or a name given twice fails the build, as does a name
// that is not upper camel case.
//
// The header holds only names and numbers (the texts are in the tables, one
// line each with their name) and is rewritten only when its content changes,
// so that editing the wording of a text does not recompile every file that
// names texts.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

struct Entry {
  std::string name;
  std::string text;
};

bool IsUpperCamelCase(const std::string& name) {
  if (name.empty() || name[0] < 'A' || name[0] > 'Z') return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

bool WriteIfChanged(const std::string& path, const std::string& content) {
  {
    std::ifstream old(path, std::ios::binary);
    std::ostringstream current;
    if (old && (current << old.rdbuf()) && current.str() == content) return true;
  }
  std::ofstream file(path, std::ios::binary);
  file << content;
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::cerr << "usage: embed_texts OUT.cpp OUT_NAMES.h TABLE.tsv...\n";
    return 2;
  }
  std::map<long, Entry> texts;
  std::map<long, std::string> origin;
  std::map<std::string, std::string> nameOrigin;
  for (int i = 3; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << argv[i] << ": cannot be read\n";
      return 1;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      const std::string where = std::string(argv[i]) + ":" + std::to_string(lineNo);
      size_t tab = line.find('\t');
      size_t tab2 = tab == std::string::npos ? tab : line.find('\t', tab + 1);
      if (tab == std::string::npos || tab == 0 || line.find_first_not_of("0123456789") != tab ||
          tab2 == std::string::npos) {
        std::cerr << where << ": not N<TAB>Name<TAB>text\n";
        return 1;
      }
      long n = std::stol(line.substr(0, tab));
      std::string name = line.substr(tab + 1, tab2 - tab - 1);
      if (!IsUpperCamelCase(name)) {
        std::cerr << where << ": the name \"" << name << "\" is not upper camel case\n";
        return 1;
      }
      if (!texts.emplace(n, Entry{name, line.substr(tab2 + 1)}).second) {
        std::cerr << where << ": text " << n << " is already given at " << origin[n] << "\n";
        return 1;
      }
      origin[n] = where;
      if (!nameOrigin.emplace(name, where).second) {
        std::cerr << where << ": the name " << name << " is already given at " << nameOrigin[name] << "\n";
        return 1;
      }
    }
  }
  std::string out =
      "// Generated from resources/texts/*.tsv. Do not edit.\n#include <utility>\n\n"
      "namespace kelvrin::texts_detail {\n"
      "extern const std::pair<int, const char*> kTextTable[];\n"
      "extern const int kTextTableSize;\n"
      "const std::pair<int, const char*> kTextTable[] = {\n";
  char hex[8];
  for (const auto& [n, entry] : texts) {
    out += "    {" + std::to_string(n) + ", \"";
    for (unsigned char c : entry.text) {
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
    out += "\"},\n";
  }
  out +=
      "    {0, nullptr}};\n"
      "const int kTextTableSize = sizeof(kTextTable) / sizeof(kTextTable[0]) - 1;\n"
      "}  // namespace kelvrin::texts_detail\n";
  std::ofstream file(argv[1], std::ios::binary);
  file << out;
  if (!file) return 1;

  std::string names =
      "// Generated from resources/texts/*.tsv by cmake/embed_texts.cpp. Do not edit.\n"
      "// Every UI text by name: Text::Name is the text's number, for\n"
      "// LoadStringResource and every table that holds text numbers. The texts\n"
      "// themselves are in the tables, beside their names.\n"
      "#pragma once\n\n"
      "namespace kelvrin::Text {\n\n";
  for (const auto& [n, entry] : texts)
    names += "inline constexpr int " + entry.name + " = " + std::to_string(n) + ";\n";
  names += "\n}  // namespace kelvrin::Text\n";
  return WriteIfChanged(argv[2], names) ? 0 : 1;
}
