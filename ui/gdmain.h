// The main window: the spinning blade, the time labels and Set Time.
//
// TGDForm joins the clock engine to the screen. Each tick of GDTimer turns
// the rotor and the clock, composes the LED column and strokes it along the
// blade on the form's retained surface, where earlier strokes stay until the
// blade passes again; the dial builds up from them. FormPaint brings back
// the current column after a paint request; FormBeforeMonitorDpiChanged
// takes the tip mark away before the surface goes to another resolution.
// Set Time sets the clock from the picker.
#pragma once

#include <cstdint>

#include "engine/blade.h"
#include "engine/clock_state.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form.h"

using gyrodial::BladeDirection;
using gyrodial::BladePointXY;

class TGDForm : public toolkit::TForm {
 public:
  toolkit::TButton* SetTimeButton = nullptr;
  toolkit::TTimer* GDTimer = nullptr;
  toolkit::TDateTimePicker* DateTimePicker1 = nullptr;
  toolkit::TLabel* Label1 = nullptr;
  toolkit::TLabel* Label2 = nullptr;
  toolkit::TLabel* Label3 = nullptr;
  toolkit::TLabel* Labelh = nullptr;
  toolkit::TLabel* Labelmin = nullptr;
  toolkit::TLabel* Labelsec = nullptr;
  toolkit::TLabel* LabelTime = nullptr;
  toolkit::TEdit* EditinvNumber = nullptr;

  void SetTimeButtonClick(toolkit::TObject* Sender);
  void GDTimerTimer(toolkit::TObject* Sender);
  void FormPaint(toolkit::TObject* Sender);
  void FormBeforeMonitorDpiChanged(toolkit::TObject* Sender);

  gyrodial::ClockState Clock{};

  explicit TGDForm(toolkit::TApplication* Owner);

  // The last step of construction: lists the engine's glyph column masks in
  // the hidden EditinvNumber, each mask in decimal followed by ", ", then
  // five blanks after each glyph's eight, one append at a time (99 appends,
  // 408 characters). Nothing reads the listing back.
  void BuildGlyphColumns();

  // The drawing stages of a tick, and their geometry.
  void DrawColumn();
  void DrawTipMark();
  void ShowTimeLabels();
  // The client point at radius r along angle a (0 up, clockwise), each
  // coordinate truncated toward zero.
  BladePointXY BladePoint(double a, uint32_t r) const { return BladePoint(BladeDirection(a), r); }
  BladePointXY BladePoint(const BladeDirection& a, uint32_t r) const;
  // MoveTo the inner point, LineTo the outer one, with the pen in force.
  void RadialStroke(const BladeDirection& a, uint32_t r0, uint32_t r1);
  // The ends of the LEDs' segments along a: ends[i] at radius i * LedPitch,
  // LED i from ends[i] to ends[i + 1].
  void ColumnPoints(const BladeDirection& a, BladePointXY (&ends)[gyrodial::kLedCount + 1]) const;

 private:
  // The blade's direction at an angle. A tick strokes along its own angle
  // in two stages and erases the tip mark at the last tick's, and a repaint
  // uses the last tick's too, so the directions of the two latest angles
  // are kept (by the angle's bits): each angle's sine and cosine are
  // computed once.
  const BladeDirection& DirectionAt(double a);
  uint64_t knownAngle_[2] = {};  // +0, the rotor's angle at creation
  BladeDirection knownDirection_[2] = {BladeDirection(0.0), BladeDirection(0.0)};
  int replaceNext_ = 0;
};

extern TGDForm* GDForm;
