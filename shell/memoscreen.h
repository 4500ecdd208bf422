#pragma once
// The emulated screen kept in the window's text control: the screen writer
// reads and writes its 24 lines through here. A copy of the device bytes is
// kept beside the control, so that what the writer reads back is exactly what
// it wrote, whatever the display makes of a byte, blanks at a line's end
// included; the control holds each line without them.
//
// The caret follows the printing: after each write it stands at the start of
// the line written last (moved up with it when the screen scrolls), so that a
// screen reader's current line and "where am I" give what the game said last,
// and its braille line shows that line. Screen readers hear of each piece of
// text written, and, while the screen has the focus, of the caret once the
// writer has finished the line or the program polls for a key, in a way that
// they do not read out as the player's own move. As the window's device face
// the screen hears of both.
#include <functional>
#include <string>
#include <vector>

#include "device/deviceface.h"
#include "runtime/screen.h"
#include "shell/caretkeys.h"

class QAccessibleEvent;
class QPlainTextEdit;

namespace sedma {

class MemoScreen : public ScreenLines, public DeviceFace {
 public:
  explicit MemoScreen(QPlainTextEdit& memo);

  // Empties the control and fills it with the 24 empty lines of the screen.
  void Clear();

  std::string Line(int row) const override;
  void SetLine(int row, const std::string& text) override;
  void ScrollUp() override;

  // DeviceFace: the line written is finished; the program polls for a key.
  void ScreenNewLine() override;
  void BeforeWait(const DeviceWait& wait) override;

  // Called with the row of each line written, after the write.
  void SetLineWritten(std::function<void(int)> written) { lineWritten_ = std::move(written); }
  // The row of the line written last, where the caret is put.
  int LastWritten() const { return lastWritten_; }

  // Where the writer's notices for screen readers go: to Qt's accessibility
  // unless a sink is set (a test's record).
  void SetNoticeSink(std::function<void(QAccessibleEvent&)> sink) { noticeSink_ = std::move(sink); }

 private:
  QPlainTextEdit& memo_;
  std::vector<std::string> lines_;
  std::function<void(int)> lineWritten_;
  int lastWritten_ = 0;
  CaretKeyWatch keys_;
  // The caret has moved since screen readers last heard of it.
  bool caretUntold_ = false;
  std::function<void(QAccessibleEvent&)> noticeSink_;

  void PlaceCaret(int row);
  void TellCaret();
  void Tell(QAccessibleEvent&& event);
};

}  // namespace sedma
