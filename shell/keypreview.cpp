// The main window sees every key typed in it before the focused control: the
// held-key table, the key handlers, and the menu's shortcuts, which the menu
// takes whether their items are enabled or not.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "keyboard/keycodes.h"
#include "shell/errorreport.h"
#include "shell/qtkeymap.h"
#include "shell/qtmessagepump.h"
#include "shell/tform1.h"

namespace sedma {
namespace {

// The keys of a braille chord: the six dots and Space.
bool IsChordKey(int virtualKey) {
  if (virtualKey == vk::Space) return true;
  for (int dot : vk::DotKeys) {
    if (virtualKey == dot) return true;
  }
  return false;
}

}  // namespace

void TForm1::FormKeyDown(int virtualKey, ShiftState shift) {
  // The session stops the voice and a tone, and keeps a running program
  // silent after Ctrl; Alt+F4 is a way out of the window.
  if (session_->KeyDown(virtualKey, shift) == KeyboardInput::KeyDownResult::AltF4) {
    if (SaveRamBeforeLeaving() != Leaving::Stay) TerminateNow();
  }
}

void TForm1::FormKeyPress(char cp1250) { session_->KeyPress(cp1250); }

void TForm1::FormKeyUp(int virtualKey, ShiftState shift) { session_->KeyUp(virtualKey, shift); }

QAction* TForm1::MenuShortcutAction(const QKeyEvent& event) const {
  Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(event.key())));
  for (QMenu* menu : {Programmenu, settingsmenu, viewmenu, helpmenu}) {
    for (QAction* action : menu->actions()) {
      if (!action->shortcut().isEmpty() && action->shortcut() == pressed) return action;
    }
  }
  return nullptr;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  QEvent::Type type = event->type();
  if (type == QEvent::WindowDeactivate && watched == this) {
    // Keys released in another window never reach this one.
    session_->ReleaseHeldKeys();
    return false;
  }
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  auto& key = static_cast<QKeyEvent&>(*event);
  // An open menu takes every key and lets Alt+F4 drop: it is a way out
  // there too.
  if (type == QEvent::KeyPress && key.key() == Qt::Key_F4 && (key.modifiers() & Qt::AltModifier) && IsOwnMenu(widget)) {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    Guarded(this, LanguageBase(), [&] { FormKeyDown(vk::F4, ShiftStateOf(key)); });
    return true;
  }
  // The menu bar, once the user has opened it, handles its own keys.
  if (widget->window() != this || qobject_cast<QMenuBar*>(widget) != nullptr) return false;
  // A key event is delivered to the focus widget, then to its parents: the
  // handlers see it once, at its first receiver.
  if (event == lastKeyEvent_ && type == lastKeyType_ && lastKeyReceiver_ != nullptr && widget != lastKeyReceiver_ &&
      widget->isAncestorOf(lastKeyReceiver_)) {
    return false;
  }
  lastKeyEvent_ = event;
  lastKeyType_ = type;
  lastKeyReceiver_ = widget;
  return PreviewKey(key);
}

bool TForm1::PreviewKey(QKeyEvent& event) {
  if (event.type() == QEvent::ShortcutOverride) {
    // Alt alone is handled below, so that the menu bar never takes the keys
    // of a running game by itself.
    if (event.key() == Qt::Key_Alt) {
      event.accept();
      return true;
    }
    // Left unaccepted, an enabled item's shortcut runs its command; a disabled
    // one's press arrives below and is swallowed there.
    return MenuShortcutAction(event) != nullptr;
  }
  int virtualKey = VirtualKeyOf(event);
  ShiftState shift = ShiftStateOf(event);
  // A chord held down types its letter once, whether Qt saw X's repeats or not.
  const bool chordKey = session_->BrailleKeys() && IsChordKey(virtualKey);
  if (event.type() == QEvent::KeyRelease) {
    // Every release counts, those Qt marks as a repeat too.
    const bool types = !chordKey || chordRepeats_.ReleaseTypes(virtualKey, event.timestamp(), event.isAutoRepeat());
    if (event.isAutoRepeat()) return false;  // X repeats a held key as release and press
    if (!types) {
      session_->ChordRepeatReleased(virtualKey);
    } else {
      if (virtualKey != 0) session_->KeyReleased(virtualKey);
      Guarded(this, LanguageBase(), [&] { FormKeyUp(virtualKey, shift); });
    }
    // Alt pressed and released alone opens the menu bar too, but not during
    // a game: the menu would take the game's keys from a player who only
    // pressed Alt.
    bool altAlone = altAlone_ && virtualKey == vk::Alt;
    altAlone_ = false;
    if (altAlone && !Running()) OpenMenuBar();
    return false;
  }
  if (chordKey) chordRepeats_.Pressed(virtualKey, event.timestamp());
  if (virtualKey != 0) session_->KeyHeld(virtualKey);
  altAlone_ = virtualKey == vk::Alt && !event.isAutoRepeat();
  if (MenuShortcutAction(event) != nullptr) return true;
  Guarded(this, LanguageBase(), [&] {
    FormKeyDown(virtualKey, shift);
    if (std::optional<char> typed = TypedCharacterOf(event)) FormKeyPress(*typed);
  });
  // F10 opens the menu bar, as in every desktop program; no game key is F10.
  if (event.key() == Qt::Key_F10 && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) OpenMenuBar();
  // During a game its keys are the game's alone: the screen's control would
  // move its caret or select with them, and a screen reader would read that
  // out over the game. Idle, the control moves its caret, for reading line by
  // line. Modifiers pass; Alt alone is handled above.
  return Running() && !IsModifierKey(event.key());
}

bool TForm1::IsOwnMenu(const QWidget* widget) const {
  if (widget == MainMenu) return true;
  for (const QMenu* menu : {Programmenu, settingsmenu, viewmenu, helpmenu}) {
    if (widget == menu) return true;
  }
  return false;
}

void TForm1::OpenMenuBar() {
  // The first menu drops down with its first item, where a screen reader
  // starts reading.
  if (MainMenu->isVisible() && Programmenu->menuAction()->isEnabled())
    MainMenu->setActiveAction(Programmenu->menuAction());
}

void TForm1::WatchMenusShutting() {
  for (QMenu* menu : {Programmenu, settingsmenu, viewmenu, helpmenu}) {
    // Queued: a menu left by Escape hands the highlight back to the menu bar
    // only after its hide, and Left or Right opens the next menu after it.
    connect(menu, &QMenu::aboutToHide, this, &TForm1::ReturnKeyboardFromMenuBar, Qt::QueuedConnection);
  }
}

void TForm1::ReturnKeyboardFromMenuBar() {
  // Escape in a drop-down menu leaves the menu bar highlighted, holding the
  // keyboard: it would take the next Escape (the game's end) and the letters
  // of its menus' titles, while the player has heard the menu shut. One
  // Escape shuts the whole menu, and the screen has the keys again.
  if (QApplication::activePopupWidget() == nullptr && MainMenu->hasFocus()) printmemo->setFocus(Qt::MenuBarFocusReason);
}

void TForm1::RunMenuCommand(void (TForm1::*command)()) {
  // A screen reader may activate an item while the program waits for a click:
  // like a key, the command waits for the next message pass.
  pump_->RunPastBlockingWait([this, command] { Guarded(this, LanguageBase(), [&] { (this->*command)(); }); });
}

// --- the dialogs' commands ---

void TForm1::VoicesubmenuClick() {
  if (dialogs_.voice) dialogs_.voice();
}

void TForm1::soundssubmenuClick() {
  if (dialogs_.sounds) dialogs_.sounds();
}

void TForm1::environmentsubmenuClick() {
  if (dialogs_.environment) dialogs_.environment();
}

void TForm1::aboutsubmenuClick() {
  if (dialogs_.about) dialogs_.about();
}

}  // namespace sedma
