// The hash a window keeps of a file's bytes: the same bytes give the same
// hash however they come cut (the reader's chunks, the save's buffer, a
// whole read), and it is the published XXH64 of them.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/files/bytes_hash.h"

namespace kelvrin {
namespace {

TEST(BytesHash, IsTheXxh64OfTheBytes) {
  EXPECT_EQ(HashOfBytes(""), 0xEF46DB3751D8E999ull);
  EXPECT_EQ(HashOfBytes("a"), 0xD24EC4F1A98C6E5Bull);
  EXPECT_EQ(HashOfBytes("abc"), 0x44BC2CF5AD770999ull);
}

TEST(BytesHash, TheSameBytesCutAnywhereHashAlikeAndOneByteMoreOrOtherDiffers) {
  std::mt19937 random(7);
  std::string bytes(1000, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  for (size_t size : {size_t{0}, size_t{3}, size_t{31}, size_t{32}, size_t{33}, size_t{100}, size_t{1000}}) {
    const std::string_view whole = std::string_view(bytes).substr(0, size);
    const uint64_t expected = HashOfBytes(whole);
    for (size_t piece : {size_t{1}, size_t{5}, size_t{8}, size_t{31}, size_t{32}, size_t{64}, size_t{333}}) {
      SCOPED_TRACE(std::to_string(size) + " bytes in pieces of " + std::to_string(piece));
      BytesHash hash;
      for (size_t at = 0; at < size; at += piece) hash.Add(whole.substr(at, piece));
      EXPECT_EQ(hash.Value(), expected);
    }
    if (size == 0) continue;
    std::string other(whole);
    other[size / 2] ^= 1;
    EXPECT_NE(HashOfBytes(other), expected);
    EXPECT_NE(HashOfBytes(std::string(whole) + '\0'), expected);
  }
}

}  // namespace
}  // namespace kelvrin
