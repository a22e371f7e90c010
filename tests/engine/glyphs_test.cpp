// The font's column masks.
#include "engine/glyphs.h"

#include <gtest/gtest.h>

namespace gyrodial {
namespace {

constexpr int16_t kExpectedColumns[11][8] = {
    {0, 126, 129, 129, 129, 126, 0, 0}, {0, 128, 253, 130, 130, 128, 0, 0},
    {0, 134, 137, 145, 161, 194, 0, 0}, {0, 118, 137, 137, 129, 66, 0, 0},
    {0, 32, 255, 34, 36, 40, 48, 32},   {0, 113, 137, 137, 129, 79, 0, 0},
    {0, 112, 137, 137, 138, 124, 0, 0}, {0, 3, 13, 49, 193, 1, 0, 0},
    {0, 118, 137, 137, 137, 118, 0, 0}, {0, 62, 81, 145, 145, 14, 0, 0},
    {0, 0, 0, 102, 0, 0, 0, 0},
};

// Worked out by the compiler: nothing fills the table at start, and a
// firmware keeps it in flash.
static_assert(GlyphColumns[10][3] == 102 && GlyphColumns[4][2] == 255);

TEST(GlyphColumns, MatchTheFontTransposed) {
  for (int g = 0; g < 11; ++g)
    for (int j = 0; j < 8; ++j) {
      SCOPED_TRACE(testing::Message() << "glyph " << g << ", column " << j);
      EXPECT_EQ(GlyphColumns[g][j], kExpectedColumns[g][j]);
    }
}

// Column j is counted from the right and row k lands in bit k: a glyph read
// mirrored or upside down fails here. Each case is read off the font's
// picture by hand.
TEST(GlyphColumns, ColumnZeroIsTheRightmostAndRowZeroTheLowestBit) {
  const struct {
    int glyph, column;
    int16_t rows;  // bit k: row k lit
    const char* what;
  } cases[] = {
      {2, 1, 2 + 4 + 128, "the 2's right column: its shoulder and its foot"},
      {7, 1, 1 + 2, "the 7's right column: the end of its bar and the first step down"},
      {7, 2, 1 + 4 + 8, "the 7's stem meets the bar from the lower left"},
      {10, 3, 2 + 4 + 32 + 64, "the colon: rows 1, 2, 5 and 6 of one column"},
      {10, 4, 0, "the colon: nothing beside it"},
      {4, 2, 255, "the 4's stem, all eight rows"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(GlyphColumns[k.glyph][k.column], k.rows);
  }
}

}  // namespace
}  // namespace gyrodial
