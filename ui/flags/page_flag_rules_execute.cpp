/*
 * Runs the checked flag rules on the checked datasets, over all time steps or one interval, and
 * shows the outcome in a grid. The checked datasets determine which rules are listed; m_interval
 * holds the search range and is kept in step with the pickers by IntervalToControls and
 * ControlsToInterval. Filling a list or moving a picker from code sends the same signals as the
 * user does, so m_bUpdatingLists is set meanwhile to keep the handlers from running. A run goes
 * dataset by dataset, each with its own changer, and collects one result entry per dataset that
 * was executed.
 */
#include "ui/flags/page_flag_rules_execute.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <memory>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/flags/flag_rule_instance.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/controls/select_all_box.h"
#include "widgets/status/popup_status.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "ui/flags/flag_dialog_controls.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataset;
using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CFlagRuleDefinition;
using aeolyx_engine_lib::SDateTime;

// The pop-up of a run updates at most this often.
constexpr std::uint64_t kPopUpIntervalMs = 50;
constexpr const char* kTaskName = "ExecuteFlagRules";

cdxCRotBevelLine* MakeHeading(QWidget* pParent, const char* text) {
  auto* pHeading = new cdxCRotBevelLine(pParent);
  pHeading->setText(QString::fromUtf8(text));
  return pHeading;
}

// The rule with the family ID in the dataset's own list; a default rule
// when there is none.
CFlagRuleDefinition FindRule(const CDataset& dataset, std::int32_t familyID) {
  const auto& rules = dataset.m_flagRuleManager.m_aRules;
  const auto it = std::find_if(rules.begin(), rules.end(),
                               [familyID](const CFlagRuleDefinition& rule) { return rule.m_iFamilyID == familyID; });
  // Returned by value, so the caller can move the rule into its settings without touching the
  // dataset's list.
  return it != rules.end() ? *it : CFlagRuleDefinition();
}

}  // namespace

CPageFlagRulesExecute::CPageFlagRulesExecute(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent)
    : CSmartPropertyPage(IDD_FLAG_RULES_EXECUTE, pParent),
      m_workbook(workbook),
      m_pDatasets(new CCheckboxListOfDatasets(this)),
      m_pRules(new CCheckboxListOfFlagRules(this)),
      m_pSelectAllDatasets(MakeSelectAllBox(this, IDC_EXECUTE_DATASETS_SELECT_ALL)),
      m_pSelectAllRules(MakeSelectAllBox(this, IDC_EXECUTE_RULES_SELECT_ALL)),
      m_pAllSteps(new QRadioButton(QStringLiteral("all time steps"), this)),
      m_pOnlyInterval(new QRadioButton(QStringLiteral("only the interval from"), this)),
      m_pFromLabel(MakeFlagDialogLabel(this, IDC_EXECUTE_FROM_LABEL, "from")),
      m_pToLabel(MakeFlagDialogLabel(this, IDC_EXECUTE_TO_LABEL, "to")),
      m_pFromDate(new CAeolyxDateCtrl(this)),
      m_pFromTime(new CAeolyxTimeCtrl(this)),
      m_pToDate(new CAeolyxDateCtrl(this)),
      m_pToTime(new CAeolyxTimeCtrl(this)),
      m_pExecute(MakeButton(this, IDC_EXECUTE_RUN, "Execute Selected Rules")),
      m_pResults(new CGridFlagRuleResults(this)) {
  setWindowTitle(QStringLiteral("Execute"));
  SetControlID(*m_pDatasets, IDC_EXECUTE_DATASETS);
  SetControlID(*m_pRules, IDC_EXECUTE_RULES);
  SetControlID(*m_pAllSteps, IDC_EXECUTE_ALL_STEPS);
  SetControlID(*m_pOnlyInterval, IDC_EXECUTE_INTERVAL);
  SetControlID(*m_pFromDate, IDC_EXECUTE_FROM_DATE);
  SetControlID(*m_pFromTime, IDC_EXECUTE_FROM_TIME);
  SetControlID(*m_pToDate, IDC_EXECUTE_TO_DATE);
  SetControlID(*m_pToTime, IDC_EXECUTE_TO_TIME);
  SetControlID(*m_pResults, IDC_EXECUTE_RESULTS);
  for (CCommonCheckListBox* pList : {static_cast<CCommonCheckListBox*>(m_pDatasets),
                                     static_cast<CCommonCheckListBox*>(m_pRules)}) {
    pList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pList->setMinimumHeight(90);
  }
  // The time pickers show hours and minutes only; dates are chosen in the separate date pickers.
  for (CAeolyxTimeCtrl* pTime : {m_pFromTime, m_pToTime}) {
    pTime->setDisplayFormat(QStringLiteral("HH:mm"));
  }

  auto* pLayout = new QVBoxLayout(this);
  auto* pLists = new QGridLayout;
  pLists->addWidget(MakeHeading(this, "Datasets"), 0, 0, 1, 2);
  pLists->addWidget(m_pSelectAllDatasets, 1, 0, 1, 2);
  pLists->addWidget(m_pDatasets, 2, 0, 1, 2);
  pLists->addWidget(MakeHeading(this, "Applicable rules"), 0, 2);
  pLists->addWidget(m_pSelectAllRules, 1, 2);
  pLists->addWidget(m_pRules, 2, 2, 2, 1);
  auto* pSearch = new QGridLayout;
  pSearch->addWidget(MakeFlagDialogLabel(this, 0, "Search"), 0, 0);
  pSearch->addWidget(m_pAllSteps, 0, 1, 1, 3);
  pSearch->addWidget(m_pOnlyInterval, 1, 1, 1, 3);
  pSearch->addWidget(m_pFromLabel, 2, 1);
  pSearch->addWidget(m_pFromDate, 2, 2);
  pSearch->addWidget(m_pFromTime, 2, 3);
  pSearch->addWidget(m_pToLabel, 3, 1);
  pSearch->addWidget(m_pToDate, 3, 2);
  pSearch->addWidget(m_pToTime, 3, 3);
  pSearch->addWidget(m_pExecute, 4, 1, 1, 3);
  pSearch->setRowStretch(5, 1);
  pLists->addLayout(pSearch, 3, 0, 1, 2);
  pLists->setColumnStretch(2, 1);
  pLayout->addLayout(pLists, 1);
  pLayout->addWidget(MakeHeading(this, "Results"));
  pLayout->addWidget(m_pResults, 1);

  connect(m_pExecute, &QPushButton::clicked, this, [this] { OnExecuteSelectedRules(); });
  connect(m_pSelectAllRules, &QCheckBox::clicked, this, [this] { OnSelectAllRules(); });
  connect(m_pSelectAllDatasets, &QCheckBox::clicked, this, [this] { OnSelectAllDatasets(); });
  for (QRadioButton* pRadio : {m_pAllSteps, m_pOnlyInterval}) {
    // The clicked signal comes only from the user, so the setChecked calls in IntervalToControls
    // do not lead here and no flag has to be tested.
    connect(pRadio, &QRadioButton::clicked, this, [this] { ControlsToInterval(), UpdateControls(); });
  }
  for (QDateTimeEdit* pPicker : std::initializer_list<QDateTimeEdit*>{m_pFromDate, m_pFromTime, m_pToDate, m_pToTime}) {
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this] {
      // This signal is also sent when code sets the picker. Without the test, IntervalToControls
      // would read the controls back after setting the first one, while the others still show old
      // values, and so overwrite m_interval.
      if (!m_bUpdatingLists) {
        ControlsToInterval();
        UpdateControls();
      }
    });
  }
  // The signal comes for changes made by code too, so both list handlers test m_bUpdatingLists
  // first.
  connect(m_pDatasets, &QListWidget::itemChanged, this, [this] { OnDatasetsChanged(); });
  connect(m_pRules, &QListWidget::itemChanged, this, [this] { OnRulesChanged(); });

  const aeolyx_engine_lib::CWorkbookQuery query(&m_workbook);
  // Starts with the range of the same datasets that OnInitDialog checks. The false leaves the
  // interval unset, so "all time steps" is selected at first while the pickers already show
  // sensible dates.
  m_interval = aeolyx_engine_lib::COptionalDateRange(query.GetOverallDateRange(m_workbook.GetDatasetIDs(true)), false);
}

CPageFlagRulesExecute::~CPageFlagRulesExecute() = default;

bool CPageFlagRulesExecute::OnInitDialog() {
  CSmartPropertyPage::OnInitDialog();
  // Set while the datasets are filled and checked, as each change would otherwise run
  // OnDatasetsChanged on a half-built page.
  m_bUpdatingLists = true;
  m_pDatasets->SetDatasets(m_workbook, m_workbook.GetDatasetIDs(false));
  m_pDatasets->CheckDatasets(m_workbook.GetDatasetIDs(true));
  IntervalToControls();
  m_pResults->CreateGrid();
  m_bUpdatingLists = false;
  // Has to follow CheckDatasets, because the rules listed depend on the datasets that are checked.
  FillRulesList();
  UpdateDateLimits();
  UpdateControls();
  return false;
}

bool CPageFlagRulesExecute::OnSetActive() {
  // A change of the rules is taken up only when this page is opened again. FillRulesList clears
  // the mark, so later visits skip the refill.
  if (m_bRulesChanged) {
    FillRulesList();
    ControlsToInterval();
    UpdateControls();
  }
  return CSmartPropertyPage::OnSetActive();
}

void CPageFlagRulesExecute::FillRulesList() {
  // Must be read before SetFlagRules replaces the rows, or the user's choices would be lost.
  const std::vector<std::uint16_t> unchecked = m_pRules->GetUncheckedFlagRuleIDs();
  // The old value is restored rather than false, since OnSelectAllDatasets calls this with the
  // flag already set and still needs it afterwards.
  const bool bWasUpdating = m_bUpdatingLists;
  m_bUpdatingLists = true;
  m_pRules->SetFlagRules(m_workbook, m_pDatasets->GetCheckedDatasetIDs());
  // Rules new to the list come checked; those the user unchecked stay so.
  const std::vector<std::uint16_t> listed = m_pRules->GetCheckedFlagRuleIDs();
  // The position in the list of checked IDs serves as the row number, which works because all rows
  // have just come in checked. The IDs are a copy, so unchecking does not shift them: with 3, 5, 8
  // listed and 5 unchecked before, n is 1 and row 1 is cleared.
  for (std::size_t n = 0; n < listed.size(); ++n) {
    if (std::find(unchecked.begin(), unchecked.end(), listed[n]) != unchecked.end()) {
      m_pRules->SetCheck(static_cast<int>(n), 0);
    }
  }
  m_bUpdatingLists = bWasUpdating;
  m_bRulesChanged = false;
}

void CPageFlagRulesExecute::IntervalToControls() {
  const bool bWasUpdating = m_bUpdatingLists;
  m_bUpdatingLists = true;
  m_pAllSteps->setChecked(!m_interval.IsSet());
  m_pOnlyInterval->setChecked(m_interval.IsSet());
  const QDateTime start = utilities::ToPickerDateTime(m_interval.GetStart());
  const QDateTime end = utilities::ToPickerDateTime(m_interval.GetEnd());
  // When either end has no valid date, the pickers keep what they show; the radio buttons are set
  // in any case.
  if (start.isValid() && end.isValid()) {
    m_pFromDate->setDateTime(start);
    m_pFromTime->setDateTime(start);
    m_pToDate->setDateTime(end);
    m_pToTime->setDateTime(end);
  }
  m_bUpdatingLists = bWasUpdating;
}

void CPageFlagRulesExecute::ControlsToInterval() {
  // The interval is read in the zone of the workbook's first dataset,
  // whichever datasets are checked.
  std::optional<std::int32_t> zone = 0;
  const std::vector<std::string> ids = m_workbook.GetDatasetIDs(false);
  if (const CDataset* pFirst = ids.empty() ? nullptr : m_workbook.GetDataset(ids.front());
      pFirst != nullptr && pFirst->m_pDataFrame != nullptr) {
    zone = pFirst->m_pDataFrame->GetStart().m_oiUTCOffsetMinutes;
  }
  // Takes the day from one picker and the time of day from the other, and gives the result the
  // zone found above.
  const auto read = [zone](const CAeolyxDateCtrl& date, const CAeolyxTimeCtrl& time) {
    return SDateTime::FromTicks(
        utilities::PickerDateTimeToTicks(utilities::CombineDateAndTime(date.dateTime(), time.dateTime())), zone);
  };
  CDateRange range(read(*m_pFromDate, *m_pFromTime), SDateTime());
  // An end before the start is taken as the start.
  range.SetEnd(read(*m_pToDate, *m_pToTime));
  // The range is stored even when all time steps are searched; only the mark whether it is set
  // differs. Choosing the interval again therefore brings back the same dates.
  m_interval = aeolyx_engine_lib::COptionalDateRange(range, m_pOnlyInterval->isChecked());
}

void CPageFlagRulesExecute::UpdateDateLimits() {
  std::vector<std::string> ids = m_pDatasets->GetCheckedDatasetIDs();
  // With no dataset checked there is no range to limit to, so the whole workbook's range is used.
  if (ids.empty()) {
    ids = m_workbook.GetDatasetIDs(false);
  }
  const CDateRange overall = aeolyx_engine_lib::CWorkbookQuery(&m_workbook).GetOverallDateRange(ids);
  const bool bWasUpdating = m_bUpdatingLists;
  // New limits can move a date that lies outside them, and that signal must not start a new
  // reading of the controls.
  m_bUpdatingLists = true;
  m_pFromDate->SetDateRangeFromPeriod(overall);
  m_pToDate->SetDateRangeFromPeriod(overall);
  m_bUpdatingLists = bWasUpdating;
}

void CPageFlagRulesExecute::UpdateControls() {
  ShowOverallCheckState(*m_pSelectAllDatasets, *m_pDatasets);
  ShowOverallCheckState(*m_pSelectAllRules, *m_pRules);
  m_pSelectAllDatasets->setEnabled(m_pDatasets->count() > 0);
  // Rules alone decide: the list holds the rules for the checked datasets, so a checked rule is
  // what makes a run possible.
  m_pExecute->setEnabled(!m_pRules->GetCheckedFlagRuleIDs().empty());
  const bool bInterval = m_interval.IsSet();
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pFromLabel, m_pFromDate, m_pFromTime, m_pToLabel,
                                                           m_pToDate, m_pToTime}) {
    pControl->setEnabled(bInterval);
  }
}

void CPageFlagRulesExecute::OnDatasetsChanged() {
  if (m_bUpdatingLists) {
    return;
  }
  const platform::CWaitCursor wait;
  const std::vector<std::string> checked = m_pDatasets->GetCheckedDatasetIDs();
  const CDateRange overall = aeolyx_engine_lib::CWorkbookQuery(&m_workbook).GetOverallDateRange(checked);
  // Dates the user entered are replaced by the full range of the datasets now checked, but the
  // choice between all steps and an interval is kept.
  m_interval = aeolyx_engine_lib::COptionalDateRange(overall, m_interval.IsSet());
  IntervalToControls();
  UpdateDateLimits();
  FillRulesList();
  // Reads the pickers once more, since the new limits may have changed their dates after
  // m_interval was set. UpdateControls comes last because it needs the final rules and interval.
  ControlsToInterval();
  UpdateControls();
}

void CPageFlagRulesExecute::OnRulesChanged() {
  if (m_bUpdatingLists) {
    return;
  }
  ControlsToInterval();
  UpdateControls();
}

void CPageFlagRulesExecute::OnSelectAllDatasets() {
  // Toggling changes the items one by one. With the flag set, the rules list is refilled once at
  // the end and not once for each dataset.
  m_bUpdatingLists = true;
  ToggleAllEnabledItems(*m_pDatasets);
  FillRulesList();
  m_bUpdatingLists = false;
  ControlsToInterval();
  UpdateControls();
}

void CPageFlagRulesExecute::OnSelectAllRules() {
  ToggleAllEnabledItems(*m_pRules);
  ControlsToInterval();
  UpdateControls();
}

void CPageFlagRulesExecute::OnExecuteSelectedRules() {
  // The run uses m_interval, so it is first brought in line with what the pickers show.
  ControlsToInterval();
  {
    const platform::CWaitCursor wait;
    // Each run starts from nothing; the grid shows the latest run and does not add to earlier
    // ones.
    m_aResults.clear();
    for (const std::string& datasetID : m_pDatasets->GetCheckedDatasetIDs()) {
      ExecuteRulesOnDataset(datasetID);
    }
  }
  m_pResults->SetResults(m_aResults);
  UpdateControls();
}

void CPageFlagRulesExecute::ExecuteRulesOnDataset(const std::string& datasetID) {
  const CDataset* pDataset = m_workbook.GetDataset(datasetID);
  if (pDataset == nullptr || pDataset->m_pDataFrame == nullptr) {
    return;
  }
  aeolyx_engine_lib::CModSettingsExecuteFlagRules settings;
  settings.m_idDataset = datasetID;
  settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
  settings.m_dateRange = m_interval;
  // The definition comes from the dataset's own list. A rule that yields no instance on this data
  // frame is left out, so a rule checked for the sake of one dataset does not run on another it
  // does not fit.
  for (const std::uint16_t familyID : m_pRules->GetCheckedFlagRuleIDs()) {
    CFlagRuleDefinition rule = FindRule(*pDataset, familyID);
    if (!rule.CreateInstances(*pDataset->m_pDataFrame).empty()) {
      settings.m_aRules.push_back(std::move(rule));
    }
  }
  // With no fitting rule the dataset is not modified, no pop-up is made and the grid gets no entry
  // for it.
  if (settings.m_aRules.empty()) {
    return;
  }
  SFlagRuleDatasetResults entry;
  bool executed = false;
  {
    // Declared before the changer, so it is destroyed after it and the changer can report its
    // progress to the end. The block closes both before the dataset is looked up again.
    const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, kTaskName, false, kPopUpIntervalMs);
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook, pStatus);
    const std::shared_ptr<aeolyx_engine_lib::IModResults> pResults = changer.ModifyDataset(settings, pStatus);
    // The summaries read only the results: made before the changer's end
    // restarts the background statistics, they need not share the
    // processor with them.
    if (const auto* pExecuted = dynamic_cast<const aeolyx_engine_lib::CModResultsExecuteFlagRules*>(pResults.get())) {
      executed = true;
      for (const auto& summary : pExecuted->GetSummary()) {
        entry.m_results.push_back({summary.m_sName, static_cast<std::uint64_t>(summary.m_nStepsMeetingRule),
                                   static_cast<std::uint64_t>(summary.m_nNewlyFlagged)});
      }
    }
  }
  // Looked up again instead of using pDataset, which was fetched before the modification. The name
  // in the results is thus the one the dataset has after the run.
  const CDataset* pAfter = m_workbook.GetDataset(datasetID);
  if (!executed || pAfter == nullptr) {
    return;
  }
  entry.m_strDatasetName = pAfter->m_pDataFrame->GetMetadata().m_sNickname;
  m_aResults.push_back(std::move(entry));
}

}  // namespace ui
