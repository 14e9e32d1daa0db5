/*
 * Lets the user tick reference datasets and two cut-off dates, and shows at once what periods and
 * coverage they give. The constructor copies the workbook's current choices into the public
 * members and builds the controls; OnInitDialog then writes those members to the controls. From
 * there data flows the other way: a change by the user reaches OnChoiceChanged, which reads the
 * controls back into the members before the texts and the coverage strip are worked out from them.
 * m_bFillingList is raised while code sets the list and the pickers, so that their signals do not
 * start that path half way.
 */
#include "ui/longterm/dlg_lta_long_term_reference_datasets.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "engine/analysis/statistics/recovery/data_recovery_stats_across_workbook.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_time.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/workbook_spy.h"
#include "plotting/data_coverage.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::SDateTime;
using aeolyx_engine_lib::STimePoint;

namespace {

// A tick is 100 ns: 86,400 seconds of 10,000,000 ticks each make 864,000,000,000.
constexpr std::int64_t kTicksPerDay = 864'000'000'000LL;

// Rounds down to midnight, also for negative ticks. C++ gives % the sign of the dividend, so for
// -1 the remainder is -1; adding a day to it makes the result -864,000,000,000, the midnight
// before, where plain subtraction would round up to 0.
std::int64_t FloorToDay(std::int64_t ticks) {
  const std::int64_t remainder = ticks % kTicksPerDay;
  return ticks - (remainder < 0 ? remainder + kTicksPerDay : remainder);
}

QLabel* MakeText(QWidget* pParent, int nID, const char* text = "") {
  auto* pLabel = new QLabel(text, pParent);
  SetControlID(*pLabel, nID);
  return pLabel;
}

}  // namespace

// Keeps a reference to the workbook, which must outlive the dialog. No signal is connected until
// all controls exist, and the controls get their values only in OnInitDialog.
CDlgLTALongTermReferenceDatasets::CDlgLTALongTermReferenceDatasets(aeolyx_engine_lib::CWorkbook& workbook,
                                                                   QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent), m_workbook(workbook) {
  setWindowTitle("Long-Term Reference Datasets");
  m_aReferenceDatasetIDs = workbook.GetLongTermReferenceDatasetIDs();
  // The workbook has no separate flag for a limit: a valid time point means the limit is in force,
  // so its validity becomes the tick of the box.
  m_bIgnoreBefore = workbook.m_tLongTermDataStart.m_bValid;
  m_dtIgnoreBefore = workbook.m_tLongTermDataStart;
  m_bIgnoreAfter = workbook.m_tLongTermDataEnd.m_bValid;
  m_dtIgnoreAfter = workbook.m_tLongTermDataEnd;
  // With no limit set, the picker still needs a date to offer. The box stays unticked, so
  // GetIgnoreBefore gives an invalid point whatever stands here.
  if (!m_bIgnoreBefore) {
    m_dtIgnoreBefore = {true, FloorToDay(aeolyx_engine_lib::GetUserPreferences().GetIgnoreLTALTDataBeforeDate().GetTicks())};
  }
  // Offers the end of the chosen datasets' own data, so that ticking the box starts from a date
  // that fits them.
  if (!m_bIgnoreAfter) {
    m_dtIgnoreAfter = workbook.GetSpy().GetOverallDateRange(m_aReferenceDatasetIDs).GetEnd().m_tp;
  }

  auto* pLayout = new QVBoxLayout(this);
  auto* pExplanation =
      MakeText(this, 5082,
               "Choose the datasets you wish to treat as long-term reference datasets in the LTA window. Only these "
               "datasets will appear in the table comparing the onsite dataset to all long-term reference datasets.");
  pExplanation->setWordWrap(true);
  pLayout->addWidget(pExplanation);
  m_pSelectAll = new QCheckBox("Select all", this);
  SetControlID(*m_pSelectAll, kSelectAllID);
  m_pSelectAll->setTristate(true);
  pLayout->addWidget(m_pSelectAll);
  auto* pBody = new QHBoxLayout;
  m_pList = new CCheckboxListOfDatasets(this);
  SetControlID(*m_pList, kListID);
  m_pList->setMinimumWidth(180);
  pBody->addWidget(m_pList);
  auto* pRight = new QVBoxLayout;
  pRight->addWidget(MakeText(this, 4218, "In the LTA window for these datasets:"));
  auto* pGrid = new QGridLayout;
  m_pIgnoreBefore = new QCheckBox("Ignore data before", this);
  SetControlID(*m_pIgnoreBefore, kIgnoreBeforeID);
  m_pBefore = new CAeolyxDateCtrl(this);
  SetControlID(*m_pBefore, kBeforePickerID);
  m_pIgnoreAfter = new QCheckBox("Ignore data after", this);
  SetControlID(*m_pIgnoreAfter, kIgnoreAfterID);
  m_pAfter = new CAeolyxDateCtrl(this);
  SetControlID(*m_pAfter, kAfterPickerID);
  pGrid->addWidget(m_pIgnoreBefore, 0, 0);
  pGrid->addWidget(m_pBefore, 0, 1);
  pGrid->addWidget(m_pIgnoreAfter, 1, 0);
  pGrid->addWidget(m_pAfter, 1, 1);
  pGrid->addWidget(MakeText(this, 5636, "Aggregate POR of selected datasets"), 2, 0);
  m_pPorRange = MakeText(this, kPorRangeID);
  m_pPorLength = MakeText(this, 5634);
  pGrid->addWidget(m_pPorRange, 2, 1);
  pGrid->addWidget(m_pPorLength, 3, 1);
  pGrid->addWidget(MakeText(this, 6424, "Resulting long term reference period:"), 4, 0);
  m_pResultRange = MakeText(this, kResultRangeID);
  m_pResultLength = MakeText(this, 6422);
  pGrid->addWidget(m_pResultRange, 4, 1);
  pGrid->addWidget(m_pResultLength, 5, 1);
  pGrid->setColumnStretch(1, 1);
  pRight->addLayout(pGrid);
  m_pCoverage = new plotting::CDataCoverage(this);
  SetControlID(*m_pCoverage, 500);
  m_pCoverage->setMinimumSize(300, 120);
  pRight->addWidget(m_pCoverage, 1);
  pBody->addLayout(pRight, 1);
  pLayout->addLayout(pBody, 1);
  AddOkAndHelpButtons(*pLayout, true);
  setMinimumSize(utilities::TwipsToPixelsX(13000), utilities::TwipsToPixelsY(5000));
  // Enter then presses Cancel unless another auto-default button has the focus.
  if (auto* pCancel = FindControlAs<QPushButton>(*this, IDCANCEL)) {
    pCancel->setDefault(true);
  }

  connect(m_pSelectAll, &QCheckBox::clicked, this, [this] {
    // The box's own new state is not used: Qt has already moved it on through its three states by
    // the time clicked arrives. The list decides instead, and UpdateTexts sets the box to match.
    // The flag holds back the list's signal for each changed item, so ten datasets cost one
    // refresh, not ten.
    m_bFillingList = true;
    m_pList->AreAllEnabledChecked() ? m_pList->UncheckAll() : m_pList->CheckAllEnabled();
    m_bFillingList = false;
    OnChoiceChanged();
  });
  connect(m_pList, &QListWidget::itemChanged, this, [this] {
    if (!m_bFillingList) {
      OnChoiceChanged();
    }
  });
  // clicked comes from the user only, not from setChecked, so these boxes need no check of
  // m_bFillingList.
  for (QCheckBox* pBox : {m_pIgnoreBefore, m_pIgnoreAfter}) {
    connect(pBox, &QCheckBox::clicked, this, [this] { OnChoiceChanged(); });
  }
  // dateTimeChanged also fires when code sets a date, hence the check of the flag.
  for (CAeolyxDateCtrl* pPicker : {m_pBefore, m_pAfter}) {
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this] {
      if (!m_bFillingList) {
        OnChoiceChanged();
      }
    });
  }
}

CDlgLTALongTermReferenceDatasets::~CDlgLTALongTermReferenceDatasets() = default;

bool CDlgLTALongTermReferenceDatasets::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  // Without the flag, the first item ticked would run ReadControls, which would overwrite the
  // members with the pickers' unset dates before those members had been shown.
  m_bFillingList = true;
  m_pList->SetDatasets(m_workbook, m_workbook.GetDatasetIDs(false));
  m_pList->CheckDatasets(m_aReferenceDatasetIDs);
  m_pIgnoreBefore->setChecked(m_bIgnoreBefore);
  m_pIgnoreAfter->setChecked(m_bIgnoreAfter);
  m_pBefore->setDateTime(utilities::ToPickerDateTime(SDateTime(std::nullopt, m_dtIgnoreBefore)));
  // An exclusive end at midnight shows as the last day still used.
  STimePoint shownEnd = m_dtIgnoreAfter;
  // The minute taken off is 600,000,000 ticks. An end of 1 January 00:00 shows as 31 December
  // 23:59, and ReadControls turns that back into 1 January 00:00: it floors to 31 December and
  // adds a day.
  if (shownEnd.m_bValid && FloorToDay(shownEnd.m_iTicks) == shownEnd.m_iTicks) {
    shownEnd.m_iTicks -= 60 * 10'000'000LL;
  }
  m_pAfter->setDateTime(utilities::ToPickerDateTime(SDateTime(std::nullopt, shownEnd)));
  m_bFillingList = false;
  // ReadControls has not run yet, so the first texts and coverage use the workbook's exact times.
  // An end within a day is widened to the next midnight only at the first change or on OK.
  UpdateTexts();
  UpdateCoverage();
  return false;
}

void CDlgLTALongTermReferenceDatasets::ReadControls() {
  m_aReferenceDatasetIDs = m_pList->GetCheckedDatasetIDs();
  m_bIgnoreBefore = m_pIgnoreBefore->isChecked();
  // The start is taken as the picker gives it, without rounding, unlike the end below. Both points
  // are marked valid even when their box is unticked; the getters apply the tick.
  m_dtIgnoreBefore = {true, utilities::PickerDateTimeToTicks(m_pBefore->dateTime())};
  m_bIgnoreAfter = m_pIgnoreAfter->isChecked();
  // The whole picked day is used.
  m_dtIgnoreAfter = {true, FloorToDay(utilities::PickerDateTimeToTicks(m_pAfter->dateTime())) + kTicksPerDay};
}

STimePoint CDlgLTALongTermReferenceDatasets::GetIgnoreBefore() const {
  return m_bIgnoreBefore ? m_dtIgnoreBefore : STimePoint{};
}

STimePoint CDlgLTALongTermReferenceDatasets::GetIgnoreAfter() const {
  return m_bIgnoreAfter ? m_dtIgnoreAfter : STimePoint{};
}

// The members are read before the base class ends the dialog, so the opener finds the final
// choices in them even if no signal came.
void CDlgLTALongTermReferenceDatasets::accept() {
  ReadControls();
  CHTMLHelpDialog::accept();
}

// ReadControls must come first, as both updates work from the members and not from the dates in
// the pickers.
void CDlgLTALongTermReferenceDatasets::OnChoiceChanged() {
  ReadControls();
  UpdateCoverage();
  UpdateTexts();
}

// Also brings Select all and the enabled state of the pickers into line, so it has to run after
// each change of the list or the boxes.
void CDlgLTALongTermReferenceDatasets::UpdateTexts() {
  const aeolyx_engine_lib::CWorkbookSpy& spy = m_workbook.GetSpy();
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  const auto show = [&preferences](const CDateRange& range, QLabel& rangeText, QLabel& lengthText) {
    rangeText.setText(QString::fromStdString(
        preferences.FormatTimeSpan(range.GetStart(), range.GetEnd().m_tp, true, true, true)));
    // Ticks times 100 are nanoseconds: one day is 864,000,000,000 ticks, or 86,400,000,000,000 ns.
    lengthText.setText(QString::fromStdString(
        preferences.FormatDuration((range.GetEnd().m_tp.m_iTicks - range.GetStart().m_tp.m_iTicks) * 100, ' ', true)));
  };
  show(spy.GetOverallDateRange(m_aReferenceDatasetIDs), *m_pPorRange, *m_pPorLength);
  show(spy.GetRestrictedOverallDateRange(GetIgnoreBefore(), GetIgnoreAfter()), *m_pResultRange, *m_pResultLength);
  // The list reports 1 for all ticked and 2 for some; other values clear the box. setCheckState
  // does not emit clicked, so this does not run the Select all handler.
  const int nState = m_pList->GetOverallCheckState();
  m_pSelectAll->setCheckState(nState == 1 ? Qt::Checked : nState == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  m_pBefore->setEnabled(m_pIgnoreBefore->isChecked());
  m_pAfter->setEnabled(m_pIgnoreAfter->isChecked());
}

void CDlgLTALongTermReferenceDatasets::UpdateCoverage() {
  // The strip is filled anew each time; the old rows go first so that datasets no longer ticked do
  // not stay on it.
  m_pCoverage->RemoveAllRows();
  aeolyx_engine_lib::CFilterCriteria criteria(m_workbook);
  // The same restricted range as in the result text, so the coverage is measured over the period
  // shown above it.
  criteria.GetTimeCriterionForChange().RestrictToDateRange(
      m_workbook.GetSpy().GetRestrictedOverallDateRange(GetIgnoreBefore(), GetIgnoreAfter()));
  aeolyx_engine_lib::CVizadivaDataRecoveryStatsAcrossWorkbook stats;
  stats.Generate(m_workbook, m_aReferenceDatasetIDs, criteria, 0, true);
  // No reference ticked: the strip spans the workbook's data.
  m_pCoverage->SetEmptyRange(m_workbook.GetSpy().GetOverallDateRange(m_workbook.GetDatasetIDs(false)));
  m_pCoverage->SetCoverageInfo(stats);
  m_pCoverage->update();
}

}  // namespace ui
