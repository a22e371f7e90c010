// The line rasteriser: the rule of raster.h, decided a row at a time.
//
// Everything is in whole units of 1/192 device pixel, where the end points,
// the pixel centres and the half width are all integers: the end point
// (x, y) is ((2x + 1) dpi, (2y + 1) dpi), the centre of device pixel
// (px, py) is ((2px + 1) 96, (2py + 1) 96) and W/2 is 96 W. Both tests of
// the rule are linear in px along a row, so each passes a range of
// columns: its first column is found by one floor division for the first
// row and then stepped from row to row as a quotient and a remainder,
// exactly, and its last follows from the first. The only square root, of
// |B - A| in the across test, is taken once per line as an integer floor
// with a flag for whether it was exact. No floating-point value decides a
// pixel: where a double serves as a first guess (the root of a longer
// line), integers correct it.
//
// A tick draws short lines, so the work per line counts as much as the work
// per row: divisions, which cost tens of cycles, are kept to the two first
// columns and the two spans, the row steps of short lines come from a table,
// and the rows beyond the rectangle's own height are not visited.
//
// Lines whose numbers stay below 2^60 (end points within about a million
// device pixels of the origin, pens narrower than that) are computed in
// int64_t; the others in Wide, a 128-bit integer, with the same template.
#include "ui/toolkit/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "numeric/wide.h"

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

// W = max(1, floor(w dpi / 96 + 1/2)) = max(1, floor((w dpi + 48) / 96))
// for w = max(penWidth, 1), held to INT32_MAX; w dpi stays below 2^62.
int32_t PenPixels(int32_t penWidth, int32_t dpi) {
  const int64_t w = std::max(penWidth, 1);
  return static_cast<int32_t>(std::clamp<int64_t>(FloorDiv(w * dpi + 48, 96), 1, kInt32Max));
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

// The full 128-bit product of two unsigned 64-bit numbers.
Wide MulUnsigned(uint64_t a, uint64_t b) {
  const gyrodial::wide::U128 p = gyrodial::wide::Mul64(a, b);
  return Wide::Of(p.hi, p.lo);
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

// The greater of a column and a bound, and the lesser. In the rows of the
// pen's box a bound stays within 2^63 (W/2 is at most 2^30 pixels and a
// slope at most 2^32), but should one not, it is as good as infinitely
// far: it saturates rather than wraps.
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
struct AcrossBound {
  Wide floor;
  bool exact;
};
AcrossBound HalfWidthTimesLengthWide(uint64_t h, uint64_t ax, uint64_t ay);

// floor(sqrt(m) 2^24) for m < 1024: the roots of short lines' lengths.
struct Roots {
  uint64_t r[1024];
  constexpr Roots() : r{} {
    for (uint64_t m = 0; m < 1024; ++m) {
      uint64_t s = 0;
      for (int bit = 30; bit >= 0; --bit) {
        const uint64_t next = s | uint64_t{1} << bit;
        if (next * next <= (m << 48)) s = next;
      }
      r[m] = s;
    }
  }
};
constexpr Roots kRoots;

inline AcrossBound HalfWidthTimesLength(int64_t h, int64_t dx, int64_t dy) {
  const uint64_t ax = Magnitude(dx), ay = Magnitude(dy);
  const uint64_t uh = static_cast<uint64_t>(h);
  if (ax < 32 && ay < 32 && uh < (uint64_t{1} << 24)) {
    // h sqrt(m) from the table is at most h 2^-24 < 1 too small before its
    // floor, so the floor is k or k + 1: one exact step decides.
    const uint64_t m = ax * ax + ay * ay;
    if (m < 1024) {
      const uint64_t n = uh * uh * m;
      uint64_t k = uh * kRoots.r[m] >> 24;
      k += (k + 1) * (k + 1) <= n;
      return {Wide(static_cast<int64_t>(k)), k * k == n};
    }
  }
  if (ax < (uint64_t{1} << 24) && ay < (uint64_t{1} << 24) && uh < (uint64_t{1} << 24)) {
    const uint64_t m = ax * ax + ay * ay, hh = uh * uh;  // below 2^49 and 2^48
    if (static_cast<double>(hh) * static_cast<double>(m) < 0x1p51) {
      // h^2 m below 2^52: a double holds it exactly, and the correctly
      // rounded root of an integer below 2^52 has the integer root's floor;
      // one exact step either way keeps that true whatever the library.
      const uint64_t n = hh * m;
      uint64_t s = static_cast<uint64_t>(std::sqrt(static_cast<double>(n)));
      s -= s * s > n;
      s += (s + 1) * (s + 1) <= n;
      return {Wide(static_cast<int64_t>(s)), s * s == n};
    }
  }
  return HalfWidthTimesLengthWide(uh, ax, ay);
}

AcrossBound HalfWidthTimesLengthWide(uint64_t h, uint64_t ax, uint64_t ay) {
  // h sqrt(m) = h s + t with s = isqrt(m), r = m - s^2 <= 2s, and t the
  // largest integer in [0, h) with (h s + t)^2 <= h^2 m, that is
  // t (2 h s + t) <= h^2 r. Both found bit by bit, from the top, every
  // candidate tried exactly: only lines with h^2 |B - A|^2 past 2^51 come
  // here (far end points, or long lines with pens of hundreds of pixels),
  // where a few hundred nanoseconds more per line do not matter. Every
  // product stays below 2^111.
  const Wide m = MulUnsigned(ax, ax) + MulUnsigned(ay, ay);  // below 2^65
  uint64_t s = 0;
  for (int bit = 32; bit >= 0; --bit) {
    const uint64_t next = s | uint64_t{1} << bit;
    if (MulUnsigned(next, next) <= m) s = next;
  }
  const uint64_t r = (m - MulUnsigned(s, s)).lo;
  const Wide twiceHs = MulUnsigned(2 * h, s);
  const Wide hhr = MulSmall(MulUnsigned(h, h), r);
  auto lhs = [&](uint64_t t) { return MulSmall(twiceHs + Wide(static_cast<int64_t>(t)), t); };
  uint64_t t = 0;
  for (int bit = 38; bit >= 0; --bit) {  // h < 2^38
    const uint64_t next = t | uint64_t{1} << bit;
    if (next < h && lhs(next) <= hhr) t = next;
  }
  return {MulUnsigned(h, s) + Wide(static_cast<int64_t>(t)), lhs(t) == hhr};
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

// Upward rounded reciprocals, times 2^24: 1 / m for m <= 15 and sqrt(2) / m
// for m <= 30 (the smallest r with (r m)^2 >= 2^49).
struct Reciprocals {
  uint64_t max[16], sum[31];
  constexpr Reciprocals() : max{}, sum{} {
    for (uint64_t m = 1; m < 16; ++m) max[m] = ((uint64_t{1} << 24) + m - 1) / m;
    for (uint64_t m = 1; m < 31; ++m) {
      uint64_t r = (uint64_t{23726566} + m - 1) / m;  // about sqrt(2) 2^24 / m, below it
      while ((r * m) * (r * m) < (uint64_t{1} << 49)) ++r;
      sum[m] = r;
    }
  }
};
constexpr Reciprocals kReciprocals;

// floor(a / b) for |a| < 16, 0 < b < 16: the steps of short lines.
struct SmallQuotients {
  int8_t q[31][16];
  constexpr SmallQuotients() : q{} {
    for (int a = -15; a <= 15; ++a)
      for (int b = 1; b < 16; ++b)
        q[a + 15][b] = static_cast<int8_t>(a >= 0 ? a / b : -((-a + b - 1) / b));
  }
};
constexpr SmallQuotients kSmallQuotients;

// The step of a band in units: 192 a over 192 b, a and b in logical pixels.
inline Division<int64_t> StepDivision(int64_t a, int64_t b) {
  if (a > -16 && a < 16 && b < 16) {
    const int64_t q = kSmallQuotients.q[a + 15][b];
    return {q, 192 * (a - q * b)};
  }
  const Division<int64_t> d = Divide(a, b);
  return {d.quotient, 192 * d.remainder};
}

// One test of the rule on a row, lo <= alpha px + beta(row) <= hi, as the
// columns that pass: from first = ceil(nLo / d) to floor(nHi / d), where
// d = |alpha| and nHi - nLo is the same on every row. The first column is
// held as quotient and remainder and stepped from row to row by beta's
// change, exactly; the last follows from it with one comparison.
template <class T>
struct Band {
  T first{};
  int64_t rem = 0;  // 0 <= rem < d
  T stepQuotient{};
  int64_t stepRem = 0;
  T spanQuotient{};
  int64_t spanLimit = 1;
  int64_t d = 1;

  // A test that every column passes: first = col0, last = col1.
  Band(int64_t col0, int64_t col1) : first(col0), spanQuotient(col1 - col0) {}

  void SetUp(int64_t alpha, T beta, int64_t betaStep, T lo, T hi) {
    d = alpha > 0 ? alpha : -alpha;
    const Division<T> f = Divide((alpha > 0 ? lo - beta : beta - hi) + T(d - 1), d);
    const Division<int64_t> step = StepDivision((alpha > 0 ? -betaStep : betaStep) / 192, d / 192);
    // nHi = nLo + (hi - lo) = first d + rem + span, span = (hi - lo) - (d - 1).
    const Division<T> span = Divide(hi - lo - T(d - 1), d);
    first = f.quotient;
    rem = f.remainder;
    stepQuotient = step.quotient;
    stepRem = step.remainder;
    spanQuotient = span.quotient;
    spanLimit = d - span.remainder;
  }
  T Last() const { return first + spanQuotient + T(rem >= spanLimit); }
  void Step() {
    // Without a branch: whether the remainder wraps changes from row to
    // row as good as at random.
    rem += stepRem;
    const int64_t carry = rem >= d;
    rem -= d & -carry;
    first += stepQuotient + T(carry);
  }
};

// Sets the n >= 1 pixels from p on. A row of a short line is a few pixels,
// a different few each row: overlapping stores cover it with one branch
// on its size, not a loop of its exact length.
inline void Fill(uint32_t* p, int64_t n, uint32_t color) {
  if (n < 4) {
    p[0] = color;
    p[n >> 1] = color;
    p[n - 1] = color;
  } else if (n <= 16) {
    const uint32_t four[4] = {color, color, color, color};
    std::memcpy(p, four, sizeof four);
    std::memcpy(p + std::min<int64_t>(4, n - 4), four, sizeof four);
    std::memcpy(p + std::max<int64_t>(0, n - 8), four, sizeof four);
    std::memcpy(p + n - 4, four, sizeof four);
  } else {
    std::fill(p, p + n, color);
  }
}

struct Area {  // inclusive rows and columns still to consider
  int64_t row0, row1, col0, col1;
};

// A centre 192 p + 96 lies in [lo, hi] for p from ceil((lo - 96) / 192) to
// floor((hi - 96) / 192).
constexpr int64_t kCentreBias = int64_t{192} << 48;
int64_t FirstCentreFrom(int64_t lo) {
  return static_cast<int64_t>(static_cast<uint64_t>(lo + 95 + kCentreBias) / 192) -
         (int64_t{1} << 48);
}
int64_t LastCentreTo(int64_t hi) {
  return static_cast<int64_t>(static_cast<uint64_t>(hi - 96 + kCentreBias) / 192) -
         (int64_t{1} << 48);
}

template <class T>
DeviceRect Rasterise(const PixelBuffer& buffer, const Segment& s, Area area, uint32_t color) {
  // across: -h |Q - P| <= g < h |Q - P|, g = (Q - P) x (C - P) / (2 dpi),
  // that is -floor <= g <= ceil - 1 for g an integer.
  const AcrossBound bound = HalfWidthTimesLength(s.h, s.ex, s.ey);
  const T acrossLo = -FromWide<T>(bound.floor);
  const T acrossHi = FromWide<T>(bound.floor) - T(bound.exact ? 1 : 0);

  // The rectangle reaches h |dx| / |B - A| above and below the segment's
  // ends, less than h but for horizontal lines: for short lines an upper
  // bound from |B - A| >= max(|dx|, |dy|) and >= (|dx| + |dy|) / sqrt(2),
  // by tables of reciprocals, spares the rows beyond. A centre lies a whole
  // number of units from an end point, so the bound's floor serves as well.
  {
    const uint64_t adx = Magnitude(s.dx), ady = Magnitude(s.dy);
    if (adx + ady <= 30 && s.h < (int64_t{1} << 20)) {
      const uint64_t hx = static_cast<uint64_t>(s.h) * adx;
      const uint64_t r1 = hx * kReciprocals.max[std::max(adx, ady)] >> 24;
      const uint64_t r2 = hx * kReciprocals.sum[adx + ady] >> 24;
      const int64_t reach = static_cast<int64_t>(std::min({r1, r2, static_cast<uint64_t>(s.h)}));
      area.row0 = std::max(area.row0, FirstCentreFrom(s.py - reach));  // P is the upper end
      area.row1 = std::min(area.row1, LastCentreTo(s.py + 2 * s.dpi * s.ey + reach));
    }
  }

  // along: 0 <= f <= L' - 1, f = (C - A) . (B - A) / (2 dpi), L' = |B - A|^2 / (2 dpi);
  // f = alongAlpha px + alongBeta(row).
  auto alongBeta = [&](int64_t row) {
    return Mul<T>(96 - s.ax, s.dx) + Mul<T>(192 * row + 96 - s.ay, s.dy);
  };
  const int64_t alongAlpha = 192 * s.dx, alongStep = 192 * s.dy;
  const T alongHi = Mul<T>(2 * s.dpi * s.dx, s.dx) + Mul<T>(2 * s.dpi * s.dy, s.dy) - T(1);
  auto acrossBeta = [&](int64_t row) {
    return Mul<T>(s.ex, 192 * row + 96 - s.py) - Mul<T>(s.ey, 96 - s.px);
  };
  const int64_t acrossAlpha = -192 * s.ey, acrossStep = 192 * s.ex;

  // A test that does not depend on the column (a vertical line's along
  // test, a horizontal line's across test) only narrows the rows.
  auto narrowRows = [&](T beta0, int64_t step, T lo, T hi) {
    T first, last;
    Solve(step, beta0, lo, hi, first, last);
    const int64_t rows = area.row1 - area.row0;
    area.row1 = area.row0 + std::max<int64_t>(-1, AtMost(rows, last));
    area.row0 = area.row0 + std::min(rows + 1, AtLeast(0, first));
  };
  if (area.row0 > area.row1) return {};
  if (alongAlpha == 0) narrowRows(alongBeta(area.row0), alongStep, T(0), alongHi);
  if (acrossAlpha == 0) narrowRows(acrossBeta(area.row0), acrossStep, acrossLo, acrossHi);
  if (area.row0 > area.row1) return {};

  Band<T> along(area.col0, area.col1), across(area.col0, area.col1);
  if (alongAlpha != 0) along.SetUp(alongAlpha, alongBeta(area.row0), alongStep, T(0), alongHi);
  if (acrossAlpha != 0)
    across.SetUp(acrossAlpha, acrossBeta(area.row0), acrossStep, acrossLo, acrossHi);

  // The rows before the first lit one light nothing and set nothing.
  const int64_t stride = buffer.stride, col0 = area.col0, col1 = area.col1, row1 = area.row1;
  int64_t row = area.row0;
  int64_t first = 0, last = -1;
  for (; row <= row1; ++row) {
    first = AtLeast(AtLeast(col0, along.first), across.first);
    last = AtMost(AtMost(col1, along.Last()), across.Last());
    along.Step();
    across.Step();
    if (first <= last) break;
  }
  if (row > row1) return {};
  const int64_t top = row;
  int64_t left = first, right = last, bottom = row;
  uint32_t* rowPixels = buffer.pixels + row * stride;
  Fill(rowPixels + first, last - first + 1, color);
  while (++row <= row1) {
    rowPixels += stride;
    first = AtLeast(AtLeast(col0, along.first), across.first);
    last = AtMost(AtMost(col1, along.Last()), across.Last());
    along.Step();
    across.Step();
    if (first > last) continue;
    Fill(rowPixels + first, last - first + 1, color);
    left = std::min(left, first);
    right = std::max(right, last);
    bottom = row;
  }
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
  s.h = 96 * int64_t{PenPixels(penWidth, dpi)};
  s.ax = (2 * int64_t{x0} + 1) * dpi;
  s.ay = (2 * int64_t{y0} + 1) * dpi;
  const int64_t bx = (2 * int64_t{x1} + 1) * dpi, by = (2 * int64_t{y1} + 1) * dpi;
  s.dx = int64_t{x1} - x0;
  s.dy = int64_t{y1} - y0;
  // The across test's sign comes from one fixed orientation, so that a tie
  // at -W/2 falls on the same side whichever way round the line is drawn.
  // Chosen without a branch: lines come in every direction.
  const int64_t flip = -static_cast<int64_t>(!(y0 < y1 || (y0 == y1 && x0 < x1)));
  s.px = s.ax ^ ((s.ax ^ bx) & flip);
  s.py = s.ay ^ ((s.ay ^ by) & flip);
  s.ex = (s.dx ^ flip) - flip;
  s.ey = (s.dy ^ flip) - flip;

  // Every lit centre is within W/2 of the segment: the rows and columns of
  // that box, inside the region, are all there is to look at.
  Area area;
  area.col0 = std::max<int64_t>(region.left, FirstCentreFrom(std::min(s.ax, bx) - s.h));
  area.col1 = std::min<int64_t>(region.right - 1, LastCentreTo(std::max(s.ax, bx) + s.h));
  area.row0 = std::max<int64_t>(region.top, FirstCentreFrom(std::min(s.ay, by) - s.h));
  area.row1 = std::min<int64_t>(region.bottom - 1, LastCentreTo(std::max(s.ay, by) + s.h));
  if (area.col0 > area.col1 || area.row0 > area.row1) return {};

  // Within 2^28 units (about 1.4 million device pixels) every value of the
  // rows stays below 2^60: int64_t holds them.
  constexpr int64_t kNarrow = int64_t{1} << 28;
  const int64_t reach = std::max({std::abs(s.ax), std::abs(s.ay), std::abs(bx), std::abs(by), s.h});
  if (reach <= kNarrow && !alwaysWide) return Rasterise<int64_t>(buffer, s, area, color);
  return Rasterise<Wide>(buffer, s, area, color);
}

}  // namespace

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
  return PenPixels(penWidth, dpi);
}

int32_t DeviceExtent(int32_t logical, int32_t dpi) {
  return Saturated(-FloorDiv(-int64_t{logical} * dpi, 96));
}

int32_t LogicalExtent(int32_t device, int32_t dpi) {
  return Saturated(FloorDiv(int64_t{device} * 96, dpi));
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
