// The line-end search tests eight bytes at a time; it must find what a
// byte-by-byte search finds, in every position of a word and at the end of
// the text.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "model/source_lines.h"

namespace kelvrin {
namespace {

using namespace std::string_view_literals;

size_t LineEndByteByByte(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\r' || text[i] == '\n') return i;
  return text.size();
}

// Mostly one byte, with the line ends and the bytes a test of several bytes
// at once could mistake for them (their neighbours, the same with the high
// bit set) sprinkled in at a rate that changes from text to text, so that
// long clean stretches and crowded ones both come up.
std::string RandomText(std::mt19937& random) {
  constexpr std::string_view kRare = "\r\n\x0c\x0b\x0e\x09\x8d\x8a\x8c\x8e\xff\0 "sv;
  std::string text(random() % 81, 'x');
  const unsigned rate = 1u << (random() % 7);  // one byte in 1 to 64
  for (char& c : text)
    if (random() % rate == 0) c = kRare[random() % kRare.size()];
  return text;
}

TEST(FindLineEnd, AgreesWithAByteByByteSearchOnRandomTexts) {
  std::mt19937 random(1214);
  for (int round = 0; round < 50000; ++round) {
    const std::string text = RandomText(random);
    // In a block of exactly its size, so that the address sanitizer sees a
    // read past its end.
    const auto bytes = std::make_unique<char[]>(text.size());
    std::memcpy(bytes.get(), text.data(), text.size());
    ASSERT_EQ(FindLineEnd(bytes.get(), text.size()), LineEndByteByByte(text))
        << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace kelvrin
