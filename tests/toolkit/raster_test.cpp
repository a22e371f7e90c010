// The line rasteriser against its rule: hand-checked pictures, a table of
// lines compared pixel for pixel with a brute-force oracle (the rule as
// written, on every pixel of the buffer, in integers of any size), the
// properties the clock relies on (widths, direction, erasing), and the
// resolution helpers.
#include "ui/toolkit/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace toolkit {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

constexpr uint32_t kBackground = 0xFFFFFFFF;
constexpr uint32_t kInk = 0xFF102030;
constexpr uint32_t kPadding = 0xFFABCDEF;  // beyond each row's width: never written

// Sign and magnitude in 32-bit limbs, up to 2^256: the oracle squares cross
// products of lines with far end points, which reach 2^226.
struct Big {
  bool negative = false;
  int used = 0;                    // limbs up to the highest nonzero one
  std::array<uint32_t, 8> limb{};  // least significant first

  Big() = default;  // zero
  Big(int64_t v) {  // implicit, so that the rule's formulas read as written
    negative = v < 0;
    const uint64_t m = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    limb[0] = static_cast<uint32_t>(m);
    limb[1] = static_cast<uint32_t>(m >> 32);
    used = limb[1] ? 2 : limb[0] ? 1 : 0;
  }
  bool Zero() const { return used == 0; }
  void Trim(int upTo) {  // limbs from upTo on are zero
    used = upTo;
    while (used > 0 && limb[used - 1] == 0) --used;
    if (used == 0) negative = false;
  }
};

int CompareMagnitude(const Big& a, const Big& b) {
  if (a.used != b.used) return a.used < b.used ? -1 : 1;
  for (int i = a.used - 1; i >= 0; --i)
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
  return 0;
}

Big operator+(const Big& a, const Big& b) {
  Big r;
  const int n = std::max(a.used, b.used);
  if (a.negative == b.negative) {
    uint64_t carry = 0;
    for (int i = 0; i < n; ++i) {
      carry += uint64_t{a.limb[i]} + b.limb[i];
      r.limb[i] = static_cast<uint32_t>(carry);
      carry >>= 32;
    }
    if (carry && n == 8) ADD_FAILURE() << "oracle overflow";
    if (n < 8) r.limb[n] = static_cast<uint32_t>(carry);
    r.negative = a.negative;
  } else {
    const bool aBigger = CompareMagnitude(a, b) >= 0;
    const Big& big = aBigger ? a : b;
    const Big& small = aBigger ? b : a;
    int64_t borrow = 0;
    for (int i = 0; i < n; ++i) {
      const int64_t d = int64_t{big.limb[i]} - small.limb[i] - borrow;
      borrow = d < 0;
      r.limb[i] = static_cast<uint32_t>(d + (borrow << 32));
    }
    r.negative = big.negative;
  }
  r.Trim(std::min(n + 1, 8));
  return r;
}

Big operator-(Big a) {
  if (!a.Zero()) a.negative = !a.negative;
  return a;
}

Big operator-(const Big& a, const Big& b) {
  return a + -b;
}

Big operator*(const Big& a, const Big& b) {
  Big r;
  if (a.used + b.used > 8) ADD_FAILURE() << "oracle overflow";
  for (int i = 0; i < a.used; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < b.used && i + j < 8; ++j) {
      carry += uint64_t{a.limb[i]} * b.limb[j] + r.limb[i + j];
      r.limb[i + j] = static_cast<uint32_t>(carry);
      carry >>= 32;
    }
    if (i + b.used < 8) r.limb[i + b.used] = static_cast<uint32_t>(carry);
  }
  r.negative = a.negative != b.negative;
  r.Trim(std::min(a.used + b.used, 8));
  return r;
}

bool operator<(const Big& a, const Big& b) {
  if (a.negative != b.negative) return a.negative;
  const int c = CompareMagnitude(a, b);
  return a.negative ? c > 0 : c < 0;
}
bool operator<=(const Big& a, const Big& b) {
  return !(b < a);
}
bool operator==(const Big& a, const Big& b) {
  return a.negative == b.negative && a.limb == b.limb;
}

struct Line {
  int32_t x0, y0, x1, y1, width;
};

// The rule, pixel by pixel, straight from its statement, in units of
// 1/192 device pixel.
class Oracle {
 public:
  Oracle(const Line& line, int32_t dpi)
      : ax_(Big(2 * int64_t{line.x0} + 1) * dpi),
        ay_(Big(2 * int64_t{line.y0} + 1) * dpi),
        bx_(Big(2 * int64_t{line.x1} + 1) * dpi),
        by_(Big(2 * int64_t{line.y1} + 1) * dpi),
        halfWidth_(Big(96) * DeviceWidth(line.width, dpi)) {
    // The sign of the distance is taken from the end point smaller by
    // (y, then x) towards the other, whichever way the line is drawn.
    const bool startFirst = line.y0 < line.y1 || (line.y0 == line.y1 && line.x0 < line.x1);
    fx_ = startFirst ? ax_ : bx_;
    fy_ = startFirst ? ay_ : by_;
    const Big& sx = startFirst ? bx_ : ax_;
    const Big& sy = startFirst ? by_ : ay_;
    ux_ = sx - fx_;
    uy_ = sy - fy_;
    dx_ = bx_ - ax_;
    dy_ = by_ - ay_;
    length2_ = dx_ * dx_ + dy_ * dy_;
    bound2_ = halfWidth_ * halfWidth_ * length2_;
  }

  // (C - A) . (B - A), and |B - A|^2.
  Big Along(int64_t px, int64_t py) const {
    const Big cx = (2 * px + 1) * 96, cy = (2 * py + 1) * 96;  // both below 2^40
    return (cx - ax_) * dx_ + (cy - ay_) * dy_;
  }
  const Big& Length2() const { return length2_; }
  // The distance from the line times |B - A|, signed.
  Big Across(int64_t px, int64_t py) const {
    const Big cx = (2 * px + 1) * 96, cy = (2 * py + 1) * 96;  // both below 2^40
    return ux_ * (cy - fy_) - uy_ * (cx - fx_);
  }
  // (W/2 |B - A|)^2
  const Big& Bound2() const { return bound2_; }

  bool Lit(int64_t px, int64_t py) const {
    if (length2_.Zero()) return false;
    const Big along = Along(px, py);
    if (along < 0 || !(along < length2_)) return false;
    // -W/2 |B - A| <= across < W/2 |B - A|, squared with the signs kept.
    const Big across = Across(px, py);
    const Big square = across * across;
    if (across < 0) return square <= bound2_;
    return square < bound2_;
  }

 private:
  Big ax_, ay_, bx_, by_, halfWidth_;
  Big fx_ = 0, fy_ = 0, ux_ = 0, uy_ = 0, dx_ = 0, dy_ = 0, length2_ = 0, bound2_ = 0;
};

// A surface with three pixels of padding after each row, all background.
struct Surface {
  int32_t width, height;
  std::vector<uint32_t> pixels;
  Surface(int32_t w, int32_t h) : width(w), height(h), pixels(size_t(w + 3) * h, kBackground) {
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = w; x < w + 3; ++x) pixels[size_t(y) * (w + 3) + x] = kPadding;
  }
  PixelBuffer Buffer() { return {pixels.data(), width, height, width + 3}; }
  uint32_t& At(int32_t x, int32_t y) { return pixels[size_t(y) * (width + 3) + x]; }
  uint32_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * (width + 3) + x]; }
  DeviceRect Whole() const { return {0, 0, width, height}; }
};

// '#' for the line's colour, '.' for background, one text line per row.
std::string Picture(const Surface& s) {
  std::string p;
  for (int32_t y = 0; y < s.height; ++y) {
    for (int32_t x = 0; x < s.width; ++x) p += s.At(x, y) == kInk ? '#' : '.';
    p += '\n';
  }
  return p;
}

std::string Drawn(int32_t w, int32_t h, int32_t dpi, Line l) {
  Surface s(w, h);
  DrawLine(s.Buffer(), dpi, l.x0, l.y0, l.x1, l.y1, l.width, kInk, s.Whole());
  return Picture(s);
}

// Worked by hand from the rule; each shows one of its choices.
TEST(DrawLine, HandCheckedPictures) {
  // The start's pixel is drawn, the end's is not: (1,1) to (5,1) lights
  // x = 1 to 4.
  EXPECT_EQ(Drawn(7, 3, 96, {1, 1, 5, 1, 1}),
            ".......\n"
            ".####..\n"
            ".......\n");
  // Width 2: the rows with d = -1 and 0 are in, d = +1 is out. Going from
  // left to right, d grows downward: the line takes its row and the one above.
  EXPECT_EQ(Drawn(7, 3, 96, {1, 1, 5, 1, 2}),
            ".####..\n"
            ".####..\n"
            ".......\n");
  // The same vertically: going down, d grows to the left, so the line takes
  // its column and the one to its right. Drawn upward, the same columns.
  const std::string vertical =
      "....\n"
      ".##.\n"
      ".##.\n"
      ".##.\n"
      "....\n";
  EXPECT_EQ(Drawn(4, 5, 96, {1, 1, 1, 4, 2}), vertical);
  EXPECT_EQ(Drawn(4, 5, 96, {1, 3, 1, 0, 2}), vertical);
  // 150 %: A = (2.25, 2.25), B = (6.75, 2.25), W = 2: centres 2.5 to 6.5
  // along, 1.5 and 2.5 across (from 1.25 up to, not including, 3.25).
  EXPECT_EQ(Drawn(8, 4, 144, {1, 1, 4, 1, 1}),
            "........\n"
            "..#####.\n"
            "..#####.\n"
            "........\n");
  // 45 degrees, width 3: a centre j columns off the diagonal is |j| / sqrt(2)
  // away, so j = -2 to 2 (1.41 < 1.5); along, 2 <= x + y < 10: the
  // perpendicular through the start, x + y = 2, is in.
  EXPECT_EQ(Drawn(8, 8, 96, {1, 1, 5, 5, 3}),
            "..#.....\n"
            ".###....\n"
            "#####...\n"
            ".#####..\n"
            "..####..\n"
            "...##...\n"
            "........\n"
            "........\n");
  // Shallow, width 1, slope 1/3: |6y - 2x| must stay within sqrt(40)/2.
  EXPECT_EQ(Drawn(8, 3, 96, {0, 0, 6, 2, 1}),
            "##......\n"
            "..###...\n"
            ".....#..\n");
}

struct Case {
  std::string name;
  int32_t dpi;
  Line line;
  DeviceRect clip;  // relative to nothing: device pixels
};

// Every table line is drawn on this surface: 24 x 20 logical pixels, or
// at the largest resolutions a corner of 64 x 52 device pixels.
Surface SurfaceAt(int32_t dpi) {
  return Surface(std::min(DeviceExtent(24, dpi), 64), std::min(DeviceExtent(20, dpi), 52));
}

constexpr DeviceRect kNoClip{kMin, kMin, kMax, kMax};

std::string Name(const std::string& what, const Line& l, int32_t dpi) {
  return what + " (" + std::to_string(l.x0) + "," + std::to_string(l.y0) + ") to (" +
         std::to_string(l.x1) + "," + std::to_string(l.y1) + ") w" + std::to_string(l.width) +
         " @" + std::to_string(dpi);
}

// Lines within the buffer or near it.
std::vector<Case> NearCases() {
  std::vector<Case> cases;
  const struct {
    const char* name;
    int32_t dx, dy;
  } directions[] = {
      {"east", 12, 0},
      {"south", 0, 12},
      {"west", -12, 0},
      {"north", 0, -12},
      {"south-east 45", 9, 9},
      {"south-west 45", -9, 9},
      {"north-west 45", -9, -9},
      {"north-east 45", 9, -9},
      {"shallow ESE", 13, 4},
      {"steep SSE", 4, 13},
      {"steep SSW", -4, 13},
      {"shallow WSW", -13, 4},
      {"shallow WNW", -13, -4},
      {"steep NNW", -4, -13},
      {"steep NNE", 4, -13},
      {"shallow ENE", 13, -4},
      {"3-4-5, whole length", 12, 9},
      {"short east", 1, 0},
      {"short diagonal", 1, 1},
      {"knight", 2, -1},
      {"one in seven", 7, 1},
  };
  for (int32_t dpi : {96, 120, 144, 192})
    for (const auto& d : directions)
      for (int32_t width = 1; width <= 6; ++width) {
        const Line l{11 - d.dx / 2, 10 - d.dy / 2, 11 - d.dx / 2 + d.dx, 10 - d.dy / 2 + d.dy,
                     width};
        cases.push_back({Name(d.name, l, dpi), dpi, l, kNoClip});
      }
  // Crossing the buffer and the clip at every edge, inside out and outside in.
  for (int32_t dpi : {96, 144}) {
    const int32_t w = DeviceExtent(24, dpi), h = DeviceExtent(20, dpi);
    const DeviceRect clips[] = {{5, 0, w, h}, {0, 4, w, h}, {0, 0, w - 6, h}, {0, 0, w, h - 7}};
    const char* edge[] = {"left", "top", "right", "bottom"};
    for (int i = 0; i < 4; ++i) {
      const Line shallow{-3, 5, 27, 14, 3}, steep{16, 23, 6, -4, 5};
      cases.push_back({Name(std::string("clip ") + edge[i], shallow, dpi), dpi, shallow, clips[i]});
      cases.push_back({Name(std::string("clip ") + edge[i], steep, dpi), dpi, steep, clips[i]});
    }
    const struct {
      const char* name;
      Line line;
      DeviceRect clip;
    } more[] = {
        {"beyond the buffer on all sides", {-5, -3, 30, 25, 4}, kNoClip},
        {"clip inside", {-5, 12, 30, 7, 6}, {7, 3, 20, 16}},
        {"wholly left of the buffer", {-20, 2, -2, 17, 3}, kNoClip},
        {"pen just short of the buffer", {-3, 2, -3, 17, 5}, kNoClip},
        {"in the buffer, outside the clip", {2, 2, 20, 6, 3}, {0, 12, w, h}},
        {"empty clip", {2, 2, 20, 6, 3}, {10, 10, 10, 20}},
        {"zero length", {7, 7, 7, 7, 5}, kNoClip},
        {"width 0 is 1", {2, 3, 19, 15, 0}, kNoClip},
        {"negative width is 1", {19, 3, 2, 15, -4}, kNoClip},
    };
    for (const auto& m : more) cases.push_back({Name(m.name, m.line, dpi), dpi, m.line, m.clip});
  }
  // A pixel at exactly floor(W/2 |B - A|) + 1 across, in units: out, though
  // a square root rounded up would let it in.
  // The first four take a root from the table of short lines, the rest the
  // root in double of longer ones.
  const Line aboveTheFloor[] = {{14, 12, 9, 9, 2},  {13, 7, 9, 14, 3},  {13, 13, 10, 8, 2},
                                {12, 13, 11, 8, 4}, {16, -6, 7, 26, 1}, {14, -8, 8, 28, 2},
                                {-7, 12, 29, 9, 5}};
  for (const Line& l : aboveTheFloor)
    cases.push_back({Name("across bound above its floor", l, 120), 120, l, kNoClip});
  // A 3-4-5 line too long for the table: ties at exactly W/2 in double's root.
  const Line longTies{-8, -2, 24, 22, 2};
  cases.push_back({Name("3-4-5, 40 long", longTies, 96), 96, longTies, kNoClip});
  return cases;
}

// End points across the whole int32 range, the largest resolution and the
// widest pens: the products pass 64 bits.
std::vector<Case> FarCases() {
  std::vector<Case> cases;
  const Line far[] = {
      {-2000000000, 5, 2000000000, 7, 1},
      {-2000000000, 5, 2000000000, 7, 4},
      {2000000000, 7, -2000000000, 5, 4},
      {5, -2000000000, 7, 2000000000, 3},
      {kMin, kMin, kMax, kMax, 1},
      {kMax, kMax, kMin, kMin, 6},
      {kMin, 10, kMax, 11, 2},
      {kMin, 0, kMax, 20, 5},
      {kMin, 3, kMin + 1, 3, 2},
      {-1000000000, 1000000019, 1000000019, -1000000000, 3},
      {-2000000000, -31, 2000000000, -30, 5},
      {12, -2000000000, 10, -1999999999, 4},
      {5, kMin, 6, kMax, 3},  // column bounds beyond int64_t
      {kMin, kMin, kMax, kMin + 1, 1},
      {kMax, kMin + 1, kMin, kMin, 1},
      // 3-4-5 directions: |B - A| is whole, and centres lie at exactly W/2.
      {-299999990, -399999990, 300000010, 400000010, 2},
      {-299999990, -399999990, 300000010, 400000010, 4},
      {400000012, -299999991, -399999988, 300000009, 2},
      {-1499999990, -1999999990, 1500000010, 2000000010, 6},
  };
  for (int32_t dpi : {96, 144, 192})
    for (const Line& l : far) cases.push_back({Name("far", l, dpi), dpi, l, kNoClip});
  // At the largest resolution a logical pixel is 65538 device pixels: lines
  // whose start (perpendicular through A) and side (at W/2) cross the corner.
  const Line large[] = {
      {0, -1, 1000, 998, 2}, {1000, 998, 0, -1, 2}, {-1, -2, 2, 2, 1},
      {2, 2, -1, -2, 1},     {kMin, 0, kMax, 1, 1}, {-1, kMin, 0, kMax, 3},
  };
  for (const Line& l : large) cases.push_back({Name("max dpi", l, kMaxDpi), kMaxDpi, l, kNoClip});
  // A pen of INT32_MAX device pixels whose side, 2^30 pixels from the line,
  // crosses the buffer.
  const Line widest[] = {
      {kMin, 1073741834, kMax, 1073741835, kMax},
      {kMin, 1073741834 + 24, kMax, 1073741834 - 24, kMax},
      {kMin, -kMax / 2, kMax, kMax / 2 + 3, kMax},
      {-16777216, 1073741834, 16777216, 1073741835, kMax},  // h s beyond 2^63
  };
  for (const Line& l : widest) cases.push_back({Name("widest pen", l, 96), 96, l, kNoClip});
  cases.push_back({Name("widest pen", widest[1], kMaxDpi), kMaxDpi, widest[1], kNoClip});
  const Line wide{-500, -530, 500, 470, 40};
  cases.push_back({Name("wide pen", wide, 120), 120, wide, kNoClip});
  // Pens of 2^24 units and more take the 128-bit square root. Segments
  // (1, 2) long, 10^5 pixels away, whose pen's edge passes (12, 10): at
  // dpi 96 every product across is a multiple of 192, and the first two put
  // that centre at floor(W/2 |B - A|) across, in, and one unit beyond, out;
  // at dpi 97 the third puts it at -floor(...) with that floor odd. The last
  // is (1, 1) long, whose root of 2 is odd.
  const struct {
    int32_t dpi;
    Line line;
  } rootEdge[] = {{96, {78198, -39085, 78199, -39083, 174831}},
                  {96, {78263, -39116, 78264, -39114, 174975}},
                  {97, {-77361, 38695, -77360, 38697, 173010}},
                  {96, {-70699, 70721, -70698, 70722, 200000}},
                  // Just below 2^24 units, the table's root, one short here
                  // before its exact step, puts the centre at the floor.
                  {96, {77725, -38847, 77726, -38845, 173772}}};
  for (const auto& e : rootEdge)
    cases.push_back({Name("wide pen's edge", e.line, e.dpi), e.dpi, e.line, kNoClip});
  return cases;
}

// Lines through the buffer from anywhere in the int32 range, at any
// resolution, drawn from a fixed sequence (std::mt19937's numbers are the
// same everywhere): the far cases no one thought of.
std::vector<Case> RandomFarCases() {
  std::mt19937 random(20260101);
  const auto any = [&](uint32_t n) { return static_cast<int32_t>(random() % n); };
  const auto end = [&](int32_t near) {
    // Near the buffer, a little beyond, or anywhere.
    switch (any(3)) {
      case 0:
        return near + any(41) - 20;
      case 1:
        return near + (any(2) ? 1 : -1) * (1 << any(31));
      default:
        return static_cast<int32_t>(random());
    }
  };
  std::vector<Case> cases;
  const int32_t dpis[] = {96, 97, 120, 144, 192, 1000, kMaxDpi};
  for (int i = 0; i < 60; ++i) {
    const int32_t dpi = dpis[any(7)];
    // Through the corner's neighbourhood: one end point mirrors the other.
    const int32_t x0 = end(10), y0 = end(8);
    const Line l{x0, y0, static_cast<int32_t>(20 - int64_t{x0} / 2),
                 static_cast<int32_t>(16 - int64_t{y0} / 2), 1 + any(6) * (any(4) ? 1 : 9999)};
    cases.push_back({Name("random", l, dpi), dpi, l, kNoClip});
  }
  return cases;
}

std::vector<Case> Table() {
  std::vector<Case> cases = NearCases();
  for (const auto& more : {FarCases(), RandomFarCases()})
    cases.insert(cases.end(), more.begin(), more.end());
  return cases;
}

// The pixels worth asking the oracle about: those of the buffer and the
// clip within W/2 + 2 device pixels of the end points' box (no rounding
// matters here, the margin is generous).
DeviceRect Generous(const Case& c, const Surface& s) {
  const Line& l = c.line;
  const auto device = [&](int32_t v) { return (2 * int64_t{v} + 1) * c.dpi / 192; };
  const int64_t margin = DeviceWidth(l.width, c.dpi) / 2 + 2;
  const auto held = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, kMax)); };
  const DeviceRect box{held(std::min(device(l.x0), device(l.x1)) - margin),
                       held(std::min(device(l.y0), device(l.y1)) - margin),
                       held(std::max(device(l.x0), device(l.x1)) + margin + 1),
                       held(std::max(device(l.y0), device(l.y1)) + margin + 1)};
  return box.Intersected(s.Whole()).Intersected(c.clip);
}

// The oracle's pixels on a fresh surface; returns their bounding rectangle.
DeviceRect OracleDraw(Surface& s, const Case& c) {
  const Oracle oracle(c.line, c.dpi);
  const DeviceRect box = Generous(c, s);
  int32_t left = kMax, top = kMax, right = kMin, bottom = kMin;
  for (int32_t y = box.top; y < box.bottom; ++y)
    for (int32_t x = box.left; x < box.right; ++x) {
      if (!oracle.Lit(x, y)) continue;
      s.At(x, y) = kInk;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  if (left == kMax) return {};
  return {left, top, right, bottom};
}

using Draw = DeviceRect (*)(const PixelBuffer&, int32_t, int32_t, int32_t, int32_t, int32_t,
                            int32_t, uint32_t, const DeviceRect&);

// The table with the oracle's surface and rectangle for each line, worked
// out once for the tests that compare with it.
struct Expected {
  Case c;
  Surface surface;
  DeviceRect rect;
};
const std::vector<Expected>& OracleTable() {
  static const std::vector<Expected> table = [] {
    std::vector<Expected> t;
    for (const Case& c : Table()) {
      Surface s = SurfaceAt(c.dpi);
      const DeviceRect rect = OracleDraw(s, c);
      t.push_back({c, std::move(s), rect});
    }
    return t;
  }();
  return table;
}

void CompareWithOracle(Draw draw) {
  int lines = 0, litLines = 0, partlyLit = 0;
  for (const auto& [c, expected, want] : OracleTable()) {
    SCOPED_TRACE(c.name);
    Surface actual = SurfaceAt(c.dpi);
    const Line& l = c.line;
    const DeviceRect got =
        draw(actual.Buffer(), c.dpi, l.x0, l.y0, l.x1, l.y1, l.width, kInk, c.clip);
    ++lines;
    litLines += !want.Empty();
    partlyLit += !want.Empty() && want != expected.Whole();
    if (actual.pixels != expected.pixels) {
      ADD_FAILURE() << "drawn:\n" << Picture(actual) << "rule:\n" << Picture(expected);
      continue;
    }
    EXPECT_EQ(got, want);
  }
  // The table is not vacuous: most lines light something, and not everything.
  EXPECT_GT(litLines, lines * 3 / 4);
  EXPECT_GT(partlyLit, lines * 2 / 3);
}

TEST(DrawLine, MatchesTheRuleOverTheWholeTable) {
  CompareWithOracle(&DrawLine);
}

// The 128-bit arithmetic, which far lines need, on the same table: small
// lines too, where the 64-bit one is used otherwise.
TEST(DrawLine, WideArithmeticMatchesTheRuleOverTheWholeTable) {
  CompareWithOracle(&raster_internal::DrawLineWide);
}

// The line through the origin covers the corner at any resolution that is
// drawn at all.
TEST(DrawLine, AResolutionOutsideTheRangeDrawsNothing) {
  Surface drawn(10, 10);
  EXPECT_FALSE(DrawLine(drawn.Buffer(), kMaxDpi, -1, -1, 1, 1, 3, kInk, drawn.Whole()).Empty());
  for (int32_t dpi : {0, -96, kMaxDpi + 1, kMax}) {
    Surface s(10, 10);
    const std::vector<uint32_t> before = s.pixels;
    EXPECT_TRUE(DrawLine(s.Buffer(), dpi, -1, -1, 1, 1, 3, kInk, s.Whole()).Empty()) << dpi;
    EXPECT_EQ(s.pixels, before) << dpi;
  }
}

// An axis-aligned line is exactly W device pixels across, at every
// resolution and width, wherever it lies.
TEST(DrawLine, AxisAlignedLinesAreExactlyTheDeviceWidthAcross) {
  for (int32_t dpi : {96, 120, 144, 192})
    for (int32_t width = 1; width <= 6; ++width)
      for (int32_t at = 9; at <= 11; ++at) {
        SCOPED_TRACE(testing::Message() << "dpi " << dpi << " width " << width << " at " << at);
        const int32_t w = DeviceWidth(width, dpi);
        Surface across = SurfaceAt(dpi), down = SurfaceAt(dpi);
        DrawLine(across.Buffer(), dpi, 2, at, 21, at, width, kInk, across.Whole());
        DrawLine(down.Buffer(), dpi, at, 17, at, 1, width, kInk, down.Whole());
        int columns = 0, rows = 0;
        for (int32_t i = 0; i < across.width; ++i) {
          int lit = 0;
          for (int32_t j = 0; j < across.height; ++j) lit += across.At(i, j) == kInk;
          if (lit == 0) continue;
          ++columns;
          EXPECT_EQ(lit, w) << "column " << i;
        }
        for (int32_t j = 0; j < down.height; ++j) {
          int lit = 0;
          for (int32_t i = 0; i < down.width; ++i) lit += down.At(i, j) == kInk;
          if (lit == 0) continue;
          ++rows;
          EXPECT_EQ(lit, w) << "row " << j;
        }
        // Along, the centres from the start's point up to the end's: the
        // first centre at or after (x + 1/2) s is at pixel ceil((x + 1/2) s - 1/2).
        const auto firstAfter = [&](int32_t x) { return ((2 * x + 1) * dpi - 96 + 191) / 192; };
        EXPECT_EQ(columns, firstAfter(21) - firstAfter(2));
        EXPECT_EQ(rows, firstAfter(17) - firstAfter(1));
      }
}

// Drawn from B to A, a line lights the same pixels as from A to B, except
// the pixels whose centre lies exactly on the perpendicular through an end
// point: the start's belong to the line and the end's do not, so reversing
// the line trades the ones through A for the ones through B. The across
// ties stay: a centre at exactly -W/2 is in and one at +W/2 out for both,
// since the side is taken from the end points, not the direction.
TEST(DrawLine, ReversedLinesDifferOnlyInTheEndPerpendiculars) {
  int endPixels = 0, tiesKept = 0;
  for (const Case& c : NearCases()) {
    SCOPED_TRACE(c.name);
    const Line& l = c.line;
    Surface forward = SurfaceAt(c.dpi), backward = SurfaceAt(c.dpi);
    DrawLine(forward.Buffer(), c.dpi, l.x0, l.y0, l.x1, l.y1, l.width, kInk, c.clip);
    DrawLine(backward.Buffer(), c.dpi, l.x1, l.y1, l.x0, l.y0, l.width, kInk, c.clip);
    const Oracle ab(l, c.dpi), ba({l.x1, l.y1, l.x0, l.y0, l.width}, c.dpi);
    const DeviceRect box = Generous(c, forward);
    for (int32_t y = box.top; y < box.bottom; ++y)
      for (int32_t x = box.left; x < box.right; ++x) {
        const bool f = forward.At(x, y) == kInk, b = backward.At(x, y) == kInk;
        if (f && b) {
          const Big across = ab.Across(x, y);
          tiesKept += across < 0 && across * across == ab.Bound2();
        } else if (f != b) {
          ++endPixels;
          EXPECT_TRUE(f ? ab.Along(x, y).Zero() : ba.Along(x, y).Zero())
              << "(" << x << "," << y << ") lit only " << (f ? "forward" : "backward");
        }
      }
  }
  // Both kinds of pixel are in the table, so the test shows something.
  EXPECT_GT(endPixels, 100);
  EXPECT_GT(tiesKept, 100);
}

// The tick mark the clock strokes, wiped in the background colour the next
// tick: drawn over itself in the background it takes back exactly what it
// lit, a line at a time and after a whole revolution of them.
TEST(DrawLine, RedrawingInTheBackgroundRemovesExactlyTheLine) {
  constexpr int kAngles = 387;
  std::vector<Line> lines;
  for (int k = 0; k < kAngles; ++k) {
    const double a = k * 2 * 3.14159265358979323846 / kAngles;
    const auto x = [&](double r) {
      return 150 + static_cast<int32_t>(std::trunc(std::sin(a) * r));
    };
    const auto y = [&](double r) {
      return 149 - static_cast<int32_t>(std::trunc(std::cos(a) * r));
    };
    lines.push_back({x(100), y(100), x(110), y(110), 1 + k % 6});
  }
  for (int32_t dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    Surface s(DeviceExtent(300, dpi), DeviceExtent(300, dpi));
    const std::vector<uint32_t> blank = s.pixels;
    // One at a time: each lights something and leaves its rectangle (all it
    // wrote, as the table shows) background again; the whole surface is
    // compared once at the end, which keeps the test quick under emulation.
    const auto blankIn = [&](const DeviceRect& r) {
      for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x)
          if (s.At(x, y) != kBackground) return false;
      return true;
    };
    for (const Line& l : lines) {
      const DeviceRect lit =
          DrawLine(s.Buffer(), dpi, l.x0, l.y0, l.x1, l.y1, l.width, 0xFF000000, s.Whole());
      ASSERT_FALSE(lit.Empty());
      ASSERT_FALSE(blankIn(lit));
      const DeviceRect wiped =
          DrawLine(s.Buffer(), dpi, l.x0, l.y0, l.x1, l.y1, l.width, kBackground, s.Whole());
      EXPECT_EQ(wiped, lit);
      ASSERT_TRUE(blankIn(lit)) << "after (" << l.x0 << "," << l.y0 << ") to (" << l.x1 << ","
                                << l.y1 << ")";
    }
    EXPECT_EQ(s.pixels, blank);
    // All of them, overlapping, then all of them again in the background.
    for (const Line& l : lines)
      DrawLine(s.Buffer(), dpi, l.x0, l.y0, l.x1, l.y1, l.width, 0xFF000000, s.Whole());
    EXPECT_NE(s.pixels, blank);
    for (const Line& l : lines)
      DrawLine(s.Buffer(), dpi, l.x0, l.y0, l.x1, l.y1, l.width, kBackground, s.Whole());
    EXPECT_EQ(s.pixels, blank);
  }
}

TEST(Resolution, DpiOfRatioRoundsExactlyAndRefusesTheUnusable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double ratio;
    int32_t dpi;
  } cases[] = {
      {1, 96},
      {1.25, 120},
      {1.5, 144},
      {2, 192},
      {4.0 / 3, 128},
      {71.0 / 64, 107},                       // 106.5 exactly: halves go up
      {std::nextafter(71.0 / 64, 0.0), 106},  // a hair below the half
      {1.0 / 64, 2},                          // 1.5
      {1.0 / 192 * (1 + 1e-15), 1},           // just over 0.5
      {std::nextafter(1.0 / 192, 0.0), 0},    // below 0.5: refused as 0
      {kMaxDpi / 96.0, kMaxDpi},              // the largest usable
      {(kMaxDpi + 1) / 96.0, 0},              // a 32767 extent would not fit
      {0, 0},
      {-0.0, 0},
      {-1, 0},
      {nan, 0},
      {inf, 0},
      {-inf, 0},
      {1e308, 0},
      {1e9, 0},
      {std::numeric_limits<double>::denorm_min(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(DpiOfRatio(c.ratio), c.dpi) << c.ratio;
  // Where 96 ratio in double rounds up onto the half although the ratio is
  // below it, the exact rounding goes down: 96 (n + 1/2) / 96 and its
  // neighbours, for every dpi up to 400.
  for (int32_t n = 1; n < 400; ++n) {
    const double half = (n + 0.5) / 96;
    for (double r : {std::nextafter(half, 0.0), half, std::nextafter(half, 2.0 * half)}) {
      // 192 r against 2n + 1, exactly: 192 r = 3 (64 r) and 64 r is exact.
      const long double twice = 3.0L * std::ldexp(static_cast<long double>(r), 6);
      const int32_t want = twice >= 2 * n + 1 ? n + 1 : n;
      if (std::numeric_limits<long double>::digits >= 64) {
        EXPECT_EQ(DpiOfRatio(r), want) << n << " " << r;
      }
    }
  }
}

TEST(Resolution, DeviceWidthRoundsHalvesUpAndIsAtLeastOne) {
  const struct {
    int32_t pen, dpi, device;
  } cases[] = {
      {1, 144, 2},         {3, 144, 5},      {5, 144, 8},
      {1, 192, 2},         {3, 192, 6},      {5, 192, 10},
      {1, 96, 1},          {4, 96, 4},       {1, 120, 1},
      {2, 120, 3},         {6, 120, 8},      {0, 144, 2},
      {-7, 192, 2},        {1, 1, 1},        {3, 16, 1},
      {3, 48, 2},          {kMax, 96, kMax}, {kMax, kMaxDpi, kMax},
      {1, kMaxDpi, 65538},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DeviceWidth(c.pen, c.dpi), c.device) << c.pen << " at " << c.dpi;
}

TEST(Resolution, DeviceExtentIsTheCeilingAndLogicalExtentItsInverse) {
  const struct {
    int32_t logical, dpi, device;
  } cases[] = {
      {300, 96, 300},
      {297, 120, 372},  // 371.25
      {296, 120, 370},
      {298, 120, 373},  // 372.5
      {301, 120, 377},  // 376.25
      {300, 144, 450},
      {301, 144, 452},  // 451.5
      {1, 144, 2},      // 1.5
      {297, 168, 520},  // 519.75
      {298, 168, 522},  // 521.5
      {299, 168, 524},  // 523.25
      {0, 144, 0},
      {-3, 144, -4},  // -4.5
      {3, 72, 3},     // 2.25
      {4, 72, 3},     // 3: below 96 dpi two extents may cover the same
      {5, 72, 4},     // 3.75
      {1, 1, 1},      // 1/96
      {96, 1, 1},
      {97, 1, 2},
      {32767, kMaxDpi, 2147483646},
      {kMax, kMaxDpi, kMax},
      {kMin, kMaxDpi, kMin},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DeviceExtent(c.logical, c.dpi), c.device) << c.logical << " at " << c.dpi;

  const struct {
    int32_t device, dpi, logical;
  } back[] = {
      {372, 120, 297},
      {371, 120, 296},  // no extent covers 371: the largest that fits
      {370, 120, 296},
      {373, 120, 298},
      {450, 144, 300},
      {451, 144, 300},
      {520, 168, 297},
      {523, 168, 298},
      {524, 168, 299},
      {300, 96, 300},
      {0, 120, 0},
      {-4, 144, -3},
      {-5, 144, -4},
      {3, 72, 4},  // of 3 and 4, which both cover 3, the larger
      {4, 72, 5},
      {1, 1, 96},
      {2147483646, kMaxDpi, 32767},
      {kMax, kMaxDpi, 32767},
      {kMin, kMaxDpi, -32768},
      {kMax, 96, kMax},
      {kMax, 1, kMax},  // 96 times as many: held to the range
      {kMin, 1, kMin},
  };
  for (const auto& c : back)
    EXPECT_EQ(LogicalExtent(c.device, c.dpi), c.logical) << c.device << " at " << c.dpi;

  // From 96 dpi up an extent comes back as it went; below, as the largest
  // that covers as much. Every device extent stands for the largest
  // logical one whose device extent fits in it.
  for (const int32_t dpi : {1, 24, 48, 72, 95, 96, 97, 107, 120, 144, 168, 192, 240, 768}) {
    for (int32_t n = -1000; n <= 3000; ++n) {
      const int32_t back = LogicalExtent(DeviceExtent(n, dpi), dpi);
      if (dpi >= kBaseDpi) {
        EXPECT_EQ(back, n) << n << " at " << dpi;
      } else {
        EXPECT_GE(back, n) << n << " at " << dpi;
        EXPECT_EQ(DeviceExtent(back, dpi), DeviceExtent(n, dpi)) << n << " at " << dpi;
      }
      const int32_t held = LogicalExtent(n, dpi);
      EXPECT_LE(DeviceExtent(held, dpi), n) << n << " at " << dpi;
      EXPECT_GT(DeviceExtent(held + 1, dpi), n) << n << " at " << dpi;
    }
  }
}

TEST(DeviceRect, IntersectsAndUnites) {
  const DeviceRect a{0, 0, 10, 10}, b{5, 6, 20, 8}, apart{30, 30, 40, 40}, empty{7, 7, 7, 9};
  EXPECT_EQ(a.Intersected(b), (DeviceRect{5, 6, 10, 8}));
  EXPECT_EQ(a.Intersected(apart), DeviceRect{});  // every empty result is the same
  EXPECT_EQ(a.Intersected(empty), DeviceRect{});
  EXPECT_EQ(DeviceRect{}.Intersected(a), DeviceRect{});
  EXPECT_EQ(a.United(b), (DeviceRect{0, 0, 20, 10}));
  EXPECT_EQ(a.United(apart), (DeviceRect{0, 0, 40, 40}));
  EXPECT_EQ(a.United(empty), a);
  EXPECT_EQ(empty.United(b), b);
  EXPECT_EQ(empty.United(DeviceRect{5, 5, 2, 9}), DeviceRect{});
}

}  // namespace
}  // namespace toolkit
