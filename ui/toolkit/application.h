// The application object: readies the window system, creates and owns the
// forms, runs the event loop and shows errors. It lives from before main to
// after it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/exception.h"
#include "ui/toolkit/form.h"

namespace toolkit {

class TApplication {
 public:
  TApplication() = default;
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Readies the window system; the first call of the program. Throws if no
  // display can be opened.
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

  // Shows the main form and runs the event loop until it is closed; then
  // `ended` runs, from the loop. Where the backend owns the loop this
  // returns after `ended`; where a host owns it, at once (backend.h).
  void Run(std::function<void()> ended = {});

  // The error box with the message and OK, the clock going on meanwhile.
  // Without a window system the message goes to standard error.
  void ShowException(const Exception& e) { ShowErrorMessage(e.Message); }

  // An error that ended the start-up: the box, and `ended` once the user
  // has closed it, the loop running for the box alone meanwhile. Without a
  // window system the message goes to standard error and `ended` runs at
  // once.
  void ShowStartupError(const Exception& e, std::function<void()> ended);

  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

  // Destroys the forms, then ends the window system.
  void Terminate();

  // Whether a graphical display can be opened; call before Initialize. When
  // it cannot, `why` says what failed, one line.
  bool CanOpenDisplay(std::string& why) { return backend::CanStart(why); }

 private:
  std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* const Application;

}  // namespace toolkit
