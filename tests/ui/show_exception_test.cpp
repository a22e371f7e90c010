// The error box of an application object that has not readied the window
// system: with nothing to show a box on, the message goes to standard error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/ui/ui_support.h"
#include "ui/toolkit/application.h"

namespace {

// Standard error, sent into a temporary file from construction until Text().
class CapturedStderr {
 public:
  CapturedStderr() : file_(std::tmpfile()) {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~CapturedStderr() {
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
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  std::FILE* file_;
  int saved_ = -1;
};

TEST(TApplication, WithoutTheWindowSystemAnErrorGoesToStandardError) {
  uitest::ErrorBoxes boxes;           // closes, and counts, a box opened by mistake
  toolkit::TApplication application;  // never initialised
  const struct {
    const char* message;  // Windows-1252
    const char* line;     // the locale's encoding, UTF-8
  } cases[] = {
      {"cannot read the form description", "gyrodial: cannot read the form description\n"},
      {"Heure r\xE9gl\xE9 \xE0 9 heures \x80", "gyrodial: Heure réglé à 9 heures €\n"},
      {"", "gyrodial: \n"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.line);
    CapturedStderr captured;
    application.ShowException(toolkit::Exception(k.message));
    EXPECT_EQ(captured.Text(), k.line);
  }
  EXPECT_TRUE(boxes.texts.empty()) << "an error box opened";
}

}  // namespace
