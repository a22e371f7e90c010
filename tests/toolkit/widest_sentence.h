// The Set Time sentences the label may have to show, and the widest of them
// in a given font: the tests of every backend look for it, since which
// digits are widest depends on the font.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace toolkittest {

struct TimeOfDay {
  int h = 0, m = 0, s = 0;
};

// The sentence for h:m:s, as the label shows it.
inline std::u16string SetTimeSentence(const TimeOfDay& t) {
  auto number = [](int n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
  };
  return u"Heure r\u00e9gl\u00e9 \u00e0 " + number(t.h) + u" heures, " + number(t.m) +
         u" minutes et " + number(t.s) + u" secondes.";
}

// The time of day whose sentence `width` finds widest, the earliest of
// equals; every one of the 86,400 is measured, kerning and all.
inline TimeOfDay WidestSentence(const std::function<int32_t(const std::u16string&)>& width) {
  TimeOfDay widest;
  int32_t most = -1;
  for (int h = 0; h < 24; ++h)
    for (int m = 0; m < 60; ++m)
      for (int s = 0; s < 60; ++s) {
        const int32_t w = width(SetTimeSentence({h, m, s}));
        if (w > most) most = w, widest = {h, m, s};
      }
  return widest;
}

}  // namespace toolkittest
