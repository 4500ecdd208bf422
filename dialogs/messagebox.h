#pragma once
// The program's message boxes: errors and notices shown modally, with the text
// exposed to a screen reader and, without one, said through the program's
// voice. Tests replace the box with a recorder, since a modal box would wait
// for a user who is not there.
#include <functional>
#include <string>

#include <QString>

class QWidget;

namespace sedma {

class ShellServices;

// What a box says for a player without a screen reader as it opens: its text
// and then its focused button, or its button alone when the text has just
// been said otherwise. As it closes it says the caption of the window it
// returns to.
enum class BoxSpeech { TextAndButton, ButtonOnly };

// Shows text (an error when isError) and returns when the user closed it.
void ShowMessage(QWidget* parent, const QString& text, bool isError = false,
                 BoxSpeech speech = BoxSpeech::TextAndButton);
// The same for device text in code page 1250.
void ShowDeviceMessage(QWidget* parent, const std::string& cp1250, bool isError = false,
                       BoxSpeech speech = BoxSpeech::TextAndButton);

// The voice the boxes speak with, the main window's while it lives; none (the
// boxes before the window and after it) leaves them silent.
void SetMessageVoice(ShellServices* shell);

// Replaces the box for tests; an empty handler puts the real box back.
using MessageHandler = std::function<void(const QString& text, bool isError)>;
void SetMessageHandler(MessageHandler handler);

// Asks a question with the buttons yesText and noText (No is the default, as
// Escape is); true when the user chose Yes.
bool AskYesNo(QWidget* parent, const QString& text, const QString& yesText, const QString& noText);
// Replaces the question's box for tests: the handler gives the answer.
using QuestionHandler = std::function<bool(const QString& text)>;
void SetQuestionHandler(QuestionHandler handler);

}  // namespace sedma
