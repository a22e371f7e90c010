// Runs the component layer's tests on the headless backend.
#include <gtest/gtest.h>

#include "ui/toolkit/application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  toolkit::Application->Initialize();
  const int result = RUN_ALL_TESTS();
  toolkit::Application->Terminate();
  return result;
}
