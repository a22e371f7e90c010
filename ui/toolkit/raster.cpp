// The line rasteriser: the rule of raster.h, decided a row at a time.
//
// Everything is in whole units of 1/192 device pixel, where the end points,
// the pixel centres and the half width are all integers: the end point
// (x, y) is ((2x + 1) dpi, (2y + 1) dpi), the centre of device pixel
// (px, py) is ((2px + 1) 96, (2py + 1) 96) and W/2 is 96 W. Both tests of
// the rule are linear in px along a row, so each gives a range of columns,
// found by floor division once for the first row and then stepped from row
// to row with a quotient and a remainder, exactly; the only square root,
// that of |B - A| in the across test, is taken once per line, as an
// integer floor with a flag for whether it was exact.
//
// Lines whose numbers stay below 2^62 (end points within about a million
// device pixels of the origin, pens narrower than that) are computed in
// int64_t; the others in Wide, a 128-bit integer, with the same template.
#include "ui/toolkit/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace toolkit {
namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

int32_t Saturated(int64_t v) {
  return static_cast<int32_t>(std::clamp(v, kInt32Min, kInt32Max));
}

int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
  const int64_t q = n / d;
  return q - (n % d < 0);
}

// A signed 128-bit integer in two's complement. Written out rather than
// taken from the compiler because i386 has no __int128, and one
// implementation everywhere is one answer everywhere; only lines with far
// end points or huge pens use it, so it need not be quick.
struct Wide {
  uint64_t hi = 0, lo = 0;
  Wide() = default;
  Wide(int64_t v)  // implicit, so that the template reads the same for both types
      : hi(v < 0 ? ~uint64_t{0} : 0), lo(static_cast<uint64_t>(v)) {}
  static Wide Of(uint64_t hi, uint64_t lo) {
    Wide w;
    w.hi = hi;
    w.lo = lo;
    return w;
  }
  bool Negative() const { return (hi >> 63) != 0; }
  friend Wide operator+(Wide a, Wide b) {
    const uint64_t lo = a.lo + b.lo;
    return Of(a.hi + b.hi + (lo < a.lo), lo);
  }
  friend Wide operator-(Wide a) {
    const uint64_t lo = ~a.lo + 1;
    return Of(~a.hi + (lo == 0), lo);
  }
  friend Wide operator-(Wide a, Wide b) { return a + -b; }
  Wide& operator+=(Wide b) { return *this = *this + b; }
  friend bool operator==(Wide a, Wide b) { return a.hi == b.hi && a.lo == b.lo; }
  friend bool operator<(Wide a, Wide b) {
    if (a.hi != b.hi) return static_cast<int64_t>(a.hi) < static_cast<int64_t>(b.hi);
    return a.lo < b.lo;
  }
  friend bool operator<=(Wide a, Wide b) { return !(b < a); }
};

// The full 128-bit product of two unsigned 64-bit numbers, from 32-bit
// halves.
Wide MulUnsigned(uint64_t a, uint64_t b) {
  const uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
  const uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // At most 3 (2^32 - 1), so the middle column cannot carry out of 64 bits.
  const uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  return Wide::Of(p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xFFFFFFFFu));
}

uint64_t Magnitude(int64_t v) {
  return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// x * m for x >= 0 whose product stays below 2^127.
Wide MulSmall(Wide x, uint64_t m) {
  Wide p = MulUnsigned(x.lo, m);
  p.hi += x.hi * m;
  return p;
}

// The two arithmetics the rows are computed in: products, floor division
// by a positive divisor below 2^47 (a row step), and bounds as columns.
template <class T>
T Mul(int64_t a, int64_t b);
template <>
int64_t Mul<int64_t>(int64_t a, int64_t b) {
  return a * b;
}
template <>
Wide Mul<Wide>(int64_t a, int64_t b) {
  const Wide p = MulUnsigned(Magnitude(a), Magnitude(b));
  return (a < 0) != (b < 0) ? -p : p;
}

template <class T>
struct Division {
  T quotient;
  int64_t remainder;  // 0 <= remainder < divisor
};

Division<int64_t> Divide(int64_t n, int64_t d) {
  const int64_t q = FloorDiv(n, d);
  return {q, n - q * d};
}

Division<Wide> Divide(Wide n, int64_t d) {
  // Long division of the magnitude in 16-bit digits: the remainder stays
  // below d < 2^47, so remainder * 2^16 + digit fits in 64 bits.
  const bool negative = n.Negative();
  const Wide m = negative ? -n : n;
  uint64_t rem = 0;
  Wide q;
  const uint64_t divisor = static_cast<uint64_t>(d);
  for (int shift = 112; shift >= 0; shift -= 16) {
    const uint64_t digit = (shift >= 64 ? m.hi >> (shift - 64) : m.lo >> shift) & 0xFFFFu;
    rem = (rem << 16) | digit;
    q = Wide::Of((q.hi << 16) | (q.lo >> 48), (q.lo << 16) | (rem / divisor));
    rem %= divisor;
  }
  if (!negative) return {q, static_cast<int64_t>(rem)};
  if (rem == 0) return {-q, 0};
  return {-q - Wide(1), d - static_cast<int64_t>(rem)};
}

// The greater of a column and a bound, and the lesser; a bound beyond the
// int64_t range is as good as infinitely far for a column.
int64_t AtLeast(int64_t column, int64_t bound) {
  return std::max(column, bound);
}
int64_t AtMost(int64_t column, int64_t bound) {
  return std::min(column, bound);
}
int64_t AtLeast(int64_t column, Wide bound) {
  if (bound <= Wide(column)) return column;
  return Wide(kInt64Max) < bound ? kInt64Max : static_cast<int64_t>(bound.lo);
}
int64_t AtMost(int64_t column, Wide bound) {
  if (Wide(column) <= bound) return column;
  return bound < Wide(-kInt64Max) ? -kInt64Max : static_cast<int64_t>(bound.lo);
}

template <class T>
T FromWide(Wide w);
template <>
int64_t FromWide<int64_t>(Wide w) {
  return static_cast<int64_t>(w.lo);
}
template <>
Wide FromWide<Wide>(Wide w) {
  return w;
}

// floor(h sqrt(dx^2 + dy^2)), and whether it is h sqrt(...) itself: the
// half width times the segment's length, the bound of the across test.
// The square roots in double are only first guesses, each corrected by
// exact integer comparisons, so the result is the same everywhere.
struct AcrossBound {
  Wide floor;
  bool exact;
};
AcrossBound HalfWidthTimesLength(int64_t h, int64_t dx, int64_t dy) {
  const uint64_t ax = Magnitude(dx), ay = Magnitude(dy);
  const uint64_t uh = static_cast<uint64_t>(h);
  if (ax < (uint64_t{1} << 30) && ay < (uint64_t{1} << 30) && uh < (uint64_t{1} << 31)) {
    const uint64_t m = ax * ax + ay * ay;
    if (m <= (uint64_t{1} << 62) / (uh * uh)) {  // h^2 m fits: one 64-bit root
      const uint64_t n = uh * uh * m;
      uint64_t s = static_cast<uint64_t>(std::sqrt(static_cast<double>(n)));
      while (s * s > n) --s;
      while ((s + 1) * (s + 1) <= n) ++s;
      return {Wide(static_cast<int64_t>(s)), s * s == n};
    }
  }
  // h sqrt(m) = h s + t with s = isqrt(m), r = m - s^2 <= 2s, and t the
  // largest integer in [0, h] with (h s + t)^2 <= h^2 m, that is
  // t (2 h s + t) <= h^2 r; every product here stays below 2^111.
  const Wide m = MulUnsigned(ax, ax) + MulUnsigned(ay, ay);  // below 2^65
  const double mDouble = std::ldexp(static_cast<double>(m.hi), 64) + static_cast<double>(m.lo);
  uint64_t s = static_cast<uint64_t>(std::sqrt(mDouble));
  while (m < MulUnsigned(s, s)) --s;
  while (MulUnsigned(s + 1, s + 1) <= m) ++s;
  const uint64_t r = (m - MulUnsigned(s, s)).lo;
  const Wide twiceHs = MulUnsigned(2 * uh, s);
  const Wide hhr = MulSmall(MulUnsigned(uh, uh), r);
  auto lhs = [&](uint64_t t) { return MulSmall(twiceHs + Wide(static_cast<int64_t>(t)), t); };
  const double guess = static_cast<double>(h) * static_cast<double>(r) /
                       (std::sqrt(mDouble) + static_cast<double>(s));
  uint64_t t = guess <= 0 ? 0 : std::min(uh, static_cast<uint64_t>(guess));
  while (t > 0 && hhr < lhs(t)) --t;
  while (t < uh && lhs(t + 1) <= hhr) ++t;
  return {MulUnsigned(uh, s) + Wide(static_cast<int64_t>(t)), lhs(t) == hhr};
}

// The line in units of 1/192 device pixel.
struct Segment {
  int64_t ax, ay;  // the start A
  int64_t px, py;  // P, the end point smaller by (y, then x): the across test's origin
  int64_t dx, dy;  // B - A, in logical pixels (the units' 2 dpi times)
  int64_t ex, ey;  // Q - P, the other end from P, in logical pixels
  int64_t dpi;
  int64_t h;  // W/2
};

// The integers t with lo <= c t + b <= hi (c != 0), as first and last.
template <class T>
void Solve(int64_t c, T b, T lo, T hi, T& first, T& last) {
  const T nLo = c > 0 ? lo - b : b - hi;
  const T nHi = c > 0 ? hi - b : b - lo;
  const int64_t a = c > 0 ? c : -c;
  first = Divide(nLo + T(a - 1), a).quotient;  // the ceiling of nLo / a
  last = Divide(nHi, a).quotient;
}

// One test of the rule on a row, lo <= alpha px + beta(row) <= hi, as the
// first and last column that pass, each held as a quotient and remainder
// of its numerator by |alpha| and stepped by beta's change from one row to
// the next.
template <class T>
struct Band {
  int64_t divisor = 1;
  T first{}, last{};
  int64_t firstRem = 0, lastRem = 0;
  T stepQuotient{};
  int64_t stepRem = 0;

  void SetUp(int64_t alpha, T beta, int64_t betaStep, T lo, T hi) {
    divisor = alpha > 0 ? alpha : -alpha;
    const T nLo = alpha > 0 ? lo - beta : beta - hi;
    const T nHi = alpha > 0 ? hi - beta : beta - lo;
    const Division<T> f = Divide(nLo + T(divisor - 1), divisor);
    const Division<T> l = Divide(nHi, divisor);
    const Division<T> s = Divide(T(alpha > 0 ? -betaStep : betaStep), divisor);
    first = f.quotient;
    firstRem = f.remainder;
    last = l.quotient;
    lastRem = l.remainder;
    stepQuotient = s.quotient;
    stepRem = s.remainder;
  }
  void Step() {
    first += stepQuotient;
    last += stepQuotient;
    firstRem += stepRem;
    lastRem += stepRem;
    if (firstRem >= divisor) {
      firstRem -= divisor;
      first += T(1);
    }
    if (lastRem >= divisor) {
      lastRem -= divisor;
      last += T(1);
    }
  }
};

struct Area {  // inclusive rows and columns still to consider
  int64_t row0, row1, col0, col1;
};

template <class T>
DeviceRect Rasterise(const PixelBuffer& buffer, const Segment& s, Area area, uint32_t color) {
  // along: 0 <= f <= L' - 1, f = (C - A) . (B - A) / (2 dpi), L' = |B - A|^2 / (2 dpi);
  // f = alongAlpha px + alongBeta(row).
  auto alongBeta = [&](int64_t row) {
    return Mul<T>(96 - s.ax, s.dx) + Mul<T>(192 * row + 96 - s.ay, s.dy);
  };
  const int64_t alongAlpha = 192 * s.dx, alongStep = 192 * s.dy;
  const T alongHi = Mul<T>(2 * s.dpi * s.dx, s.dx) + Mul<T>(2 * s.dpi * s.dy, s.dy) - T(1);
  // across: -h |Q - P| <= g < h |Q - P|, g = (Q - P) x (C - P) / (2 dpi),
  // that is -floor <= g <= ceil - 1 for g an integer.
  auto acrossBeta = [&](int64_t row) {
    return Mul<T>(s.ex, 192 * row + 96 - s.py) - Mul<T>(s.ey, 96 - s.px);
  };
  const int64_t acrossAlpha = -192 * s.ey, acrossStep = 192 * s.ex;
  const AcrossBound bound = HalfWidthTimesLength(s.h, s.ex, s.ey);
  const T acrossLo = -FromWide<T>(bound.floor);
  const T acrossHi = FromWide<T>(bound.floor) - T(bound.exact ? 1 : 0);

  // A test that does not depend on the column (a vertical line's along
  // test, a horizontal line's across test) only narrows the rows.
  auto narrowRows = [&](T beta0, int64_t step, T lo, T hi) {
    T first, last;
    Solve(step, beta0, lo, hi, first, last);
    const int64_t rows = area.row1 - area.row0;
    area.row1 = area.row0 + std::max<int64_t>(-1, AtMost(rows, last));
    area.row0 = area.row0 + std::min(rows + 1, AtLeast(0, first));
  };
  if (alongAlpha == 0) narrowRows(alongBeta(area.row0), alongStep, T(0), alongHi);
  if (acrossAlpha == 0) narrowRows(acrossBeta(area.row0), acrossStep, acrossLo, acrossHi);
  if (area.row0 > area.row1) return {};

  Band<T> along, across;
  if (alongAlpha != 0) along.SetUp(alongAlpha, alongBeta(area.row0), alongStep, T(0), alongHi);
  if (acrossAlpha != 0)
    across.SetUp(acrossAlpha, acrossBeta(area.row0), acrossStep, acrossLo, acrossHi);

  int64_t left = kInt64Max, right = -kInt64Max, top = -1, bottom = -1;
  uint32_t* rowPixels = buffer.pixels + area.row0 * static_cast<int64_t>(buffer.stride);
  for (int64_t row = area.row0; row <= area.row1; ++row, rowPixels += buffer.stride) {
    int64_t first = area.col0, last = area.col1;
    if (alongAlpha != 0) {
      first = AtLeast(first, along.first);
      last = AtMost(last, along.last);
      along.Step();
    }
    if (acrossAlpha != 0) {
      first = AtLeast(first, across.first);
      last = AtMost(last, across.last);
      across.Step();
    }
    if (first > last) continue;
    std::fill(rowPixels + first, rowPixels + last + 1, color);
    left = std::min(left, first);
    right = std::max(right, last);
    if (top < 0) top = row;
    bottom = row;
  }
  if (top < 0) return {};
  return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right + 1),
          static_cast<int32_t>(bottom + 1)};
}

DeviceRect Draw(const PixelBuffer& buffer, int32_t dpi, int32_t x0, int32_t y0, int32_t x1,
                int32_t y1, int32_t penWidth, uint32_t color, const DeviceRect& clip,
                bool alwaysWide) {
  if (dpi < 1 || dpi > kMaxDpi || buffer.pixels == nullptr) return {};
  if (x0 == x1 && y0 == y1) return {};
  const DeviceRect region = clip.Intersected({0, 0, buffer.width, buffer.height});
  if (region.Empty()) return {};

  Segment s;
  s.dpi = dpi;
  s.h = 96 * int64_t{DeviceWidth(penWidth, dpi)};
  s.ax = (2 * int64_t{x0} + 1) * dpi;
  s.ay = (2 * int64_t{y0} + 1) * dpi;
  const int64_t bx = (2 * int64_t{x1} + 1) * dpi, by = (2 * int64_t{y1} + 1) * dpi;
  s.dx = int64_t{x1} - x0;
  s.dy = int64_t{y1} - y0;
  // The across test's sign comes from one fixed orientation, so that a tie
  // at -W/2 falls on the same side whichever way round the line is drawn.
  const bool startFirst = y0 < y1 || (y0 == y1 && x0 < x1);
  s.px = startFirst ? s.ax : bx;
  s.py = startFirst ? s.ay : by;
  s.ex = startFirst ? s.dx : -s.dx;
  s.ey = startFirst ? s.dy : -s.dy;

  // Every lit centre is within W/2 of the segment: the rows and columns of
  // that box, inside the region, are all there is to look at. A centre
  // 192 p + 96 lies in [lo, hi] for p from ceil((lo - 96) / 192) to
  // floor((hi - 96) / 192).
  auto firstCentre = [](int64_t lo) { return -FloorDiv(96 - lo, 192); };
  auto lastCentre = [](int64_t hi) { return FloorDiv(hi - 96, 192); };
  Area area;
  area.col0 = std::max<int64_t>(region.left, firstCentre(std::min(s.ax, bx) - s.h));
  area.col1 = std::min<int64_t>(region.right - 1, lastCentre(std::max(s.ax, bx) + s.h));
  area.row0 = std::max<int64_t>(region.top, firstCentre(std::min(s.ay, by) - s.h));
  area.row1 = std::min<int64_t>(region.bottom - 1, lastCentre(std::max(s.ay, by) + s.h));
  if (area.col0 > area.col1 || area.row0 > area.row1) return {};

  // Within 2^28 units (about 1.4 million device pixels) every value of the
  // rows stays below 2^60: int64_t holds them.
  constexpr int64_t kNarrow = int64_t{1} << 28;
  const int64_t reach = std::max({std::abs(s.ax), std::abs(s.ay), std::abs(bx), std::abs(by), s.h});
  if (reach <= kNarrow && !alwaysWide) return Rasterise<int64_t>(buffer, s, area, color);
  return Rasterise<Wide>(buffer, s, area, color);
}

}  // namespace

DeviceRect DeviceRect::Intersected(const DeviceRect& other) const {
  const DeviceRect r{std::max(left, other.left), std::max(top, other.top),
                     std::min(right, other.right), std::min(bottom, other.bottom)};
  return r.Empty() ? DeviceRect{} : r;
}

DeviceRect DeviceRect::United(const DeviceRect& other) const {
  if (Empty()) return other.Empty() ? DeviceRect{} : other;
  if (other.Empty()) return *this;
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

int32_t DpiOfRatio(double ratio) {
  // Far above kMaxDpi / 96 (and not a number, or not above 0): refused
  // before anything is converted.
  if (!(ratio > 0) || !(ratio < 1e6)) return 0;
  // ratio = m 2^e exactly, m a 53-bit integer; the dpi is
  // floor(96 ratio + 1/2) = floor((192 ratio + 1) / 2) = floor((3 m 2^(e+6) + 1) / 2),
  // with e + 6 < 0 here, so for j = -(e + 6) it is (3 m + 2^j) >> (j + 1).
  int exponent = 0;
  const double fraction = std::frexp(ratio, &exponent);
  const uint64_t m = static_cast<uint64_t>(std::ldexp(fraction, 53));
  const int j = 53 - exponent - 6;  // at least 27, as ratio < 2^20
  if (j >= 62) return 0;            // 192 ratio < 2^-7: rounds to 0
  const uint64_t dpi = (3 * m + (uint64_t{1} << j)) >> (j + 1);
  return dpi <= static_cast<uint64_t>(kMaxDpi) ? static_cast<int32_t>(dpi) : 0;
}

int32_t DeviceWidth(int32_t penWidth, int32_t dpi) {
  // floor(w dpi / 96 + 1/2) = floor((w dpi + 48) / 96); w dpi is below 2^62.
  const int64_t w = std::max(penWidth, 1);
  return Saturated(std::max<int64_t>(1, FloorDiv(w * dpi + 48, 96)));
}

int32_t DeviceExtent(int32_t logical, int32_t dpi) {
  return Saturated(-FloorDiv(-int64_t{logical} * dpi, 96));
}

DeviceRect DrawLine(const PixelBuffer& buffer, int32_t dpi, int32_t x0, int32_t y0, int32_t x1,
                    int32_t y1, int32_t penWidth, uint32_t color, const DeviceRect& clip) {
  return Draw(buffer, dpi, x0, y0, x1, y1, penWidth, color, clip, false);
}

namespace raster_internal {
DeviceRect DrawLineWide(const PixelBuffer& buffer, int32_t dpi, int32_t x0, int32_t y0, int32_t x1,
                        int32_t y1, int32_t penWidth, uint32_t color, const DeviceRect& clip) {
  return Draw(buffer, dpi, x0, y0, x1, y1, penWidth, color, clip, true);
}
}  // namespace raster_internal

}  // namespace toolkit
