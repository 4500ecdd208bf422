#pragma once
// Captions of the dialogs and the names a screen reader gives with them: set
// together, so that a caption and its accessible name cannot drift apart.
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

namespace sedma {

// A dialog's title, which is also its accessible name.
void SetDialogTitle(QWidget& dialog, const QString& title);

// A button's or check box's caption; its accessible name is the caption as the
// user reads it, without the accelerator mark.
void SetCaption(QAbstractButton& control, const QString& caption);

// A label that captions a control with no caption of its own (a list, a track
// bar): the label's accelerator moves the focus to the control, and the control
// is named as the label reads.
void LabelControl(QLabel& label, QWidget& control);

}  // namespace sedma
