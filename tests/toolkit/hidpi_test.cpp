// The dial at the screen's own resolution: on a screen of 150 % or 200 %
// the surface has the screen's pixels, lines are whole device pixels wide
// wherever they fall and never blended, and a change of resolution keeps
// what was drawn.
#include <gtest/gtest.h>

#include <set>

#include "tests/toolkit/toolkit_support.h"
#include "ui/gdmain.h"

namespace {

using toolkit::ColorToRgb;

// The device width of the 1, 3 and 5 pixel pens, as the README's table
// gives them.
const struct {
  int32_t dpi;
  int widths[3];
} kScales[] = {{96, {1, 3, 5}}, {144, {2, 5, 8}}, {192, {2, 6, 10}}};

class HiDpi : public toolkittest::Headless {};

TEST_F(HiDpi, SurfaceAndPensHaveTheScreensResolution) {
  for (const auto& k : kScales) {
    SCOPED_TRACE(testing::Message() << k.dpi << " dpi");
    headless::Backend().nextDpi = k.dpi;
    TGDForm form(toolkit::Application);
    form.GDTimer->SetEnabled(false);
    EXPECT_EQ(form.ClientWidth(), 300);  // logical pixels, as the description says
    EXPECT_EQ(form.SurfaceDpi(), k.dpi);
    EXPECT_EQ(form.Surface().width, 300 * k.dpi / 96);
    EXPECT_EQ(form.Surface().height, 298 * k.dpi / 96);
    const uint32_t background = ColorToRgb(toolkit::clBtnFace), black = 0xFF000000u;
    for (int i = 0; i < 3; ++i) {
      const int width = 2 * i + 1;
      for (const int x : {100, 101, 150}) {  // even and odd logical positions
        SCOPED_TRACE(testing::Message() << "width " << width << " at x " << x);
        form.Canvas->Pen->Color = toolkit::clBlack;
        form.Canvas->Pen->Width = width;
        form.Canvas->MoveTo(x, 200);
        form.Canvas->LineTo(x, 220);
        // Across the line: only black and background, as many black pixels
        // as the device width, in one run.
        const int row = 210 * k.dpi / 96;
        int across = 0;
        for (int d = (x - 8) * k.dpi / 96; d < (x + 8) * k.dpi / 96; ++d) {
          const uint32_t pixel = form.SurfacePixel(d, row);
          EXPECT_TRUE(pixel == black || pixel == background) << "device x " << d;
          across += pixel == black;
        }
        EXPECT_EQ(across, k.widths[i]);
        // Wiped with the background pen of the same width, nothing remains.
        form.Canvas->Pen->Color = toolkit::clBtnFace;
        form.Canvas->MoveTo(x, 200);
        form.Canvas->LineTo(x, 220);
        for (int d = (x - 8) * k.dpi / 96; d < (x + 8) * k.dpi / 96; ++d)
          EXPECT_EQ(form.SurfacePixel(d, row), background) << "device x " << d;
      }
    }
  }
}

TEST_F(HiDpi, ARevolutionIsSharp) {
  headless::Backend().nextDpi = 144;
  TGDForm form(toolkit::Application);
  form.GDTimer->SetEnabled(false);
  gyrodial::InitClock(form.Clock, 0, 0, 0, 0, form.ClientWidth(), form.ClientHeight());
  for (int i = 0; i < 400; ++i) form.GDTimerTimer(nullptr);
  const std::set<uint32_t> pens = {
      ColorToRgb(toolkit::clBtnFace), 0xFF0000FF, 0xFFFF0000, 0xFF000080, 0xFFFFFF00, 0xFF000000};
  int offPalette = 0;
  for (int y = 0; y < form.Surface().height; ++y)
    for (int x = 0; x < form.Surface().width; ++x)
      offPalette += !pens.count(form.SurfacePixel(x, y));
  EXPECT_EQ(offPalette, 0) << "pixels blended between pen colours";
}

// A move to a screen of another resolution: a new surface at the new dpi,
// with what was drawn taken over pixel for pixel.
TEST_F(HiDpi, ANewResolutionKeepsTheDrawing) {
  TGDForm form(toolkit::Application);
  form.GDTimer->SetEnabled(false);
  form.Canvas->Pen->Color = toolkit::clBlack;
  form.Canvas->MoveTo(100, 200);
  form.Canvas->LineTo(120, 200);
  toolkittest::WindowOf(form).ChangeDpi(192);
  EXPECT_EQ(form.SurfaceDpi(), 192);
  EXPECT_EQ(form.Surface().width, 600);
  for (int x = 200; x < 240; ++x) {
    EXPECT_EQ(form.SurfacePixel(x, 400), 0xFF000000u) << x;
    EXPECT_EQ(form.SurfacePixel(x, 401), 0xFF000000u) << x;
  }
  EXPECT_EQ(form.SurfacePixel(240, 400), ColorToRgb(toolkit::clBtnFace));
  EXPECT_EQ(form.SurfacePixel(220, 402), ColorToRgb(toolkit::clBtnFace));
  form.Canvas->Pen->Width = 3;  // and later lines are drawn at 200 %
  form.Canvas->MoveTo(50, 50);
  form.Canvas->LineTo(50, 60);
  int across = 0;
  for (int d = 90; d < 110; ++d) across += form.SurfacePixel(d, 110) == 0xFF000000u;
  EXPECT_EQ(across, 6);
}

}  // namespace
