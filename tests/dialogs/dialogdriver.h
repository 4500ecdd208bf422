#pragma once
// Works a modal dialog from inside its own loop, as the user would: the steps
// run once the dialog is up (shown, active, and a control focused, or
// whatever ready says instead), and must
// close it. A dialog the steps leave open is cancelled, and the test fails.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

class QDialog;
class QWidget;

namespace sedma::test {

// Call right before the command that shows the dialog modally.
void WhenOpen(QDialog& dialog, std::function<void()> steps, std::function<bool()> ready = {});

// The user's keys on the widget that has the focus.
void PressKey(int key, int modifiers = 0);
QWidget* Focused();

// A dialog test whose message boxes are recorded instead of shown.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::vector<QString> messages;
};

}  // namespace sedma::test
