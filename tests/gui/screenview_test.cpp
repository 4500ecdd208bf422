// The screen control alone, on the offscreen platform: the font that fits the
// window, the zoom beyond it, the line being written or read kept in view, and
// the high-contrast colours as they are painted, and the screen's rows as a
// screen reader finds them.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "runtime/screen.h"
#include "settings/displaysettings.h"
#include "shell/memoscreen.h"
#include "shell/screenview.h"

using namespace sedma;

Q_DECLARE_METATYPE(QSize)

namespace {

// A shown screen of the given outer size, filled as the device fills it:
// 24 lines of 80 columns.
struct ShownScreen {
  ScreenView view;
  MemoScreen screen{view};

  explicit ShownScreen(QSize size) {
    view.resize(size);
    view.show();
    for (int row = 0; row < kScreenRows; ++row) screen.SetLine(row, std::string(kScreenColumns, 'A' + row % 26));
    QApplication::processEvents();
  }
  bool Scrolls() const { return view.horizontalScrollBar()->maximum() > 0 || view.verticalScrollBar()->maximum() > 0; }
  // The caret after the 80th column of a row, inside the visible area.
  bool LastColumnInView(int row) {
    QTextCursor cursor(view.document()->findBlockByNumber(row));
    cursor.movePosition(QTextCursor::EndOfBlock);
    QRect caret = view.cursorRect(cursor);
    caret.setWidth(view.cursorWidth());
    return view.viewport()->rect().contains(caret);
  }
};

int CountPixels(const QImage& image, QColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
  }
  return count;
}

}  // namespace

class ScreenViewTest : public QObject {
  Q_OBJECT

 private slots:
  void TheWholeScreenFitsAtTheLargestSize_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("first start") << QSize(500, 350);
    QTest::newRow("small") << QSize(640, 480);
    QTest::newRow("wide and low") << QSize(1600, 300);
    QTest::newRow("narrow and tall") << QSize(420, 900);
    QTest::newRow("full hd") << QSize(1920, 1000);
    QTest::newRow("odd") << QSize(1013, 777);
  }
  void TheWholeScreenFitsAtTheLargestSize() {
    QFETCH(QSize, size);
    ShownScreen shown(size);
    ScreenView& view = shown.view;
    QCOMPARE(view.PixelSize(), view.FitPixelSize());
    QVERIFY(view.PixelSize() > ScreenView::kMinPixelSize);
    QVERIFY(!shown.Scrolls());
    QVERIFY(!view.horizontalScrollBar()->isVisible());
    QVERIFY(!view.verticalScrollBar()->isVisible());
    QVERIFY(view.LineInView(0));
    QVERIFY(view.LineInView(kScreenRows - 1));
    QVERIFY(shown.LastColumnInView(0));
    QVERIFY(shown.LastColumnInView(kScreenRows - 1));
    // One pixel larger, and something would be cut off.
    QFont larger = view.font();
    larger.setPixelSize(view.PixelSize() + 1);
    view.setFont(larger);
    QApplication::processEvents();
    QVERIFY(shown.Scrolls() || !shown.LastColumnInView(0) || !view.LineInView(kScreenRows - 1));
  }

  // Across many sizes, where either side decides: at the fit nothing is cut
  // off, one pixel more and something is.
  void TheFitIsExactWhicheverSideDecides() {
    ShownScreen shown(QSize(500, 350));
    ScreenView& view = shown.view;
    std::vector<QSize> sizes;
    for (int height = 250; height <= 520; height += 3) sizes.emplace_back(2400, height);
    for (int width = 380; width <= 900; width += 7) sizes.emplace_back(width, 1400);
    for (QSize size : sizes) {
      view.resize(size);
      QApplication::processEvents();
      QString where = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
      QVERIFY2(!shown.Scrolls() && shown.LastColumnInView(0) && view.LineInView(kScreenRows - 1), qPrintable(where));
      QFont larger = view.font();
      larger.setPixelSize(view.PixelSize() + 1);
      view.setFont(larger);
      QApplication::processEvents();
      QVERIFY2(shown.Scrolls() || !shown.LastColumnInView(0) || !view.LineInView(kScreenRows - 1), qPrintable(where));
      view.resize(size - QSize(1, 1));  // the next size refits the font
    }
  }

  void TheFontFollowsTheWindow() {
    ShownScreen shown(QSize(500, 350));
    int small = shown.view.PixelSize();
    shown.view.resize(1500, 1000);
    QApplication::processEvents();
    QVERIFY(shown.view.PixelSize() > small);
    QCOMPARE(shown.view.PixelSize(), shown.view.FitPixelSize());
    QVERIFY(!shown.Scrolls());
    shown.view.resize(500, 350);
    QApplication::processEvents();
    QCOMPARE(shown.view.PixelSize(), small);
  }

  void AWindowTooSmallForAnyFontScrolls() {
    ShownScreen shown(QSize(180, 120));
    QCOMPARE(shown.view.PixelSize(), int(ScreenView::kMinPixelSize));
    QVERIFY(shown.Scrolls());
  }

  void ZoomStepsScaleTheFitAndTheFitComesBack() {
    ShownScreen shown(QSize(800, 600));
    ScreenView& view = shown.view;
    int fit = view.PixelSize();
    struct Step {
      int asked;
      int zoom;
    };
    for (Step step : {Step{150, 150}, Step{400, 400}, Step{1000, kMaxZoom}, Step{50, kFitZoom}, Step{125, 125}}) {
      view.SetZoom(step.asked);
      QApplication::processEvents();
      QCOMPARE(view.Zoom(), step.zoom);
      QCOMPARE(view.PixelSize(), int(std::lround(fit * step.zoom / 100.0)));
      QCOMPARE(shown.Scrolls(), step.zoom > kFitZoom);
    }
    view.SetZoom(kFitZoom);
    QApplication::processEvents();
    QCOMPARE(view.PixelSize(), fit);
    QVERIFY(!shown.Scrolls());
  }

  // Unwritten lines are as high as written ones: a zoom makes them scroll.
  void AZoomedEmptyScreenScrollsToItsLastLine() {
    ScreenView view;
    MemoScreen screen(view);
    view.resize(800, 600);
    view.show();
    QApplication::processEvents();
    view.SetZoom(200);
    QApplication::processEvents();
    QVERIFY(view.verticalScrollBar()->maximum() > 0);
    QVERIFY(!view.LineInView(kScreenRows - 1));
    view.ShowLine(kScreenRows - 1);
    QVERIFY(view.LineInView(kScreenRows - 1));
    view.SetZoom(kFitZoom);
    QApplication::processEvents();
    QCOMPARE(view.verticalScrollBar()->maximum(), 0);
    QVERIFY(view.LineInView(0) && view.LineInView(kScreenRows - 1));
  }

  // The line the writer writes comes into view, wherever the view was.
  void TheWrittenLineIsInViewAtAZoom() {
    ShownScreen shown(QSize(800, 600));
    ScreenView& view = shown.view;
    view.SetZoom(300);
    shown.screen.SetLineWritten([&view](int row) { view.ShowLine(row); });
    tscrcursor cursor;
    for (int row : {0, 5, 23, 2, 17}) {
      cursor.SetRow(static_cast<std::uint8_t>(row));
      cursor.SetColumn(10);
      writescreen(shown.screen, cursor, 1, "printed", nullptr);
      QVERIFY2(view.LineInView(row), qPrintable(QString::number(row)));
    }
    // Printing on the last row scrolls the screen: the new bottom line shows.
    cursor.SetRow(23);
    cursor.SetColumn(0);
    writescreen(shown.screen, cursor, 0, "last", nullptr);
    writescreen(shown.screen, cursor, 1, "after the scroll", nullptr);
    QVERIFY(view.LineInView(23));
  }

  void TheCaretsLineIsInViewAfterAZoomStep() {
    ShownScreen shown(QSize(800, 600));
    ScreenView& view = shown.view;
    for (int row : {20, 0, 12}) {
      view.SetZoom(kFitZoom);
      QTextCursor caret(view.document()->findBlockByNumber(row));
      caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 70);
      view.setTextCursor(caret);
      view.SetZoom(250);
      QApplication::processEvents();
      QVERIFY2(view.LineInView(row), qPrintable(QString::number(row)));
      QVERIFY(view.viewport()->rect().contains(view.cursorRect()));
    }
  }

  void HighContrastColoursTheScreenAndMarksTheCaretLine() {
    ShownScreen shown(QSize(800, 600));
    ScreenView& view = shown.view;
    QTextCursor caret(view.document()->findBlockByNumber(3));
    caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 40);
    view.setTextCursor(caret);
    QPalette desktop = view.palette();

    // Qt draws no caret of its own without the focus, and blinks one with it.
    view.clearFocus();
    view.SetHighContrast(true);
    QVERIFY(view.HighContrast());
    QCOMPARE(view.palette().color(QPalette::Base), ScreenView::ContrastBackground());
    QCOMPARE(view.palette().color(QPalette::Text), ScreenView::ContrastText());
    QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(CountPixels(image, ScreenView::ContrastBackground()) > image.width() * image.height() / 2);
    QVERIFY(CountPixels(image, ScreenView::ContrastText()) > 1000);
    // The bar: the whole width of the caret's line, and only there.
    QRect line = view.cursorRect();
    int barY = line.top() + 1;
    // The bar spans the line within the document's margins, where no letter is.
    const int edge = image.width() - 1 - 2 * static_cast<int>(view.document()->documentMargin());
    QCOMPARE(image.pixelColor(edge, barY), ScreenView::ContrastCaretLine());
    QCOMPARE(image.pixelColor(edge, line.top() - line.height() / 2), ScreenView::ContrastBackground());
    // The thick caret: solid, several pixels wide, though the view has no focus.
    QVERIFY(view.ThickCaretWidth() >= 3);
    for (int x = line.left(); x < line.left() + view.ThickCaretWidth(); ++x) {
      QCOMPARE(image.pixelColor(x, line.center().y()), ScreenView::ContrastText());
    }

    view.SetHighContrast(false);
    QCOMPARE(view.palette().color(QPalette::Base), desktop.color(QPalette::Base));
    QCOMPARE(view.palette().color(QPalette::Text), desktop.color(QPalette::Text));
    image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(CountPixels(image, ScreenView::ContrastCaretLine()), 0);
    QCOMPARE(image.pixelColor(edge, barY), desktop.color(QPalette::Base));
  }

  // Each screen row is a line of its own for a screen reader, also by where
  // its characters are drawn (a reader that sorts text by its place found
  // one line), at the fit and zoomed with the view scrolled.
  void EachRowIsALineWhereItIsDrawn() {
    for (int zoom : {kFitZoom, 300}) {
      ShownScreen shown(QSize(900, 600));
      shown.view.SetZoom(zoom);
      shown.view.ShowLine(12);
      QApplication::processEvents();
      QAccessibleInterface* screen = QAccessible::queryAccessibleInterface(&shown.view);
      QVERIFY(screen != nullptr);
      QAccessibleTextInterface* text = screen->textInterface();
      QVERIFY(text != nullptr);
      QCOMPARE(text->characterCount(), kScreenRows * (kScreenColumns + 1) - 1);
      int previousTop = INT_MIN;
      for (int row = 0; row < kScreenRows; ++row) {
        const int start = row * (kScreenColumns + 1);
        int lineStart = -1;
        int lineEnd = -1;
        QString line = text->textAtOffset(start + 7, QAccessible::LineBoundary, &lineStart, &lineEnd);
        QCOMPARE(line.left(kScreenColumns), QString(kScreenColumns, QChar('A' + row % 26)));
        QCOMPARE(lineStart, start);
        QVERIFY(lineEnd <= start + kScreenColumns + 1);
        // One row below the other, characters side by side.
        QRect first = text->characterRect(start);
        QRect eighth = text->characterRect(start + 7);
        QVERIFY2(first.top() > previousTop, qPrintable(QString("row %1 at %2").arg(row).arg(first.top())));
        previousTop = first.top();
        QCOMPARE(eighth.top(), first.top());
        QVERIFY(eighth.left() > first.left());
        // And back: the place of a visible character gives its offset.
        if (shown.view.LineInView(row)) QCOMPARE(text->offsetAtPoint(eighth.center()), start + 7);
      }
    }
  }

  // A screen reader is offered each line as far as its last printed
  // character, so that a braille display shows no run of blanks after a short
  // line; the writer still reads back the 80 columns it wrote, and the caret
  // and the line boundaries agree with the shorter lines.
  void ALineIsOfferedWithoutItsTrailingBlanks() {
    ScreenView view;
    MemoScreen screen(view);
    view.resize(900, 600);
    view.show();
    tscrcursor cursor;
    writescreen(screen, cursor, 0, "si na tahu.", nullptr);
    writescreen(screen, cursor, 1, "x", nullptr);
    writescreen(screen, cursor, 0, "          y", nullptr);  // inner blanks stay
    writescreen(screen, cursor, 0, "   ", nullptr);          // a line of blanks only

    QCOMPARE(screen.Line(0), "si na tahu." + std::string(kScreenColumns - 11, ' '));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    const QStringList expected{"si na tahu.", "x          y", ""};
    int start = 0;
    for (int row = 0; row < expected.size(); ++row) {
      int lineStart = -1;
      int lineEnd = -1;
      QString line = text->textAtOffset(start, QAccessible::LineBoundary, &lineStart, &lineEnd);
      QCOMPARE(line, expected[row] + "\n");
      QCOMPARE(lineStart, start);
      QCOMPARE(lineEnd, start + expected[row].size() + 1);
      start = lineEnd;
    }
    // The caret at the start of the line written last.
    QCOMPARE(text->cursorPosition(), 12 + 13);
  }

  void TheDesktopsDarkPaletteAsksForContrast() {
    QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    bool darkAsks = ScreenView::DesktopPrefersContrast();
    QApplication::setPalette(before);
    QVERIFY(darkAsks);
    QVERIFY(!ScreenView::DesktopPrefersContrast());
  }
};

QTEST_MAIN(ScreenViewTest)
#include "screenview_test.moc"
