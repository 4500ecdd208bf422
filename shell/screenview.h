#pragma once
// The window's emulated screen as a partially sighted player sees it: the
// largest fixed-pitch font at which all 24 lines of 80 columns fit the control,
// following its size; a zoom beyond that fit that keeps the line being written
// or read in sight; and a high-contrast scheme with a marked caret line and a
// thick caret that does not blink.
#include <QColor>
#include <QFont>
#include <QPlainTextEdit>

namespace sedma {

class ScreenView : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ScreenView(QWidget* parent = nullptr);

  // The largest pixel size of font at which 24 lines of 80 columns, with the
  // document's margins and the caret after the last column, fit a text area of
  // the given size; never below kMinPixelSize.
  static int FitPixelSize(const QFont& font, QSize area, qreal documentMargin, int caretWidth);
  static constexpr int kMinPixelSize = 6;
  static constexpr int kMaxPixelSize = 400;

  // The fit for the control's present size, and the size shown.
  int FitPixelSize() const;
  int PixelSize() const { return font().pixelSize(); }

  // In percent of the fit, kFitZoom to kMaxZoom; a change brings the caret's
  // line into view.
  int Zoom() const { return zoom_; }
  void SetZoom(int percent);

  // Whether the desktop shows light text on a dark ground (its dark or
  // high-contrast scheme), as far as Qt reports it.
  static bool DesktopPrefersContrast();

  bool HighContrast() const { return highContrast_; }
  void SetHighContrast(bool on);
  static QColor ContrastText() { return QColor(0xFF, 0xFF, 0x99); }
  static QColor ContrastBackground() { return QColor(Qt::black); }
  static QColor ContrastCaretLine() { return QColor(0x00, 0x00, 0xB0); }
  // The caret's width in high contrast at the size shown.
  int ThickCaretWidth() const;

  // Whether the whole of a screen line is within the visible area.
  bool LineInView(int row) const;
  // Scrolls the least that brings a screen line into view; the screen's
  // writer calls it for each line it writes.
  void ShowLine(int row);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ApplySize();
  void MarkCaretLine();

  QFont baseFont_;
  int zoom_;
  bool highContrast_ = false;
};

}  // namespace sedma
