/*
 * Lets the user tick which months of onsite data an adjustment uses and shows what the choice does
 * to coverage, charts and statistics. The adjustment in the workbook holds the selection; the list
 * mirrors it, and the other views are drawn from the adjustment and not from the list. A tick
 * therefore runs one way: the list is stored through a workbook changer, then the summary,
 * coverage, charts and controls are read back. Storing has to come first, or those views would
 * show the previous selection. While the page ticks rows itself, a flag holds back the list's
 * notifications.
 */
#include "ui/longterm/page_revise_lta_monthly_selection.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"
#include "engine/analysis/statistics/longterm/vizadiva_segment_chains.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/expurgated_dataset_stats_table.h"
#include "grids/grid_formatted_data.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "plotting/data_coverage.h"
#include "ui/plots/plot_monthly_selection_bar_charts.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_month_selector.h"

namespace ui {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

namespace {

// Looked up by ID at each use, so the page keeps no pointer to the adjustment between calls. A
// null workbook gives null, which callers test for before going on.
CLongTermAdjustment* FindAdjustment(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t id) {
  return pWorkbook != nullptr ? aeolyx_engine_lib::FindLongTermAdjustment(*pWorkbook, id) : nullptr;
}

// The adjustment's coverage groups (speed with direction, temperature),
// made when missing; null when they cannot be made.
const aeolyx_engine_lib::CVizadivaSegmentChains* CoverageChains(CLongTermAdjustment& adjustment) {
  if (adjustment.m_pSegmentChains == nullptr) {
    adjustment.CreateSegmentChainsVizadiva();
  }
  return adjustment.m_pSegmentChains.get();
}

}  // namespace

CPageReviseLTAMonthlySelection::CPageReviseLTAMonthlySelection(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                               std::int64_t adjustmentID, QWidget* pParent)
    : CPageReviseLTABase(pWorkbook, adjustmentID, kTemplateID, pParent) {
  setWindowTitle("Month Selection");
  auto* pLayout = new QHBoxLayout(this);
  auto* pLeft = new QVBoxLayout;
  m_pSpeedSensor = new QLabel("WS sensor:", this);
  SetControlID(*m_pSpeedSensor, kSpeedSensorID);
  pLeft->addWidget(m_pSpeedSensor);
  auto* pButtons = new QHBoxLayout;
  m_pSelectAll = new QCheckBox("Select all", this);
  // Needed for the partly ticked state. A click on a tristate box steps through all three states
  // by itself, so OnSelectAll ignores the state the click left, and UpdateControls sets it again
  // from the list.
  m_pSelectAll->setTristate(true);
  SetControlID(*m_pSelectAll, kSelectAllID);
  m_pBalance = MakeButton(this, kBalanceID, "Balance");
  pButtons->addWidget(m_pSelectAll);
  pButtons->addStretch(1);
  pButtons->addWidget(m_pBalance);
  pLeft->addLayout(pButtons);
  m_pMonths = new CListCtrlMonthSelector(this);
  SetControlID(*m_pMonths, kMonthListID);
  m_pMonths->InsertColumns();
  m_pMonths->setMinimumWidth(400);
  pLeft->addWidget(m_pMonths, 1);
  m_pSummary = new QLabel("Month control summary", this);
  SetControlID(*m_pSummary, kSummaryID);
  pLeft->addWidget(m_pSummary);
  pLayout->addLayout(pLeft);

  auto* pRight = new QVBoxLayout;
  m_pCoverage = new plotting::CDataCoverage(this);
  SetControlID(*m_pCoverage, kCoverageID);
  m_pCoverage->setFixedHeight(80);
  pRight->addWidget(m_pCoverage);
  auto* pFirst = new CPlotMonthlySelectionBarCharts;
  auto* pSecond = new CPlotMonthlySelectionBarCharts;
  m_pFirstChart = pFirst;
  m_pSecondChart = pSecond;
  for (auto [pChart, nID] : {std::pair{m_pFirstChart, kFirstChartID}, std::pair{m_pSecondChart, kSecondChartID}}) {
    // The charts are created without a parent; from here the page owns and deletes them.
    pChart->setParent(this);
    SetControlID(*pChart, nID);
    pChart->setMinimumHeight(100);
    pRight->addWidget(pChart, 1);
  }
  m_pStats = new CGridFormattedData(this);
  SetControlID(*m_pStats, kStatsGridID);
  m_pStats->setFixedHeight(270);
  pRight->addWidget(m_pStats);
  pLayout->addLayout(pRight, 1);

  // Uses clicked and not a state-change signal: setCheckState in UpdateControls does not emit
  // clicked, so refreshing the box cannot start another select-all.
  connect(m_pSelectAll, &QCheckBox::clicked, this, [this] { OnSelectAll(); });
  connect(m_pBalance, &QPushButton::clicked, this, [this] { OnBalance(); });
  // The row and its new state are ignored because OnMonthsChanged stores the whole list of ticked
  // months.
  m_pMonths->SetCheckChangedHandler([this](int, bool) {
    if (!m_bSuppressListNotifications) {
      OnMonthsChanged();
    }
  });
}

// Defined here because the header only forward-declares CGridFormatter, and the unique_ptr member
// needs the complete type to delete it.
CPageReviseLTAMonthlySelection::~CPageReviseLTAMonthlySelection() = default;

bool CPageReviseLTAMonthlySelection::OnInitDialog() {
  CPageReviseLTABase::OnInitDialog();
  UpdateControls();
  return false;
}

void CPageReviseLTAMonthlySelection::UpdateFromAdjustment() {
  platform::CWaitCursor wait;
  // The list comes first, since UpdateControls at the end derives the "Select all" state from its
  // rows and ticks.
  FillMonthList();
  UpdateSummary();
  UpdateCoverageAndCharts();
  m_bUpdateNeeded = false;
  m_bResetNeeded = false;
  UpdateControls();
}

void CPageReviseLTAMonthlySelection::FillMonthList() {
  CLongTermAdjustment* pAdjustment = FindAdjustment(m_pWorkbook, m_nAdjustmentID);
  if (pAdjustment == nullptr) {
    return;
  }
  // Set only after the null return above, so an early exit cannot leave it on. Without it, ticking
  // the rows from the adjustment could run OnMonthsChanged midway and store a half-ticked list.
  m_bSuppressListNotifications = true;
  const aeolyx_engine_lib::CVizadivaSegmentChains* pChains = CoverageChains(*pAdjustment);
  const aeolyx_engine_lib::CDataColumn* pSpeed =
      pAdjustment->GetTargetColumn(ToCode(EMeasurementType::HWS), CLongTermAdjustment::OWN_FRAME);
  const aeolyx_engine_lib::CDataColumn* pTemperature =
      pAdjustment->GetTargetColumn(ToCode(EMeasurementType::TMP), CLongTermAdjustment::OWN_FRAME);
  // The groups are speed with direction, then temperature, each only with
  // a column.
  const aeolyx_engine_lib::CSegmentChain none;
  // Finds a column's group by the group's first key, so speed with direction is found through
  // speed. It returns a reference, either into the adjustment's chains or to the empty chain
  // above, which must therefore outlive the Fill call.
  const auto chainOf = [&](const aeolyx_engine_lib::CDataColumn* pColumn) -> const aeolyx_engine_lib::CSegmentChain& {
    if (pChains != nullptr && pColumn != nullptr) {
      for (const auto& entry : pChains->m_aEntries) {
        if (!entry.m_aKeys.empty() && entry.m_aKeys.front() == pColumn->GetTriKey()) {
          return entry.m_chain;
        }
      }
    }
    return none;
  };
  m_pMonths->Fill(pSpeed, chainOf(pSpeed), pTemperature, chainOf(pTemperature));
  m_pMonths->CheckMonths(pAdjustment->GetSelectedMonths());
  m_bSuppressListNotifications = false;
}

// Stores the full set of ticked months rather than the one that changed, so a single call serves
// one tick as well as "Select all".
void CPageReviseLTAMonthlySelection::SaveMonths() {
  if (GetAdjustment() == nullptr) {
    return;
  }
  {
    aeolyx_engine_lib::CWorkbookChangerLTA changer(*m_pWorkbook);
    changer.SetZKSelectedMonths(m_nAdjustmentID, m_pMonths->GetCheckedMonths());
    OnPageChangedAdjustment();
  }
}

// Counts the stored months, not the ticked rows, so call it after the selection is stored. With 36
// full months it reads 36 and YES; with one April unticked, 35 and NO; with none, 0 and NO.
void CPageReviseLTAMonthlySelection::UpdateSummary() {
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pAdjustment == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CYearMonthArray months = pAdjustment->GetSelectedMonths();
  m_pSummary->setText(QString("Months selected: %1   Seasonal balance : %2")
                          .arg(months.m_aMonths.size())
                          .arg(months.IsSeasonallyBalanced() ? "YES" : "NO"));
}

void CPageReviseLTAMonthlySelection::UpdateCoverageAndCharts() {
  CLongTermAdjustment* pAdjustment = FindAdjustment(m_pWorkbook, m_nAdjustmentID);
  if (pAdjustment == nullptr) {
    return;
  }
  if (const aeolyx_engine_lib::CVizadivaSegmentChains* pChains = CoverageChains(*pAdjustment)) {
    m_pCoverage->RemoveAllRows();
    const aeolyx_engine_lib::CSegmentChain selected = pAdjustment->GetSelectedMonthsSegmentChain();
    for (const auto& entry : pChains->m_aEntries) {
      // A copy, because And narrows the chain in place and the adjustment's own chains must keep
      // their full coverage. For an hourly chain of 26,280 steps, unticking one April removes 30 *
      // 24 = 720 and leaves 25,560.
      aeolyx_engine_lib::CSegmentChain shown = entry.m_chain;
      shown.And(selected);
      m_pCoverage->AddRow(shown, entry.m_dateRange, entry.m_sLabel,
                          static_cast<platform::ColorRef>(entry.m_uColor), false);
    }
    m_pCoverage->UpdateRange();
    m_pCoverage->update();
  }
  const aeolyx_engine_lib::CVizadivaExpurgatedDatasetStats& stats = pAdjustment->GetExpurgatedDatasetStats();
  // Without groups the charts and the table keep what they last showed; the coverage above is
  // already updated.
  if (stats.m_aGroups.empty()) {
    return;
  }
  CPlotMonthlySelectionBarCharts::SetData(stats, {m_pFirstChart, m_pSecondChart});
  auto formatter = std::make_unique<CGridFormatterExpurgatedDatasetStats>(stats);
  m_pStats->DisplayFormatter(*formatter, false);
  m_pStats->FitShownColumns(*formatter);
  // Stored last, so the previous formatter is destroyed only after the grid has been given the new
  // one.
  m_pStatsFormatter = std::move(formatter);
}

void CPageReviseLTAMonthlySelection::OnMonthsChanged() {
  platform::CWaitCursor wait;
  SaveMonths();
  UpdateSummary();
  UpdateCoverageAndCharts();
  UpdateControls();
}

void CPageReviseLTAMonthlySelection::OnSelectAll() {
  m_bSuppressListNotifications = true;
  // Anything short of a full selection becomes full, and a full one is cleared: 35 of 36 ticked
  // gives 36, and the next click gives 0. Notifications are held back so that the explicit
  // OnMonthsChanged below stores and redraws once, not once per row.
  m_pMonths->SetCheckAll(!m_pMonths->AreAllChecked());
  m_bSuppressListNotifications = false;
  OnMonthsChanged();
}

void CPageReviseLTAMonthlySelection::OnBalance() {
  if (GetAdjustment() == nullptr) {
    return;
  }
  std::int32_t result = 0;
  {
    aeolyx_engine_lib::CWorkbookChangerLTA changer(*m_pWorkbook);
    // The engine picks the months and stores them itself; 0 means it found no balanced set. In
    // that case the page reports no change, and the list and views stay as they are.
    result = changer.BalanceZKSelectedMonths(m_nAdjustmentID);
    if (result != 0) {
      OnPageChangedAdjustment();
    }
  }
  if (result == 0) {
    if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
      pPrompts->ShowMessageBox(
          {this, kNoBalancedSetText, {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
    }
    return;
  }
  platform::CWaitCursor wait;
  m_bSuppressListNotifications = true;
  // The new set is already in the adjustment, so the list is only brought into line with it. That
  // is why SaveMonths is not called and the notifications are off.
  m_pMonths->CheckMonths(GetAdjustment()->GetSelectedMonths());
  m_bSuppressListNotifications = false;
  UpdateSummary();
  UpdateCoverageAndCharts();
  UpdateControls();
}

// Reads both the list and the adjustment, so the two should agree by the time it runs. It changes
// no months and can be called at any time to refresh the controls.
void CPageReviseLTAMonthlySelection::UpdateControls() {
  CLongTermAdjustment* pAdjustment = FindAdjustment(m_pWorkbook, m_nAdjustmentID);
  if (pAdjustment == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CDataColumn* pSpeed =
      pAdjustment->GetTargetColumn(ToCode(EMeasurementType::HWS), CLongTermAdjustment::OWN_FRAME);
  m_pSpeedSensor->setText(
      QString::fromStdString("WS sensor: " + (pSpeed != nullptr ? pSpeed->GetLabel(true) : std::string("<none>"))));
  const int nChecked = m_pMonths->GetCheckedCount();
  // The full case is tested first, as a full list also has a count above 0. With 35 of 36 ticked
  // the box is partly checked.
  m_pSelectAll->setCheckState(m_pMonths->AreAllChecked() ? Qt::Checked
                              : nChecked > 0             ? Qt::PartiallyChecked
                                                         : Qt::Unchecked);
  m_pSelectAll->setEnabled(m_pMonths->GetItemCount() > 0);
  // Offered only while the stored months are unbalanced, which includes an empty selection.
  m_pBalance->setEnabled(!pAdjustment->GetSelectedMonths().IsSeasonallyBalanced());
  const aeolyx_engine_lib::CVizadivaExpurgatedDatasetStats& stats = pAdjustment->GetExpurgatedDatasetStats();
  if (!stats.m_aGroups.empty()) {
    m_pFirstChart->setVisible(true);
    // The second chart needs a second group, such as temperature beside speed. With no groups at
    // all, both charts keep their present visibility.
    m_pSecondChart->setVisible(stats.m_aGroups.size() > 1);
  }
}

}  // namespace ui
