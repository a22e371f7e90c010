// Reads a screenshot of the clock window and checks that the hour and
// minute hands point where the given time puts them: blue along each hand,
// and no blue at that radius anywhere else around the hub.
//
// A hand the blade is about to reach cannot be judged: the blade's column
// clears the few degrees before it (the hand's old drawing is gone, the new
// one not yet made), so a right screen shows no hand there for some 15
// degrees of the turn. Such a hand is left out, and the checker ends with 3
// rather than 0 when nothing else was wrong; the caller looks again at
// another moment.
//
// The screenshot is a binary PPM (P6, 8 bits a channel: ImageMagick's
// `ppm:` output), which standard C++ reads in a few lines, so that the
// checker links no image library and builds for every target the program
// does, Windows included.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/constants.h"

namespace {

using gyrodial::kPi;
constexpr int kHubX = 150, kHubY = 149;

struct Rgb {
  int red = 0, green = 0, blue = 0;
};

// An image of 8-bit RGB pixels, row by row from the top left.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  // Outside the image every pixel is black, as no colour of the dial.
  Rgb At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
};

// The next number of a PPM header, past white space and # comments; -1 if
// there is none.
long HeaderNumber(const std::string& data, size_t& at) {
  for (;;) {
    while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at]))) ++at;
    if (at < data.size() && data[at] == '#') {
      while (at < data.size() && data[at] != '\n') ++at;
      continue;
    }
    break;
  }
  if (at >= data.size() || !std::isdigit(static_cast<unsigned char>(data[at]))) return -1;
  long value = 0;
  while (at < data.size() && std::isdigit(static_cast<unsigned char>(data[at])) && value < 1000000)
    value = value * 10 + (data[at++] - '0');
  return value;
}

// Reads a binary PPM with a maximum value of 255; false, with the reason,
// for anything else.
bool ReadPpm(const char* path, Image& image, std::string& why) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return why = "cannot open it", false;
  const std::string data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (data.compare(0, 2, "P6") != 0) return why = "not a binary PPM (P6)", false;
  size_t at = 2;
  const long width = HeaderNumber(data, at), height = HeaderNumber(data, at),
             maxval = HeaderNumber(data, at);
  if (width <= 0 || height <= 0 || maxval < 0) return why = "bad PPM header", false;
  if (maxval != 255)
    return why = "not 8 bits a channel (maxval " + std::to_string(maxval) + ")", false;
  // One white-space character ends the header; the pixels follow.
  if (at >= data.size() || !std::isspace(static_cast<unsigned char>(data[at])))
    return why = "bad PPM header", false;
  ++at;
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
  if (data.size() - at < bytes) return why = "pixels cut short", false;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.assign(data.begin() + static_cast<std::ptrdiff_t>(at),
                      data.begin() + static_cast<std::ptrdiff_t>(at + bytes));
  return true;
}

bool BlueNear(const Image& shot, double angle, double r) {
  const int x = static_cast<int>(kHubX + std::sin(angle) * r);
  const int y = static_cast<int>(kHubY - std::cos(angle) * r);
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy) {
      const Rgb c = shot.At(x + dx, y + dy);
      if (c.red < 40 && c.green < 40 && c.blue > 200) return true;
    }
  return false;
}

double AngleGap(double a, double b) {
  return std::abs(std::remainder(a - b, 2 * kPi));
}

// Where the blade stands: the angle of its tip mark, the only black on the
// dial, drawn just beyond the LEDs' reach; none if no such mark shows.
std::optional<double> BladeAngle(const Image& shot) {
  double sumX = 0, sumY = 0;
  int marks = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const double dx = x - kHubX, dy = y - kHubY, r = std::hypot(dx, dy);
      if (r < 95 || r > 112) continue;
      const Rgb c = shot.At(x, y);
      if (c.red > 30 || c.green > 30 || c.blue > 30) continue;
      sumX += dx;
      sumY += dy;
      ++marks;
    }
  if (marks < 3) return std::nullopt;
  return std::atan2(sumX, -sumY);
}

// Whether the blade is about to draw a hand at `hand` (measured some 15
// degrees ahead of it, widened on both sides for the mark's own width).
bool AboutToDraw(const std::optional<double>& blade, double hand) {
  if (!blade) return false;
  const double ahead = std::remainder(hand - *blade, 2 * kPi);
  return ahead > -5 * kPi / 180 && ahead < 25 * kPi / 180;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: hands_check SHOT.ppm HOUR MINUTE\n");
    return 2;
  }
  Image shot;
  std::string why;
  if (!ReadPpm(argv[1], shot, why)) {
    std::fprintf(stderr, "hands_check: cannot read %s: %s\n", argv[1], why.c_str());
    return 2;
  }
  const int hour = std::atoi(argv[2]), minute = std::atoi(argv[3]);
  const double hourAngle = (hour % 12) * kPi / 6, minuteAngle = minute * kPi / 30;
  int faults = 0;
  bool unjudged = false;
  const std::optional<double> blade = BladeAngle(shot);
  const auto hand = [&](const char* name, double angle, double reach) {
    if (AboutToDraw(blade, angle)) {
      std::printf("the blade at %.0f degrees is about to draw the %s hand: not judged\n",
                  std::fmod(*blade + 2 * kPi, 2 * kPi) * 180 / kPi, name);
      unjudged = true;
      return;
    }
    for (double r = 10; r <= reach; r += 5)
      if (!BlueNear(shot, angle + 0.01, r)) {
        std::printf("no %s hand at r %.0f\n", name, r);
        ++faults;
      }
  };
  hand("hour", hourAngle, 40);
  hand("minute", minuteAngle, 85);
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
              faults     ? "wrong"
              : unjudged ? "not judged where the blade is"
                         : "where they belong");
  return faults ? 1 : unjudged ? 3 : 0;
}
