// The dialog tests need a QApplication around GoogleTest's run.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // The tests draw nothing on a screen: offscreen unless told otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
