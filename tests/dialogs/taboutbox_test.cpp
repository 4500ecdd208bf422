// The about box: its texts in the language of the start, and its own icon.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "dialogdriver.h"
#include "dialogs/taboutbox.h"
#include "fakeshell.h"
#include "runtime/cp1250.h"

namespace sedma::test {
namespace {

TEST(AboutBox, TextsComeFromTheLanguageOfTheStart) {
  struct Case {
    int base;
    QString caption, product, version, ok;
  };
  const Case cases[] = {
      {3000, "O programe", "Prekladač Orvena Basicu", "verzia 1.8", "&Ok"},
      {2000, "About", "Orvena Basic Interpreter", "version 1.8", "&OK"},
      {1000, "O programu", "Překladač Orvena Basicu", "verze 1.8", "&Ok"},
  };
  for (const Case& c : cases) {
    TAboutbox box(c.base);
    EXPECT_EQ(box.windowTitle(), c.caption);
    EXPECT_EQ(box.ProductName->text(), c.product);
    EXPECT_EQ(box.Version->text(), c.version);
    EXPECT_EQ(box.OKButton->text(), c.ok);
    EXPECT_TRUE(box.Comments->text().isEmpty());
  }
}

TEST(AboutBox, OkClosesIt) {
  TAboutbox box(2000);
  QTimer::singleShot(0, &box, [&] { box.OKButton->click(); });
  EXPECT_EQ(box.exec(), QDialog::Accepted);
}

TEST(AboutBox, TheIconIsACardWithABrailleCell) {
  const QImage icon = ProgramPixmap(64).toImage();
  auto dark = [&](double x, double y) {
    return qGray(icon.pixel(int(x * 4), int(y * 4))) < 64 && qAlpha(icon.pixel(int(x * 4), int(y * 4))) > 200;
  };
  // Raised dots 1, 2, 4, 5; dots 3 and 6 flat; the corners outside the card clear.
  EXPECT_TRUE(dark(6.5, 5.5));
  EXPECT_TRUE(dark(6.5, 8.5));
  EXPECT_TRUE(dark(9.5, 5.5));
  EXPECT_TRUE(dark(9.5, 8.5));
  EXPECT_FALSE(dark(6.5, 11.5));
  EXPECT_FALSE(dark(9.5, 11.5));
  EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
  EXPECT_EQ(qGray(icon.pixel(int(8 * 4), int(13.5 * 4))), 255);  // the card's white face
}

// Made for the main window, the box says its title, what it holds and its
// button as it opens, and the main window as it closes; with a screen reader
// nothing, and made with a language alone it has no voice.
TEST(AboutBox, SaysItsTextsAndItsButtonThenTheMainWindow) {
  struct Case {
    int base;
    bool screenReader;
    std::vector<std::string> said;
  };
  const std::string mainWindow = Cp("Překladač Orvena Basicu - sedma");
  const Case cases[] = {
      {1000, false, {"O programu", Cp("Překladač Orvena Basicu"), "verze 1.8", "Ok", mainWindow}},
      {2000, false, {"About", "Orvena Basic Interpreter", "version 1.8", "OK", mainWindow}},
      {3000, false, {"O programe", Cp("Prekladač Orvena Basicu"), "verzia 1.8", "Ok", mainWindow}},
      {1000, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    FakeShell shell("", FakeShell::Voices::None, c.base);
    shell.screenReader = c.screenReader;
    TAboutbox box(shell);
    WhenOpen(
        box, [&] { PressKey(Qt::Key_Return); },
        [&] { return c.screenReader ? box.focusWidget() == box.OKButton : shell.said.size() >= 4; });
    box.aboutsubmenuClick();
    EXPECT_EQ(shell.said, c.said);
  }
}

}  // namespace
}  // namespace sedma::test
