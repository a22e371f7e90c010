// Reads the column stream the emulated firmware emits (records of
// firmware/boards/qemu-microbit/board.cpp), checks it against the engine on
// this machine, and draws one revolution as a long-exposure camera would
// see the spinning bar: a spoke per column at the angle the blade had when
// it was lit.
//
// The checks: each table the firmware built is the host's BuildRevolution
// for the clock replayed to the same tick (with the same Set Times), by a
// hash of its lit bits; every measured revolution is drawn whole (every
// column) from one table, never from one half rebuilt, each column lit at
// its own angle (the time since the index pulse over the period), so the
// dial stands upright at any speed; the tables are shown in the order they
// were built; after a Set Time the next table is the new time's. And the
// last whole revolution, each column drawn at its own angle, is the
// simulator's dial at the same time pixel for pixel: the host's clock kept
// as the simulator keeps it (AdvanceClock, SetClockTime) and composed by
// ComposeColumn at each column's angle, drawn the same way.
// Usage: long_exposure STREAM [--png FILE] [--host-png FILE] [--expect-set]
//   --png draws that revolution as a camera sees it, each column at the
//   angle the blade had when it was lit; --host-png the simulator's dial it
//   is compared with, each column at its exact angle. The two differ by a
//   hair (the firmware lights a column a few microseconds into it): in
//   under 1 % of their pixels.
// Prints what it found; exits 1 on the first fault, with what it was.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/clock_state.h"
#include "engine/column.h"
#include "engine/embedded.h"
#include "engine/gyrodial_c.h"
#include "firmware/core/rotor.h"
#include "firmware/tools/png.h"

namespace {

using gyrodial::firmware::kColumns;
using gyrodial::firmware::WritePng;

struct Record {
  std::string kind;
  uint32_t a = 0, b = 0;
};

struct Revolution {
  uint32_t index = 0, period = 0, second = 0;
  std::vector<std::pair<uint32_t, uint32_t>> columns;  // time since the pulse, lit bits
  bool whole = false;                                  // the next pulse came
};

int Fail(const std::string& what) {
  std::fprintf(stderr, "long_exposure: %s\n", what.c_str());
  return 1;
}

std::string Clock(uint32_t second) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", second / 3600, second / 60 % 60, second % 60);
  return text;
}

uint64_t Hash(const uint32_t* lit) {
  uint64_t h = 0xcbf29ce484222325;  // FNV-1a over the lit bits, 4 bytes a column
  for (uint32_t k = 0; k < kColumns; ++k)
    for (int shift = 0; shift < 32; shift += 8)
      h = (h ^ ((lit[k] >> shift) & 0xFF)) * 0x100000001b3;
  return h;
}

// The long exposure of spokes at their angles (radians, 0 up, clockwise),
// each its lit bits: LED i at i + 3 pitches from the hub, a spot each.
// Written to path unless it is empty.
std::vector<uint8_t> Draw(const std::vector<std::pair<double, uint32_t>>& spokes,
                          const std::string& path) {
  constexpr int kSize = 480, kPitch = 10, kSpot = 3;
  std::vector<uint8_t> rgb(kSize * kSize * 3, 12);
  for (const auto& [angle, lit] : spokes) {
    for (uint32_t i = 0; i < GD_LED_COUNT; ++i) {
      if (!(lit >> i & 1)) continue;
      const double radius = (i + 3) * kPitch;
      const int cx = static_cast<int>(std::lround(kSize / 2 + radius * std::sin(angle)));
      const int cy = static_cast<int>(std::lround(kSize / 2 - radius * std::cos(angle)));
      for (int y = cy - kSpot; y <= cy + kSpot; ++y)
        for (int x = cx - kSpot; x <= cx + kSpot; ++x)
          if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= kSpot * kSpot) {
            uint8_t* p = &rgb[(y * kSize + x) * 3];
            p[0] = 255, p[1] = 190, p[2] = 90;
          }
    }
  }
  if (!path.empty()) WritePng(path, kSize, kSize, rgb);
  return rgb;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2)
    return Fail("usage: long_exposure STREAM [--png FILE] [--host-png FILE] [--expect-set]");
  std::string png, hostPng;
  bool expectSet = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc)
      png = argv[++i];
    else if (std::strcmp(argv[i], "--host-png") == 0 && i + 1 < argc)
      hostPng = argv[++i];
    else if (std::strcmp(argv[i], "--expect-set") == 0)
      expectSet = true;
    else
      return Fail(std::string("unknown option ") + argv[i]);
  }
  std::ifstream in(argv[1]);
  std::vector<Record> records;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    Record r;
    if (!(words >> r.kind >> std::hex >> r.a >> r.b)) continue;  // qemu's own lines
    records.push_back(r);
  }
  if (records.empty() || records[0].kind != "start") return Fail("no start record");

  // The clock replayed on the host: every table the firmware built (the
  // first at the start, then one per "t"), and its Set Times; beside it the
  // simulator's clock, kept tick by tick as the window keeps it.
  const uint32_t start = records[0].a;
  gd_clock clock;
  gd_init(&clock, static_cast<uint16_t>(start / 3600), static_cast<uint16_t>(start / 60 % 60),
          static_cast<uint16_t>(start % 60), 0);
  gyrodial::ClockState simulator{};
  gyrodial::InitClock(simulator, static_cast<uint16_t>(start / 3600),
                      static_cast<uint16_t>(start / 60 % 60), static_cast<uint16_t>(start % 60), 0,
                      300, 298);
  std::map<uint32_t, gyrodial::ClockState> simulated;  // second -> the simulator's clock
  uint32_t tick = 0;
  std::map<uint32_t, std::vector<uint32_t>> tables;  // second -> lit bits a column
  std::vector<uint32_t> built;                       // the tables' seconds, in order
  auto build = [&] {
    gd_column columns[kColumns];
    gd_build_revolution(&clock, columns, kColumns);
    std::vector<uint32_t> lit(kColumns);
    for (uint32_t k = 0; k < kColumns; ++k) lit[k] = columns[k].lit;
    tables[gd_second(&clock)] = lit;
    built.push_back(gd_second(&clock));
    simulated[gd_second(&clock)] = simulator;
  };
  int sets = 0;
  uint32_t setSecond = 0;
  bool afterSet = false;
  for (const Record& r : records) {
    if (r.kind != "t" && r.kind != "s") continue;
    for (; tick < r.a; ++tick) {
      gd_tick(&clock);
      gyrodial::AdvanceClock(simulator);
    }
    if (r.kind == "s") {
      gd_set_time(&clock, static_cast<uint16_t>(r.b / 3600), static_cast<uint16_t>(r.b / 60 % 60),
                  static_cast<uint16_t>(r.b % 60), 0);
      gyrodial::SetClockTime(simulator, static_cast<uint16_t>(r.b / 3600),
                             static_cast<uint16_t>(r.b / 60 % 60), static_cast<uint16_t>(r.b % 60),
                             0);
      std::printf("set time %s after tick %u\n", Clock(r.b).c_str(), r.a);
      ++sets;
      setSecond = r.b;
      afterSet = true;
    } else {
      if (gd_second(&clock) != r.b)
        return Fail("table for " + Clock(r.b) + " at tick " + std::to_string(r.a) +
                    ", where the host's clock shows " + Clock(gd_second(&clock)));
      if (afterSet) {
        if (r.b != setSecond) return Fail("the table after Set Time shows " + Clock(r.b));
        std::printf("the table after Set Time shows %s\n", Clock(r.b).c_str());
      }
      afterSet = false;
      build();
    }
  }
  if (expectSet && sets == 0) return Fail("no Set Time came");

  // The revolutions, from each index pulse to the next.
  std::vector<Revolution> revolutions;
  std::vector<uint32_t> early;  // columns lit before the first pulse (dark ones)
  uint32_t ram = 0, stack = 0;
  for (const Record& r : records) {
    if (r.kind == "c") {
      if (revolutions.empty()) {
        early.push_back(r.b);
      } else {
        Revolution& rev = revolutions.back();
        rev.columns.push_back({r.a - rev.index, r.b});
      }
    } else if (r.kind == "i") {
      Revolution next;
      next.index = r.a;
      next.second = r.b;
      if (!revolutions.empty()) {
        // The index interrupt lights column 0 before it writes the pulse's
        // record: a column lit at or after the pulse is the new revolution's.
        Revolution& before = revolutions.back();
        before.whole = true;
        next.period = r.a - before.index;
        while (!before.columns.empty() && before.columns.back().first >= next.period) {
          next.columns.insert(next.columns.begin(), {before.columns.back().first - next.period,
                                                     before.columns.back().second});
          before.columns.pop_back();
        }
      }
      revolutions.push_back(next);
    } else if (r.kind == "ram") {
      ram = r.a, stack = r.b;
    }
  }
  for (uint32_t lit : early)
    if (lit != 0) return Fail("LEDs lit before the first index pulse");
  if (!revolutions.empty())
    for (const auto& column : revolutions[0].columns)
      if (column.second != 0) return Fail("LEDs lit before a period was measured");

  std::vector<uint32_t> shownOrder;
  const Revolution* last = nullptr;
  uint32_t lastShown[kColumns] = {};  // its lit bits, column by column
  std::map<uint32_t, uint64_t> firmwareHash;
  int checked = 0;
  uint32_t slowest = 0, fastest = ~0u;
  for (size_t n = 1; n < revolutions.size(); ++n) {
    const Revolution& r = revolutions[n];
    if (!r.whole) continue;
    const auto table = tables.find(r.second);
    const bool dark = std::all_of(r.columns.begin(), r.columns.end(),
                                  [](const auto& column) { return column.second == 0; });
    if (table == tables.end() && dark && shownOrder.empty()) continue;  // before the first table
    if (table == tables.end())
      return Fail("a revolution shows " + Clock(r.second) + ", never built");
    uint32_t shown[kColumns] = {};
    bool seen[kColumns] = {};
    for (const auto& [elapsed, lit] : r.columns) {
      // The column whose slot of the period holds this moment, or (1 us of
      // rounding either side of a slot's edge) its neighbour.
      const uint64_t scaled = uint64_t{elapsed} * kColumns;
      const uint32_t k = static_cast<uint32_t>(scaled / r.period);
      bool found = false;
      for (uint32_t c : {k, k - 1, k + 1}) {
        if (c >= kColumns || table->second[c] != lit) continue;
        const uint64_t from = uint64_t{c} * r.period, to = from + r.period;
        if (scaled + kColumns < from || scaled >= to + kColumns) continue;
        shown[c] = lit, seen[c] = found = true;
        break;
      }
      if (!found)
        return Fail("revolution " + std::to_string(n) + " at " + std::to_string(elapsed) +
                    " us of " + std::to_string(r.period) + ": lit bits not those of column " +
                    std::to_string(k) + " of " + Clock(r.second) + "'s table");
    }
    for (uint32_t k = 0; k < kColumns; ++k)
      if (!seen[k])
        return Fail("revolution " + std::to_string(n) + " lacks column " + std::to_string(k));
    firmwareHash.emplace(r.second, Hash(shown));
    std::copy(std::begin(shown), std::end(shown), std::begin(lastShown));
    if (shownOrder.empty() || shownOrder.back() != r.second) shownOrder.push_back(r.second);
    slowest = std::max(slowest, r.period), fastest = std::min(fastest, r.period);
    last = &r;
    ++checked;
  }
  if (checked == 0) return Fail("no whole revolution");
  // Every table shown, in the order built; the last built may not have been
  // reached when the run ended.
  for (size_t i = 0; i < shownOrder.size(); ++i)
    if (i >= built.size() || built[i] != shownOrder[i])
      return Fail("tables shown out of the order built, at " + Clock(shownOrder[i]));
  if (built.size() > shownOrder.size() + 1) return Fail("a table built was never shown");

  for (const auto& [second, hash] : firmwareHash)
    std::printf("%s firmware %016" PRIx64 " host %016" PRIx64 "\n", Clock(second).c_str(), hash,
                Hash(tables[second].data()));
  std::printf(
      "%d whole revolutions of %u columns, periods %u to %u us, each upright and from one "
      "table\n",
      checked, kColumns, fastest, slowest);
  if (ram != 0) std::printf("RAM: %u bytes of data, %u of stack\n", ram, stack);
  // The simulator's dial at the last revolution's time, and the firmware's
  // columns of that revolution, each at its own angle, drawn the same way.
  std::vector<std::pair<double, uint32_t>> dialSpokes, columnSpokes;
  for (uint32_t k = 0; k < kColumns; ++k) {
    gyrodial::ClockState c = simulated.at(last->second);
    c.RotorAngle = gyrodial::ColumnAngle(k, kColumns);
    gyrodial::ComposeColumn(c);
    uint32_t lit = 0;
    for (uint32_t i = 0; i < gyrodial::kLedCount; ++i) lit |= uint32_t{c.LedState[i] != 0} << i;
    dialSpokes.push_back({c.RotorAngle, lit});
    columnSpokes.push_back({c.RotorAngle, lastShown[k]});
  }
  const std::vector<uint8_t> dial = Draw(dialSpokes, hostPng);
  const std::vector<uint8_t> columns = Draw(columnSpokes, "");
  size_t lit = 0, differ = 0;
  for (size_t i = 0; i < dial.size(); i += 3) {
    lit += dial[i] != 12;
    differ +=
        dial[i] != columns[i] || dial[i + 1] != columns[i + 1] || dial[i + 2] != columns[i + 2];
  }
  if (lit == 0) return Fail("the simulator's dial at " + Clock(last->second) + " is dark");
  if (differ != 0)
    return Fail("the revolution at " + Clock(last->second) +
                " differs from the simulator's dial in " + std::to_string(differ) + " pixels");
  std::printf("the revolution at %s is the simulator's dial, pixel for pixel (%zu lit of %zu)\n",
              Clock(last->second).c_str(), lit, dial.size() / 3);
  if (!hostPng.empty())
    std::printf("%s: the simulator's dial at %s\n", hostPng.c_str(), Clock(last->second).c_str());
  if (!png.empty()) {
    // As a camera sees it: the firmware lights a column a few microseconds
    // into it, so its spokes lie a hair clockwise of the dial's, a pixel
    // here and there.
    std::vector<std::pair<double, uint32_t>> spokes;
    for (const auto& [elapsed, bits] : last->columns)
      spokes.push_back({2 * std::numbers::pi * elapsed / last->period, bits});
    const std::vector<uint8_t> shot = Draw(spokes, png);
    std::printf("%s: the revolution from %" PRIu32 " us, showing %s\n", png.c_str(), last->index,
                Clock(last->second).c_str());
    size_t off = 0;
    for (size_t i = 0; i < dial.size(); i += 3) off += dial[i] != shot[i];
    std::printf("as a camera sees it, it differs from the dial in %zu of %zu pixels\n", off,
                dial.size() / 3);
    if (off * 100 > dial.size() / 3) return Fail("the picture is not the simulator's dial");
  }
  return 0;
}
