// The screen control's size, zoom and colours. The fit is computed from the
// font's own line layout, so that it holds for lines not yet written: the
// screen is 80 columns wide whether or not anything has been printed.
#include "shell/screenview.h"

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextLayout>

#include "runtime/screen.h"
#include "settings/displaysettings.h"
#include "shell/screenaccessible.h"

namespace sedma {
namespace {

// One full screen line as the control lays it out: its natural width and the
// height of its line, leading included.
QSizeF ScreenLineExtent(const QFont& font) {
  QTextLayout layout(QString(kScreenColumns, QLatin1Char('W')), font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLeadingIncluded(true);
  line.setLineWidth(1.0e6);
  layout.endLayout();
  qreal height = line.height();
  if (line.leading() < 0) height += std::ceil(line.leading());
  return {line.naturalTextWidth(), height};
}

bool Fits(QFont font, int pixelSize, QSize area, qreal margin, int caretWidth) {
  font.setPixelSize(pixelSize);
  QSizeF line = ScreenLineExtent(font);
  // The control scrolls once the lines and both margins, and one pixel more,
  // outgrow its height, or the widest line and its margins its width; the
  // caret after the last column must be inside too.
  int width = static_cast<int>(line.width() + 2 * margin);
  int caretRight = static_cast<int>(std::ceil(line.width() + margin)) + caretWidth;
  int height = static_cast<int>(std::ceil(kScreenRows * line.height() + 2 * margin + 1));
  return width <= area.width() && caretRight <= area.width() && height <= area.height();
}

QFont FixedPitchFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  return font;
}

}  // namespace

ScreenView::ScreenView(QWidget* parent) : QPlainTextEdit(parent), baseFont_(FixedPitchFont()), zoom_(kFitZoom) {
  // Installed before a screen reader first asks about the control.
  static const bool accessibleInstalled = [] {
    QAccessible::installFactory(ScreenAccessibleFactory);
    return true;
  }();
  Q_UNUSED(accessibleInstalled);
  // A screen line is one line of the control, whatever its width.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    if (!highContrast_) return;
    MarkCaretLine();
    // The thick caret is wider than the strip Qt repaints when it moves.
    viewport()->update();
  });
  ApplySize();
}

int ScreenView::FitPixelSize(const QFont& font, QSize area, qreal documentMargin, int caretWidth) {
  if (!Fits(font, kMinPixelSize, area, documentMargin, caretWidth)) return kMinPixelSize;
  int low = kMinPixelSize;       // fits
  int high = kMaxPixelSize + 1;  // taken as too large
  // A line grows nearly in step with the pixel size: one layout at a known
  // size guesses the answer, and the guess and its neighbour usually settle
  // it, where a search of the whole range lays the line out ten times (twice
  // on the way to the first paint). A poor guess only narrows the search.
  constexpr int kReferenceSize = 100;
  QFont reference = font;
  reference.setPixelSize(kReferenceSize);
  const QSizeF line = ScreenLineExtent(reference);
  if (line.width() > 0 && line.height() > 0) {
    const double byWidth = (area.width() - 2 * documentMargin - caretWidth) * kReferenceSize / line.width();
    const double byHeight = (area.height() - 2 * documentMargin - 1) * kReferenceSize / (kScreenRows * line.height());
    const int guess = std::clamp(static_cast<int>(std::min(byWidth, byHeight)), low + 1, kMaxPixelSize);
    if (Fits(font, guess, area, documentMargin, caretWidth)) {
      low = guess;
      if (guess + 1 < high) (Fits(font, guess + 1, area, documentMargin, caretWidth) ? low : high) = guess + 1;
    } else {
      high = guess;
      if (guess - 1 > low) (Fits(font, guess - 1, area, documentMargin, caretWidth) ? low : high) = guess - 1;
    }
  }
  while (high - low > 1) {
    int middle = (low + high) / 2;
    (Fits(font, middle, area, documentMargin, caretWidth) ? low : high) = middle;
  }
  return low;
}

int ScreenView::FitPixelSize() const {
  return FitPixelSize(baseFont_, contentsRect().size(), document()->documentMargin(), cursorWidth());
}

void ScreenView::SetZoom(int percent) {
  zoom_ = std::clamp(percent, kFitZoom, kMaxZoom);
  ApplySize();
  ensureCursorVisible();
}

void ScreenView::ApplySize() {
  int fit = FitPixelSize();
  int pixels = std::clamp(static_cast<int>(std::lround(fit * zoom_ / 100.0)), kMinPixelSize, kMaxPixelSize);
  if (font().pixelSize() == pixels && font().family() == baseFont_.family()) return;
  QFont font = baseFont_;
  font.setPixelSize(pixels);
  setFont(font);
  // The control sets its scroll range when its document's size changes, and
  // that size is counted in lines: lines not yet written keep it as it was.
  // A resize of the same size makes it count again.
  QResizeEvent same(size(), size());
  QPlainTextEdit::resizeEvent(&same);
}

void ScreenView::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  ApplySize();
}

void ScreenView::SetHighContrast(bool on) {
  highContrast_ = on;
  if (on) {
    QPalette colours = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      colours.setColor(group, QPalette::Base, ContrastBackground());
      colours.setColor(group, QPalette::Window, ContrastBackground());
      colours.setColor(group, QPalette::Text, ContrastText());
      colours.setColor(group, QPalette::WindowText, ContrastText());
      // A selection is shown inverted.
      colours.setColor(group, QPalette::Highlight, ContrastText());
      colours.setColor(group, QPalette::HighlightedText, ContrastBackground());
    }
    setPalette(colours);
  } else {
    // Back to what the desktop gives.
    setPalette(QPalette());
  }
  MarkCaretLine();
  viewport()->update();
}

bool ScreenView::DesktopPrefersContrast() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  if (QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark) return true;
#endif
  // The desktop's palette: light text on a dark ground.
  QPalette desktop = QGuiApplication::palette();
  return desktop.color(QPalette::Base).lightness() < desktop.color(QPalette::Text).lightness();
}

int ScreenView::ThickCaretWidth() const { return std::max(3, PixelSize() / 6); }

void ScreenView::MarkCaretLine() {
  QList<QTextEdit::ExtraSelection> marks;
  if (highContrast_) {
    QTextEdit::ExtraSelection bar;
    bar.format.setBackground(ContrastCaretLine());
    bar.format.setForeground(ContrastText());
    bar.format.setProperty(QTextFormat::FullWidthSelection, true);
    bar.cursor = textCursor();
    bar.cursor.clearSelection();
    marks.append(bar);
  }
  setExtraSelections(marks);
}

void ScreenView::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  if (!highContrast_) return;
  // Drawn at every paint, over Qt's own blinking caret: it never goes out,
  // also while another window has the focus.
  QPainter painter(viewport());
  QRect caret = cursorRect();
  caret.setWidth(ThickCaretWidth());
  painter.fillRect(caret, ContrastText());
}

bool ScreenView::LineInView(int row) const {
  QTextBlock block = document()->findBlockByNumber(row);
  if (!block.isValid()) return false;
  QRectF line = blockBoundingGeometry(block).translated(contentOffset());
  return line.top() >= 0 && line.bottom() <= viewport()->height();
}

void ScreenView::ShowLine(int row) {
  QScrollBar* bar = verticalScrollBar();
  if (LineInView(row) || bar->maximum() == 0) return;
  // In the control's scrolling, one step is one screen line.
  if (row < bar->value()) {
    bar->setValue(row);
    return;
  }
  while (!LineInView(row) && bar->value() < std::min(row, bar->maximum())) bar->setValue(bar->value() + 1);
}

}  // namespace sedma
