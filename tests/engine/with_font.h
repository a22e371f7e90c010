// A test fixture whose suite sees the real font: BuildGlyphColumns runs
// before its first test. GlyphColumns is all zero until then, and a suite
// run on its own (as CTest runs each test) would otherwise see empty glyphs
// and light no digit pixel at all.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/glyphs.h"

namespace gyrodial::test {

class WithFont : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    DiscardedListing discard;
    BuildGlyphColumns(discard);
  }
};

}  // namespace gyrodial::test
