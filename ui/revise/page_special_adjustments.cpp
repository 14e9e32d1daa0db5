/*
 * Offers speed sensors for one kind of adjustment, applies it to the checked ones through the
 * dialog and shows a before-and-after table. A change of check, limit or time, like a reload, goes
 * through Preview, which reads the controls, applies the settings and then updates what is enabled
 * and visible. List rows and m_aCandidates share their index, so the two are refilled together.
 * m_bSuppress mutes the list and m_bLoading the pickers while code changes them. The derived pages
 * supply the kind, the texts and the candidates.
 */
#include "ui/revise/page_special_adjustments.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>

#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "grids/formatters/mod_results_before_and_after_table.h"
#include "grids/grid_formatted_data.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/controls/select_all_box.h"
#include "ui/revise/dlg_revise_special_adjustments.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsSpecialAdjustments;

// Ranges that merely touch do not overlap: one ending at 10:00 and one starting at 10:00 share a
// length of 0 ticks. Intersect changes its object, so it works on a copy.
bool Overlaps(const aeolyx_engine_lib::CDateRange& a, const aeolyx_engine_lib::ITimeSpan& b) {
  aeolyx_engine_lib::CDateRange overlap = a;
  overlap.Intersect(b, true);
  return overlap.IsValid() && overlap.GetLengthInTicks() > 0;
}

}  // namespace

CPageSpecialAdjustments::CPageSpecialAdjustments(CDlgReviseSpecialAdjustments& dialog, int nTemplateID,
                                                 std::int32_t iKind, const char* szDescription, const char* szListNote)
    : QWidget(&dialog), m_pDialog(&dialog) {
  Q_UNUSED(nTemplateID);
  m_settings.m_iAdjustmentKind = iKind;
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  auto* pDescription = new QLabel(szDescription, this);
  pDescription->setWordWrap(true);
  SetControlID(*pDescription, IDC_SPECIAL_ADJUSTMENT_DESCRIPTION);
  pLayout->addWidget(pDescription);
  auto* pListHeader = new QHBoxLayout;
  pListHeader->addWidget(new QLabel("Speed sensors to adjust:", this));
  pListHeader->addStretch(1);
  pListHeader->addWidget(new QLabel(szListNote, this));
  pLayout->addLayout(pListHeader);
  m_pSelectAll = MakeSelectAllBox(this, IDC_SPECIAL_ADJUSTMENT_SELECT_ALL);
  pLayout->addWidget(m_pSelectAll);
  m_pList = new CCheckboxList(this);
  SetControlID(*m_pList, IDC_SPECIAL_ADJUSTMENT_SENSORS);
  m_pList->SetCallback(this);
  m_pList->setMinimumHeight(120);
  pLayout->addWidget(m_pList, 1);
  m_pLimit = new QCheckBox("Limit adjustment to date range", this);
  SetControlID(*m_pLimit, IDC_SPECIAL_ADJUSTMENT_LIMIT);
  pLayout->addWidget(m_pLimit);
  auto* pRange = new QGridLayout;
  m_from = AddDateAndTimePickers(*this, *pRange, 0, "from", IDC_SPECIAL_ADJUSTMENT_FROM_DATE,
                                 IDC_SPECIAL_ADJUSTMENT_FROM_TIME);
  m_to = AddDateAndTimePickers(*this, *pRange, 1, "to", IDC_SPECIAL_ADJUSTMENT_TO_DATE, IDC_SPECIAL_ADJUSTMENT_TO_TIME);
  pRange->setColumnStretch(3, 1);
  pLayout->addLayout(pRange);
  m_pEffect = MakeControlWithID<cdxCRotBevelLine>(this, IDC_SPECIAL_ADJUSTMENT_EFFECT);
  m_pEffect->setText("Effect of this adjustment");
  pLayout->addWidget(m_pEffect);
  m_pGrid = new CGridFormattedData(this);
  SetControlID(*m_pGrid, IDC_SPECIAL_ADJUSTMENT_RESULTS);
  m_pGrid->setMinimumHeight(120);
  pLayout->addWidget(m_pGrid, 1);

  // Setting a check box from code does not send clicked, so UpdatePageState can do so freely.
  // dateTimeChanged also fires when code sets a picker, so its handler looks at m_bLoading first.
  connect(m_pSelectAll, &QCheckBox::clicked, this, [this] { OnSelectAll(); });
  connect(m_pLimit, &QCheckBox::clicked, this, [this] { Preview(true); });
  for (QDateTimeEdit* pPicker : {static_cast<QDateTimeEdit*>(m_from.pDate), static_cast<QDateTimeEdit*>(m_from.pTime),
                                 static_cast<QDateTimeEdit*>(m_to.pDate), static_cast<QDateTimeEdit*>(m_to.pTime)}) {
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this] {
      if (!m_bLoading) {
        Preview(true);
      }
    });
  }
}

CPageSpecialAdjustments::~CPageSpecialAdjustments() = default;

std::string CPageSpecialAdjustments::DescribeCandidate(const aeolyx_engine_lib::CDataFrame& frame,
                                                       const CModSettingsSpecialAdjustments::CColumnSection& section) const {
  return section.GetDescription(frame);
}

// Fills the page for the dialog's current frame and drops the earlier date range. It calls
// FindCandidates and DescribeCandidate, which derived pages override, so it cannot run from this
// class's constructor, where a virtual call does not reach them.
void CPageSpecialAdjustments::ReloadSections() {
  const aeolyx_engine_lib::CDataFrame* pFrame = m_pDialog->GetFrame();
  m_aCandidates = pFrame != nullptr ? FindCandidates(*pFrame)
                                    : std::vector<CModSettingsSpecialAdjustments::CColumnSection>{};
  // Keeps a list callback from starting Preview on a half-filled list. Without a frame there are
  // no candidates, so the loop does not touch the null pFrame.
  m_bSuppress = true;
  m_pList->ClearItems();
  for (const auto& section : m_aCandidates) {
    m_pList->AddItem(QString::fromStdString(DescribeCandidate(*pFrame, section)));
  }
  m_bSuppress = false;
  m_settings.m_idDataset = m_pDialog->GetDatasetID();
  m_dateRange = aeolyx_engine_lib::COptionalDateRange();
  if (pFrame != nullptr) {
    const aeolyx_engine_lib::CDateRange span(*pFrame);
    m_bLoading = true;
    m_from.pDate->SetDateRangeFromPeriod(span);
    m_to.pDate->SetDateRangeFromPeriod(span);
    m_bLoading = false;
    // The starting range is the whole span of the frame, with the limit switched off.
    m_dateRange = aeolyx_engine_lib::COptionalDateRange(span, false);
    UpdateData(false);
  }
  Preview(true);
}

void CPageSpecialAdjustments::UpdateData(bool bSave) {
  if (!bSave) {
    m_bLoading = true;
    ShowPickedTime(m_from, m_dateRange.GetStart());
    ShowPickedTime(m_to, m_dateRange.GetEnd());
    m_pLimit->setChecked(m_dateRange.IsSet());
    m_bLoading = false;
    return;
  }
  const aeolyx_engine_lib::CDataFrame* pFrame = m_pDialog->GetFrame();
  aeolyx_engine_lib::CDateRange range = m_dateRange.GetRange();
  const std::optional<std::int32_t> zone =
      pFrame != nullptr ? pFrame->GetReferenceDate().m_oiUTCOffsetMinutes : std::nullopt;
  const auto from = ReadPickedTime(m_from, zone);
  const auto to = ReadPickedTime(m_to, zone);
  // Both pickers must yield a time to replace the range; otherwise the last one stays.
  if (from && to) {
    range = aeolyx_engine_lib::CDateRange(*from, *from);
    range.SetEnd(*to);
  }
  m_dateRange = aeolyx_engine_lib::COptionalDateRange(range, m_pLimit->isChecked());
  m_settings.m_aSections.clear();
  for (const int index : m_pList->GetCheckedItems()) {
    // A copy, so that the limit narrows only what is applied: a candidate from January to June
    // under a limit from March to December goes in as March to June, and with the limit off again
    // the full candidate is used.
    CModSettingsSpecialAdjustments::CColumnSection section = m_aCandidates[static_cast<std::size_t>(index)];
    if (m_dateRange.IsSet()) {
      section.m_dateRange.Intersect(m_dateRange, false);
    }
    m_settings.m_aSections.push_back(section);
  }
}

// Tests the candidates against m_dateRange, so UpdateData(true) has to run before it, as in
// Preview. A sensor outside the range loses its check and does not get it back when the range
// widens. The UpdateData(true) at the end drops the sections whose checks were cleared here.
void CPageSpecialAdjustments::UpdateSectionAvailability() {
  for (int n = 0; n < m_pList->GetItemCount(); ++n) {
    const bool bAvailable =
        !m_dateRange.IsSet() || Overlaps(m_aCandidates[static_cast<std::size_t>(n)].m_dateRange, m_dateRange);
    if (!bAvailable) {
      m_pList->SetCheck(n, false, false);
    }
    m_pList->GetItemButton(n)->setEnabled(bAvailable);
  }
  UpdateData(true);
}

// The controls are read first, because the range test and the adjustment both use what
// UpdateData(true) stores. A change of checks alone passes false and skips the range test, whose
// outcome depends only on the dates. Without results the grid is emptied, and UpdatePageState
// hides it.
void CPageSpecialAdjustments::Preview(bool bRangeChanged) {
  UpdateData(true);
  if (bRangeChanged) {
    UpdateSectionAvailability();
  }
  m_settings.m_sSessionTag = m_pDialog->GetTag();
  m_pResults = m_pDialog->ApplyToWorkbook(m_settings);
  if (m_pResults != nullptr) {
    CGridFormatterModResultsBeforeAndAfter formatter(*m_pResults, aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS(),
                                                     false, true);
    m_pGrid->DisplayFormatter(formatter, false);
    m_pGrid->FitShownColumns(formatter);
  } else {
    m_pGrid->SetNumberOfRows(0);
  }
  UpdatePageState();
}

void CPageSpecialAdjustments::UpdatePageState() {
  const bool bRange = m_dateRange.IsSet();
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_from.pLabel, m_from.pDate, m_from.pTime, m_to.pLabel,
                                                           m_to.pDate, m_to.pTime}) {
    pControl->setEnabled(bRange);
  }
  // State 1 shows as checked and 2 as partly checked. An empty list shows as unchecked whatever
  // state it reports.
  const int nState = m_pList->GetOverallCheckState();
  m_pSelectAll->setCheckState(m_pList->GetItemCount() == 0 ? Qt::Unchecked
                              : nState == 1               ? Qt::Checked
                              : nState == 2               ? Qt::PartiallyChecked
                                                          : Qt::Unchecked);
  m_pEffect->setVisible(m_pResults != nullptr);
  m_pGrid->setVisible(m_pResults != nullptr);
  m_pDialog->SetWarning(*this, HasWarning(), {});
}

void CPageSpecialAdjustments::OnCheckListChanged() {
  if (!m_bSuppress) {
    Preview(false);
  }
}

// Goes by the list and not by the box, whose own state has already changed when clicked arrives.
// If all rows are checked they are cleared; with none or 3 of 5 checked, CheckAll runs. The
// suppression leaves one Preview at the end instead of one for each callback.
void CPageSpecialAdjustments::OnSelectAll() {
  m_bSuppress = true;
  if (m_pList->GetOverallCheckState() == 1) {
    m_pList->UncheckAll();
  } else {
    m_pList->CheckAll();
  }
  m_bSuppress = false;
  Preview(false);
}

CPageSpecialAdjustmentsNRG40::CPageSpecialAdjustmentsNRG40(CDlgReviseSpecialAdjustments& dialog)
    : CPageSpecialAdjustments(
          dialog, IDD_SPECIAL_ADJUSTMENTS_NRG40, CModSettingsSpecialAdjustments::ADJUSTMENT_NRG40_TI,
          "This adjustment corrects NRG #40 anemometers' response to TI to match Class 1 anemometers more closely.",
          "This list shows speed sensors that have associated TI data columns.") {}

// The query has to suit the kind given to the constructor, as sections and kind go to
// ApplyToWorkbook in the same settings.
std::vector<CModSettingsSpecialAdjustments::CColumnSection> CPageSpecialAdjustmentsNRG40::FindCandidates(
    const aeolyx_engine_lib::CDataFrame& frame) const {
  return frame.GetSpy().GetSectionsForTIAdjustment();
}

CPageSpecialAdjustmentsRMYoung::CPageSpecialAdjustmentsRMYoung(CDlgReviseSpecialAdjustments& dialog)
    : CPageSpecialAdjustments(
          dialog, IDD_SPECIAL_ADJUSTMENTS_RM_YOUNG, CModSettingsSpecialAdjustments::ADJUSTMENT_RM_YOUNG_SD,
          "This adjustment corrects RM Young under-reporting of speed during times of high directional standard "
          "deviation.",
          "This list shows speed sensors with TI columns and colocated direction sensors.") {}

std::vector<CModSettingsSpecialAdjustments::CColumnSection> CPageSpecialAdjustmentsRMYoung::FindCandidates(
    const aeolyx_engine_lib::CDataFrame& frame) const {
  return frame.GetSpy().GetSectionsForSDAdjustment();
}

// Adds the name of the direction column found for the speed sensor, so the user sees which one
// goes with it before checking the row.
std::string CPageSpecialAdjustmentsRMYoung::DescribeCandidate(
    const aeolyx_engine_lib::CDataFrame& frame, const CModSettingsSpecialAdjustments::CColumnSection& section) const {
  const aeolyx_engine_lib::CDataColumn* pDirection = frame.GetSpy().FindDirectionColumnForColumn(section.m_idColumn);
  return section.GetDescription(frame) + " (using " +
         (pDirection != nullptr ? frame.GetSpy().GetColumnName(pDirection->GetID(), 0) : std::string()) + ")";
}

}  // namespace ui
