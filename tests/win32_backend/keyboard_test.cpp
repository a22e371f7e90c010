// The keyboard on a form: Space, Return and the keypad's Enter click the
// focused button, once a press; Tab goes through the controls in the order
// the layer set.
#include <gtest/gtest.h>

#include <string>

#include "tests/win32_backend/support.h"

namespace toolkit::backend::win32::testing {
namespace {

// Posts key and mouse messages to the native controls of a form and checks which button counts a
// click or which control holds the focus. The input is queued from a callback given to Post, so it
// passes through the running event loop as real input would. RunUntil then turns that loop until
// the recorded events or the focus show the result, or its time limit passes. KeyData packs the
// lParam that goes with each key message.
LPARAM KeyData(UINT key, bool extended, bool repeat, bool up) {
  // The low word is a repeat count of 1 and the scan code starts at bit 16: scan code 0x1C gives
  // 0x001C0001.
  LPARAM data = 1 | (static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16);
  if (extended) data |= 1 << 24;
  // Bit 30 says the key was down before this message, which holds for a repeat and for every
  // release.
  if (repeat || up) data |= 1 << 30;
  if (up) data |= static_cast<LPARAM>(1u << 31);
  return data;
}

struct Buttons {
  Buttons() {
    first->SetBounds({16, 8, 57, 25});
    first->SetText(u"Set Time");
    second->SetBounds({88, 8, 57, 25});
    second->SetText(u"Other");
    form.window->Show();
  }
  // The order of members matters: the form and the recorders are built before the buttons that use
  // them, and destroyed after them.
  Form form;
  RecordedControl firstEvents, secondEvents;
  std::unique_ptr<ControlPeer> first = form.window->MakeControl(ControlKind::kButton, firstEvents);
  std::unique_ptr<ControlPeer> second =
      form.window->MakeControl(ControlKind::kButton, secondEvents);
};

struct Keys {
  const char* name;
  UINT key;
  bool extended;
  int downs;  // key-down messages, the later ones repeats of the first
};

class ButtonKeys : public ::testing::TestWithParam<Keys> {};

TEST_P(ButtonKeys, ClickTheFocusedButtonOnce) {
  const Keys& keys = GetParam();
  Buttons b;
  const HWND target = HandleOf(*b.second);
  Post([&] {
    SetFocus(target);
    // With downs at 3, the first message is a fresh press, the next two carry the repeat bit, and
    // a single release follows.
    for (int i = 0; i < keys.downs; ++i)
      PostMessageW(target, WM_KEYDOWN, keys.key, KeyData(keys.key, keys.extended, i > 0, false));
    PostMessageW(target, WM_KEYUP, keys.key, KeyData(keys.key, keys.extended, false, true));
  });
  EXPECT_TRUE(RunUntil(*b.form.window, [&] { return b.secondEvents.clicks > 0; }));
  RunTicks(*b.form.window, 10);  // no second click follows
  EXPECT_EQ(b.secondEvents.clicks, 1);
  EXPECT_EQ(b.firstEvents.clicks, 0);
}

// Return and the keypad's Enter share VK_RETURN; only the extended bit tells them apart.
INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeys,
                         ::testing::Values(Keys{"Space", VK_SPACE, false, 1},
                                           Keys{"Return", VK_RETURN, false, 1},
                                           Keys{"KeypadEnter", VK_RETURN, true, 1},
                                           Keys{"ReturnHeldDown", VK_RETURN, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Button, AClickOfTheMouseIsAClick) {
  Buttons b;
  const HWND target = HandleOf(*b.first);
  Post([&] {
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  });
  EXPECT_TRUE(RunUntil(*b.form.window, [&] { return b.firstEvents.clicks == 1; }));
  EXPECT_EQ(b.secondEvents.clicks, 0);
}

class TabOrder : public ::testing::TestWithParam<bool> {};

// The label is made between the other two but left out of the order, so Tab has to pass over it.
TEST_P(TabOrder, TabGoesToTheNextControlOfTheOrder) {
  const bool buttonFirst = GetParam();
  Form form;
  // One recorder serves all three controls, so zero clicks at the end covers each of them.
  RecordedControl events;
  auto picker = form.window->MakeControl(ControlKind::kTimePicker, events);
  auto label = form.window->MakeControl(ControlKind::kLabel, events);
  auto button = form.window->MakeControl(ControlKind::kButton, events);
  picker->SetBounds({88, 8, 89, 21});
  label->SetBounds({8, 56, 20, 13});
  button->SetBounds({16, 8, 57, 25});
  if (buttonFirst)
    form.window->SetTabOrder({button.get(), picker.get()});
  else
    form.window->SetTabOrder({picker.get(), button.get()});
  form.window->Show();
  const HWND from = HandleOf(buttonFirst ? *button : *picker);
  const HWND to = HandleOf(buttonFirst ? *picker : *button);
  // Shown and active, the window gives the focus to the first of the order.
  EXPECT_TRUE(RunUntil(*form.window, [&] { return GetFocus() == from; }));
  Post([&] {
    PostMessageW(from, WM_KEYDOWN, VK_TAB, KeyData(VK_TAB, false, false, false));
    PostMessageW(from, WM_KEYUP, VK_TAB, KeyData(VK_TAB, false, false, true));
  });
  EXPECT_TRUE(RunUntil(*form.window, [&] { return GetFocus() == to; }));
  EXPECT_EQ(events.clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, TabOrder, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "ButtonThenPicker" : "PickerThenButton");
});

}  // namespace
}  // namespace toolkit::backend::win32::testing
