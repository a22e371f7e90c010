// The clock's 8 x 8 font: ten digits and a colon.
//
// Glyphs holds each glyph as eight rows, row 0 at the top, bit 7 the leftmost
// pixel. GlyphColumns holds the same font as the spinning blade reads it:
// mask [g][j] gathers bit j of every row (column 0 is the rightmost pixel
// column), bit k of the mask being row k. BuildGlyphColumns derives the
// columns from the rows once at start-up and writes a listing of all 88
// masks to a text holder.
#pragma once

#include <cstdint>
#include <string>

namespace gyrodial {

inline constexpr int kGlyphCount = 11;  // digits 0 to 9, then the colon
inline constexpr int16_t kColonGlyph = 10;

extern const int16_t Glyphs[11][8];
extern int16_t GlyphColumns[11][8];

// Destination of the column listing: one operation that appends a text.
class TextHolder {
 public:
  virtual ~TextHolder() = default;
  virtual void Append(const std::string& text) = 0;
};

// A listing that nobody reads: for building the tables alone.
class DiscardedListing : public TextHolder {
 public:
  void Append(const std::string&) override {}
};

// Fills GlyphColumns from Glyphs and appends, per glyph, each mask in
// decimal followed by ", ", then five blanks: 99 appends, 408 characters.
void BuildGlyphColumns(TextHolder& listing);

}  // namespace gyrodial
