// Build tool: turns the tables of resources/texts/ into a C++ table, so that
// no library is loaded at run time. Each line is N<TAB>text; lines starting
// with "#" are comments. The text is kept byte for byte (its escapes \t, \n
// and \\ are resolved when the program reads it). A number given twice fails
// the build.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::cerr << "usage: embed_texts OUT.cpp TABLE.tsv...\n";
    return 2;
  }
  std::map<long, std::string> texts;
  std::map<long, std::string> origin;
  for (int i = 2; i < argc; ++i) {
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
      size_t tab = line.find('\t');
      if (tab == std::string::npos || tab == 0 || line.find_first_not_of("0123456789") != tab) {
        std::cerr << argv[i] << ":" << lineNo << ": not N<TAB>text\n";
        return 1;
      }
      long n = std::stol(line.substr(0, tab));
      std::string where = std::string(argv[i]) + ":" + std::to_string(lineNo);
      if (!texts.emplace(n, line.substr(tab + 1)).second) {
        std::cerr << where << ": text " << n << " is already given at " << origin[n] << "\n";
        return 1;
      }
      origin[n] = where;
    }
  }
  std::string out =
      "// Generated from resources/texts/*.tsv. Do not edit.\n#include <utility>\n\n"
      "namespace kelvrin::texts_detail {\n"
      "extern const std::pair<int, const char*> kTextTable[];\n"
      "extern const int kTextTableSize;\n"
      "const std::pair<int, const char*> kTextTable[] = {\n";
  char hex[8];
  for (const auto& [n, text] : texts) {
    out += "    {" + std::to_string(n) + ", \"";
    for (unsigned char c : text) {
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
  return file ? 0 : 1;
}
