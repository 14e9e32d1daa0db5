#pragma once
// Controls the database dialogs share: read-only text panes and the icon
// beside their message.

class QBoxLayout;
class QLabel;
class QPushButton;
class QPlainTextEdit;
class QWidget;

namespace ui {

QPlainTextEdit* MakeReadOnlyText(QWidget* pParent, int nID);
// The system's warning icon, or its information icon.
void SetMessageIcon(QLabel& icon, bool bWarning);
// The foot of a database dialog: the icon and its message, then Help at
// the left and the closing button left of the default one at the right.
void AddMessageAndButtons(QBoxLayout& layout, QWidget* pDialog, QLabel* pIcon, QLabel* pMessage,
                          QPushButton* pClosing, QPushButton* pDefault);

}  // namespace ui
