// The firmware core fed simulated interrupts: ticks, index pulses at a
// speed, column interrupts when each column is due, Set Time bytes; the
// main loop's Service in between, as a board would run them.
#include "firmware/core/propeller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gyrodial::firmware {
namespace {

// The host engine's table of a clock, in lit bits.
std::vector<uint32_t> HostTable(const gd_clock& clock) {
  std::vector<gd_column> columns(kColumns);
  gd_build_revolution(&clock, columns.data(), kColumns);
  std::vector<uint32_t> lit;
  for (const gd_column& c : columns) lit.push_back(c.lit);
  return lit;
}

// A board of simulated time: a microsecond count, the tick every 5,000 us,
// the index pulse every `period`, each column interrupt at the time the
// core asked for, and Service run until idle after each interrupt.
class Board {
 public:
  explicit Board(uint32_t period) : period_(period) {}

  Propeller p;
  // Each revolution's columns as shown, by column.
  std::vector<std::vector<uint32_t>> revolutions;
  std::vector<Serviced> work;

  // Runs until `until`.
  void Run(uint32_t until) {
    while (now_ < until) {
      uint32_t next = std::min(nextTick_, nextIndex_);
      if (columnDue_) next = std::min(next, columnAt_);
      now_ = next;
      if (now_ == nextIndex_) {
        p.OnIndex(now_);
        nextIndex_ += period_;
        revolutions.emplace_back();
        Column();
      } else if (columnDue_ && now_ == columnAt_) {
        Column();
      } else {
        p.OnTick();
        nextTick_ += 5'000;
      }
      for (Serviced s = p.Service(); s.kind != Serviced::kIdle; s = p.Service()) work.push_back(s);
    }
  }

  void Serial(const std::string& line) {
    for (char c : line) p.OnSerialByte(c);
  }

 private:
  void Column() {
    const ColumnShown shown = p.OnColumn(now_);
    columnDue_ = shown.hasNext;
    columnAt_ = shown.next;
    if (columnDue_ && static_cast<int32_t>(columnAt_ - now_) <= 0) {
      ADD_FAILURE() << "column " << shown.column << " asks for the next at once";
      columnDue_ = false;
    }
    if (shown.column != kNoColumn) {
      auto& r = revolutions.back();
      if (r.size() <= shown.column) r.resize(shown.column + 1, ~0u);
      r[shown.column] = shown.lit;
    }
  }

  uint32_t period_;
  uint32_t now_ = 0, nextTick_ = 5'000, nextIndex_ = 3'000;
  bool columnDue_ = false;
  uint32_t columnAt_ = 0;
};

// Each table the core builds, for the host's clock ticked as far (the core's
// ticks wait while a new second's table does), and each measured revolution
// whole and from one of them.
TEST(Propeller, TablesAreTheHostsAndRevolutionsWholeFrom10To40PerSecond) {
  for (uint32_t period : {100'000u, 43'478u, 25'000u}) {
    SCOPED_TRACE(period);
    Board b(period);
    b.p.Start(23, 59, 58, 0);
    b.Run(2'600'000);
    gd_clock host;
    gd_init(&host, 23, 59, 58, 0);
    uint32_t tick = 0;
    std::vector<std::vector<uint32_t>> tables;
    for (const Serviced& s : b.work) {
      if (s.kind != Serviced::kTable) continue;
      for (; tick < s.tick; ++tick) gd_tick(&host);
      EXPECT_EQ(s.second, gd_second(&host));
      tables.push_back(HostTable(host));
    }
    ASSERT_EQ(tables.size(), 3u);         // 23:59:58, 23:59:59, 00:00:00
    EXPECT_EQ(b.work.back().tick, 520u);  // no tick lost
    size_t shown = 0, whole = 0;
    for (size_t n = 1; n + 1 < b.revolutions.size(); ++n) {
      const auto& r = b.revolutions[n];
      ASSERT_EQ(r.size(), kColumns);
      while (shown < tables.size() && r != tables[shown]) ++shown;
      ASSERT_LT(shown, tables.size()) << "revolution " << n << " from no one table";
      ++whole;
    }
    EXPECT_EQ(shown, tables.size() - 1);  // all three shown, in order
    EXPECT_GE(whole, 2'400'000 / period);
  }
}

// A table published mid-revolution waits for the next index pulse.
TEST(Propeller, TablesSwapOnlyAtARevolutionsStart) {
  Propeller p;
  p.Start(10, 8, 30, 0);
  p.OnTick();
  p.OnIndex(0);
  p.OnIndex(25'000);
  ASSERT_EQ(p.Service().kind, Serviced::kTick);
  const uint32_t* before = p.tables().Front();
  ASSERT_EQ(p.Service().kind, Serviced::kTable);
  EXPECT_TRUE(p.tables().Pending());
  EXPECT_EQ(p.tables().Front(), before);
  EXPECT_EQ(p.OnColumn(30'000).lit, 0u);  // still the empty table of before
  // Nothing more is built while it waits: the ticks go on to the next
  // second, then wait for its table.
  for (int i = 0; i < 300; ++i) p.OnTick();
  uint32_t ticks = 0;
  while (p.Service().kind == Serviced::kTick) ++ticks;
  EXPECT_LT(ticks, 300u);
  EXPECT_EQ(gd_second(&p.clock()), 10u * 3600 + 8 * 60 + 31);
  EXPECT_EQ(p.Service().kind, Serviced::kIdle);
  p.OnIndex(50'000);
  EXPECT_FALSE(p.tables().Pending());
  EXPECT_NE(p.tables().Front(), before);
  EXPECT_EQ(p.tables().FrontTag(), 10u * 3600 + 8 * 60 + 30);
  const uint32_t* front = p.tables().Front();
  EXPECT_TRUE(std::any_of(front, front + kColumns, [](uint32_t lit) { return lit != 0; }));
  EXPECT_EQ(p.Service().kind, Serviced::kTable);
  EXPECT_EQ(p.Service().kind, Serviced::kTick);
}

// After Set Time, the next table is the new time's, built at the tick after
// it, the host's for the same Set Time.
TEST(Propeller, SetTimeGivesTheNextTable) {
  Board b(30'000);
  b.p.Start(12, 34, 56, 0);
  b.Run(1'200'000);
  b.Serial("garbage\n07:06:05\r\n");
  b.Run(2'500'000);
  gd_clock host;
  gd_init(&host, 12, 34, 56, 0);
  uint32_t tick = 0;
  bool set = false;
  std::vector<uint32_t> afterSet;
  for (const Serviced& s : b.work) {
    for (; tick < s.tick; ++tick) gd_tick(&host);
    if (s.kind == Serviced::kTimeSet) {
      EXPECT_EQ(s.time.hour * 3600 + s.time.min * 60 + s.time.sec, 7u * 3600 + 6 * 60 + 5);
      gd_set_time(&host, 7, 6, 5, 0);
      set = true;
    } else if (s.kind == Serviced::kTable && set && afterSet.empty()) {
      EXPECT_EQ(s.second, 7u * 3600 + 6 * 60 + 5);
      EXPECT_EQ(s.tick, tick);
      afterSet = HostTable(host);
    }
  }
  ASSERT_TRUE(set);
  ASSERT_FALSE(afterSet.empty());
  // A revolution shows it, whole.
  EXPECT_NE(std::find(b.revolutions.begin(), b.revolutions.end(), afterSet), b.revolutions.end());
}

}  // namespace
}  // namespace gyrodial::firmware
