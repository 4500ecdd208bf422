// The text interface of the screen. The control's own interface places every
// character of a plain text control on its first line (its lines are laid out
// one block at a time, each block at the top), so a reader that sorts text by
// its place on the screen took the 24 rows for one line.
#include "shell/screenaccessible.h"

#include <algorithm>

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "shell/screenview.h"

namespace sedma {
namespace {

class ScreenAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ScreenAccessible(ScreenView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    state.focusable = true;
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return View()->toPlainText();
    return QAccessibleWidget::text(kind);
  }

  // --- the text: positions are the document's, one per character and one
  // for each line end ---

  QString text(int startOffset, int endOffset) const override {
    QString all = View()->toPlainText();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    if (endOffset < 0 || endOffset > all.size()) endOffset = static_cast<int>(all.size());
    return all.mid(startOffset, std::max(0, endOffset - startOffset));
  }

  int characterCount() const override { return View()->document()->characterCount() - 1; }

  int cursorPosition() const override { return View()->textCursor().position(); }

  void setCursorPosition(int position) override {
    QTextCursor cursor = View()->textCursor();
    cursor.setPosition(std::clamp(position, 0, characterCount()));
    View()->setTextCursor(cursor);
  }

  int selectionCount() const override { return View()->textCursor().hasSelection() ? 1 : 0; }

  void selection(int index, int* startOffset, int* endOffset) const override {
    QTextCursor cursor = View()->textCursor();
    *startOffset = *endOffset = 0;
    if (index == 0 && cursor.hasSelection()) {
      *startOffset = cursor.selectionStart();
      *endOffset = cursor.selectionEnd();
    }
  }

  void setSelection(int, int startOffset, int endOffset) override {
    QTextCursor cursor = View()->textCursor();
    cursor.setPosition(std::clamp(startOffset, 0, characterCount()));
    cursor.setPosition(std::clamp(endOffset, 0, characterCount()), QTextCursor::KeepAnchor);
    View()->setTextCursor(cursor);
  }

  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

  void removeSelection(int) override {
    QTextCursor cursor = View()->textCursor();
    cursor.clearSelection();
    View()->setTextCursor(cursor);
  }

  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    // One plain run: the screen has no styles.
    *startOffset = 0;
    *endOffset = characterCount();
    Q_UNUSED(offset);
    return {};
  }

  // In screen coordinates: where the character is drawn, on its own row.
  QRect characterRect(int offset) const override {
    const ScreenView* view = View();
    offset = std::clamp(offset, 0, characterCount());
    QTextBlock block = view->document()->findBlock(offset);
    if (!block.isValid()) return {};
    // The caret's place before the character and after it, on the row drawn.
    QTextCursor at(block);
    at.setPosition(offset);
    QRect before = view->cursorRect(at);
    int width = QFontMetrics(view->font()).averageCharWidth();
    if (offset < block.position() + block.length() - 1) {
      at.setPosition(offset + 1);
      width = std::max(1, view->cursorRect(at).left() - before.left());
    }
    QRect rect(before.left(), before.top(), width, before.height());
    rect.moveTopLeft(view->viewport()->mapToGlobal(rect.topLeft()));
    return rect;
  }

  int offsetAtPoint(const QPoint& point) const override {
    const ScreenView* view = View();
    QPoint local = view->viewport()->mapFromGlobal(point);
    if (!view->viewport()->rect().contains(local)) return -1;
    return view->cursorForPosition(local).position();
  }

  void scrollToSubstring(int startIndex, int) override {
    ScreenView* view = View();
    view->ShowLine(view->document()->findBlock(std::clamp(startIndex, 0, characterCount())).blockNumber());
  }

  // Characters, words and lines as the interface's own helpers find them in
  // text(): a line ends at each line end, so a line is one screen row.

 private:
  ScreenView* View() const { return static_cast<ScreenView*>(widget()); }
};

}  // namespace

QAccessibleInterface* ScreenAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(ScreenView::staticMetaObject.className()) && object->isWidgetType()) {
    return new ScreenAccessible(static_cast<ScreenView*>(object));
  }
  return nullptr;
}

}  // namespace sedma
