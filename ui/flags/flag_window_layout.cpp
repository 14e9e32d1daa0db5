#include "ui/flags/flag_window_layout.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace ui {
namespace {

// The gap at the window's edges and between the Dataset row's parts.
constexpr int kFlagWindowMargin = 4;
constexpr int kFlagWindowButtonGap = 5;
constexpr int kFlagWindowWideClient = 800;
constexpr int kFlagWindowWideWarning = 400;
constexpr int kFlagWindowLeastWarning = 250;

}  // namespace

int GetFlagWindowWarningWidth(int nClientWidth) {
  return nClientWidth >= kFlagWindowWideClient ? kFlagWindowWideWarning
                                               : std::max(nClientWidth / 2, kFlagWindowLeastWarning);
}

void PlaceFlagWindowControls(const QSize& client, const SFlagWindowControls& controls) {
  const QSize label = controls.pDatasetLabel->sizeHint();
  const QSize combo = controls.pDatasetCombo->sizeHint();
  const int nRow = std::max(label.height(), combo.height());
  controls.pDatasetLabel->setGeometry(kFlagWindowMargin, kFlagWindowMargin + (nRow - label.height()) / 2,
                                      label.width(), label.height());
  const int nComboLeft = kFlagWindowMargin + label.width() + kFlagWindowMargin;
  controls.pDatasetCombo->setGeometry(nComboLeft, kFlagWindowMargin + (nRow - combo.height()) / 2,
                                      std::max(combo.width(), client.width() / 3), combo.height());
  const QSize button = controls.pHelp->sizeHint();
  const int nButtonTop = client.height() - kFlagWindowMargin - button.height();
  controls.pHelp->setGeometry(kFlagWindowMargin, nButtonTop, button.width(), button.height());
  const int nOKLeft = client.width() - kFlagWindowMargin - button.width();
  controls.pOK->setGeometry(nOKLeft, nButtonTop, button.width(), button.height());
  controls.pCancel->setGeometry(nOKLeft - kFlagWindowButtonGap - button.width(), nButtonTop, button.width(),
                                button.height());
  if (controls.pWarningText != nullptr && controls.pWarningIcon != nullptr) {
    const int nWidth = GetFlagWindowWarningWidth(client.width());
    const int nHeight = std::max(button.height(), controls.pWarningText->heightForWidth(nWidth));
    const int nCentre = nButtonTop + button.height() / 2;
    const int nLeft = (client.width() - nWidth) / 2;
    controls.pWarningText->setGeometry(nLeft, nCentre - nHeight / 2, nWidth, nHeight);
    const QSize icon = controls.pWarningIcon->sizeHint();
    controls.pWarningIcon->setGeometry(nLeft - icon.width(), nCentre - icon.height() / 2, icon.width(), icon.height());
  }
  const int nSheetTop = controls.pDatasetCombo->geometry().bottom() + 1;
  controls.pSheet->setGeometry(0, nSheetTop, std::max(0, client.width() - kFlagWindowMargin),
                               std::max(0, nButtonTop - kFlagWindowMargin - nSheetTop));
}

QSize GetFlagWindowLeastSize(const SFlagWindowControls& controls) {
  const QSize sheet = controls.pSheet->minimumSizeHint();
  const int nTop = kFlagWindowMargin + controls.pDatasetCombo->sizeHint().height() + kFlagWindowMargin;
  const QSize button = controls.pHelp->sizeHint();
  const int nButtons = 3 * button.width() + kFlagWindowButtonGap + 3 * kFlagWindowMargin;
  return {std::max(sheet.width() + kFlagWindowMargin, nButtons),
          nTop + sheet.height() + kFlagWindowMargin + button.height() + kFlagWindowMargin};
}

}  // namespace ui
