// The application object: readies Qt, creates and owns the forms, runs the
// event loop and shows errors.
#pragma once

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/exception.h"
#include "ui/toolkit/form.h"

struct xcb_connection_t;

namespace toolkit {

class TApplication {
 public:
  TApplication();
  ~TApplication();

  // Readies the window system; the first call of the program.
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

  // Whether Qt can open a graphical display; when it cannot, Qt would abort
  // the program, so call this before Initialize. `why` then says what is
  // missing.
  bool CanOpenDisplay(std::string& why);

 private:
  void CloseProbe();

  int argc_ = 1;
  char name_[9] = "gyrodial";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> qt_;
  std::vector<std::unique_ptr<TForm>> forms_;
  // The X connection that found the display answering, held until Qt has
  // its own: an X server with no client left may reset itself, refusing
  // the next one for a moment.
  xcb_connection_t* probe_ = nullptr;
};

extern TApplication* const Application;

}  // namespace toolkit
