// The View menu: zoom in, zoom out, back to the fit, and the high contrast,
// each confirmed by ear like the other switches of the menu; the history of
// what was said, heard again; and the display as the player left it,
// restored at start-up.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "dialogs/uitext.h"
#include "locale/viewtexts.h"
#include "settings/displaysettings.h"
#include "shell/screenview.h"
#include "shell/tform1.h"
#include "shell/windowkeeper.h"

namespace sedma {

ScreenView& TForm1::screenView() const { return static_cast<ScreenView&>(*printmemo); }

void TForm1::BuildViewMenu() {
  viewmenu = MainMenu->addMenu(QString());
  viewmenu->setObjectName(QStringLiteral("viewmenu"));
  auto item = [this](const char* name, QKeySequence shortcut, void (TForm1::*command)()) {
    QAction* action = viewmenu->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, action, command] {
      // The command sets the check mark itself: the trigger's turn is undone.
      if (action->isCheckable()) action->setChecked(!action->isChecked());
      // Like the other menus': what a screen reader activates during a
      // blocking wait runs after it.
      RunMenuCommand(command);
    });
    return action;
  };
  zoominitem = item("zoominitem", QKeySequence(Qt::CTRL | Qt::Key_Plus), &TForm1::zoominitemClick);
  zoomoutitem = item("zoomoutitem", QKeySequence(Qt::CTRL | Qt::Key_Minus), &TForm1::zoomoutitemClick);
  zoomfititem = item("zoomfititem", QKeySequence(Qt::CTRL | Qt::Key_0), &TForm1::zoomfititemClick);
  contrastitem = item("contrastitem", QKeySequence(Qt::CTRL | Qt::Key_K), &TForm1::contrastitemClick);
  zoomfititem->setCheckable(true);
  contrastitem->setCheckable(true);
  viewmenu->addSeparator();
  repeatlastitem = item("repeatlastitem", QKeySequence(Qt::CTRL | Qt::Key_R), &TForm1::repeatlastitemClick);
  historybackitem = item("historybackitem", QKeySequence(Qt::CTRL | Qt::Key_PageUp), &TForm1::historybackitemClick);
  historyforwarditem =
      item("historyforwarditem", QKeySequence(Qt::CTRL | Qt::Key_PageDown), &TForm1::historyforwarditemClick);
}

void TForm1::SetViewCaptions() {
  auto caption = [this](ViewText text) { return UiText(GetViewText(text, LanguageBase())); };
  viewmenu->setTitle(caption(ViewText::ViewMenu));
  zoominitem->setText(caption(ViewText::ZoomIn));
  zoomoutitem->setText(caption(ViewText::ZoomOut));
  zoomfititem->setText(caption(ViewText::ZoomFit));
  contrastitem->setText(caption(ViewText::HighContrast));
  repeatlastitem->setText(caption(ViewText::RepeatLast));
  historybackitem->setText(caption(ViewText::HistoryBack));
  historyforwarditem->setText(caption(ViewText::HistoryForward));
}

void TForm1::ShowViewMarks() {
  zoomfititem->setChecked(screenView().Zoom() == kFitZoom);
  contrastitem->setChecked(screenView().HighContrast());
}

void TForm1::RestoreDisplay() {
  DisplaySettings display = LoadDisplaySettings(settings_, ScreenView::DesktopPrefersContrast());
  // From here on the window's placement is written as the player changes it.
  windowKeeper_ =
      new WindowKeeper(*this, [this](const WindowPlacement& window) { SaveWindowPlacement(settings_, window); });
  windowKeeper_->Restore(display.window);
  screenView().SetZoom(display.zoom);
  screenView().SetHighContrast(display.highContrast);
  ShowViewMarks();
}

void TForm1::ChangeZoom(int zoom) {
  int before = screenView().Zoom();
  if (zoom != before) {
    screenView().SetZoom(zoom);
    ShowViewMarks();
    ToneSignal(zoom > before);
    SaveZoom(settings_, zoom);
  }
  // At either end nothing changes: the size is said again, without tones.
  SpeakAndWait(zoom == kFitZoom ? GetViewText(ViewText::FitSpoken, LanguageBase())
                                : ZoomAnnouncement(zoom, LanguageBase()));
}

void TForm1::zoominitemClick() { ChangeZoom(ZoomInStep(screenView().Zoom())); }

void TForm1::zoomoutitemClick() { ChangeZoom(ZoomOutStep(screenView().Zoom())); }

void TForm1::zoomfititemClick() { ChangeZoom(kFitZoom); }

void TForm1::contrastitemClick() {
  bool on = !screenView().HighContrast();
  screenView().SetHighContrast(on);
  ShowViewMarks();
  ToneSignal(on);
  SaveHighContrast(settings_, on);
  SpeakAndWait(GetViewText(on ? ViewText::ContrastOn : ViewText::ContrastOff, LanguageBase()));
}

// The history's keys work during a game and between games; the menu takes
// them, so the game never sees them.
void TForm1::repeatlastitemClick() { session_->SayFromHistory(DeviceSession::HistoryKey::Last); }

void TForm1::historybackitemClick() { session_->SayFromHistory(DeviceSession::HistoryKey::Previous); }

void TForm1::historyforwarditemClick() { session_->SayFromHistory(DeviceSession::HistoryKey::Next); }

}  // namespace sedma
