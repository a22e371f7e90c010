// The clock's 8 x 8 font: ten digits and a colon, as compile-time tables.
//
// Glyphs holds each glyph as eight rows, row 0 at the top, bit 7 the leftmost
// pixel. GlyphColumns holds the same font as the spinning blade reads it:
// mask [g][j] gathers bit j of every row (column 0 is the rightmost pixel
// column), bit k of the mask being row k. Both are constants worked out by
// the compiler, so a firmware keeps them in flash and nothing fills them at
// start; the window lists the masks in its hidden edit box itself.
#pragma once

#include <array>
#include <cstdint>

namespace gyrodial {

inline constexpr int kGlyphCount = 11;  // digits 0 to 9, then the colon
inline constexpr int16_t kColonGlyph = 10;

// Eight rows, or eight column masks, per glyph.
using GlyphTable = std::array<std::array<int16_t, 8>, kGlyphCount>;

inline constexpr GlyphTable Glyphs = {{
    {0x1C, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x1C},  // 0
    {0x04, 0x18, 0x04, 0x04, 0x04, 0x04, 0x04, 0x3E},  // 1
    {0x1C, 0x22, 0x02, 0x04, 0x08, 0x10, 0x20, 0x3E},  // 2
    {0x1C, 0x22, 0x02, 0x0C, 0x02, 0x02, 0x22, 0x1C},  // 3
    {0x04, 0x0C, 0x14, 0x24, 0x44, 0xFE, 0x04, 0x04},  // 4
    {0x3E, 0x20, 0x20, 0x2C, 0x02, 0x02, 0x22, 0x1C},  // 5
    {0x0C, 0x10, 0x20, 0x3C, 0x22, 0x22, 0x22, 0x1C},  // 6
    {0x3E, 0x02, 0x04, 0x04, 0x08, 0x08, 0x10, 0x10},  // 7
    {0x1C, 0x22, 0x22, 0x1C, 0x22, 0x22, 0x22, 0x1C},  // 8
    {0x1C, 0x22, 0x22, 0x22, 0x1E, 0x02, 0x04, 0x18},  // 9
    {0x00, 0x08, 0x08, 0x00, 0x00, 0x08, 0x08, 0x00},  // colon
}};

// The rows transposed: for each glyph g and column j, the sum of 2^k over
// the rows k whose bit j is set (distinct bits, so the sum only sets bits).
constexpr GlyphTable ColumnsOf(const GlyphTable& rows) {
  GlyphTable columns{};
  for (int g = 0; g < kGlyphCount; ++g) {
    for (int j = 0; j < 8; ++j) {
      int16_t mask = 0;
      for (int k = 0; k < 8; ++k) {
        if ((rows[g][k] >> j) & 1) mask = static_cast<int16_t>(mask + (1 << k));
      }
      columns[g][j] = mask;
    }
  }
  return columns;
}

inline constexpr GlyphTable GlyphColumns = ColumnsOf(Glyphs);

}  // namespace gyrodial
