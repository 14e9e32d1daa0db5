#pragma once
// Controls the database dialogs share: read-only text panes and the icon
// beside their message.

#include <initializer_list>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;
class QPlainTextEdit;
class QWidget;

namespace ui {

class CDialogLogText;

QPlainTextEdit* MakeReadOnlyText(QWidget* pParent, int nID);
// The system's warning icon, or its information icon.
void SetMessageIcon(QLabel& icon, bool bWarning);
// The connection row of the export and import dialogs: the combo, the
// connection buttons and Test, then the description below; columns 1 to 5
// stay for the dialog's own rows, column 1 stretching.
QGridLayout* MakeConnectionGrid(QWidget* pDialog, QWidget* pCombo, const std::initializer_list<QWidget*>& buttons,
                                QPlainTextEdit* pDescription);
// The log pane shows the whole text, its end in view, painted at once.
void ShowLogText(QPlainTextEdit& pane, const CDialogLogText& log);
// Empties both, the pane painted at once.
void ClearLogText(QPlainTextEdit& pane, CDialogLogText& log);
// The foot of a database dialog: the icon and its message, then Help at
// the left and the closing button left of the default one at the right.
void AddMessageAndButtons(QBoxLayout& layout, QWidget* pDialog, QLabel* pIcon, QLabel* pMessage,
                          QPushButton* pClosing, QPushButton* pDefault);

}  // namespace ui
