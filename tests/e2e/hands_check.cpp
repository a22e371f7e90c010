// Reads a screenshot of the clock window and checks that the hour and
// minute hands point where the given time puts them: blue along each hand,
// and no blue at that radius anywhere else around the hub.
#include <QColor>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/constants.h"

namespace {

using gyrodial::kPi;
constexpr int kHubX = 150, kHubY = 149;

bool BlueNear(const QImage& shot, double angle, double r) {
  const int x = static_cast<int>(kHubX + std::sin(angle) * r);
  const int y = static_cast<int>(kHubY - std::cos(angle) * r);
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy) {
      const QColor c = shot.pixelColor(x + dx, y + dy);
      if (c.red() < 40 && c.green() < 40 && c.blue() > 200) return true;
    }
  return false;
}

double AngleGap(double a, double b) {
  return std::abs(std::remainder(a - b, 2 * kPi));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: hands_check SHOT.png HOUR MINUTE\n");
    return 2;
  }
  const QImage shot(argv[1]);
  if (shot.isNull()) {
    std::fprintf(stderr, "hands_check: cannot read %s\n", argv[1]);
    return 2;
  }
  const int hour = std::atoi(argv[2]), minute = std::atoi(argv[3]);
  const double hourAngle = (hour % 12) * kPi / 6, minuteAngle = minute * kPi / 30;
  int faults = 0;
  for (double r = 10; r <= 40; r += 5)
    if (!BlueNear(shot, hourAngle + 0.01, r)) {
      std::printf("no hour hand at r %.0f\n", r);
      ++faults;
    }
  for (double r = 10; r <= 85; r += 5)
    if (!BlueNear(shot, minuteAngle + 0.01, r)) {
      std::printf("no minute hand at r %.0f\n", r);
      ++faults;
    }
  // Around the hub at radius 30, inside the hour hand but outside the
  // digits, blue may stand only on the two hands. A hand's blue lies on its
  // trailing side, a few pixels counter-clockwise of its line.
  for (int step = 0; step < 360; step += 3) {
    const double a = step * kPi / 180;
    const bool onHand = AngleGap(a, hourAngle) < 0.25 || AngleGap(a, minuteAngle) < 0.25;
    if (!onHand && BlueNear(shot, a, 30)) {
      std::printf("blue at %d degrees, where no hand is\n", step);
      ++faults;
    }
  }
  std::printf("%s: hands for %02d:%02d %s\n", argv[1], hour, minute,
              faults ? "wrong" : "where they belong");
  return faults ? 1 : 0;
}
