// The environment dialog: the languages listed, the preview of a pick, and
// what OK and Cancel leave behind.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "dialogdriver.h"
#include "dialogs/languagedialog.h"
#include "dialogs/messagebox.h"
#include "fakeshell.h"
#include "runtime/cp1250.h"
#include "settings/shellsettings.h"

namespace sedma::test {
namespace {

// Works a TForm3 over a FakeShell that is given the text of the settings file, and compares
// captions, spoken texts, recorded notices and stored values with what is expected. Make builds
// the pair; the steps handed to Open or WhenOpen then run while environmentsubmenuClick is still
// busy with the open dialog, and they have to close it. What follows the click therefore sees the
// state after OK or Cancel. The language in force is the shell's LanguageBase, which a pick
// changes at once, while the file gets it on OK.
class EnvironmentDialogTest : public DialogTest {
 protected:
  void Make(const std::string& settingsText) {
    // The old dialog was built over the old shell, so it is destroyed before that shell is
    // replaced; tests that call Make in a loop rely on this order.
    dialog.reset();
    // The shell starts in another language: the dialog reads the stored one.
    shell = std::make_unique<FakeShell>(settingsText, FakeShell::Voices::None, 1000);
    dialog = std::make_unique<TForm3>(*shell);
  }
  void Open(std::function<void()> steps) {
    WhenOpen(*dialog, std::move(steps));
    dialog->environmentsubmenuClick();
  }
  // The index is the place in the list, 0 Czech, 1 English, 2 Slovak, not the button's id in the
  // group, which is the language base.
  QAbstractButton* Item(int index) { return dialog->languageButtons->buttons().at(index); }
  // Gives the same index that Item takes, or -1 when no button is checked.
  int Checked() {
    QAbstractButton* checked = dialog->languageButtons->checkedButton();
    return checked ? static_cast<int>(dialog->languageButtons->buttons().indexOf(checked)) : -1;
  }

  std::unique_ptr<FakeShell> shell;
  std::unique_ptr<TForm3> dialog;
};

TEST_F(EnvironmentDialogTest, TheLanguagesAreListedInOrderOfTheirBlocks) {
  // The stored 2000 wins over the 1000 the shell is started with, already when the dialog is made
  // and before it opens.
  Make("[environment]\nlanguage=2000\n");
  const QList<QAbstractButton*> items = dialog->languageButtons->buttons();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0]->text(), QStringLiteral("Čeština"));
  EXPECT_EQ(items[1]->text(), QStringLiteral("English"));
  EXPECT_EQ(items[2]->text(), QStringLiteral("Slovenčina"));
  EXPECT_EQ(dialog->languageButtons->id(items[0]), 1000);
  EXPECT_EQ(dialog->languageButtons->id(items[2]), 3000);
  EXPECT_EQ(shell->LanguageBase(), 2000);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("environment settings"));
  EXPECT_EQ(dialog->languagergroup->title(), QStringLiteral("&Language"));
  EXPECT_EQ(dialog->okbitbtn->text(), QStringLiteral("&OK"));
  EXPECT_EQ(dialog->cancelbitbtn->text(), QStringLiteral("Cancel"));
}

TEST_F(EnvironmentDialogTest, APickRecaptionsTheDialogAtOnce) {
  Make("");
  EXPECT_EQ(shell->LanguageBase(), 1000);
  Open([&] {
    // The focus opens on the item of the language in force; in a radio group an arrow key moves
    // the focus and the check together, so one Down is a pick.
    EXPECT_EQ(Focused(), Item(0));
    PressKey(Qt::Key_Down);  // to English
    EXPECT_EQ(Checked(), 1);
    EXPECT_EQ(shell->LanguageBase(), 2000);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("environment settings"));
    Item(2)->click();
    EXPECT_EQ(shell->LanguageBase(), 3000);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Nastavenie prostredia"));
    EXPECT_EQ(dialog->languagergroup->title(), QStringLiteral("&jazyk"));
    EXPECT_EQ(dialog->cancelbitbtn->text(), QStringLiteral("Zrušiť"));
    // The accessible name changes with the text, or a screen reader would go on saying the old
    // language.
    EXPECT_EQ(dialog->cancelbitbtn->accessibleName(), QStringLiteral("Zrušiť"));
    dialog->okbitbtn->click();
  });
  EXPECT_EQ(messages,
            std::vector<QString>{QStringLiteral("Vykonané zmeny sa prejavia až po najbližšom spustení programu.")});
  EXPECT_EQ(LoadLanguage(shell->Settings()), 3000);
}

TEST_F(EnvironmentDialogTest, OkShowsTheRestartNoticeInTheNewLanguageOnlyWhenTheLanguageChanged) {
  struct Case {
    const char* name;
    std::vector<int> picks;
    int stored;
    std::vector<QString> messages;
  };
  // The second case goes 1000, 3000, 1000: ending at the language it opened with counts as no
  // change, however many picks were made.
  const Case cases[] = {
      {"English", {1}, 2000, {QStringLiteral("Your changes will be applied after you restart the program.")}},
      {"there and back", {2, 0}, 1000, {}},
      {"no pick", {}, 1000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make("[environment]\nlanguage=1000\n");
    // Make leaves the recorded messages alone, so the first case's notice would otherwise still be
    // there in the second.
    messages.clear();
    Open([&] {
      for (int pick : c.picks) Item(pick)->click();
      dialog->okbitbtn->click();
    });
    EXPECT_EQ(messages, c.messages);
    // OK always writes the language.
    EXPECT_EQ(LoadLanguage(shell->Settings()), c.stored);
    EXPECT_EQ(shell->LanguageBase(), c.stored);
  }
}

TEST_F(EnvironmentDialogTest, CancelPutsTheLanguageBack) {
  Make("[environment]\nlanguage=3000\n");
  const std::string before = shell->FileText();
  Open([&] {
    EXPECT_EQ(Checked(), 2);
    Item(1)->click();
    PressKey(Qt::Key_Escape);
  });
  EXPECT_EQ(shell->LanguageBase(), 3000);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Nastavenie prostredia"));
  EXPECT_EQ(shell->FileText(), before);
  EXPECT_TRUE(messages.empty());
  // Opened again, it shows the language in force.
  Open([&] {
    EXPECT_EQ(Checked(), 2);
    PressKey(Qt::Key_Escape);
  });
}

// A number that names no language would leave every caption empty: it reads
// as Czech, the default, and OK stores a language the table holds.
TEST_F(EnvironmentDialogTest, AStoredLanguageThatIsNotListedReadsAsCzech) {
  Make("[environment]\nlanguage=4000\n");
  EXPECT_EQ(shell->LanguageBase(), 1000);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Nastavení prostředí"));
  Open([&] {
    EXPECT_EQ(Checked(), 0);
    dialog->okbitbtn->click();
  });
  // The 4000 already read as 1000 when the dialog opened, so OK on Czech is no change and brings
  // no notice, though the file goes from 4000 to 1000.
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(LoadLanguage(shell->Settings()), 1000);
}

TEST_F(EnvironmentDialogTest, AFailedWriteOnOkReachesTheCallerAndTheFileKeepsItsText) {
  Make("[environment]\nlanguage=1000\n");
  const std::string before = shell->FileText();
  bool failed = false;
  {
    FailingWrites full;
    WhenOpen(*dialog, [&] {
      Item(1)->click();
      dialog->okbitbtn->click();
    });
    try {
      dialog->environmentsubmenuClick();
    } catch (const SettingsWriteError&) {
      failed = true;
    }
  }
  EXPECT_TRUE(failed);
  // The language was changed, yet no restart notice appears: the write fails before it is shown.
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(shell->FileText(), before);
}

// Without a screen reader the dialog speaks for itself, in the language it
// shows: its title and the language item it opens on, each item the arrows
// pick, each button, and the main window as it closes.
TEST_F(EnvironmentDialogTest, SaysItsTitleTheLanguageAndEachPickInTheLanguageItShows) {
  Make("[environment]\nlanguage=1000\n");
  std::vector<std::string> opening;
  WhenOpen(
      *dialog,
      [&] {
        // The readiness check below waits for two texts, so both the title and the checked item
        // have been said by now.
        opening = shell->said;
        shell->said.clear();
        PressKey(Qt::Key_Down);  // English
        PressKey(Qt::Key_Down);  // Slovak
        PressKey(Qt::Key_Up);    // English again
        // Tab leaves the radio group as a whole: the first reaches OK, the second Cancel.
        PressKey(Qt::Key_Tab);
        PressKey(Qt::Key_Tab);
        PressKey(Qt::Key_Escape);
      },
      [&] { return shell->said.size() >= 2; });
  dialog->environmentsubmenuClick();
  EXPECT_EQ(opening, (std::vector<std::string>{Cp("Nastavení prostředí"), Cp("jazyk Čeština")}));
  EXPECT_EQ(shell->said, (std::vector<std::string>{"Language English", Cp("jazyk Slovenčina"), "Language English", "OK",
                                                   "Cancel", Cp("Překladač Orvena Basicu - sedma")}));
}

// The notice of the restart is a box that says the main window as it closes;
// without it the dialog says it.
TEST_F(EnvironmentDialogTest, OkSaysTheMainWindowUnlessTheRestartNoticeFollows) {
  for (bool pick : {false, true}) {
    SCOPED_TRACE(pick ? "another language" : "the same language");
    Make("[environment]\nlanguage=1000\n");
    messages.clear();
    WhenOpen(
        *dialog,
        [&] {
          if (pick) PressKey(Qt::Key_Down);
          // Drops the opening and the pick, so that what is left was said by closing.
          shell->said.clear();
          PressKey(Qt::Key_Return);
        },
        [&] { return shell->said.size() >= 2; });
    dialog->environmentsubmenuClick();
    EXPECT_EQ(messages.size(), pick ? 1u : 0u);
    // After a pick the notice follows; it is recorded in messages and not shown here, so nobody
    // says the main window.
    EXPECT_EQ(shell->said,
              pick ? std::vector<std::string>{} : std::vector<std::string>{Cp("Překladač Orvena Basicu - sedma")});
  }
}

TEST_F(EnvironmentDialogTest, WithAScreenReaderItSaysNothing) {
  Make("[environment]\nlanguage=1000\n");
  shell->screenReader = true;
  Open([&] {
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Escape);
  });
  EXPECT_EQ(shell->said, std::vector<std::string>{});
}

}  // namespace
}  // namespace sedma::test
