// The window's first words: a player who cannot see the blank screen hears
// what started and how to begin, once, unless a screen reader speaks for the
// player (it reads the window's title and the screen's description itself).
#include <QTimer>

#include "dialogs/uitext.h"
#include "locale/screenreadertexts.h"
#include "shell/tform1.h"

namespace sedma {

void TForm1::SayFirstWordsOnceShown() {
  // After the window has shown; like a menu command, it waits for the next
  // message pass, and a key stops it as it stops any text.
  QTimer::singleShot(0, this, [this] {
    if (!closed_ && !ScreenReaderRuns()) RunMenuCommand(&TForm1::SayFirstWords);
  });
}

void TForm1::SayFirstWords() {
  SpeakAndWait(DeviceText(windowTitle()) + ". " +
               GetScreenReaderText(ScreenReaderText::ScreenDescription, LanguageBase()));
}

}  // namespace sedma
