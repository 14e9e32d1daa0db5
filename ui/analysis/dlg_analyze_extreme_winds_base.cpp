/*
 * Gives the method pages their common life cycle and helpers. CreateTabWindow has to run once
 * before a page is used: through OnInitDialog it has the derived class create its controls, and
 * from then on resize events reach RepositionControls. An edit arrives in OnSettingChanged, which
 * has the page read its controls, and the StoreIfChanged overloads tell the page whether the host
 * needs to hear of it.
 */
#include "ui/analysis/dlg_analyze_extreme_winds_base.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/number_text.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/analysis_controls.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/utilities/text_fitted_rows.h"

namespace ui {

// The derived CreateControls cannot be reached from a base constructor, so only the settings bevel
// is made here and the rest waits for CreateTabWindow.
CDlgAnalyzeExtremeWindsBase::CDlgAnalyzeExtremeWindsBase(aeolyx_engine_lib::CWorkbook* pWorkbook, int nTemplateID,
                                                         ICallbackXWA* pHost, QWidget* pParent)
    : CDlgWorkbookBase(pWorkbook, nTemplateID, pParent), m_pHost(pHost) {
  m_pbevSettings =
      MakeAnalysisControl<cdxCRotBevelLine>(*this, IDC_EXTREME_SETTINGS_BEVEL, {5, 5, 300, 16}, "Settings");
}

CDlgAnalyzeExtremeWindsBase::~CDlgAnalyzeExtremeWindsBase() = default;

bool CDlgAnalyzeExtremeWindsBase::CreateTabWindow(QWidget* pParent) {
  // Passing Qt::Widget clears any window flags, so the page sits inside its parent instead of
  // opening as a window of its own.
  setParent(pParent, Qt::Widget);
  hide();
  OnInitDialog();
  // OnInitDialog answers false on both of its paths, so success is read from the flag.
  return m_bInitialized;
}

bool CDlgAnalyzeExtremeWindsBase::OnInitDialog() {
  // Created by the host before it is first shown: once only.
  if (m_bInitialized) {
    return false;
  }
  CDlgWorkbookBase::OnInitDialog();
  CreateControls();
  // Set only after CreateControls, so that a resize during creation does not reach
  // RepositionControls while control pointers are still null.
  m_bInitialized = true;
  return false;
}

void CDlgAnalyzeExtremeWindsBase::resizeEvent(QResizeEvent* pEvent) {
  CDlgWorkbookBase::resizeEvent(pEvent);
  if (m_bInitialized) {
    RepositionControls();
  }
}

void CDlgAnalyzeExtremeWindsBase::OnSettingChanged() {
  // The wait cursor lasts until the function returns and so covers a computation started by
  // UpdateData.
  const platform::CWaitCursor wait;
  UpdateData(true);
}

bool CDlgAnalyzeExtremeWindsBase::StoreIfChanged(float& fStored, float fValue) {
  // With 2.0 stored the tolerance is 0.0002: 2.0001 counts as the same and 2.001 as a change. A
  // value within the tolerance is not stored, so a series of tiny steps is still measured against
  // the old value and is noticed once it adds up.
  const bool bSame =
      !std::isnan(fValue) && !std::isnan(fStored) &&
      (fStored == 0.0f ? std::fabs(fValue) <= 1e-4f : std::fabs(fValue - fStored) <= 1e-4f * std::fabs(fStored));
  if (!bSame) {
    fStored = fValue;
  }
  return !bSame;
}

bool CDlgAnalyzeExtremeWindsBase::StoreIfChanged(std::int32_t& nStored, std::int32_t nValue) {
  const bool bChanged = nStored != nValue;
  nStored = nValue;
  return bChanged;
}

bool CDlgAnalyzeExtremeWindsBase::StoreIfChanged(std::uint64_t& nStored, std::uint64_t nValue) {
  const bool bChanged = nStored != nValue;
  nStored = nValue;
  return bChanged;
}

// With nX 10 and controls 100 and 50 wide, they land at 10 and 116, the answer is 166 and the
// page's least width becomes at least 171. That width never shrinks here, so the widest row placed
// decides it.
int CDlgAnalyzeExtremeWindsBase::PlaceRow(std::initializer_list<QWidget*> controls, int nX, int nY) {
  constexpr int kGap = 6;
  int nRight = nX;
  for (QWidget* pControl : controls) {
    const int nWidth = std::max(pControl->width(), utilities::GetWidthForText(*pControl));
    pControl->setGeometry(nRight, nY, nWidth, pControl->height());
    nRight += nWidth + kGap;
  }
  nRight -= kGap;
  setMinimumWidth(std::max(minimumWidth(), nRight + kExtremePageMargin));
  return nRight;
}

std::string CDlgAnalyzeExtremeWindsBase::FixedText(double fValue, int nDecimals, int nWidth) {
  // A negative width is raised to 0 first, since the cast to an unsigned type would turn it into a
  // huge one. Padding comes before grouping.
  std::string text = utilities::FormatFixed(fValue, nDecimals, static_cast<std::size_t>(std::max(nWidth, 0)));
  utilities::InsertDigitGrouping(text);
  return text;
}

std::string CDlgAnalyzeExtremeWindsBase::SpeedText(double fValue, int nDecimals) {
  const int nShown = std::max(nDecimals, 0);
  // Three decimals give a width of 5, which 9.500 fills exactly.
  return FixedText(fValue, nShown, nShown == 0 ? 1 : nShown + 2);
}

float CDlgAnalyzeExtremeWindsBase::ParseEdit(const QLineEdit& edit) {
  return static_cast<float>(utilities::StringToDouble(edit.text().toStdString()));
}

}  // namespace ui
