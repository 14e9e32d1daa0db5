#pragma once
// The arrangement the sensor-effect flag windows share: the Dataset row at
// the top, the pages below it, and the button row at the foot: Help at the
// left, the warning (when the window has one), Cancel and OK at the right.
// Where the screen is smaller than the pages need, they scroll inside the
// window.

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace ui {

struct SFlagWindowControls {
  QLabel* pDatasetLabel = nullptr;
  QWidget* pDatasetCombo = nullptr;
  QWidget* pSheet = nullptr;
  QPushButton* pHelp = nullptr;
  QPushButton* pOK = nullptr;
  QPushButton* pCancel = nullptr;
  // Both or neither.
  QLabel* pWarningIcon = nullptr;
  QLabel* pWarningText = nullptr;
};

// Lays the controls out in the window; the scroll area holds the sheet.
QScrollArea& LayOutFlagWindow(QWidget& window, const SFlagWindowControls& controls);

}  // namespace ui
