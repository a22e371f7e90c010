// Start-up under the guard: a failing form shows its error, is never shown,
// and the program ends with status 1; before the window system has
// started, an error goes to standard error.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "tests/toolkit/locale_environment.h"
#include "tests/toolkit/toolkit_support.h"
#include "ui/entry.h"
#include "ui/gdmain.h"
#include "ui/toolkit/error_line.h"
#include "ui/toolkit/program.h"

// The program the layer's entry starts here: the main form, as
// ui/gyrodial.cpp names it.
void toolkit::StartProgram(ProgramEnd ended) {
  RunProgram(GDForm, std::move(ended));
}

namespace {

// The status the program ended with; -1 while it has not ended.
template <class Form>
int RunToEnd(Form*& form) {
  int status = -1;
  toolkit::RunProgram(form, [&status](int ended) { status = ended; });
  return status;
}

template <class Thrown>
class FailingForm : public toolkit::TForm {
 public:
  explicit FailingForm(toolkit::TApplication* owner) : TForm(owner) { throw Thrown(); }
};

struct TimerUnavailable : toolkit::Exception {
  TimerUnavailable() : Exception("Not enough timers available") {}
};

class StartUp : public toolkittest::Headless {
 protected:
  ~StartUp() override { toolkit::Application->Initialize(); }  // for the tests that follow
  bool AnyWindowShown() const {
    for (const headless::Window* w : headless::Backend().windows)
      if (w->shown) return true;
    return false;
  }
};

TEST_F(StartUp, FailingConstructionShowsTheErrorAndExitsWithOne) {
  FailingForm<TimerUnavailable>* form = nullptr;
  EXPECT_EQ(RunToEnd(form), 1);
  EXPECT_EQ(form, nullptr);
  EXPECT_FALSE(AnyWindowShown());
  EXPECT_EQ(toolkit::Application->MainForm(), nullptr);
  EXPECT_EQ(headless::Backend().errors,
            std::vector<std::u16string>{u"Not enough timers available"});
}

TEST_F(StartUp, ErrorOfNoKnownKindShowsASentence) {
  FailingForm<int>* form = nullptr;
  EXPECT_EQ(RunToEnd(form), 1);
  EXPECT_FALSE(AnyWindowShown());
  EXPECT_EQ(headless::Backend().errors,
            std::vector<std::u16string>{u"An unexpected error occurred."});
}

// The main form itself, when the system has no timer to give it.
TEST_F(StartUp, NoTimerEndsTheProgramWithTheBox) {
  headless::Backend().refuseTimers = true;
  TGDForm* form = nullptr;
  EXPECT_EQ(RunToEnd(form), 1);
  EXPECT_EQ(form, nullptr);
  EXPECT_FALSE(AnyWindowShown());
  EXPECT_EQ(headless::Backend().errors,
            std::vector<std::u16string>{u"Not enough timers available"});
}

// The window system's loop fails under a shown form: its error shows in the
// box, whose own Run is not refused as one already running, and the
// program ends with 1.
TEST_F(StartUp, ALoopThatFailsShowsItsErrorAndGivesOne) {
  headless::Backend().failingLoops = 1;
  TGDForm* form = nullptr;
  EXPECT_EQ(RunToEnd(form), 1);
  EXPECT_EQ(headless::Backend().errors,
            std::vector<std::u16string>{u"the event loop failed: the wait was refused"});
  toolkit::Application->Terminate();
}

TEST_F(StartUp, ANormalRunShowsTheWindowAndGivesZero) {
  TGDForm* form = nullptr;
  EXPECT_EQ(RunToEnd(form), 0);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(toolkittest::WindowOf(*form).shown);
  EXPECT_TRUE(headless::Backend().errors.empty());
  EXPECT_EQ(form->Labelsec->Caption(), std::to_string(form->Clock.Sec));  // the first paint ran
  toolkit::Application->Terminate();
}

// The program ends only once the user has closed the box, through the loop.
TEST_F(StartUp, TheStatusComesWhenTheBoxIsClosed) {
  headless::Backend().holdErrorBoxes = true;
  FailingForm<TimerUnavailable>* form = nullptr;
  int status = -1;
  toolkit::RunProgram(form, [&status](int ended) { status = ended; });
  EXPECT_EQ(headless::Backend().errors.size(), 1u);
  EXPECT_EQ(status, -1) << "ended while the box shows";
  ASSERT_TRUE(headless::CloseErrorBox());
  headless::RunPosted();
  EXPECT_EQ(status, 1);
}

// The layer's one entry: the program runs, then the application ends (its
// forms, then the window system) before the status is handed on.
TEST_F(StartUp, TheEntryEndsTheApplicationBeforeTheStatus) {
  int status = -1;
  bool startedAtEnd = true;
  toolkit::EnterProgram([&](int ended) {
    status = ended;
    startedAtEnd = toolkit::backend::Started();
  });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(startedAtEnd);
  EXPECT_EQ(toolkit::Application->MainForm(), nullptr);
}

// The error line, sent into a temporary file from construction until Text()
// through the line's own stream rather than by redirecting descriptor 2,
// which node (the wasm tests' host) cannot do.
class CapturedErrorLine {
 public:
  CapturedErrorLine() : file_(std::tmpfile()), saved_(toolkit::ErrorLineStream()) {
    toolkit::ErrorLineStream() = file_;
  }
  ~CapturedErrorLine() {
    Restore();
    std::fclose(file_);
  }
  // Ends the capture and gives what was written.
  std::string Text() {
    Restore();
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  void Restore() { toolkit::ErrorLineStream() = saved_; }
  std::FILE* file_;
  std::FILE* saved_;
};

TEST_F(StartUp, WithoutTheWindowSystemAnErrorGoesToStandardError) {
  toolkit::Application->Terminate();  // the window system ends
  const struct {
    const char* locale;
    const char* message;  // Windows-1252
    const char* line;     // in the locale's encoding
  } cases[] = {
    {"C", "cannot read the form description", "gyrodial: cannot read the form description\n"},
    {"C.UTF-8", "Heure r\xE9gl\xE9 \xE0 9 heures \x80",
     "gyrodial: Heure r\xC3\xA9gl\xC3\xA9 \xC3\xA0 9 heures \xE2\x82\xAC\n"},
    {"C", "", "gyrodial: \n"},
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)  // where "C" is ASCII (a page has no locale)
    {"C", "Heure r\xE9gl\xE9 \xE0 9 heures \x80", "gyrodial: Heure r?gl? ? 9 heures ?\n"},
#endif
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.line);
    if (!toolkittest::HasLocale(k.locale)) continue;  // the encodings themselves: text_test
    toolkittest::LocaleEnvironment environment(k.locale);
    CapturedErrorLine captured;
    toolkit::Application->ShowException(toolkit::Exception(k.message));
    EXPECT_EQ(captured.Text(), k.line);
  }
  EXPECT_TRUE(headless::Backend().errors.empty()) << "an error box opened";
  EXPECT_EQ(toolkit::ErrorLineStream(), stderr) << "the line goes to standard error again";
}

}  // namespace
