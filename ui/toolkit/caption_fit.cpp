// Room for captions: the sizes text needs, the moves along a row and the
// form's size that holds them.
#include "ui/toolkit/caption_fit.h"

#include <algorithm>
#include <numeric>

namespace toolkit {

int32_t CoveringLogical(int32_t device, int32_t dpi) {
  if (device <= 0) return 0;
  // Adding dpi - 1 before dividing rounds up: 101 device pixels at 144 dpi give (9696 + 143) / 144
  // = 68, where plain division would give 67. The product is taken in 64 bits so that a large size
  // cannot overflow.
  return static_cast<int32_t>((int64_t{device} * kBaseDpi + dpi - 1) / dpi);
}

backend::Bounds LabelFit(const backend::Bounds& home, const backend::TextExtent& text,
                         int32_t dpi) {
  return {home.left, home.top, CoveringLogical(text.width, dpi), CoveringLogical(text.height, dpi)};
}

backend::Bounds ButtonFit(const backend::Bounds& home, const backend::TextExtent& text,
                          int32_t dpi) {
  // The padding counts on both sides, so a caption 60 wide needs 76: a home width of 75 grows to
  // 76, one of 90 stays.
  return {home.left, home.top,
          std::max(home.width, CoveringLogical(text.width, dpi) + 2 * kButtonPaddingX),
          std::max(home.height, CoveringLogical(text.height, dpi) + 2 * kButtonPaddingY)};
}

namespace {

bool SameRow(const backend::Bounds& a, const backend::Bounds& b) {
  // Both comparisons are strict, so boxes that only touch, such as one from 10 to 30 and one
  // starting at 30, are on different rows.
  return a.top < b.top + b.height && b.top < a.top + a.height;
}

}  // namespace

std::vector<backend::Bounds> Arrange(const std::vector<Placing>& controls) {
  std::vector<backend::Bounds> placed;
  for (const Placing& c : controls) placed.push_back(c.fitted);
  // From left to right, so that a control has been moved before it moves
  // the ones right of it.
  std::vector<size_t> order(controls.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return controls[a].home.left < controls[b].home.left;
  });
  for (size_t i = 0; i < order.size(); ++i) {
    backend::Bounds& moving = placed[order[i]];
    for (size_t j = 0; j < i; ++j) {
      const Placing& left = controls[order[j]];
      const backend::Bounds& there = placed[order[j]];
      // Controls with the same home left do not push each other. The order comes from the home
      // places, so earlier moves cannot change who pushes whom.
      if (!left.visible || left.home.left >= controls[order[i]].home.left) continue;
      if (!SameRow(there, moving)) continue;
      // `there` already includes its own moves, which carries a push along the row. With a
      // neighbour at 10 and 50 wide, a control at 60 moves to 64 and one at 80 stays, since max
      // never moves a control left.
      moving.left = std::max(moving.left, there.left + there.width + kControlGap);
    }
  }
  return placed;
}

ClientSize ClientNeed(const std::vector<Placing>& controls,
                      const std::vector<backend::Bounds>& placed) {
  ClientSize need;
  for (size_t i = 0; i < controls.size(); ++i) {
    if (!controls[i].visible) continue;
    need.width = std::max(need.width, placed[i].left + placed[i].width + kFormMargin);
    need.height = std::max(need.height, placed[i].top + placed[i].height + kFormMargin);
  }
  return need;
}

}  // namespace toolkit
