// The keys that say again what was said: the last text, the one before and
// the one after, through the session's voice as the face speaks, the same in
// the window and the terminal.
#include "device/devicesession.h"
#include "locale/viewtexts.h"
#include "speech/speechoutput.h"

namespace sedma {
namespace {

// A stopped text ends within a mixer period (espeak-ng) or about 100 ms (the
// speech service); one that never says so must not hold the key.
constexpr std::chrono::milliseconds kStoppedTextBound{1000};

}  // namespace

void DeviceSession::WaitForStoppedText() {
  if (!speech_->Sapi4Busy() && !speech_->Sapi5Busy()) return;
  bool overdue = false;
  const MessagePump::AlarmId alarm = pump_.SetAlarm(kStoppedTextBound, [&overdue] { overdue = true; });
  while ((speech_->Sapi4Busy() || speech_->Sapi5Busy()) && !overdue) pump_.WaitForMessages();
  pump_.CancelAlarm(alarm);
}

void DeviceSession::SayFromHistory(HistoryKey key) {
  // Like any key it stops the text being said; the program goes on after it
  // (in the window the key's Ctrl has silenced it until its next key poll).
  // It keeps no silence of its own: a key typed while it speaks is answered
  // aloud by the poll that takes it.
  KeyStopsVoiceAndTone();
  // The text it stopped must end first: its end would end this one's wait.
  WaitForStoppedText();
  SpeechHistory::Step step;
  switch (key) {
    case HistoryKey::Last: step = history_.Last(); break;
    case HistoryKey::Previous: step = history_.Previous(); break;
    case HistoryKey::Next: step = history_.Next(); break;
  }
  const int language = languageBase_;
  std::string text;
  switch (step.kind) {
    case SpeechHistory::Step::Kind::Text: text = step.text; break;
    case SpeechHistory::Step::Kind::AtOldest: text = GetViewText(ViewText::HistoryOldest, language); break;
    case SpeechHistory::Step::Kind::AtNewest: text = GetViewText(ViewText::HistoryNewest, language); break;
    case SpeechHistory::Step::Kind::Empty: text = GetViewText(ViewText::HistoryEmpty, language); break;
  }
  SpeakThroughFace(text);
}

}  // namespace sedma
