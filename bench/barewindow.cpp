// The reference of the window's start-up figures: a bare Qt window with the
// widgets the program's window shows (menu bar with its three menus, a 24-line
// read-only text area, a status bar), and nothing behind them.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("bare - Orvena Basic Interpreter"));
  window.resize(500, 350);
  QMenu* program = window.menuBar()->addMenu(QStringLiteral("&Program"));
  program->addAction(QStringLiteral("&Start"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
  program->addAction(QStringLiteral("&Read status bar"))->setShortcut(QKeySequence(Qt::Key_F2));
  program->addAction(QStringLiteral("&Exit"));
  QMenu* settings = window.menuBar()->addMenu(QStringLiteral("&Settings"));
  const char* items[][2] = {{"&Braille keyboard", "Ctrl+B"}, {"Keyboard &autochanging", "Ctrl+A"},
                            {"&Echo keyboard", "F1"},        {"&Sounds...", "Ctrl+D"},
                            {"&Voice...", "Ctrl+H"},         {"Use SA&PI5 voice", "Ctrl+P"},
                            {"&Environment...", "Ctrl+E"}};
  for (const auto& item : items) {
    settings->addAction(QString::fromUtf8(item[0]))->setShortcut(QKeySequence(QString::fromUtf8(item[1])));
  }
  window.menuBar()->addMenu(QStringLiteral("Hel&p"))->addAction(QStringLiteral("&About"));
  auto* text = new QPlainTextEdit(&window);
  text->setReadOnly(true);
  for (int line = 0; line < 24; ++line) text->appendPlainText(QString());
  window.setCentralWidget(text);
  window.statusBar()->addWidget(new QLabel(QStringLiteral("Sounds - Czech"), window.statusBar()), 1);
  text->setFocus();
  window.show();
  return application.exec();
}
