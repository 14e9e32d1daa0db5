#pragma once
// Enter in a dialog's number field (a declared one, number_fields.h, or a
// spin box) confirms that field, as the field always does, and goes no
// further: the dialog's default button, which would close the dialog with
// the value half-typed, is pressed by Enter elsewhere. Enter on a focused
// push button presses that button, also one made without auto-default.
// Every CSmartDialog keeps its Enter so; a window shown inside another, as
// a pane's, keeps Qt's rule, its default button acting and leaving it open.

class QDialog;

namespace ui {

// Once is enough; a second call does nothing.
void KeepEnterInNumberFields(QDialog& dialog);

}  // namespace ui
