// Reading key blocks whose lists hold names that are not of the plain padded
// form (longer than the name field, or ending in a blank): such lines are
// matched by comparing every prefix in list order.
#include <gtest/gtest.h>

#include "instructions/block_keys.h"
#include "model/ansi.h"
#include "model/clipboard_text.h"
#include "model/source_lines.h"

namespace kelvrin {
namespace {

struct Block {
  int16_t number = 0;
  std::string text, shortText = "keep";
};

TEST(BlockKeysTest, LongAndBlankEndedNamesReadByTheirFullPrefix) {
  const std::string longName = "AVeryLongKeyNameOfThirtyChars1";  // 30 characters
  const BlockKeyTable<Block> keys{
      {longName, &Block::number}, {"Short ", &Block::text}, {"Short", &Block::shortText}};
  Block block;
  LineBuffer in({KeyLine2(longName, "17"), KeyLine2("Short", "first"), "junk",
                 KeyLine2(longName, "18"), "   END", KeyLine2("Short", "after")});
  keys.Load(in, block);
  EXPECT_EQ(block.number, 18);
  // "Short " pads to the same prefix as "Short" and comes first in the list.
  EXPECT_EQ(block.text, "first");
  EXPECT_EQ(block.shortText, "keep");

  LineBuffer bad({KeyLine2(longName, "x"), "   END"});
  EXPECT_THROW(keys.Load(bad, block), ConversionError);
  EXPECT_EQ(block.number, 18);

  LineBuffer out;
  keys.Save(out, block);
  EXPECT_EQ(out.Lines(), (std::vector<std::string>{
                             "      AVeryLongKeyNameOfThirtyChars1= 18",
                             "      Short                    = first",
                             "      Short                    = keep"}));
}

TEST(BlockKeysTest, PlainNamesReadInAnyOrderAndTheFirstOfATwiceListedNameHolds) {
  const BlockKeyTable<Block> keys{
      {"Number", &Block::number}, {"Text", &Block::text}, {"Text", &Block::shortText}};
  // In table order, out of it, and lines that only nearly name a key.
  const std::vector<std::vector<std::string>> blocks = {
      {KeyLine2("Number", "5"), KeyLine2("Text", "a"), KeyLine2("Text", "b"), "   END"},
      {KeyLine2("Text", "a"), "      Text                    = x", "      Text                     =x",
       ' ' + KeyLine2("Text", "x"), KeyLine2("Number", "4"), KeyLine2("Number", "5"),
       KeyLine2("Text", "b"), "   END"},
  };
  for (const auto& lines : blocks) {
    Block block;
    LineBuffer in(lines);
    keys.Load(in, block);
    EXPECT_EQ(block.number, 5);
    EXPECT_EQ(block.text, "b");
    EXPECT_EQ(block.shortText, "keep");
  }
}

}  // namespace
}  // namespace kelvrin
