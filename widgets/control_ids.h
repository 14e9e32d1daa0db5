#pragma once
// Controls keep the numbers their dialog templates gave them, so that a
// window finds its controls, and a test its buttons and lists, by the same
// numbers the program's dialogs are described with.

class QLabel;
class QPushButton;
class QWidget;

namespace ui {

// Numbers of the standard buttons and the answers of a modal dialog.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDHELP = 9;

// The help command and the help routine's command for a context number.
inline constexpr int ID_HELP = 57670;
inline constexpr unsigned HH_HELP_CONTEXT = 15;

void SetControlID(QWidget& control, int nID);
// 0 for a widget that was given no number.
int GetControlID(const QWidget& control);
// The first descendant of the window with that number, or null.
QWidget* FindControl(const QWidget& window, int nID);
// The same as the class T, or null when it is none.
template <class T>
T* FindControlAs(const QWidget& window, int nID) {
  return dynamic_cast<T*>(FindControl(window, nID));
}
// A push button of the window with the number and the text (UTF-8); Enter
// presses it only when it is made the default button.
QPushButton* MakeButton(QWidget* pParent, int nID, const char* text);
// A label of the window with the number and the text (UTF-8).
QLabel* MakeLabelWithID(QWidget* pParent, int nID, const char* text);
// A new control of the class, a child of the window, with the number.
template <class T>
T* MakeControlWithID(QWidget* pParent, int nID) {
  auto* pControl = new T(pParent);
  SetControlID(*pControl, nID);
  return pControl;
}

}  // namespace ui
