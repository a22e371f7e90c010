// Runs the Qt backend's tests on Qt's offscreen platform: no display needed.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "ui/toolkit/application.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  toolkit::Application->Initialize();
  const int result = RUN_ALL_TESTS();
  toolkit::Application->Terminate();
  return result;
}
