// The time picker under the mouse and the keyboard, as a user drives it:
// a click selects the field under it, digits fill it and move on; the
// arrows step the selected field; the editing keys clear, set and page it;
// only the user's changes are edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/win32_backend/support.h"

namespace toolkit::backend::win32::testing {
namespace {

SYSTEMTIME Shown(HWND picker) {
  SYSTEMTIME time{};
  SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
  return time;
}

int32_t ShownTime(HWND picker) {
  const SYSTEMTIME time = Shown(picker);
  return Time(time.wHour, time.wMinute, time.wSecond);
}

// The middle of field 0, 1 or 2 of "HH:mm:ss" as the picker lays it out:
// its text starts a few pixels in from its left edge.
POINT FieldMiddle(HWND picker, int field) {
  const HDC dc = GetDC(picker);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(picker, WM_GETFONT, 0, 0)));
  SIZE digits, withColon;
  GetTextExtentPoint32W(dc, L"00", 2, &digits);
  GetTextExtentPoint32W(dc, L"00:", 3, &withColon);
  SelectObject(dc, previous);
  ReleaseDC(picker, dc);
  RECT client;
  GetClientRect(picker, &client);
  return {3 + field * withColon.cx + digits.cx / 2, client.bottom / 2};
}

void Click(HWND picker, int field) {
  const POINT at = FieldMiddle(picker, field);
  PostMessageW(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageW(picker, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// Keys as the keyboard sends them: the loop's TranslateMessage makes the
// characters of the digits.
void Press(HWND target, UINT key) {
  const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  PostMessageW(target, WM_KEYDOWN, key, 1 | (scan << 16));
  PostMessageW(target, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
}

void Type(HWND target, const std::string& digits) {
  for (const char digit : digits) Press(target, static_cast<UINT>(digit));
}

struct Picker {
  Picker() {
    picker->SetBounds({88, 8, 89, 21});
    picker->SetTimeOfDay(Time(10, 10, 11));
    form.window->Show();
    // Painted, as it is by the time a user can click it: Wine's picker
    // lays its fields out as it paints them.
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  HWND Handle() { return HandleOf(*picker); }
  Form form;
  RecordedControl events;
  std::unique_ptr<ControlPeer> picker = form.window->MakeControl(ControlKind::kTimePicker, events);
};

struct Typing {
  const char* name;
  int field;           // clicked
  const char* digits;  // then typed
  int32_t shown;       // from 10:10:11
};

class TimePickerTyping : public ::testing::TestWithParam<Typing> {};

TEST_P(TimePickerTyping, FillsTheClickedFieldAndMovesOn) {
  const Typing& typing = GetParam();
  Picker p;
  Post([&] {
    Click(p.Handle(), typing.field);
    Type(p.Handle(), typing.digits);
  });
  EXPECT_TRUE(RunUntil(*p.form.window, [&] { return p.events.LastEdit() == typing.shown; }))
      << "last edit " << p.events.LastEdit();
  EXPECT_EQ(ShownTime(p.Handle()), typing.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Typing, TimePickerTyping,
    ::testing::Values(Typing{"Hours170512", 0, "170512", Time(17, 5, 12)},
                      // A 3 in the hours, a 7 in the minutes: no second digit could follow.
                      Typing{"OneDigitThatNoSecondCanFollow", 0, "3759", Time(3, 7, 59)},
                      Typing{"Minutes0512", 1, "0512", Time(10, 5, 12)},
                      // The last field takes the digits anew after two.
                      Typing{"SecondsAgain", 2, "4507", Time(10, 10, 7)}),
    [](const auto& info) { return std::string(info.param.name); });

// The editing keys the layer decides (time_fields.h), as the page's picker
// takes them too.
struct Editing {
  const char* name;
  int field;               // clicked
  std::vector<UINT> keys;  // then pressed: digits and virtual keys
  int32_t shown;           // from 10:10:11
};

class TimePickerEditing : public ::testing::TestWithParam<Editing> {};

// Each key makes one edit, and is pressed once the one before has made its
// own, as a user's keys come: a digit's character, which the loop makes
// from its key, would otherwise come after keys posted before it was made.
TEST_P(TimePickerEditing, ClearsSetsAndPagesTheSelectedField) {
  const Editing& editing = GetParam();
  Picker p;
  Post([&] { Click(p.Handle(), editing.field); });
  ASSERT_TRUE(RunUntil(*p.form.window, [&] { return GetFocus() == p.Handle(); }));
  for (size_t i = 0; i < editing.keys.size(); ++i) {
    Post([&, key = editing.keys[i]] { Press(p.Handle(), key); });
    ASSERT_TRUE(RunUntil(*p.form.window, [&] { return p.events.edits.size() > i; }))
        << "no edit from key " << i;
  }
  EXPECT_EQ(p.events.LastEdit(), editing.shown);
  EXPECT_EQ(ShownTime(p.Handle()), editing.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Editing, TimePickerEditing,
    ::testing::Values(
        Editing{"BackspaceTakesTheDigitBack", 0, {'1', VK_BACK, '5'}, Time(5, 10, 11)},
        Editing{"DeleteTakesTheDigitBack", 0, {'1', VK_DELETE, '5'}, Time(5, 10, 11)},
        Editing{"HomeOfTheMinutes", 1, {VK_HOME}, Time(10, 0, 11)},
        Editing{"EndOfTheSeconds", 2, {VK_END}, Time(10, 10, 59)},
        Editing{"PageUpRoundTheDay", 0, {VK_PRIOR, VK_PRIOR}, Time(6, 10, 11)},
        Editing{"PageDownTheSeconds", 2, {VK_NEXT}, Time(10, 10, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimePicker, TabToThePickerAndTypeFromTheHours) {
  Picker p;
  RecordedControl buttonEvents;
  auto button = p.form.window->MakeControl(ControlKind::kButton, buttonEvents);
  button->SetBounds({16, 8, 57, 25});
  p.form.window->SetTabOrder({button.get(), p.picker.get()});
  const HWND from = HandleOf(*button);
  Post([&] {
    SetFocus(from);
    Press(from, VK_TAB);
    Type(p.Handle(), "090507");
  });
  EXPECT_TRUE(RunUntil(*p.form.window, [&] { return p.events.LastEdit() == Time(9, 5, 7); }))
      << "last edit " << p.events.LastEdit();
  EXPECT_EQ(GetFocus(), p.Handle());
}

TEST(TimePicker, EveryDigitIsAnEditOfWholeSeconds) {
  Picker p;
  Post([&] {
    Click(p.Handle(), 0);
    Type(p.Handle(), "17");
  });
  EXPECT_TRUE(RunUntil(*p.form.window, [&] { return p.events.edits.size() >= 2; }));
  EXPECT_EQ(p.events.edits, (std::vector<int32_t>{Time(1, 10, 11), Time(17, 10, 11)}));
}

TEST(TimePicker, AClickAloneChangesNothing) {
  Picker p;
  Post([&] { Click(p.Handle(), 1); });
  RunUntil(*p.form.window, [&] { return GetFocus() == p.Handle(); });
  RunTicks(*p.form.window, 10);
  EXPECT_EQ(GetFocus(), p.Handle());
  EXPECT_TRUE(p.events.edits.empty());
  EXPECT_EQ(ShownTime(p.Handle()), Time(10, 10, 11));
}

TEST(TimePicker, TheArrowsStepTheClickedField) {
  Picker p;
  Post([&] {
    Click(p.Handle(), 1);
    Press(p.Handle(), VK_UP);
    Press(p.Handle(), VK_UP);
  });
  EXPECT_TRUE(RunUntil(*p.form.window, [&] { return p.events.edits.size() >= 2; }));
  EXPECT_EQ(p.events.LastEdit(), Time(10, 12, 11));
}

TEST(TimePicker, ASetTimeIsNoEdit) {
  Picker p;
  Post([&] {
    Click(p.Handle(), 0);
    p.picker->SetTimeOfDay(Time(23, 59, 58) + 999);
  });
  RunTicks(*p.form.window, 10);
  EXPECT_TRUE(p.events.edits.empty());
  EXPECT_EQ(ShownTime(p.Handle()), Time(23, 59, 58));
}

}  // namespace
}  // namespace toolkit::backend::win32::testing
