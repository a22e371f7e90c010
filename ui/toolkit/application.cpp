// The application object and its one instance.
#include "ui/toolkit/application.h"

#include <utility>

namespace toolkit {
namespace {

// Made before main and destroyed after it, like any static; the entry ends
// it with Terminate first.
TApplication theApplication;

}  // namespace

TApplication* const Application = &theApplication;

TApplication::~TApplication() {
  Terminate();
}

void TApplication::Initialize() {
  if (!backend::Started()) backend::Start();
}

void TApplication::Run(std::function<void()> ended) {
  if (!backend::Started()) throw Exception("the application was not initialised");
  if (!ended) ended = [] {};
  TForm* main = MainForm();
  if (!main) {
    ended();
    return;
  }
  main->Show();
  backend::Run(&main->Peer(), std::move(ended));
}

void TApplication::ShowStartupError(const Exception& e, std::function<void()> ended) {
  if (!backend::Started()) {
    ShowErrorMessage(e.Message);
    ended();
    return;
  }
  // The box completes through the loop on every kind of backend, so the
  // loop runs until it is closed, with no window of its own to end it.
  backend::ShowError(ToUtf16(e.Message), [] { backend::Quit(); });
  backend::Run(nullptr, std::move(ended));
}

void TApplication::Terminate() {
  forms_.clear();
  backend::Stop();
}

}  // namespace toolkit
