// Runs the component layer's tests on the headless backend.
#include <gtest/gtest.h>

#include <string_view>

#include "tests/toolkit/headless_backend.h"
#include "ui/toolkit/application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // --headless-fault=NAME: the contract's tests on a backend broken so.
  constexpr std::string_view faultOption = "--headless-fault=";
  for (int i = 1; i < argc; ++i)
    if (const std::string_view arg = argv[i]; arg.starts_with(faultOption))
      headless::ChosenFault() = headless::FaultNamed(arg.substr(faultOption.size()));
  toolkit::Application->Initialize();
  const int result = RUN_ALL_TESTS();
  toolkit::Application->Terminate();
  return result;
}
