// The voice dialog: the voice list, the track bars against the voice's real
// attributes, what it says and when, and what it keeps in the settings file.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "dialogdriver.h"
#include "dialogs/messagebox.h"
#include "dialogs/voicedialog.h"
#include "fakeshell.h"
#include "locale/stringtable.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "settings/shellsettings.h"
#include "speech/espeak/ttsattributes.h"
#include "speech/voicemodel.h"

namespace sedma::test {
namespace {

// Checks the voice dialog TForm4 and the VoiceModel behind it against the voices the speech engine
// reports. Values run from the settings text through the model into the track bars and the voice's
// attributes; a moved bar changes the attributes at once, and OK writes the bars back to the file.
// Two states are kept apart: a voice is picked when its row is current, and selected once the
// speech side holds it, after which its attributes can be read. Make comes first, and the steps
// given to Open run inside VoicesubmenuClick and have to close the dialog.
std::string S(int base, int offset) { return GetString(base, offset); }

class VoiceDialogTest : public DialogTest {
 protected:
  // The dialog over a settings file holding these lines.
  void Make(const std::string& settingsText, FakeShell::Voices voices = FakeShell::Voices::Installed, int base = 1000) {
    shell = std::make_unique<FakeShell>(settingsText, voices, base);
    voice = std::make_unique<VoiceModel>(shell->Settings(), shell->Speech(), [this] { return shell->LanguageBase(); });
    dialog = std::make_unique<TForm4>(*shell, *voice);
  }
  // Opens the dialog and works it; the steps close it.
  void Open(std::function<void()> steps) {
    // Waits for VoiceDialogShown and not just for the window, so the opening texts are already in
    // said when the steps run.
    WhenOpen(*dialog, std::move(steps), [this] { return dialog->VoiceDialogShown(); });
    dialog->VoicesubmenuClick();
  }
  // Needs a selected voice, as the pointer is dereferenced: opening the dialog, SelectSapi4Voice
  // or PrepareSpeechForStart selects one first.
  TtsAttributes& Attributes() { return *shell->Speech().SelectedVoiceAttributes(); }
  // Converted to code page 1250, in which the speech side keeps its names.
  std::string ListedName(int row) { return Cp(dialog->voicelist->item(row)->text().toStdString()); }

  std::unique_ptr<FakeShell> shell;
  std::unique_ptr<VoiceModel> voice;
  std::unique_ptr<TForm4> dialog;
};

// Each stored value differs from the voice's own default, 50, 175 and 255, so a test can tell
// which of the two reached a track bar.
const std::string kCzechVoice = "[Voice]\nvoiceallowed=1\nperson=Czech\npitch=40\nspeed=200\nvolume=128\n";

TEST_F(VoiceDialogTest, CreationCaptionsTheDialogAndListsTheVoices) {
  Make(kCzechVoice);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Nastavení hlasu"));
  EXPECT_EQ(dialog->voicestatic->text(), QStringLiteral("&Hlasy"));
  EXPECT_EQ(dialog->pitchstatic->text(), QStringLiteral("&Výška"));
  EXPECT_EQ(dialog->speedstatic->text(), QStringLiteral("&Rychlost"));
  EXPECT_EQ(dialog->volumestatic->text(), QStringLiteral("Hla&sitost"));
  EXPECT_EQ(dialog->vyberhlasbitbtn->text(), QStringLiteral("Zvolit hl&as"));
  EXPECT_EQ(dialog->closebitbtn->text(), QStringLiteral("Za&vřít"));

  const std::vector<std::string> installed = shell->Speech().Sapi4VoiceNames();
  ASSERT_EQ(dialog->voicelist->count(), static_cast<int>(installed.size()));
  for (int row = 0; row < dialog->voicelist->count(); ++row) EXPECT_EQ(ListedName(row), installed[row]);
  // No voice is called Jakub: the first, a Czech one, is picked.
  EXPECT_EQ(dialog->voicelist->currentRow(), 0);
  ASSERT_TRUE(shell->Speech().SelectedModeInfo());
  EXPECT_EQ(shell->Speech().SelectedModeInfo()->language, "cs");
  // Picked, not selected: the engine waits for the dialog or the Start command.
  EXPECT_FALSE(shell->Speech().SpeechReady());
  // The bars get their ranges from a selected voice, so they stay disabled until there is one.
  EXPECT_FALSE(dialog->speedtb->isEnabled());
  EXPECT_TRUE(shell->said.empty());
}

TEST_F(VoiceDialogTest, TheVoiceTurnedOffInTheSettingsListsNothing) {
  Make("[voice]\nvoiceallowed=0\n");
  EXPECT_FALSE(shell->Speech().VoiceAllowed());
  EXPECT_EQ(dialog->voicelist->count(), 0);
  // Called directly, without steps: the dialog does not open, the message takes its place.
  dialog->VoicesubmenuClick();
  EXPECT_EQ(messages, std::vector<QString>{
                          QStringLiteral("Používání hlasu není povoleno. Povolit jej můžete v menu Nastavení/Zvuky.")});
  EXPECT_TRUE(shell->said.empty());
}

TEST_F(VoiceDialogTest, ListingAgainReplacesTheListAndEveryEntryCanBePicked) {
  Make(kCzechVoice);
  const int count = dialog->voicelist->count();
  // Fills the list a second time; it must be replaced, since rows added twice would no longer
  // match the voices by position.
  voice->FillVoiceList();
  ASSERT_EQ(dialog->voicelist->count(), count);
  // A change of row is itself the pick, no click on the button is needed.
  dialog->voicelist->setCurrentRow(count - 1);
  ASSERT_TRUE(shell->Speech().SelectedModeInfo());
  EXPECT_EQ(shell->Speech().SelectedModeInfo()->modeName, ListedName(count - 1));
}

TEST_F(VoiceDialogTest, SelectingTakesTheTrackBarsFromTheVoice) {
  Make(kCzechVoice);
  // Selects the picked voice alone, without the stored values: the speed bar shows the engine's
  // 175, not the 200 in the file.
  voice->SelectSapi4Voice();
  ASSERT_TRUE(shell->Speech().SpeechReady());
  // espeak-ng's ranges, and its defaults as the positions.
  EXPECT_EQ(dialog->speedtb->minimum(), 80);
  EXPECT_EQ(dialog->speedtb->maximum(), 450);
  // A tenth of the range in whole numbers: (450 - 80) / 10 is 37, and for the pitch 99 / 10 is 9.
  EXPECT_EQ(dialog->speedtb->tickInterval(), 37);
  EXPECT_EQ(dialog->speedtb->value(), 175);
  EXPECT_EQ(dialog->pitchtb->minimum(), 0);
  EXPECT_EQ(dialog->pitchtb->maximum(), 99);
  EXPECT_EQ(dialog->pitchtb->tickInterval(), 9);
  EXPECT_EQ(dialog->pitchtb->value(), 50);
  EXPECT_EQ(dialog->volumetb->minimum(), 0);
  // The bar holds the high byte of a channel, so 255 is full volume.
  EXPECT_EQ(dialog->volumetb->maximum(), 255);
  EXPECT_EQ(dialog->volumetb->value(), 255);
  // The labels are enabled along with their bars, as their shortcut letters lead to them.
  for (QWidget* control : {static_cast<QWidget*>(dialog->speedtb), static_cast<QWidget*>(dialog->speedstatic),
                           static_cast<QWidget*>(dialog->pitchtb), static_cast<QWidget*>(dialog->pitchstatic),
                           static_cast<QWidget*>(dialog->volumetb), static_cast<QWidget*>(dialog->volumestatic)}) {
    EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
  }
  // The probing put the voice's own values back.
  EXPECT_EQ(Attributes().SpeedGet(), 175u);
  EXPECT_EQ(Attributes().PitchGet(), 50u);
  // Not the active window: nothing said.
  EXPECT_TRUE(shell->said.empty());
}

TEST_F(VoiceDialogTest, StoredValuesReachTheVoiceWhateverTheFileHolds) {
  struct Case {
    const char* name;
    std::string lines;         // of [Voice], after person=Czech
    int pitch, speed, volume;  // positions
  };
  // Numbers outside a range are moved to its nearer end, so speed 1000 becomes 450 and 10 becomes
  // 80. Text that is not a whole 32-bit number, such as 12x, 1e3 or 99999999999, counts like a
  // missing line: lowest pitch and speed, full volume. Hexadecimal is read with either case of the
  // x: 0XC8 is 200.
  const Case cases[] = {
      {"stored", "pitch=40\nspeed=200\nvolume=128\n", 40, 200, 128},
      {"missing", "", 0, 80, 255},
      {"beyond the ranges", "pitch=500\nspeed=1000\nvolume=300\n", 99, 450, 255},
      {"below the ranges", "pitch=-7\nspeed=10\nvolume=-3\n", 0, 80, 0},
      {"malformed", "pitch=abc\nspeed=12x\nvolume=\n", 0, 80, 255},
      {"hexadecimal", "pitch=0x20\nspeed=0XC8\nvolume=0x40\n", 32, 200, 64},
      {"beyond 32 bits", "pitch=99999999999\nspeed=4294967296\nvolume=1e3\n", 0, 80, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make("[Voice]\nvoiceallowed=1\nperson=Czech\n" + c.lines);
    // The path of the Start command: it selects the voice and applies the stored values without
    // the dialog being opened.
    voice->PrepareSpeechForStart();
    ASSERT_TRUE(shell->Speech().SelectedVoice());
    EXPECT_EQ(dialog->pitchtb->value(), c.pitch);
    EXPECT_EQ(dialog->speedtb->value(), c.speed);
    EXPECT_EQ(dialog->volumetb->value(), c.volume);
    EXPECT_EQ(Attributes().PitchGet(), c.pitch);
    EXPECT_EQ(Attributes().SpeedGet(), static_cast<std::uint32_t>(c.speed));
    // The high byte of the left channel (a position the voice already had
    // leaves its low byte alone).
    EXPECT_EQ((Attributes().VolumeGet() & 0xFFFF) >> 8, static_cast<std::uint32_t>(c.volume));
  }
}

TEST_F(VoiceDialogTest, TheStoredPersonIsFoundWithoutRegardToLetterCase) {
  // The quotes around the value are dropped before the name is compared.
  Make("[Voice]\nvoiceallowed=1\nperson=\"sLOVAK\"\n");
  voice->LoadVoiceSettings();
  ASSERT_TRUE(shell->Speech().SelectedVoice());
  EXPECT_EQ(shell->Speech().SelectedVoice()->modeName, "Slovak");
  EXPECT_EQ(ListedName(dialog->voicelist->currentRow()), "Slovak");
}

TEST_F(VoiceDialogTest, AStoredVoiceThatIsNotInstalledEndsTheProgram) {
  struct Case {
    int base;
    std::string person;
    std::string message;
  };
  // The file holds the name in code page 1250 and the error text is UTF-8, so the accented person
  // goes through Cp while the message does not.
  const Case cases[] = {
      {2000, "Jakub", "Can't find the voice specified in the ini file: Jakub"},
      {1000, Cp("Zuzana Ž"), "Nelze nalézt hlas uvedený v ini souboru: Zuzana Ž"},
  };
  for (const Case& c : cases) {
    Make("[Voice]\nvoiceallowed=1\nperson=" + c.person + "\n", FakeShell::Voices::Installed, c.base);
    const std::string before = shell->FileText();
    WhenOpen(*dialog, [&] { dialog->reject(); });  // must not come to that
    try {
      dialog->VoicesubmenuClick();
      ADD_FAILURE() << "no error for " << c.person;
    } catch (const FatalError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
    EXPECT_FALSE(dialog->isVisible());
    // The missing name stays in the file; no other voice is stored in its place.
    EXPECT_EQ(shell->FileText(), before);
  }
}

TEST_F(VoiceDialogTest, WithoutAnyVoiceTheDialogOpensEmptyAndAStoredVoiceIsMissing) {
  Make("[voice]\nvoiceallowed=1\n", FakeShell::Voices::None);
  EXPECT_FALSE(shell->Speech().Sapi4Available());
  EXPECT_EQ(dialog->voicelist->count(), 0);
  Open([&] {
    EXPECT_FALSE(dialog->speedtb->isEnabled());
    EXPECT_EQ(Focused(), dialog->voicelist);
    PressKey(Qt::Key_Escape);
  });
  // No voice follows the list's caption, so the text ends in its blank; captions are said with
  // their ampersand.
  EXPECT_EQ(shell->said, (std::vector<std::string>{S(1000, 11), Cp("&Hlasy "), Cp("Překladač Orvena Basicu - sedma")}));

  Make("[Voice]\nvoiceallowed=1\nperson=Czech\n", FakeShell::Voices::None, 2000);
  // A named voice that is missing is an error, while no name at all, as above, is not.
  EXPECT_THROW(voice->PrepareSpeechForStart(), FatalError);
}

TEST_F(VoiceDialogTest, OpeningAnnouncesTheDialogThenTheVoiceAndTheListsFirstFocusIsSilent) {
  for (int base : {1000, 2000, 3000}) {
    Make(kCzechVoice, FakeShell::Voices::Installed, base);
    std::vector<std::string> atOpening;
    Open([&] {
      // Copied inside the steps, because closing adds the main window to said.
      atOpening = shell->said;
      EXPECT_EQ(Focused(), dialog->voicelist);
      PressKey(Qt::Key_Escape);
    });
    // Two texts and no third: the list has the focus, but this first time it does not say itself.
    EXPECT_EQ(atOpening, (std::vector<std::string>{S(base, 11), S(base, 12) + " Czech"}));
  }
}

TEST_F(VoiceDialogTest, EachControlSaysItselfWhenItGetsTheFocus) {
  Make(kCzechVoice);
  std::vector<std::string> tour;
  Open([&] {
    shell->said.clear();
    // Pitch, speed, volume, the choosing button and the closing one; the sixth Tab wraps round.
    for (int i = 0; i < 5; ++i) PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Tab);  // round to the list again
    tour = shell->said;
    PressKey(Qt::Key_Escape);
  });
  EXPECT_EQ(tour, (std::vector<std::string>{Cp("&Výška 40"), "&Rychlost 200", Cp("Hla&sitost 128"), "Zvolit hl&as",
                                            Cp("Za&vřít"), "&Hlasy Czech"}));
}

// With a screen reader, which says each control as it gets the focus, each
// new value and the window the focus goes back to, the dialog says only what
// nobody else does: that the voice was chosen.
TEST_F(VoiceDialogTest, WithAScreenReaderOnlyTheChoiceIsSaid) {
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "ok" : "close");
    Make(kCzechVoice);
    shell->screenReader = true;
    Open([&] {
      // Five controls follow the list, so six Tabs end on it again and Down changes the voice row.
      for (int i = 0; i < 6; ++i) PressKey(Qt::Key_Tab);
      PressKey(Qt::Key_Down);  // the list again: another voice
      dialog->speedtb->setFocus(Qt::TabFocusReason);
      PressKey(Qt::Key_Right);
      // Silent, but still tuning: one step up from the stored 200.
      EXPECT_EQ(Attributes().SpeedGet(), 201u);
      (ok ? dialog->vyberhlasbitbtn : dialog->closebitbtn)->click();
    });
    EXPECT_EQ(shell->said, ok ? std::vector<std::string>{Cp("Hlas vybrán.")} : std::vector<std::string>{});
  }
}

// A list's current item counts as focused to a screen reader even before the
// list has the focus: with one running, the list has none until it takes the
// focus (once the opening keys are up), and then the chosen voice again.
TEST_F(VoiceDialogTest, WithAScreenReaderTheListsItemWaitsForTheListsFocus) {
  Make(kCzechVoice);
  shell->screenReader = true;
  // Neither start value can come from the list, which gives -1 for no row: -2 means the steps did
  // not run, and -3 below that the list did not get the focus in time.
  int rowWhileWaiting = -2;
  int rowWithTheFocus = -2;
  Open([&] {
    rowWhileWaiting = dialog->voicelist->currentRow();
    // Up to 200 times 10 ms for the delayed focus to arrive.
    for (int wait = 0; wait < 200 && Focused() != dialog->voicelist; ++wait) QTest::qWait(10);
    rowWithTheFocus = Focused() == dialog->voicelist ? dialog->voicelist->currentRow() : -3;
    PressKey(Qt::Key_Escape);
  });
  EXPECT_EQ(rowWhileWaiting, -1);
  EXPECT_EQ(rowWithTheFocus, 0);  // Czech
  EXPECT_EQ(shell->said, std::vector<std::string>{});
}

TEST_F(VoiceDialogTest, TheLabelsAcceleratorMovesTheFocusToItsTrackBar) {
  Make(kCzechVoice);
  Open([&] {
    // The shortcut belongs to the label, which hands the focus on to its bar.
    PressKey(Qt::Key_R, Qt::AltModifier);  // &Rychlost
    EXPECT_EQ(Focused(), dialog->speedtb);
    PressKey(Qt::Key_S, Qt::AltModifier);  // Hla&sitost
    EXPECT_EQ(Focused(), dialog->volumetb);
    PressKey(Qt::Key_Escape);
  });
}

TEST_F(VoiceDialogTest, MovingATrackBarTunesTheVoiceAndSaysThePosition) {
  Make(kCzechVoice);
  Open([&] {
    shell->said.clear();
    dialog->speedtb->setValue(120);
    EXPECT_EQ(Attributes().SpeedGet(), 120u);
    dialog->volumetb->setValue(200);
    // The position fills the high byte of each 16-bit half: 200 * 256 is 51200, once for the left
    // channel and once shifted for the right.
    EXPECT_EQ(Attributes().VolumeGet(), 51200u | (51200u << 16));  // both channels
    dialog->pitchtb->setValue(70);
    EXPECT_EQ(Attributes().PitchGet(), 70u);
    EXPECT_EQ(shell->said, (std::vector<std::string>{"120", "200", "70"}));
    // And from the keyboard: one step.
    dialog->speedtb->setFocus(Qt::TabFocusReason);
    shell->said.clear();
    PressKey(Qt::Key_Right);
    EXPECT_EQ(Attributes().SpeedGet(), 121u);
    EXPECT_EQ(shell->said, std::vector<std::string>{"121"});
    PressKey(Qt::Key_Escape);
  });
}

TEST_F(VoiceDialogTest, OkStoresTheVoiceAndSaysSoInTheNewVoice) {
  Make(kCzechVoice);
  Open([&] {
    // Focus first, then clear, so that anything the list says of itself is dropped.
    dialog->voicelist->setFocus();
    shell->said.clear();
    PressKey(Qt::Key_Down);  // the next voice, said in the one still selected
    EXPECT_EQ(shell->said, std::vector<std::string>{"Slovak"});
    // Down picks but does not select; Slovak takes over when OK is pressed.
    EXPECT_EQ(shell->Speech().SelectedVoice()->modeName, "Czech");
    dialog->speedtb->setValue(300);
    dialog->vyberhlasbitbtn->click();
  });
  EXPECT_EQ(shell->said.back(), Cp("Hlas vybrán."));
  EXPECT_EQ(shell->Speech().SelectedVoice()->modeName, "Slovak");
  const StoredVoice stored = LoadStoredVoice(shell->Settings());
  EXPECT_EQ(stored.person, "Slovak");
  // Pitch and volume were not touched: the new voice gets the values on the bars, not its own 50
  // and 255.
  EXPECT_EQ(stored.pitch, 40);
  EXPECT_EQ(stored.speed, 300);
  EXPECT_EQ(stored.volume, 128);
  EXPECT_EQ(Attributes().SpeedGet(), 300u);
}

TEST_F(VoiceDialogTest, CancelAnnouncesTheMainWindowAndStoresNothing) {
  // Before any game (no voice selected yet) and after one.
  for (bool afterAGame : {false, true}) {
    SCOPED_TRACE(afterAGame ? "after a game" : "first thing");
    Make("[Voice]\nvoiceallowed=1\nperson=Slovak\npitch=40\nspeed=200\nvolume=128\n");
    // Here the voice is already selected when the dialog opens; in the other round opening selects
    // it.
    if (afterAGame) voice->PrepareSpeechForStart();
    const std::string before = shell->FileText();
    std::vector<int> opened;
    Open([&] {
      opened = {dialog->voicelist->currentRow(), dialog->pitchtb->value(), dialog->speedtb->value(),
                dialog->volumetb->value()};
      // Picked and then abandoned: the selected voice at the end is still Slovak.
      dialog->voicelist->setCurrentRow(2);
      dialog->speedtb->setValue(400);
      dialog->closebitbtn->click();
    });
    // Row 1 is Slovak, and the bars show the stored values in both rounds.
    EXPECT_EQ(opened, (std::vector<int>{1, 40, 200, 128}));
    EXPECT_EQ(shell->said.back(), Cp("Překladač Orvena Basicu - sedma"));
    EXPECT_EQ(shell->FileText(), before);
    // The tuning stays until the stored values are applied again.
    EXPECT_EQ(Attributes().SpeedGet(), 400u);
    voice->PrepareSpeechForStart();
    EXPECT_EQ(Attributes().SpeedGet(), 200u);
    EXPECT_EQ(shell->Speech().SelectedVoice()->modeName, "Slovak");
  }
}

TEST_F(VoiceDialogTest, OpeningBeforeAnyVoiceWasSelectedStoresTheFirstVoice) {
  Make("[voice]\nvoiceallowed=1\n");
  // Opening selects a voice and, with no person in the file, stores it with its own values; Escape
  // does not take that back.
  Open([&] { PressKey(Qt::Key_Escape); });
  const StoredVoice stored = LoadStoredVoice(shell->Settings());
  EXPECT_EQ(stored.person, "Czech");
  EXPECT_EQ(stored.speed, 175);
  EXPECT_EQ(stored.pitch, 50);
  EXPECT_EQ(stored.volume, 255);
}

TEST_F(VoiceDialogTest, TheStartCommandSelectsAndStoresTheVoiceOnlyForTheEspeakVoice) {
  Make("[voice]\nvoiceallowed=1\n");
  shell->Speech().SetUseSapi5(true);
  shell->Speech().SetUseSapi5(false);  // switched back: not ready
  voice->PrepareSpeechForStart();
  EXPECT_TRUE(shell->Speech().SpeechReady());
  EXPECT_EQ(LoadStoredVoice(shell->Settings()).person, "Czech");

  Make("[voice]\nvoiceallowed=1\n");
  shell->Speech().SetUseSapi5(true);
  const std::string before = shell->FileText();
  // With the other engine in use the Start command selects no espeak voice, and the file is left
  // alone.
  voice->PrepareSpeechForStart();
  EXPECT_EQ(shell->Speech().SelectedVoice(), nullptr);
  EXPECT_EQ(shell->FileText(), before);
}

TEST_F(VoiceDialogTest, WithTheSpeechServiceChosenTheDialogStillTunesTheEspeakVoice) {
  Make(kCzechVoice);
  shell->Speech().SetUseSapi5(true);  // ready, through the other engine
  Open([&] {
    dialog->pitchtb->setValue(60);
    dialog->vyberhlasbitbtn->click();
  });
  ASSERT_TRUE(shell->Speech().SelectedVoice());
  EXPECT_TRUE(shell->Speech().UseSapi5());
  EXPECT_EQ(shell->Speech().SelectedVoice()->modeName, "Czech");
  EXPECT_EQ(Attributes().PitchGet(), 60u);
  // Not moved in the dialog: the speed comes from the file, while the pitch is the 60 just set.
  EXPECT_EQ(Attributes().SpeedGet(), 200u);
  EXPECT_EQ(LoadStoredVoice(shell->Settings()).pitch, 60);
  EXPECT_EQ(shell->said.back(), Cp("Hlas vybrán."));
}

TEST_F(VoiceDialogTest, AFailedWriteOnOkReachesTheCallerAndTheFileKeepsItsText) {
  Make(kCzechVoice);
  voice->PrepareSpeechForStart();
  const std::string before = shell->FileText();
  bool failed = false;
  // A first OK that succeeds, so the failing one has stored values it must not damage.
  Open([&] {
    dialog->speedtb->setValue(300);
    dialog->vyberhlasbitbtn->click();
  });
  // Reopened with the writes failing this time, and a value changed (the same
  // values again would leave the file alone).
  shell->said.clear();
  {
    FailingWrites full;
    WhenOpen(
        *dialog,
        [&] {
          dialog->speedtb->setValue(250);
          dialog->vyberhlasbitbtn->click();
        },
        [this] { return dialog->VoiceDialogShown(); });
    try {
      dialog->VoicesubmenuClick();
    } catch (const SettingsWriteError&) {
      failed = true;
    }
  }
  EXPECT_TRUE(failed);
  EXPECT_NE(shell->FileText(), before);                               // the first OK was stored...
  EXPECT_NE(shell->FileText().find("speed=300"), std::string::npos);  // ...and is still there
  // The voice says it was chosen after the write, so a failed write leaves it unsaid.
  EXPECT_EQ(std::find(shell->said.begin(), shell->said.end(), Cp("Hlas vybrán.")), shell->said.end());
}

TEST_F(VoiceDialogTest, EveryControlIsNamedForAScreenReader) {
  Make(kCzechVoice);
  // The names leave out the ampersand wherever it stands: "Hla&sitost" becomes "Hlasitost".
  EXPECT_EQ(dialog->voicelist->accessibleName(), QStringLiteral("Hlasy"));
  EXPECT_EQ(dialog->pitchtb->accessibleName(), QStringLiteral("Výška"));
  EXPECT_EQ(dialog->speedtb->accessibleName(), QStringLiteral("Rychlost"));
  EXPECT_EQ(dialog->volumetb->accessibleName(), QStringLiteral("Hlasitost"));
  EXPECT_EQ(dialog->vyberhlasbitbtn->accessibleName(), QStringLiteral("Zvolit hlas"));
  EXPECT_EQ(dialog->closebitbtn->accessibleName(), QStringLiteral("Zavřít"));
}

}  // namespace
}  // namespace sedma::test
