// The display figures of the benchmark: a main window of 1920 x 1080 with a
// menu bar and a status bar around the screen control, the 24 lines written
// full, and the control painted again and again, each paint waited for.
#include "bench/displayfigures.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include "bench/figures.h"
#include "runtime/cp1250.h"
#include "runtime/screen.h"
#include "shell/memoscreen.h"
#include "shell/screenview.h"

namespace sedma {
namespace {

using Clock = std::chrono::steady_clock;

// The median and the 99th percentile of a full repaint, in milliseconds.
void PrintRedraws(ScreenView& view, const char* name) {
  constexpr int kWarmUp = 20;
  constexpr int kPaints = 300;
  std::vector<double> ms;
  for (int i = 0; i < kWarmUp + kPaints; ++i) {
    Clock::time_point start = Clock::now();
    view.viewport()->repaint();
    double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (i >= kWarmUp) ms.push_back(took);
  }
  std::string median = std::string(name) + "_median";
  std::string p99 = std::string(name) + "_p99";
  PrintFigure(median.c_str(), Percentile(ms, 0.5), "ms");
  PrintFigure(p99.c_str(), Percentile(ms, 0.99), "ms");
}

}  // namespace

void PrintDisplayFigures(int& argc, char** argv) {
  std::unique_ptr<QApplication> application;
  if (QCoreApplication::instance() == nullptr) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
      setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    application = std::make_unique<QApplication>(argc, argv);
  }
  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("Program"));
  window.menuBar()->addMenu(QStringLiteral("Nastavení"));
  auto* view = new ScreenView(&window);
  view->setReadOnly(true);
  window.setCentralWidget(view);
  window.statusBar()->showMessage(QStringLiteral("Znaky - Klasická"));
  window.resize(1920, 1080);
  window.show();
  MemoScreen screen(*view);
  // Letters with and without diacritics, as the game prints them.
  const std::string line = Cp("Máš v ruke: sedma srdcová, eso žaluďové, desiatka zelená, kráľ guľový. ");
  for (int row = 0; row < kScreenRows; ++row) {
    std::string text;
    while (text.size() < kScreenColumns) text += line;
    screen.SetLine(row, text.substr(row % 7, kScreenColumns));
  }
  QApplication::processEvents();
  std::fprintf(stderr, "screen: %s, %dx%d, font %d px (%s)\n", qPrintable(QGuiApplication::platformName()),
               view->width(), view->height(), view->PixelSize(), qPrintable(view->font().family()));
  PrintFigure("screen_fit_font_1920x1080", view->PixelSize(), "px");
  PrintRedraws(*view, "screen_redraw_1920x1080");
  view->SetHighContrast(true);
  QApplication::processEvents();
  PrintRedraws(*view, "screen_redraw_1920x1080_contrast");
  std::fflush(stdout);
}

}  // namespace sedma
