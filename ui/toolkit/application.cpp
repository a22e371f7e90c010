// The application object and its one instance.
#include "ui/toolkit/application.h"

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

void TApplication::Run() {
  if (!backend::Started()) throw Exception("the application was not initialised");
  TForm* main = MainForm();
  if (!main) return;
  main->Show();
  backend::Run(main->Peer());
}

void TApplication::Terminate() {
  forms_.clear();
  backend::Stop();
}

}  // namespace toolkit
