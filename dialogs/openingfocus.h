#pragma once
// The control a dialog opens on. With a screen reader running it takes the
// focus only once the keys that opened the dialog are up, and the dialog
// itself holds the focus until then.
//
// A screen reader that handles those keys after the dialog has appeared
// (Orca 48 does) looks, as it handles each one, for the focused control of
// the new window and makes it its own focus without a word; the control's
// focus event then brings nothing new, and its name is never said. Found
// before that, the dialog itself does no harm: the control's focus event
// that follows is news, said with the control's name.
class QDialog;
class QWidget;

namespace sedma {

// Call before exec(). Without a screen reader first takes the focus at once,
// as the dialogs that speak their own controls expect.
void FocusOnOpening(QDialog& dialog, QWidget& first, bool screenReaderRuns);

}  // namespace sedma
