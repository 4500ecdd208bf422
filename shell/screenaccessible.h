#pragma once
// The screen as a screen reader sees it: a read-only text of 24 lines whose
// characters are placed where each screen row is drawn, so that a reader that
// groups text by its place on the screen (Orca's flat review) finds 24 lines,
// and line by line reading gives one screen row at a time.
class QAccessibleInterface;
class QObject;
class QString;

namespace sedma {

// The accessibility factory for ScreenView; installed once by the view.
QAccessibleInterface* ScreenAccessibleFactory(const QString& className, QObject* object);

}  // namespace sedma
