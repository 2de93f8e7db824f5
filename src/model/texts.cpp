#include "model/texts.h"

#include <unordered_map>
#include <utility>

#include "model/ansi.h"

namespace kelvrin {
namespace texts_detail {
extern const std::pair<int, const char*> kTextTable[];
extern const int kTextTableSize;
}  // namespace texts_detail

namespace {
// The table stores \t, \n and \\ as escapes.
std::string Unescape(const char* raw) {
  std::string out;
  for (const char* p = raw; *p; ++p) {
    if (*p == '\\' && p[1]) {
      ++p;
      out += *p == 't' ? '\t' : *p == 'n' ? '\n' : *p;
    } else {
      out += *p;
    }
  }
  return out;
}
}  // namespace

std::string LoadStringResource(int n) {
  // The tables are written in UTF-8; program texts are single-byte.
  static const std::unordered_map<int, std::string> texts = [] {
    std::unordered_map<int, std::string> m;
    for (int i = 0; i < texts_detail::kTextTableSize; ++i)
      m[texts_detail::kTextTable[i].first] = Utf8ToAnsi(Unescape(texts_detail::kTextTable[i].second));
    return m;
  }();
  auto it = texts.find(n);
  return it == texts.end() ? std::string() : it->second;
}

}  // namespace kelvrin
