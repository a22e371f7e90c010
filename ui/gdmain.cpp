// The main form's constructor, its tick and its drawing stages, and Set Time.
#include "ui/gdmain.h"

#include "engine/column.h"
#include "engine/glyphs.h"
#include "numeric/bit_cast.h"
#include "ui/gdmain_form.h"
#include "ui/toolkit/datetime.h"
#include "ui/toolkit/text.h"

using toolkit::TColor;
using toolkit::TObject;

TGDForm* GDForm = nullptr;

namespace {

struct LedPen {
  TColor color;
  int width;
};

// The pen of each LED code in a tick; codes without a pen are not drawn.
// Unlit LEDs are stroked in the background colour, which wipes what an
// earlier revolution left.
struct CodePen {
  int16_t code;
  LedPen pen;
};
constexpr CodePen kTickPens[] = {
    {gyrodial::kLedOff, {toolkit::clBtnFace, 3}},
    {gyrodial::kLedHand, {toolkit::clBlue, 5}},
    {gyrodial::kLedSecondsDot, {toolkit::clRed, 5}},
    {gyrodial::kLedPixel, {toolkit::clNavy, 5}},
    {gyrodial::kLedPixel + gyrodial::kLedHand, {toolkit::clYellow, 5}},  // a pixel on a hand
};

const LedPen* TickPen(int16_t code) {
  for (const CodePen& p : kTickPens)
    if (p.code == code) return &p.pen;
  return nullptr;
}

}  // namespace

TGDForm::TGDForm(toolkit::TApplication* Owner) : TForm(Owner) {
  CreateFromDescription(
      kGDMainFormText, "gdmain.form",
      Published()
          .Component("SetTimeButton", SetTimeButton)
          .Component("GDTimer", GDTimer)
          .Component("DateTimePicker1", DateTimePicker1)
          .Component("Label1", Label1)
          .Component("Label2", Label2)
          .Component("Label3", Label3)
          .Component("Labelh", Labelh)
          .Component("Labelmin", Labelmin)
          .Component("Labelsec", Labelsec)
          .Component("LabelTime", LabelTime)
          .Component("EditinvNumber", EditinvNumber)
          .Handler("SetTimeButtonClick", [this](TObject* s) { SetTimeButtonClick(s); })
          .Handler("GDTimerTimer", [this](TObject* s) { GDTimerTimer(s); })
          .Handler("FormPaint", [this](TObject* s) { FormPaint(s); })
          .Handler("FormBeforeMonitorDpiChanged",
                   [this](TObject* s) { FormBeforeMonitorDpiChanged(s); }));
  GDTimer->SetInterval(gyrodial::kTickMilliseconds);
  // The picker and the clock start from one reading of the time.
  const toolkit::TDateTime now = toolkit::Time();
  DateTimePicker1->SetTime(now);
  uint16_t hour, min, sec, msec;
  toolkit::DecodeTime(now, hour, min, sec, msec);
  gyrodial::InitClock(Clock, hour, min, sec, msec, ClientWidth(), ClientHeight());
  BuildGlyphColumns();
}

void TGDForm::BuildGlyphColumns() {
  // Each append reads the box's whole text and writes it back lengthened.
  const auto append = [this](const toolkit::String& text) {
    EditinvNumber->SetText(EditinvNumber->Text() + text);
  };
  for (const auto& glyph : gyrodial::GlyphColumns) {
    for (const int16_t mask : glyph) append(toolkit::IntToStr(mask) + ", ");
    append("     ");
  }
}

void TGDForm::GDTimerTimer(TObject*) {
  gyrodial::AdvanceClock(Clock);
  gyrodial::ComposeColumn(Clock);
  DrawColumn();
  DrawTipMark();
  ShowTimeLabels();
}

BladePointXY TGDForm::BladePoint(const BladeDirection& a, uint32_t r) const {
  return gyrodial::BladePoint(a, Clock.CenterX, Clock.CenterY, r);
}

const BladeDirection& TGDForm::DirectionAt(double a) {
  const auto bits = gyrodial::BitCast<uint64_t>(a);
  for (int k = 0; k < 2; ++k)
    if (knownAngle_[k] == bits) return knownDirection_[k];
  const int k = replaceNext_;  // the older of the two
  replaceNext_ ^= 1;
  knownAngle_[k] = bits;
  knownDirection_[k] = BladeDirection(a);
  return knownDirection_[k];
}

void TGDForm::RadialStroke(const BladeDirection& a, uint32_t r0, uint32_t r1) {
  const BladePointXY from = BladePoint(a, r0), to = BladePoint(a, r1);
  Canvas->MoveTo(from.x, from.y);
  Canvas->LineTo(to.x, to.y);
}

void TGDForm::ColumnPoints(const BladeDirection& a,
                           BladePointXY (&ends)[gyrodial::kLedCount + 1]) const {
  gyrodial::BladePoints(a, Clock.CenterX, Clock.CenterY, Clock.LedPitch, gyrodial::kLedCount + 1,
                        ends);
}

void TGDForm::DrawColumn() {
  BladePointXY ends[gyrodial::kLedCount + 1];
  ColumnPoints(DirectionAt(Clock.RotorAngle), ends);
  for (uint32_t i = 0; i < gyrodial::kLedCount; ++i) {
    const LedPen* pen = TickPen(Clock.LedState[i]);
    if (!pen) continue;
    Canvas->Pen->Color = pen->color;
    Canvas->Pen->Width = pen->width;
    Canvas->MoveTo(ends[i].x, ends[i].y);
    Canvas->LineTo(ends[i + 1].x, ends[i + 1].y);
  }
}

void TGDForm::DrawTipMark() {
  const uint32_t inner = (Clock.SecondHandLen + 1) * Clock.LedPitch;
  const uint32_t outer = (Clock.SecondHandLen + 3) * Clock.LedPitch;
  Canvas->Pen->Color = toolkit::clBtnFace;
  Canvas->Pen->Width = 1;
  RadialStroke(DirectionAt(Clock.PrevRotorAngle), inner, outer);
  Canvas->Pen->Color = toolkit::clBlack;
  RadialStroke(DirectionAt(Clock.RotorAngle), inner, outer);
  Clock.PrevRotorAngle = Clock.RotorAngle;
}

void TGDForm::ShowTimeLabels() {
  Labelh->SetCaption(toolkit::IntToStr(Clock.Hour));
  Labelmin->SetCaption(toolkit::IntToStr(Clock.Min));
  Labelsec->SetCaption(toolkit::IntToStr(Clock.Sec));
}

// Brings back the labels, the lit LEDs of the last column and the tip mark;
// changes no state. Every lit LED is blue but from index 18 on, red.
void TGDForm::FormPaint(TObject*) {
  const BladeDirection& blade = DirectionAt(Clock.RotorAngle);
  BladePointXY ends[gyrodial::kLedCount + 1];
  ColumnPoints(blade, ends);
  ShowTimeLabels();
  Canvas->Pen->Color = toolkit::clBlue;
  Canvas->Pen->Width = 4;
  for (uint32_t i = 0; i < gyrodial::kLedCount; ++i) {
    if (Clock.LedState[i] == gyrodial::kLedOff) continue;
    if (i >= Clock.SecondHandLen - 1) {
      Canvas->Pen->Color = toolkit::clRed;
      Canvas->Pen->Width = 6;
    }
    Canvas->MoveTo(ends[i].x, ends[i].y);
    Canvas->LineTo(ends[i + 1].x, ends[i + 1].y);
  }
  Canvas->Pen->Color = toolkit::clBlack;
  Canvas->Pen->Width = 1;
  RadialStroke(blade, (Clock.SecondHandLen + 1) * Clock.LedPitch,
               (Clock.SecondHandLen + 3) * Clock.LedPitch);
}

// The tip mark stands beyond the blade's reach, where only the next tick's
// erasing of it cleans: taken over to another resolution it would stay
// where that erasing no longer covers it. It goes first, and the next tick
// draws it at the new one. The change may come between any two lines of
// other drawing: the pen is left as it was.
void TGDForm::FormBeforeMonitorDpiChanged(TObject*) {
  const toolkit::TColor color = Canvas->Pen->Color;
  const int width = Canvas->Pen->Width;
  Canvas->Pen->Color = toolkit::clBtnFace;
  Canvas->Pen->Width = 1;
  RadialStroke(DirectionAt(Clock.PrevRotorAngle), (Clock.SecondHandLen + 1) * Clock.LedPitch,
               (Clock.SecondHandLen + 3) * Clock.LedPitch);
  Canvas->Pen->Color = color;
  Canvas->Pen->Width = width;
}

void TGDForm::SetTimeButtonClick(TObject*) {
  uint16_t hour, min, sec, msec;
  toolkit::DecodeTime(DateTimePicker1->Time(), hour, min, sec, msec);
  gyrodial::SetClockTime(Clock, hour, min, sec, msec);
  LabelTime->SetCaption("Heure r\xE9gl\xE9 \xE0 " + toolkit::IntToStr(Clock.DecHour) + " heures, " +
                        toolkit::IntToStr(Clock.DecMin) + " minutes et " +
                        toolkit::IntToStr(Clock.DecSec) + " secondes.");
}
