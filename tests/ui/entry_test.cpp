// Start-up under the guard: a failing form shows its error, is never shown,
// and the program ends with status 1.
#include <gtest/gtest.h>

#include "tests/ui/ui_support.h"
#include "ui/entry.h"

namespace {

// Hands RunProgram forms whose constructors throw, then checks the returned status, the untouched
// form pointer and the text of the one box. This flag goes up if such a form is ever shown, and no
// test lowers it, so it must start false.
bool anyFormShown = false;

template <class Thrown>
class FailingForm : public toolkit::TForm {
 public:
  explicit FailingForm(toolkit::TApplication* owner) : TForm(owner) { throw Thrown(); }
  void showEvent(QShowEvent*) override { anyFormShown = true; }
};

struct TimerUnavailable : toolkit::Exception {
  TimerUnavailable() : Exception("Not enough timers available") {}
};

TEST(StartUp, FailingConstructionShowsTheErrorAndExitsWithOne) {
  uitest::ErrorBoxes boxes;
  FailingForm<TimerUnavailable>* form = nullptr;
  EXPECT_EQ(toolkit::RunProgram(form), 1);
  EXPECT_EQ(form, nullptr);
  EXPECT_FALSE(anyFormShown);
  EXPECT_EQ(toolkit::Application->MainForm(), nullptr);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Not enough timers available");
}

// An int carries no message and is no Exception, so the box still opens once, with empty text.
TEST(StartUp, ErrorOfNoKnownKindShowsAnEmptyBox) {
  uitest::ErrorBoxes boxes;
  FailingForm<int>* form = nullptr;
  EXPECT_EQ(toolkit::RunProgram(form), 1);
  EXPECT_FALSE(anyFormShown);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "");
}

}  // namespace
