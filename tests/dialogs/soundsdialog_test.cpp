// The sounds dialog: the volume scale and its test tone, Cancel's restore,
// and what OK applies and stores, the voice included.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "dialogdriver.h"
#include "dialogs/messagebox.h"
#include "dialogs/soundsdialog.h"
#include "dialogs/voicedialog.h"
#include "fakeshell.h"
#include "runtime/cp1250.h"
#include "settings/shellsettings.h"
#include "speech/ttsmodeinfo.h"
#include "speech/voicemodel.h"

namespace sedma::test {
namespace {

// Works TForm5 on a FakeShell and a VoiceModel shared with the voice dialog, and checks what each
// control changes at once and what waits for OK. A move of the track bar goes straight to the
// shell's volume and, in the active window with the device sounds on, to a test tone; the switches
// behind the check boxes change only on OK. OK also stores the settings and, when the voice
// becomes allowed, fills the list in the voice dialog. Make must come first; the steps given to
// Open or WhenOpen then run inside soundssubmenuClick and close the dialog.
class SoundsDialogTest : public DialogTest {
 protected:
  void Make(const std::string& settingsText, FakeShell::Voices voices = FakeShell::Voices::Installed, int base = 1000) {
    // The dialogs were built over the shell and the voice model, so they are destroyed before
    // either is replaced.
    dialog.reset();
    voiceDialog.reset();
    shell = std::make_unique<FakeShell>(settingsText, voices, base);
    // The language is asked for through the fixture at the time of the call, so the model follows
    // the shell's current base.
    voice = std::make_unique<VoiceModel>(shell->Settings(), shell->Speech(), [this] { return shell->LanguageBase(); });
    // Built although no test here opens it: allowing the voice fills its list, which the tests
    // read.
    voiceDialog = std::make_unique<TForm4>(*shell, *voice);
    dialog = std::make_unique<TForm5>(*shell, *voice);
  }
  void Open(std::function<void()> steps) {
    WhenOpen(*dialog, std::move(steps));
    dialog->soundssubmenuClick();
  }

  std::unique_ptr<FakeShell> shell;
  std::unique_ptr<VoiceModel> voice;
  std::unique_ptr<TForm4> voiceDialog;
  std::unique_ptr<TForm5> dialog;
};

const std::string kVoiceOn = "[voice]\nvoiceallowed=1\n";
const std::string kVoiceOff = "[voice]\nvoiceallowed=0\n";
const Tone kTestTone{{1000}, 100, 1, 0};

TEST_F(SoundsDialogTest, CreationCaptionsTheDialog) {
  Make(kVoiceOn, FakeShell::Voices::Installed, 2000);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Sounds settings"));
  EXPECT_EQ(dialog->voicecheckbox->text(), QStringLiteral("Use the &voice"));
  EXPECT_EQ(dialog->orvenasoundschk->text(), QStringLiteral("&Orvena sounds"));
  EXPECT_EQ(dialog->sndvolstatic->text(), QStringLiteral("Sound vo&lume"));
  EXPECT_EQ(dialog->okbitbtn->text(), QStringLiteral("&OK"));
  EXPECT_EQ(dialog->cancelbitbtn->text(), QStringLiteral("Cancel"));
  // Accessible names are the captions without the ampersand that marks the shortcut letter: "Sound
  // vo&lume" is named "Sound volume".
  EXPECT_EQ(dialog->sndvoltrackbar->accessibleName(), QStringLiteral("Sound volume"));
  EXPECT_EQ(dialog->voicecheckbox->accessibleName(), QStringLiteral("Use the voice"));
}

// A screen reader that handles the opening keys after the dialog is up would
// take a control already focused as its own without saying its name: with one
// running, the first control gets the focus once keys have been quiet a
// moment, and a Tab pressed before that keeps its place.
TEST_F(SoundsDialogTest, WithAScreenReaderTheFirstControlTakesTheFocusOnceTheKeysAreUp) {
  struct Case {
    const char* what;
    bool screenReader;
    int tabsAtOnce;
  };
  for (Case c : {Case{"no screen reader", false, 0}, Case{"a screen reader", true, 0},
                 Case{"a screen reader, two Tabs at once", true, 2}}) {
    SCOPED_TRACE(c.what);
    Make(kVoiceOn);
    shell->screenReader = c.screenReader;
    QWidget* atOnce = nullptr;
    QWidget* whileAKeyIsDown = nullptr;
    QWidget* afterwards = nullptr;
    // Ready at once, so that the steps see the dialog before the waiting focus has been placed.
    WhenOpen(
        *dialog,
        [&] {
          atOnce = Focused();
          for (int i = 0; i < c.tabsAtOnce; ++i) PressKey(Qt::Key_Tab);
          // The opening key still down, repeating, then up.
          QTest::keyPress(Focused(), Qt::Key_D);
          QTest::qWait(100);
          // A second press without a release in between is how a held key looks; the keys are not
          // quiet yet, 200 ms in.
          QTest::keyPress(Focused(), Qt::Key_D, Qt::NoModifier);
          QTest::qWait(100);
          whileAKeyIsDown = Focused();
          QTest::keyRelease(Focused(), Qt::Key_D);
          // Waits up to 100 times 10 ms for the focus to leave the dialog window itself; when a
          // control has it already the loop ends at once.
          for (int wait = 0; wait < 100 && Focused() == dialog.get(); ++wait) QTest::qWait(10);
          afterwards = Focused();
          dialog->reject();
        },
        [] { return true; });
    dialog->soundssubmenuClick();
    QWidget* first = dialog->voicecheckbox;
    QWidget* tabbed = dialog->orvenasoundschk;
    if (!c.screenReader) {
      EXPECT_EQ(atOnce, first);
      EXPECT_EQ(afterwards, first);
    } else if (c.tabsAtOnce == 0) {
      // While it waits the dialog window holds the focus, so no control has been taken as focused.
      EXPECT_EQ(atOnce, dialog.get());
      EXPECT_EQ(whileAKeyIsDown, dialog.get());
      EXPECT_EQ(afterwards, first);
    } else {
      // From the dialog window the first Tab reaches the voice box and the second the device
      // sounds; the delayed focus must not pull it back to the first.
      EXPECT_EQ(afterwards, tabbed);
    }
  }
}

TEST_F(SoundsDialogTest, PositionsAreHundredthsOfADecibelAndEachMovePlaysTheTestTone) {
  Make(kVoiceOn);
  std::vector<std::pair<int, int>> heard;  // position, volume
  Open([&] {
    EXPECT_EQ(Focused(), dialog->voicecheckbox);
    // The volume is (position - 100) * 100: 73 gives -2700, 100 gives 0 and 0 gives -10000.
    // Neighbouring positions differ because a slider signals only a changed value, and 50 comes
    // last as the one OK stores.
    for (int position : {0, 73, 100, 50}) {
      dialog->sndvoltrackbar->setValue(position);
      heard.emplace_back(position, shell->SoundVolume());
    }
    dialog->okbitbtn->click();
  });
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{0, -10000}, {73, -2700}, {100, 0}, {50, -5000}}));
  ASSERT_EQ(shell->tones.size(), 4u);
  for (std::size_t i = 0; i < heard.size(); ++i) {
    // The tone carries the new volume, so the volume is set before the tone is played.
    EXPECT_EQ(shell->tones[i], (Tone{{1000}, 100, 1, heard[i].second}));
  }
  EXPECT_EQ(shell->SoundVolume(), -5000);
  EXPECT_NE(shell->FileText().find("sndvolume=-5000"), std::string::npos);
}

TEST_F(SoundsDialogTest, TheDialogOpensAtTheStoredVolume) {
  struct Case {
    int volume, position;
    int afterCancel;  // the volume of the position the dialog opened at
  };
  // Opening cuts the position to a whole step: -2750 is 72.5 and opens at 72. Cancel then goes
  // back to that position and not to the exact volume, hence -2800; a volume of whole hundreds
  // such as -2700 survives unchanged.
  const Case cases[] = {{-2700, 73, -2700},
                        {-2750, 72, -2800},
                        {-10000, 0, -10000},
                        {0, 100, 0},
                        {-9999, 0, -9999}};  // the track bar was at 0 already: nothing moved
  for (auto [volume, position, afterCancel] : cases) {
    Make(kVoiceOn);
    // Set after the dialog was made: it reads the volume when it opens.
    shell->soundVolume = volume;
    int opened = -1;
    Open([&] {
      opened = dialog->sndvoltrackbar->value();
      PressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(opened, position) << volume;
    EXPECT_EQ(shell->SoundVolume(), afterCancel) << volume;
  }
}

TEST_F(SoundsDialogTest, TheKeyboardMovesTheVolumeAndTheToneFollows) {
  Make(kVoiceOn);
  shell->soundVolume = -2700;
  Open([&] {
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(Focused(), dialog->sndvoltrackbar);
    // One step is one position, 73 to 74, which is 100 hundredths of a decibel.
    PressKey(Qt::Key_Right);
    EXPECT_EQ(shell->SoundVolume(), -2600);
    PressKey(Qt::Key_Escape);
  });
  // One tone for the one key press: neither placing the bar on opening nor putting it back on
  // Cancel plays any.
  EXPECT_EQ(shell->tones, (std::vector<Tone>{{{1000}, 100, 1, -2600}}));
  EXPECT_EQ(shell->SoundVolume(), -2700);
}

TEST_F(SoundsDialogTest, CancelRestoresTheVolumeAndStoresNothing) {
  Make(kVoiceOn);
  shell->soundVolume = -4000;
  const std::string before = shell->FileText();
  Open([&] {
    // Takes effect at once, so Cancel has to undo it; the two check boxes below have changed
    // nothing yet.
    dialog->sndvoltrackbar->setValue(95);
    EXPECT_EQ(shell->SoundVolume(), -500);
    dialog->voicecheckbox->click();
    dialog->orvenasoundschk->click();
    dialog->cancelbitbtn->click();
  });
  EXPECT_EQ(shell->SoundVolume(), -4000);
  EXPECT_TRUE(shell->Speech().VoiceAllowed());
  EXPECT_TRUE(shell->DeviceSoundsOn());
  // Not even a save of unchanged values is attempted.
  EXPECT_EQ(shell->settingsSaves, 0);
  EXPECT_EQ(shell->FileText(), before);
}

TEST_F(SoundsDialogTest, UncheckingTheDeviceSoundsDisablesTheTrackBarAtOnceAndStopsThemOnOk) {
  Make(kVoiceOn);
  Open([&] {
    EXPECT_TRUE(dialog->sndvoltrackbar->isEnabled());
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(Focused(), dialog->orvenasoundschk);
    PressKey(Qt::Key_Space);
    EXPECT_FALSE(dialog->sndvoltrackbar->isEnabled());
    EXPECT_TRUE(shell->DeviceSoundsOn()) << "only after OK";
    // The tone follows the stored switch, not the box.
    dialog->sndvoltrackbar->setValue(20);
    EXPECT_EQ(shell->tones.size(), 1u);
    PressKey(Qt::Key_Space);
    EXPECT_TRUE(dialog->sndvoltrackbar->isEnabled());
    PressKey(Qt::Key_Space);
    dialog->okbitbtn->click();
  });
  EXPECT_FALSE(shell->DeviceSoundsOn());
  EXPECT_NE(shell->FileText().find("orvenasounds=0"), std::string::npos);

  // Opened again: the track bar is disabled from the start, and no tone plays.
  Open([&] {
    EXPECT_FALSE(dialog->sndvoltrackbar->isEnabled());
    dialog->sndvoltrackbar->setValue(90);
    dialog->okbitbtn->click();
  });
  // Still the one tone of the first opening, though the bar was moved from code while disabled.
  EXPECT_EQ(shell->tones.size(), 1u);
}

TEST_F(SoundsDialogTest, NoTestToneWhileTheDialogIsNotTheActiveWindow) {
  Make(kVoiceOn);
  // The dialog was never opened: the move still sets the volume, (30 - 100) * 100, but there is no
  // tone.
  dialog->sndvoltrackbar->setValue(30);
  EXPECT_EQ(shell->SoundVolume(), -7000);
  EXPECT_TRUE(shell->tones.empty());
}

TEST_F(SoundsDialogTest, AllowingTheVoiceListsSelectsAndStoresAVoice) {
  Make(kVoiceOff);
  ASSERT_EQ(voiceDialog->voicelist->count(), 0);
  Open([&] {
    EXPECT_FALSE(dialog->voicecheckbox->isChecked());
    PressKey(Qt::Key_Space);
    dialog->okbitbtn->click();
  });
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(shell->Speech().VoiceAllowed());
  EXPECT_TRUE(shell->voiceMenuEnabled);
  EXPECT_TRUE(shell->Speech().SpeechReady());
  EXPECT_EQ(voiceDialog->voicelist->count(), static_cast<int>(shell->Speech().Sapi4VoiceNames().size()));
  // No person was in the file, so the first installed voice, the Czech one, is chosen and written.
  EXPECT_EQ(LoadStoredVoice(shell->Settings()).person, "Czech");
  EXPECT_NE(shell->FileText().find("voiceallowed=1"), std::string::npos);
}

TEST_F(SoundsDialogTest, TurningTheVoiceOffAndOnListsEachVoiceOnce) {
  Make(kVoiceOn);
  const int count = voiceDialog->voicelist->count();
  // More than two voices, so the last row below is neither the first nor its neighbour.
  ASSERT_GT(count, 2);
  // Two rounds: the first OK turns the voice off, the second turns it on again and lists the
  // voices; without clearing, the count would have grown.
  for (int round = 0; round < 2; ++round) {
    Open([&] {
      dialog->voicecheckbox->click();
      dialog->okbitbtn->click();
    });
  }
  EXPECT_TRUE(shell->Speech().VoiceAllowed());
  EXPECT_EQ(voiceDialog->voicelist->count(), count);
  // The last voice can be picked and selected.
  voiceDialog->voicelist->setCurrentRow(count - 1);
  voice->SelectSapi4Voice();
  // The list shows Unicode text while mode names are kept in code page 1250, so the row is
  // converted before comparing.
  EXPECT_EQ(shell->Speech().SelectedVoice()->modeName,
            Cp(voiceDialog->voicelist->item(count - 1)->text().toStdString()));
}

TEST_F(SoundsDialogTest, TurningTheVoiceOffDisablesTheVoiceMenu) {
  Make(kVoiceOn);
  // Set by hand, so that the false afterwards is the work of OK.
  shell->voiceMenuEnabled = true;
  Open([&] {
    dialog->voicecheckbox->click();
    dialog->okbitbtn->click();
  });
  EXPECT_FALSE(shell->Speech().VoiceAllowed());
  EXPECT_FALSE(shell->voiceMenuEnabled);
  EXPECT_NE(shell->FileText().find("voiceallowed=0"), std::string::npos);
}

TEST_F(SoundsDialogTest, WithoutVoicesTheVoiceCannotBeAllowed) {
  for (int base : {1000, 2000}) {
    Make(kVoiceOff, FakeShell::Voices::None, base);
    messages.clear();
    Open([&] {
      dialog->voicecheckbox->click();
      dialog->okbitbtn->click();
    });
    EXPECT_EQ(messages, std::vector<QString>{
                            base == 2000 ? QStringLiteral("Can't allow voice, no voices are available")
                                         : QStringLiteral("Nelze povolit hlas. Žádné hlasy nejsou k dispozici.")});
    // OK takes the check back itself, so the box, the switch and the file agree that the voice is
    // off.
    EXPECT_FALSE(dialog->voicecheckbox->isChecked());
    EXPECT_FALSE(shell->Speech().VoiceAllowed());
    EXPECT_FALSE(shell->voiceMenuEnabled);
    EXPECT_NE(shell->FileText().find("voiceallowed=0"), std::string::npos);
  }
}

TEST_F(SoundsDialogTest, AFailedWriteOnOkReachesTheCallerAndTheFileKeepsItsText) {
  Make(kVoiceOn + "[sounds]\norvenasounds=1\nsndvolume=-2000\n");
  const std::string before = shell->FileText();
  bool failed = false;
  {
    FailingWrites full;
    WhenOpen(*dialog, [&] {
      // Would be -9000 in the file; the failed write has to leave the stored -2000 there.
      dialog->sndvoltrackbar->setValue(10);
      dialog->okbitbtn->click();
    });
    try {
      dialog->soundssubmenuClick();
    } catch (const SettingsWriteError&) {
      failed = true;
    }
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ(shell->FileText(), before);
}

// Without a screen reader the dialog speaks for itself: the title and the
// focused control with its state as it opens, each control as Tab reaches
// it, each change as it happens (the test tone first, then the position), and
// the main window as it closes.
TEST_F(SoundsDialogTest, SaysItsTitleEachControlWithItsStateAndEachChange) {
  struct Case {
    int base;
    std::vector<std::string> opening, tour;
  };
  const std::string mainWindow = Cp("Překladač Orvena Basicu - sedma");
  // The tour is the same in each language: voice off, device sounds off and on, the bar from 73 to
  // 72, then both buttons. Texts of plain ASCII are the same in code page 1250 and can go without
  // Cp.
  const Case cases[] = {
      {1000,
       {Cp("Nastavení zvuků"), Cp("Povolit hlas zaškrtnuto")},
       {Cp("nezaškrtnuto"), Cp("Zvuky Orveny zaškrtnuto"), Cp("nezaškrtnuto"), Cp("zaškrtnuto"),
        Cp("Hlasitost zvuků 73"), "(tone)", "72", "Ok", Cp("Zrušit"), mainWindow}},
      {2000,
       {"Sounds settings", "Use the voice checked"},
       {"not checked", "Orvena sounds checked", "not checked", "checked", "Sound volume 73", "(tone)", "72", "OK",
        "Cancel", mainWindow}},
      {3000,
       {"Nastavenie zvukov", Cp("Povoliť hlas začiarknuté")},
       {Cp("nezačiarknuté"), Cp("Zvuky Orveny začiarknuté"), Cp("nezačiarknuté"), Cp("začiarknuté"),
        Cp("Hlasitosť zvukov 73"), "(tone)", "72", "Ok", Cp("Zrušiť"), mainWindow}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    Make(kVoiceOn, FakeShell::Voices::Installed, c.base);
    shell->soundVolume = -2700;
    std::vector<std::string> opening;
    WhenOpen(
        *dialog,
        [&] {
          // heard holds the tones among the texts, as "(tone)", so the order of tone and position
          // can be checked.
          opening = shell->heard;
          shell->heard.clear();
          PressKey(Qt::Key_Space);  // the voice off
          PressKey(Qt::Key_Tab);
          PressKey(Qt::Key_Space);  // the device sounds off: the track bar is left out
          PressKey(Qt::Key_Space);  // and on again
          PressKey(Qt::Key_Tab);
          PressKey(Qt::Key_Left);
          PressKey(Qt::Key_Tab);
          PressKey(Qt::Key_Tab);
          PressKey(Qt::Key_Escape);
        },
        [&] { return shell->heard.size() >= 2; });
    dialog->soundssubmenuClick();
    EXPECT_EQ(opening, c.opening);
    EXPECT_EQ(shell->heard, c.tour);
  }
}

// A key pressed while the dialog still opens moves the focus: the control
// it reaches is said, and the opening does not go on to the control it left.
TEST_F(SoundsDialogTest, AFocusMovedDuringTheOpeningCutsItShort) {
  Make(kVoiceOn);
  shell->whileSaying = [this](const std::string& text) {
    // Pressed from inside the voice call for the title, so the focus moves before the opening gets
    // to the voice box.
    if (text == Cp("Nastavení zvuků")) PressKey(Qt::Key_Tab);
  };
  WhenOpen(
      *dialog, [&] { dialog->reject(); }, [&] { return !shell->said.empty(); });
  dialog->soundssubmenuClick();
  EXPECT_EQ(shell->said, (std::vector<std::string>{Cp("Nastavení zvuků"), Cp("Zvuky Orveny zaškrtnuto"),
                                                   Cp("Překladač Orvena Basicu - sedma")}));
}

TEST_F(SoundsDialogTest, OkSaysTheMainWindowOnceAndTheNoticeOfNoVoicesSaysItInstead) {
  struct Case {
    const char* what;
    std::string settings;
    FakeShell::Voices voices;
    std::vector<std::string> closing;
  };
  const Case cases[] = {
      {"the voice on", kVoiceOn, FakeShell::Voices::Installed, {Cp("Překladač Orvena Basicu - sedma")}},
      // The box is a recorder here: what a box says is its own test's.
      {"no voices to allow", kVoiceOff, FakeShell::Voices::None, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make(c.settings, c.voices);
    WhenOpen(
        *dialog,
        [&] {
          // Both cases reach OK with the voice box checked; without voices that request brings the
          // notice.
          if (!dialog->voicecheckbox->isChecked()) dialog->voicecheckbox->click();
          shell->said.clear();
          PressKey(Qt::Key_Return);
        },
        [&] { return shell->said.size() >= 2; });
    dialog->soundssubmenuClick();
    EXPECT_EQ(shell->said, c.closing);
  }
}

// With a screen reader, which says all of that itself, the dialog says
// nothing; the test tone still plays.
TEST_F(SoundsDialogTest, WithAScreenReaderItSaysNothingAndTheToneStillPlays) {
  Make(kVoiceOn);
  shell->screenReader = true;
  Open([&] {
    // With a screen reader the first control gets the focus late, so the steps place it themselves
    // instead of waiting.
    dialog->voicecheckbox->setFocus(Qt::TabFocusReason);
    PressKey(Qt::Key_Space);
    for (int i = 0; i < 2; ++i) PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Left);
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Return);
  });
  EXPECT_EQ(shell->heard, std::vector<std::string>{"(tone)"});
}

}  // namespace
}  // namespace sedma::test
