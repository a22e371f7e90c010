// The application object: readies Qt on the platform the display probe
// chose, creates and owns the forms, runs the event loop and shows errors.
// It lives from before main to after it (lifetime.h says how it ends when
// Qt ends the program from inside).
#pragma once

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/error_line.h"
#include "ui/toolkit/exception.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/qt/display_probe.h"

namespace toolkit {

class TApplication {
 public:
  TApplication();
  ~TApplication();

  // Readies the window system on the platform that the display probe
  // chose (probing first if CanOpenDisplay has not); the first call of the
  // program. Throws if no display can be opened.
  void Initialize();

  // Creates a form owned by the application, the first one becoming the
  // main form. The reference holds the form, or null if its creation fails;
  // the failure is passed on.
  template <class Form>
  void CreateForm(Form*& reference) {
    reference = nullptr;
    auto form = std::make_unique<Form>(this);
    reference = form.get();
    forms_.push_back(std::move(form));
  }

  // Shows the main form and runs the event loop until it is closed.
  void Run();

  // A modal error box with the message and OK; returns when it is closed.
  // Without a window system the message goes to standard error.
  void ShowException(const Exception& e);

  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

  // Destroys the forms, then the window system.
  void Terminate();

  // Whether Qt can open a graphical display on the platform it will use;
  // when it cannot, Qt would abort the program, so call this before
  // Initialize. `why` then says what failed, one line.
  bool CanOpenDisplay(std::string& why);

 private:
  int argc_ = 1;
  std::string name_ = kProgramName, displayOption_ = "-display", xDisplay_;
  char* argv_[4] = {name_.data(), nullptr, nullptr, nullptr};
  std::unique_ptr<QApplication> qt_;
  std::vector<std::unique_ptr<TForm>> forms_;
  // The servers the probe reached, held until Qt has its own connection.
  LiveDisplayServers servers_;
  bool probed_ = false;
  DisplayChoice display_;
};

extern TApplication* const Application;

}  // namespace toolkit
