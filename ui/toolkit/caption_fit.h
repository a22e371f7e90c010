// Room for captions: the sizes and places that keep every caption whole and
// clear of its neighbours, at any resolution and in any font.
//
// A backend only measures text (ControlPeer::MeasureText); what follows from
// the measure is decided here, once for every backend. A control has a home,
// the bounds its form's description gives at 96 pixels per inch. A label is
// as large as its text; a button is at least as large as its caption with
// room around it for its frame and focus rectangle. A control that would
// then stand nearer than kControlGap to the one left of it on its row (a
// larger font, or text wider at 150 % than 1.5 times its width at 100 %)
// moves right, and so on along the row. The form then holds every visible
// control with kFormMargin to spare.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/toolkit/event_loop.h"

namespace toolkit {

// Logical pixels between a control and the next one to its right on the
// same row, at least: about a space of the controls' font, so that "min:"
// and its value read as two words at every resolution.
inline constexpr int32_t kControlGap = 4;
// Logical pixels between a button's caption and each side of the button:
// the frame, the focus rectangle drawn inside it and a gap between that
// rectangle and the text.
inline constexpr int32_t kButtonPaddingX = 8;
inline constexpr int32_t kButtonPaddingY = 4;
// Logical pixels the form keeps right of and below its controls.
inline constexpr int32_t kFormMargin = 4;

// The logical pixels that cover `device` pixels at `dpi`: rounded up, so
// that a box of that logical size holds the text on any rounding of its
// edges to device pixels.
int32_t CoveringLogical(int32_t device, int32_t dpi);

// The size a label takes: its text's.
backend::Bounds LabelFit(const backend::Bounds& home, const backend::TextExtent& text, int32_t dpi);
// The size a button takes: its home size, grown where its caption needs more.
backend::Bounds ButtonFit(const backend::Bounds& home, const backend::TextExtent& text,
                          int32_t dpi);

// One control of a form, for Arrange.
struct Placing {
  backend::Bounds home;    // from the description
  backend::Bounds fitted;  // home's place with the size its caption needs
  bool visible = true;     // a hidden control pushes nothing aside
};

// Where each control stands: at its fitted bounds, moved right where a
// visible control left of it on the same row would come nearer than
// kControlGap. A row is the controls whose fitted bounds overlap in
// height. Results are in the order of `controls`.
std::vector<backend::Bounds> Arrange(const std::vector<Placing>& controls);

struct ClientSize {
  int32_t width = 0, height = 0;
  bool operator==(const ClientSize&) const = default;
};

// The client size that holds every visible control, placed as Arrange
// placed it, with kFormMargin to spare.
ClientSize ClientNeed(const std::vector<Placing>& controls,
                      const std::vector<backend::Bounds>& placed);

}  // namespace toolkit
