/*
 * Gives a list its own header, sized for several heading lines, and extra wheel scrolling. The
 * header's height is worked out from its natural one-line height, so the columns have to be in
 * first.
 */
#include "widgets/controls/smart_list_ctrl.h"

#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace ui {
namespace {

constexpr int kHeightWithoutColumns = 24;
// The wheel's delta of one notch, and the lines it scrolls.
constexpr int kWheelDelta = 120;
constexpr int kLinesPerNotch = 3;

}  // namespace

CSmartHeaderCtrl::CSmartHeaderCtrl(QWidget* pParent) : CReasonableHeaderCtrl(pParent) { SetForcedHeight(-1); }

CSmartListCtrl::CSmartListCtrl(QWidget* pParent) : CTTMediocreListCtrl(pParent), m_pHeader(new CSmartHeaderCtrl(this)) {
  setHorizontalHeader(m_pHeader);
  m_pHeader->setSectionsClickable(false);
  m_pHeader->setMinimumSectionSize(0);
}

void CSmartListCtrl::SetupHeaderAndStyles(int nHeadingLines, bool bCheckBoxes) {
  // Back to the natural height first: otherwise a second call would multiply the height forced by
  // the first.
  m_pHeader->SetForcedHeight(-1);
  if (GetColumnCount() > 0) {
    const int nMargin = m_pHeader->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_pHeader);
    const int nItemHeight = m_pHeader->sizeHint().height();
    // The margins count once: with a margin of 4 and a natural height of 24, two lines give 8 + 2
    // * 16 = 40.
    m_pHeader->SetForcedHeight(2 * nMargin + nHeadingLines * (nItemHeight - 2 * nMargin));
  } else {
    m_pHeader->SetForcedHeight(kHeightWithoutColumns);
  }
  SetCheckBoxes(bCheckBoxes);
}

void CSmartListCtrl::wheelEvent(QWheelEvent* pEvent) {
  // Multiplied before dividing, so a delta of 40 still gives one line; smaller ones give none.
  const int nLines = pEvent->angleDelta().y() * kLinesPerNotch / kWheelDelta;
  const QAbstractSlider::SliderAction action =
      nLines > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd;
  for (int n = 0; n < std::abs(nLines); ++n) {
    // Queued, the steps run after the list's own scrolling below, and they lapse if the bar is
    // destroyed first.
    QMetaObject::invokeMethod(
        verticalScrollBar(), [pBar = verticalScrollBar(), action] { pBar->triggerAction(action); },
        Qt::QueuedConnection);
  }
  CTTMediocreListCtrl::wheelEvent(pEvent);
}

}  // namespace ui
