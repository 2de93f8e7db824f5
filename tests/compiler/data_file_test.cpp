/*
 * Checks IsSafeTableFileName: plain names, inner dots, non-ASCII letters and spaces pass; empty,
 * dot-only, slash, backslash, colon, rooted and control-character names fail.
 */
#include <gtest/gtest.h>

#include "model/files/table_data_file.h"

namespace kelvrin {
namespace {

TEST(TableDataFile, OnlyPlainNamesAreFileNames) {
  for (const char* good : {"ITEMS", "a.b", "Käse", "x y"}) EXPECT_TRUE(IsSafeTableFileName(good)) << good;
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a:b", "/etc", "a\tb", "a\x1b"})
    EXPECT_FALSE(IsSafeTableFileName(bad)) << bad;
  EXPECT_FALSE(FindTableDataFile("/tmp", "..").has_value());
}

}  // namespace
}  // namespace kelvrin
