#pragma once
// The arrangement the sensor-effect flag windows share, in pixels of the
// window's client area: the Dataset row at the top left, Help at the
// bottom left, OK and Cancel as wide as Help at the bottom right, a
// warning (when the window has one) centred on the button row, and the
// pages between the Dataset row and the buttons.

#include <QSize>

class QLabel;
class QPushButton;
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

// 400 from a client 800 wide, else half the client but at least 250.
int GetFlagWindowWarningWidth(int nClientWidth);
void PlaceFlagWindowControls(const QSize& client, const SFlagWindowControls& controls);
// The room of the Dataset row, the pages' least size and the button row.
QSize GetFlagWindowLeastSize(const SFlagWindowControls& controls);

}  // namespace ui
