// Keys as they meet a running game in the window: a tap shorter than one key
// poll, Ctrl that silences what the program goes on printing, and the waits
// for a click that hold keys, menu commands and the tone timer back while they
// serve everything else.
#include <QAction>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <optional>
#include <regex>

#include "gui/windowfixture.h"
#include "runtime/blockingwait.h"
#include "shell/qtmessagepump.h"
#include "sound/audiodevice.h"
#include "sound/dxsound.h"
#include "sound/wavecollection.h"

using namespace sedma;
using namespace sedma::test;

namespace {

using namespace std::chrono_literals;

// A seed whose game has the computer shuffle: the player's first poll after
// "a" is the turn's.
constexpr std::uint32_t kSeed = 20261214;

void Tap(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyPress(form.printmemo, key, modifiers);
  QTest::keyRelease(form.printmemo, key, modifiers);
}

void TapCharacter(TForm1& form, char character) {
  QTest::keyPress(form.printmemo, character);
  QTest::keyRelease(form.printmemo, character);
}

// Plays a game through its key polls: the n-th action runs just before the
// n-th poll's click, as keys that came during the click and wait for the poll.
// Past the script, Escape ends the game.
void PlayAtPolls(RecordingForm& form, std::vector<std::function<void()>> actions) {
  form.runtime().FixedSeed = kSeed;
  std::size_t poll = 0;
  form.onClick = [&](std::int64_t number) {
    if (number != 9) return;
    if (poll < actions.size()) {
      actions[poll++]();
    } else {
      Tap(form, Qt::Key_Escape);
    }
  };
  form.Startsubmenu->trigger();  // returns when the run ends
  form.onClick = nullptr;
}

// The loopback device is mixed only by work posted while the window waits
// for a click, 5 ms a time, so that how far a click got tells where its wait
// ended, whatever the machine's speed. At the key poll's click, the n-th
// action runs at the first mixing step inside the wait (keys that arrive while
// the click plays), or, duringClick false, before the wait begins (keys that
// are in as the poll's click starts). Past the script, Escape ends the game.
struct MixedClicks {
  explicit MixedClicks(RecordingForm& form) : form(form) {}
  void Play(std::vector<std::function<void()>> actions, bool duringClick = true) {
    form.runtime().FixedSeed = kSeed;
    form.onClick = [this, duringClick, actions = std::move(actions)](std::int64_t number) {
      if (atClick) atClick();
      std::function<void()> action;
      if (number == 9) {
        action = poll < actions.size() ? actions[poll++] : [this] { Tap(form, Qt::Key_Escape); };
      }
      if (action && !duringClick) {
        action();
        action = nullptr;
      }
      form.pump().Post([this, action, run = ++clicks] { Mix(run, action); });
    };
    form.Startsubmenu->trigger();
    form.onClick = nullptr;
  }
  // One chain of steps at a time: the click's own.
  void Mix(int run, const std::function<void()>& action) {
    if (run != clicks || !form.pump().InBlockingWait()) return;
    form.session().sound().Device().Render(240);
    if (action) action();
    form.pump().Post([this, run] { Mix(run, {}); });
  }
  int PollClicksPlaying() { return form.session().waveList().Items().Find("click9").PlayingCopies(); }

  RecordingForm& form;
  std::size_t poll = 0;
  int clicks = 0;
  // Before each click, ahead of its action.
  std::function<void()> atClick;
};

std::vector<std::string> ShownLines(TForm1& form) {
  std::vector<std::string> lines;
  for (QTextBlock block = form.printmemo->document()->begin(); block.isValid(); block = block.next()) {
    lines.push_back(block.text().toStdString());
  }
  return lines;
}

bool Shown(TForm1& form, const std::string& text) {
  for (const std::string& line : ShownLines(form)) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

std::size_t IndexOf(const std::vector<std::string>& events, const std::string& event) {
  return static_cast<std::size_t>(std::find(events.begin(), events.end(), event) - events.begin());
}

const std::string kFirstHelpLine = "say ef8; vyhoďeňie karty.";
const std::string kThirdHelpLine = "ef6; prerušeňie boja.";
const std::string kLastHelpLine = "príkaz ahoj; ukončeňie programu.";
const std::regex kTimeSaid("say [0-9]{2} [0-9]{2}");

}  // namespace

class KeysDuringPlayTest : public QObject {
  Q_OBJECT

 private slots:
  // Pressed and released before the poll takes the key: the game still answers.
  void ATapShorterThanAPollReachesTheGame_data() {
    QTest::addColumn<std::function<void(TForm1&)>>("tap");
    QTest::newRow("right") << std::function<void(TForm1&)>([](TForm1& form) { Tap(form, Qt::Key_Right); });
    QTest::newRow("left") << std::function<void(TForm1&)>([](TForm1& form) { Tap(form, Qt::Key_Left); });
    QTest::newRow("up") << std::function<void(TForm1&)>([](TForm1& form) { Tap(form, Qt::Key_Up); });
    QTest::newRow("f7") << std::function<void(TForm1&)>([](TForm1& form) { Tap(form, Qt::Key_F7); });
    QTest::newRow("shift f6") << std::function<void(TForm1&)>([](TForm1& form) {
      QTest::keyPress(form.printmemo, Qt::Key_Shift);
      Tap(form, Qt::Key_F6, Qt::ShiftModifier);
      QTest::keyRelease(form.printmemo, Qt::Key_Shift, Qt::ShiftModifier);
    });
    QTest::newRow("question mark") << std::function<void(TForm1&)>([](TForm1& form) { TapCharacter(form, '?'); });
  }
  void ATapShorterThanAPollReachesTheGame() {
    QFETCH(std::function<void(TForm1&)>, tap);
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    std::size_t saidBeforeTap = 0;
    std::size_t saidAfterTap = 0;
    PlayAtPolls(form, {[&] { TapCharacter(form, 'a'); },
                       [&] {
                         saidBeforeTap = form.events.size();
                         tap(form);
                       },
                       [&] { saidAfterTap = form.events.size(); }});
    QVERIFY(saidBeforeTap > 0);
    QVERIFY2(saidAfterTap > saidBeforeTap, "the game did not answer the tap");
    QVERIFY(fixture.messages.empty());
  }

  // A key during the third line of the key list ('?'); F7 at a later poll.
  // What is said from the list's first line to the time of F7.
  void CtrlSilencesThePrintingUntilTheNextPoll_data() {
    QTest::addColumn<std::function<void(TForm1&)>>("keys");
    QTest::addColumn<int>("helpLinesSaid");
    QTest::addColumn<std::vector<std::string>>("thenSaid");
    // The list is printed to its end, and the turn's prompt after it, unheard;
    // the next poll speaks again.
    QTest::newRow("ctrl") << std::function<void(TForm1&)>([](TForm1& form) {
      QTest::keyPress(form.printmemo, Qt::Key_Control);
      QTest::keyRelease(form.printmemo, Qt::Key_Control, Qt::ControlModifier);
    }) << 3 << std::vector<std::string>{};
    // The combination is answered once the game polls (a key it has no use for).
    QTest::newRow("ctrl+left") << std::function<void(TForm1&)>([](TForm1& form) {
      QTest::keyPress(form.printmemo, Qt::Key_Control);
      Tap(form, Qt::Key_Left, Qt::ControlModifier);
      QTest::keyRelease(form.printmemo, Qt::Key_Control, Qt::ControlModifier);
    }) << 3 << std::vector<std::string>{"say vyhoď kartu.", "say pre zoznam kláves napíš otáznik."};
    // Other keys stop the line being said, not the next ones.
    QTest::newRow("shift") << std::function<void(TForm1&)>([](TForm1& form) {
      QTest::keyPress(form.printmemo, Qt::Key_Shift);
      QTest::keyRelease(form.printmemo, Qt::Key_Shift, Qt::ShiftModifier);
    }) << 21 << std::vector<std::string>{"say vyhoď kartu."};
  }
  void CtrlSilencesThePrintingUntilTheNextPoll() {
    QFETCH(std::function<void(TForm1&)>, keys);
    QFETCH(int, helpLinesSaid);
    QFETCH(std::vector<std::string>, thenSaid);
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    form.onSay = [&](const std::string& text) {
      if (text == kThirdHelpLine) keys(form);
    };
    PlayAtPolls(form, {[&] { TapCharacter(form, 'a'); }, [&] { TapCharacter(form, '?'); }, [] {},
                       [&] { Tap(form, Qt::Key_F7); }});
    const std::vector<std::string>& said = form.events;
    std::size_t first = IndexOf(said, kFirstHelpLine);
    QVERIFY(first < said.size());
    QVERIFY(Shown(form, kLastHelpLine));
    std::size_t time = static_cast<std::size_t>(
        std::find_if(said.begin() + static_cast<std::ptrdiff_t>(first), said.end(),
                     [](const std::string& event) { return std::regex_match(event, kTimeSaid); }) -
        said.begin());
    QVERIFY2(time < said.size(), "F7 was not answered aloud");
    QCOMPARE(time - first, static_cast<std::size_t>(helpLinesSaid) + thenSaid.size());
    QCOMPARE(std::vector<std::string>(
                 said.begin() + static_cast<std::ptrdiff_t>(first + static_cast<std::size_t>(helpLinesSaid)),
                 said.begin() + static_cast<std::ptrdiff_t>(time)),
             thenSaid);
  }

  // The key poll's click gives way to a key: the game answers while the click
  // still plays, and says, sounds and shows what it would have after the
  // click (the same game with each key in before its poll's click began).
  void AKeyDuringThePollsClickIsAnsweredWhileTheClickPlaysOn() {
    auto game = [](RecordingForm& form) {
      return std::vector<std::function<void()>>{
          [&form] { TapCharacter(form, 'a'); }, [&form] { Tap(form, Qt::Key_Right); },
          [&form] { Tap(form, Qt::Key_Left); }, [&form] { TapCharacter(form, '?'); }};
    };
    std::vector<std::string> keysBefore;
    {
      WindowFixture fixture;
      fixture.openSound = [](TDXSound& sound) { sound.Initialize(AudioDevice::OpenLoopback(48000)); };
      RecordingForm& form = fixture.Start();
      MixedClicks clicks(form);
      clicks.Play(game(form), false);
      keysBefore = form.events;
      QVERIFY(fixture.messages.empty());
    }
    WindowFixture fixture;
    fixture.openSound = [](TDXSound& sound) { sound.Initialize(AudioDevice::OpenLoopback(48000)); };
    RecordingForm& form = fixture.Start();
    MixedClicks clicks(form);
    // Whether the poll's click still played when the game went on after a
    // key: at what it said or played next.
    std::vector<bool> playingAfterKey;
    bool tapped = false;
    auto next = [&] {
      if (tapped) playingAfterKey.push_back(clicks.PollClicksPlaying() > 0);
      tapped = false;
    };
    form.onSay = [&](const std::string&) { next(); };
    clicks.atClick = next;
    std::vector<std::function<void()>> actions;
    for (auto& action : game(form)) {
      actions.push_back([&tapped, action] {
        action();
        tapped = true;
      });
    }
    clicks.Play(actions);
    QVERIFY(fixture.messages.empty());
    QCOMPARE(form.events, keysBefore);
    QCOMPARE(playingAfterKey, std::vector<bool>(actions.size(), true));
  }

  // Ctrl that comes during the poll's click silences from that poll on, as a
  // Ctrl that waited for the poll's message pass would: the answer to
  // Ctrl+Left is printed unheard, and the next poll speaks again.
  void CtrlDuringThePollsClickSilencesItsAnswer() {
    WindowFixture fixture;
    fixture.openSound = [](TDXSound& sound) { sound.Initialize(AudioDevice::OpenLoopback(48000)); };
    RecordingForm& form = fixture.Start();
    MixedClicks clicks(form);
    std::size_t saidBefore = 0;
    std::size_t saidAfter = 0;
    clicks.Play({[&] { TapCharacter(form, 'a'); },
                 [&] {
                   saidBefore = form.events.size();
                   QTest::keyPress(form.printmemo, Qt::Key_Control);
                   Tap(form, Qt::Key_Left, Qt::ControlModifier);
                   QTest::keyRelease(form.printmemo, Qt::Key_Control, Qt::ControlModifier);
                 },
                 [&] {
                   saidAfter = form.events.size();
                   Tap(form, Qt::Key_F7);
                 }});
    QVERIFY(saidBefore > 0);
    QCOMPARE(saidAfter, saidBefore);
    QVERIFY2(form.events.size() > saidAfter && std::regex_match(form.events[saidAfter], kTimeSaid),
             "F7 at the next poll was not answered aloud");
  }

  // A tick of the tone timer that falls inside a click waits for the next
  // message pass, and is gone if the timer was stopped meanwhile; posted work
  // (the engines' notices, a screen reader's requests) is served at once.
  void ABlockingWaitServesPostedWorkAndHoldsTheTickBack_data() {
    QTest::addColumn<bool>("stopAfterWait");
    QTest::addColumn<int>("ticksAfter");
    QTest::newRow("tick delivered after the wait") << false << 1;
    QTest::newRow("stopped meanwhile") << true << 0;
  }
  void ABlockingWaitServesPostedWorkAndHoldsTheTickBack() {
    QFETCH(bool, stopAfterWait);
    QFETCH(int, ticksAfter);
    QTimer timer;
    QtMessagePump pump(timer);
    int ticks = 0;
    pump.StartTimer(1ms, [&] {
      ++ticks;
      pump.StopTimer();
    });
    bool postedInsideWait = false;
    pump.Post([&] { postedInsideWait = pump.InBlockingWait(); });
    WaitWithoutInput(&pump, WaitClock::now() + 60ms);
    QVERIFY(postedInsideWait);
    QCOMPARE(ticks, 0);
    if (stopAfterWait) pump.StopTimer();
    for (int i = 0; i < 5; ++i) pump.ProcessMessages();
    QCOMPARE(ticks, ticksAfter);
  }

  // The guards of the speech service's answers: alarms ring beside the tone
  // timer, once each and in their order, a cancelled one never.
  void AlarmsRingBesideTheTimerUnlessCancelled() {
    QTimer timer;
    QtMessagePump pump(timer);
    std::vector<int> rung;
    int ticks = 0;
    pump.StartTimer(5ms, [&] { ++ticks; });
    pump.SetAlarm(60ms, [&] { rung.push_back(2); });
    auto cancelled = pump.SetAlarm(10ms, [&] { rung.push_back(0); });
    pump.SetAlarm(30ms, [&] { rung.push_back(1); });
    pump.CancelAlarm(cancelled);
    QTRY_COMPARE_WITH_TIMEOUT(rung.size(), std::size_t{2}, 10000);
    QCOMPARE(rung, (std::vector<int>{1, 2}));
    QVERIFY(ticks > 0);
    pump.StopTimer();
    pump.CancelAlarm(cancelled);
    QTest::qWait(20);
    QCOMPARE(rung.size(), std::size_t{2});
  }

  // A tone that something inside a click plays (a command of the window)
  // times itself with the timer: its ticks are not held back, or it would
  // wait for ever.
  void ATimerStartedInsideAWaitTicksThere() {
    QTimer timer;
    QtMessagePump pump(timer);
    bool ticked = false;
    pump.Post([&] {
      pump.StartTimer(1ms, [&] {
        ticked = true;
        pump.StopTimer();
      });
      // Bounded, so that a fault fails the test instead of hanging it.
      WaitClock::time_point giveUp = WaitClock::now() + 5s;
      while (!ticked && WaitClock::now() < giveUp) pump.WaitForMessages();
    });
    WaitWithoutInput(&pump, WaitClock::now() + 60ms);
    QVERIFY(ticked);
  }

  // A click of known length is not looked at before its length has passed,
  // yet what is posted meanwhile is served at once, and a wave that is
  // still playing then is looked at again until it ends.
  void AWaitLooksOnlyFromItsFirstLookAndServesMeanwhile() {
    QTimer timer;
    QtMessagePump pump(timer);
    const WaitClock::time_point start = WaitClock::now();
    const WaitClock::time_point firstLook = start + 40ms;
    std::optional<WaitClock::time_point> firstCall;
    int looks = 0;
    std::optional<WaitClock::time_point> served;
    pump.Post([&] { served = WaitClock::now(); });
    WaitWithoutInput(
        &pump, start + 5s,
        [&] {
          if (!firstCall) firstCall = WaitClock::now();
          return ++looks == 3;
        },
        firstLook);
    QVERIFY(served.has_value());
    QVERIFY(*served < firstLook);
    QVERIFY(firstCall.has_value());
    QVERIFY(*firstCall >= firstLook);
    QCOMPARE(looks, 3);
  }

  // A menu item that a screen reader activates during a click runs after it,
  // in every menu.
  void AMenuCommandDuringAClickWaitsForTheNextPass_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("said");
    QTest::newRow("Program") << "anouncetypeitem"
                             << "say Znaky - Klasická";
    QTest::newRow("Settings") << "keyboardechoitem"
                              << "say Slova";
    QTest::newRow("View") << "contrastitem"
                          << "say Vysoký kontrast";
  }
  void AMenuCommandDuringAClickWaitsForTheNextPass() {
    QFETCH(QString, item);
    QFETCH(QString, said);
    WindowFixture fixture;
    fixture.WriteSettings("[keyboard]\r\necho=1\r\n[display]\r\ncontrast=0\r\n");
    RecordingForm& form = fixture.Start();
    auto* action = form.findChild<QAction*>(item);
    QVERIFY(action != nullptr);
    form.pump().Post([&] { action->trigger(); });
    // A wait of the device's, on the waiter the window gave its session: its
    // pump, which serves the window meanwhile.
    QCOMPARE(form.session().Waiter(), static_cast<BlockingWaiter*>(&form.pump()));
    WaitWithoutInput(form.session().Waiter(), WaitClock::now() + 60ms);
    QVERIFY(form.events.empty());
    form.pump().ProcessMessages();
    QVERIFY(!form.events.empty());
    QCOMPARE(QString::fromStdString(form.events.back()), said);
  }

  // The game's keys are the game's alone: the screen's caret neither moves nor
  // selects with them. After each print it stands at the start of the line
  // written last. (What a screen reader hears of it is checked with Orca,
  // end to end: offscreen, Qt tells no screen reader anything.)
  void GameKeysLeaveTheCaretOnTheLineWrittenLast() {
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    std::vector<std::string> wrong;
    auto look = [&](const char* when) {
      QTextCursor caret = form.printmemo->textCursor();
      QTextBlock last = form.printmemo->document()->lastBlock();
      while (last.isValid() && last.text().isEmpty()) last = last.previous();
      if (caret.hasSelection() || caret.positionInBlock() != 0 || caret.block() != last) {
        wrong.push_back(std::string(when) + ": caret at " + std::to_string(caret.position()) + " in line " +
                        std::to_string(caret.blockNumber()) + ", last written " + std::to_string(last.blockNumber()));
      }
    };
    std::vector<std::function<void()>> polls = {[&] { TapCharacter(form, 'a'); }};
    for (int turn = 0; turn < 6; ++turn) {
      polls.push_back([&] {
        look("at the poll");
        QTest::keyPress(form.printmemo, Qt::Key_Shift);
        Tap(form, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyRelease(form.printmemo, Qt::Key_Shift, Qt::ShiftModifier);
        Tap(form, Qt::Key_Left);
        Tap(form, Qt::Key_End, Qt::ShiftModifier);
        look("after the keys");
      });
    }
    PlayAtPolls(form, polls);
    QVERIFY2(wrong.empty(), wrong.empty() ? "" : wrong.front().c_str());
    // After the game, "ready" is the line written last; idle, the keys move
    // the caret for reading.
    look("after the game");
    QVERIFY(wrong.empty());
    Tap(form, Qt::Key_Up);
    QVERIFY(form.printmemo->textCursor().blockNumber() > 0);
    look("after Up, idle");
    QCOMPARE(wrong.size(), std::size_t{1});
  }
};

QTEST_MAIN(KeysDuringPlayTest)
#include "keysduringplay_test.moc"
