#pragma once
// What a dialog says of itself through the program's voice, for a player who
// hears the dialogs without a screen reader: its title and focused control as
// it opens, each control as it gets the focus, each change the player makes
// and the window the focus goes back to. With a screen reader running it says
// nothing of that: the reader says it all, and nothing is heard twice.
#include <functional>
#include <string>
#include <vector>

#include <QHash>
#include <QObject>
#include <QString>

class QAbstractButton;
class QDialog;
class QWidget;

namespace sedma {

class ShellServices;

class DialogAnnouncer : public QObject {
 public:
  using Text = std::function<std::string()>;
  using Lines = std::function<std::vector<std::string>()>;

  // Lives as the dialog's child. By default the dialog opens with its title,
  // and a new announcement cuts short the one before through StopSpeech.
  DialogAnnouncer(QDialog& dialog, ShellServices& shell);

  // What the dialog says as it opens, before the words of its focused control.
  void SetOpening(Lines lines);
  // How what is being said is cut short when the focus moves.
  void SetStop(std::function<void()> stop);
  // For a message box, which must show whatever the voice does: a text the
  // voice cannot say is left unsaid, not reported (the report would be one
  // more box that speaks).
  void IgnoreSpeechFailures() { ignoreFailures_ = true; }
  // The control says describe's text each time it gets the focus, and after
  // the opening lines when the dialog opens on it; an empty text says nothing
  // and cuts nothing short.
  void Watch(QWidget& control, Text describe);

  // Whether the dialog speaks for itself: not while a screen reader does.
  bool Announces() const;
  // The dialog has opened and said so (or left it to a screen reader); the
  // focus it takes while it opens is silent, the opening says it.
  bool Opened() const { return opened_; }

  // Cuts short what is being said, when the dialog speaks and is active.
  void Stop();
  // A value the player changed, said while the dialog is the active window.
  void SayChange(const std::string& text);
  // The main window's caption, as the focus goes back to it.
  void SayReturn();
  // Any other text of the dialog's, when it speaks.
  void Say(const std::string& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Open();
  void Speak(const std::string& text);

  QDialog& dialog_;
  ShellServices& shell_;
  Lines opening_;
  std::function<void()> stop_;
  QHash<QObject*, Text> controls_;
  bool opened_ = false;
  bool openingPending_ = false;
  bool ignoreFailures_ = false;
  // Counts the announcements begun: an opening that a newer one interrupted
  // does not say its remaining lines after it.
  unsigned announcements_ = 0;
};

// A caption as the player reads it (without its accelerator mark), in CP1250.
std::string SpokenCaption(const QString& caption);
// A check box's caption and whether it is checked, in the current language.
std::string CheckBoxWords(const QAbstractButton& box, int languageBase);
// Whether a box is checked, in words.
std::string CheckedWord(bool checked, int languageBase);

}  // namespace sedma
