// The captions of the dialogs' controls and their accessible names.
#include "dialogs/captions.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include "dialogs/uitext.h"

namespace sedma {

void SetDialogTitle(QWidget& dialog, const QString& title) {
  dialog.setWindowTitle(title);
  dialog.setAccessibleName(title);
}

void SetCaption(QAbstractButton& control, const QString& caption) {
  control.setText(caption);
  control.setAccessibleName(WithoutAccelerator(caption));
}

void LabelControl(QLabel& label, QWidget& control) {
  label.setBuddy(&control);
  control.setAccessibleName(WithoutAccelerator(label.text()));
}

}  // namespace sedma
