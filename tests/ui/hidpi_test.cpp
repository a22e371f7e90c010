// The dial at the screen's own resolution: on a screen of 150 % or 200 %
// (the HiDpi.* tests of CTest) the surface has the screen's pixels, lines
// are whole device pixels wide wherever they fall and never blended, and
// the window shows the surface pixel for pixel. At 100 % the same holds
// with one device pixel per logical pixel.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <set>

#include "tests/ui/ui_support.h"
#include "ui/gdmain.h"

namespace {

using toolkit::TCanvas;

// The scale the test run asked Qt for, 1 when none.
double RequestedScale() {
  for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
    if (const char* value = std::getenv(name)) return std::atof(value);
  return 1;
}

class HiDpi : public testing::Test {
 protected:
  void SetUp() override {
    form.GDTimer->SetEnabled(false);
    gyrodial::InitClock(form.Clock, 0, 0, 0, 0, form.ClientWidth(), form.ClientHeight());
    ratio = form.Surface().devicePixelRatio();
  }
  QRgb Device(int x, int y) const { return form.Surface().pixel(x, y); }

  TGDForm form{toolkit::Application};
  qreal ratio = 1;
};

TEST_F(HiDpi, SurfaceHasTheScreensResolution) {
  EXPECT_EQ(ratio, RequestedScale());
  EXPECT_EQ(ratio, form.devicePixelRatioF());
  EXPECT_EQ(form.ClientWidth(), 300);  // logical pixels, as the description says
  EXPECT_EQ(form.Surface().size(), QSize(static_cast<int>(std::ceil(300 * ratio)),
                                         static_cast<int>(std::ceil(298 * ratio))));
}

TEST_F(HiDpi, LinesAreWholeDevicePixelsWideWhereverTheyFall) {
  const QRgb background = toolkit::ColorToQColor(toolkit::clBtnFace).rgb();
  const QRgb black = qRgb(0, 0, 0);
  for (const int width : {1, 3, 4, 5, 6}) {
    const int expected = TCanvas::DeviceWidth(width, ratio);
    EXPECT_EQ(expected, static_cast<int>(std::floor(width * ratio + 0.5)));
    for (const int x : {100, 101, 150}) {  // even and odd logical positions
      SCOPED_TRACE(testing::Message() << "width " << width << " at x " << x);
      form.Canvas->Pen->Color = toolkit::clBlack;
      form.Canvas->Pen->Width = width;
      form.Canvas->MoveTo(x, 200);
      form.Canvas->LineTo(x, 220);
      form.Canvas->End();
      // Across the line: only black and background, and as many black pixels
      // as the device width.
      const int row = static_cast<int>(210 * ratio);
      int across = 0;
      for (int d = static_cast<int>((x - 8) * ratio); d < (x + 8) * ratio; ++d) {
        const QRgb pixel = Device(d, row);
        EXPECT_TRUE(pixel == black || pixel == background) << "device x " << d;
        across += pixel == black;
      }
      EXPECT_EQ(across, expected);
      // Along it: the logical length at the device resolution.
      const int column = static_cast<int>(x * ratio);
      int along = 0;
      for (int d = static_cast<int>(190 * ratio); d < 230 * ratio; ++d)
        along += Device(column, d) == black;
      EXPECT_NEAR(along, 20 * ratio, 1.0);
      // Wiped with the background pen of the same width, nothing remains.
      form.Canvas->Pen->Color = toolkit::clBtnFace;
      form.Canvas->MoveTo(x, 200);
      form.Canvas->LineTo(x, 220);
      form.Canvas->End();
      for (int d = static_cast<int>((x - 8) * ratio); d < (x + 8) * ratio; ++d)
        EXPECT_EQ(Device(d, row), background) << "device x " << d;
    }
  }
}

TEST_F(HiDpi, ARevolutionIsSharpAndShownPixelForPixel) {
  for (int i = 0; i < 400; ++i) form.GDTimerTimer(nullptr);
  form.Canvas->End();
  const std::set<QRgb> pens = {toolkit::ColorToQColor(toolkit::clBtnFace).rgb(),
                               qRgb(0, 0, 255),
                               qRgb(255, 0, 0),
                               qRgb(0, 0, 128),
                               qRgb(255, 255, 0),
                               qRgb(0, 0, 0)};
  int offPalette = 0;
  for (int y = 0; y < form.Surface().height(); ++y)
    for (int x = 0; x < form.Surface().width(); ++x) offPalette += !pens.count(Device(x, y));
  EXPECT_EQ(offPalette, 0) << "pixels blended between pen colours";

  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.devicePixelRatio(), ratio);
  // The dial, clear of every control: the same pixels as the surface.
  const QRect dial(QPointF(60 * ratio, 40 * ratio).toPoint(),
                   QPointF(260 * ratio, 270 * ratio).toPoint());
  int differ = 0;
  for (int y = dial.top(); y <= dial.bottom(); ++y)
    for (int x = dial.left(); x <= dial.right(); ++x) differ += shown.pixel(x, y) != Device(x, y);
  EXPECT_EQ(differ, 0) << "pixels not shown as drawn";
  form.hide();
}

}  // namespace
