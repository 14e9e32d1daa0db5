/*
 * Builds the page's controls and decides, for the chosen display kind, which views are filled,
 * which are shown and where they stand. The constructor creates the widgets and the list of views;
 * after that a handler typically changes one piece of state, marks the views that depend on it
 * stale and calls UpdateDisplayedViews. That method fills what is out of date from the adjustment
 * and ends in UpdateControls, which shows, hides and lays out the views. The date filter belongs
 * to the adjustment and is saved through a workbook changer before the refill, while the
 * concurrent switch, the format and the regression choice are held by the page itself.
 */
#include "ui/longterm/page_revise_lta_onsite_vs_reference.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/workbook_spy.h"
#include "grids/grid_formatted_data.h"
#include "grids/formatters/grid_formatter.h"
#include "platform/wait_cursor.h"
#include "plotting/data_coverage.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CLongTermAdjustment;

namespace {

// The display kinds in list order; no kind has the number 7 or 10.
const std::vector<std::pair<int, std::string>>& DisplayKinds() {
  // The numbers are the item data, and the page tests them literally, such as 11, 13 and 18 in the
  // sector handler or 0, 1, 3 and 19 in UpdateControls. Items can be moved within the list, but a
  // new number would have to be followed in those tests.
  static const std::vector<std::pair<int, std::string>> kinds{
      {0, "summary tables"},
      {1, "summary graphs"},
      {2, "data coverage"},
      {3, "time series"},
      {4, "speed scatter plot"},
      {5, "speed distribution"},
      {6, "speed diurnal profile"},
      {8, "speed seasonal profile"},
      {9, "speed seasonal profile - ZK"},
      {11, "speed vs. direction"},
      {12, "direction scatter plot"},
      {13, "direction frequency"},
      {14, "temperature scatter plot"},
      {15, "temperature distribution"},
      {16, "temperature diurnal profile"},
      {17, "temperature seasonal profile"},
      {18, "speed/direction discrepancies"},
      {19, "discontinuity analysis"},
  };
  return kinds;
}

// The form in which a kind fills the views it shares with others: the
// seasonal profile's concurrent-and-all form (9) is its own, which the
// plain one's fill leaves out ("Reference All").
int FormOfKind(int nKind) { return nKind == 9 ? 9 : 0; }

// For these kinds the Format buttons appear and a view's form counts. With the table format on,
// kind 5 drops its graph views, while kind 4, which is not listed, shows views of either form.
bool KindHasGraphAndTable(int nKind) {
  static constexpr int kKinds[] = {5, 6, 8, 9, 11, 13, 15, 16, 17, 19};
  return std::find(std::begin(kKinds), std::end(kKinds), nKind) != std::end(kKinds);
}

// Governs only whether the check box is visible. Hiding it leaves m_bCompareConcurrentOnly as it
// is, and MakeTitle goes on reading it.
bool KindUsesConcurrentSwitch(int nKind) {
  static constexpr int kKinds[] = {1, 5, 6, 8, 11, 13, 15, 16, 17};
  return std::find(std::begin(kKinds), std::end(kKinds), nKind) != std::end(kKinds);
}

}  // namespace

// The widgets are children of the page, so Qt deletes them and the raw pointers own nothing.
// Signals are connected last, so that no handler can run before the controls and the views exist.
// BuildViews comes before OrderViews, which arranges the list that the first one makes.
CPageReviseLTAOnsiteVsReference::CPageReviseLTAOnsiteVsReference(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                                 std::int64_t adjustmentID, QWidget* pParent)
    : CPageReviseLTABase(pWorkbook, adjustmentID, kTemplateID, pParent) {
  setWindowTitle("Onsite vs. Reference");
  // Without a profile application the defaults stand: LLS and no debug line. A stored text other
  // than exactly "TLS" gives LLS too.
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    m_bUseTLS = utilities::ReadProfileString(*pApplication, kProfileSection, kRegressionEntry, "") == "TLS";
    m_bMaster = utilities::ReadProfileInt(*pApplication, "Settings", "Master", 0) == 1;
  }
  auto* pLayout = new QVBoxLayout(this);
  auto* pTop = new QHBoxLayout;
  auto* pDisplayLabel = new QLabel("Display", this);
  SetControlID(*pDisplayLabel, 2840);
  m_pDisplay = new CComboBoxOfIntegers(this);
  SetControlID(*m_pDisplay, kDisplayComboID);
  pDisplayLabel->setBuddy(m_pDisplay);
  pTop->addWidget(pDisplayLabel);
  pTop->addWidget(m_pDisplay);
  m_pSectorsLabel = new QLabel("Sectors", this);
  SetControlID(*m_pSectorsLabel, 3192);
  m_pSectors = new CComboBoxOfSectors(this);
  SetControlID(*m_pSectors, 3188);
  m_pSectors->Fill(360, false);
  m_pSectorsLabel->setBuddy(m_pSectors);
  pTop->addWidget(m_pSectorsLabel);
  pTop->addWidget(m_pSectors);
  m_pConcurrent = new QCheckBox("Compare concurrent time steps only", this);
  SetControlID(*m_pConcurrent, kConcurrentID);
  pTop->addWidget(m_pConcurrent);
  pTop->addStretch(1);
  pLayout->addLayout(pTop);
  auto* pFilterRow = new QHBoxLayout;
  m_pFilter = new QCheckBox("Filter by date range", this);
  SetControlID(*m_pFilter, kFilterID);
  m_pFilterStart = new CAeolyxDateCtrl(this);
  SetControlID(*m_pFilterStart, kFilterStartID);
  m_pFilterTo = new QLabel("to", this);
  SetControlID(*m_pFilterTo, 4222);
  m_pFilterEnd = new CAeolyxDateCtrl(this);
  SetControlID(*m_pFilterEnd, kFilterEndID);
  for (QWidget* pControl : {static_cast<QWidget*>(m_pFilter), static_cast<QWidget*>(m_pFilterStart),
                            static_cast<QWidget*>(m_pFilterTo), static_cast<QWidget*>(m_pFilterEnd)}) {
    pFilterRow->addWidget(pControl);
  }
  pFilterRow->addStretch(1);
  pLayout->addLayout(pFilterRow);
  auto* pRegressionRow = new QHBoxLayout;
  m_pRegressionLabel = new QLabel("Correlation algorithm to use in comparison table: ", this);
  SetControlID(*m_pRegressionLabel, 3724);
  m_pLLS = new QRadioButton("Linear least squares (LLS)", this);
  SetControlID(*m_pLLS, 6012);
  m_pTLS = new QRadioButton("Total least squares (TLS)", this);
  SetControlID(*m_pTLS, 6308);
  // Radio buttons with the same parent exclude one another unless they are grouped. Without the
  // two groups, choosing the table format would clear the LLS or TLS choice.
  auto* pGroup = new QButtonGroup(this);
  pGroup->addButton(m_pLLS);
  pGroup->addButton(m_pTLS);
  pRegressionRow->addWidget(m_pRegressionLabel);
  pRegressionRow->addWidget(m_pLLS);
  pRegressionRow->addWidget(m_pTLS);
  pRegressionRow->addStretch(1);
  m_pFormatLabel = new QLabel("Format", this);
  SetControlID(*m_pFormatLabel, 4326);
  m_pGraph = new QRadioButton("G", this);
  SetControlID(*m_pGraph, 5916);
  m_pGraph->setToolTip("Graph");
  m_pTable = new QRadioButton("T", this);
  SetControlID(*m_pTable, 5918);
  m_pTable->setToolTip("Table");
  auto* pFormats = new QButtonGroup(this);
  pFormats->addButton(m_pGraph);
  pFormats->addButton(m_pTable);
  // Agrees with the initial 0 of m_nFormat. SetFormat returns early on an equal number, so button
  // and member have to start out alike.
  m_pGraph->setChecked(true);
  pRegressionRow->addWidget(m_pFormatLabel);
  pRegressionRow->addWidget(m_pGraph);
  pRegressionRow->addWidget(m_pTable);
  // The conclusions' level stays at its choice: the list is never shown.
  m_pSignificanceLabel = new QLabel("Significance", this);
  SetControlID(*m_pSignificanceLabel, 3264);
  m_pSignificance = new CComboBoxOfIntegers(this);
  SetControlID(*m_pSignificance, kSignificanceID);
  m_pSignificanceLabel->setBuddy(m_pSignificance);
  m_pSignificanceLabel->hide();
  m_pSignificance->hide();
  FillSignificanceList();
  pRegressionRow->addWidget(m_pSignificanceLabel);
  pRegressionRow->addWidget(m_pSignificance);
  pLayout->addLayout(pRegressionRow);
  m_pWarning = new QLabel(this);
  SetControlID(*m_pWarning, kWarningID);
  pLayout->addWidget(m_pWarning);
  m_pNoReference = new QLabel(
      "The above table is empty because this workbook contains no reference datasets. Click Reference Datasets to "
      "identify one or more reference datasets.",
      this);
  SetControlID(*m_pNoReference, kNoReferenceNoteID);
  m_pNoReference->setWordWrap(true);
  pLayout->addWidget(m_pNoReference);
  m_pViewArea = new QWidget(this);
  // The layout installs itself on m_pViewArea, so its pointer is not kept. UpdateControls casts
  // the area's layout to QGridLayout without a check, so it has to remain a grid.
  new QGridLayout(m_pViewArea);
  m_pViewArea->layout()->setContentsMargins(0, 0, 0, 0);
  m_pViewArea->setMinimumSize(300, 200);
  pLayout->addWidget(m_pViewArea, 1);
  m_pDebug = new QLabel("Debug", this);
  SetControlID(*m_pDebug, kDebugID);
  m_pDebug->setFixedHeight(16);
  m_pDebug->setVisible(m_bMaster);
  pLayout->addWidget(m_pDebug);
  BuildViews();
  OrderViews();

  // QComboBox emits activated only for a choice by the user, so refilling the list or selecting an
  // item from code does not start an update here.
  connect(m_pDisplay, QOverload<int>::of(&QComboBox::activated), this, [this] {
    platform::CWaitCursor wait;
    UpdateDisplayedViews();
    m_pDisplay->setFocus();
  });
  // The clicked signal is not emitted by setChecked, which lets LoadFilter and
  // SetCompareConcurrentOnly set the box without being called back.
  connect(m_pConcurrent, &QCheckBox::clicked, this, [this](bool bChecked) { SetCompareConcurrentOnly(bChecked); });
  connect(m_pFilter, &QCheckBox::clicked, this, [this] { OnFilterChanged(); });
  for (CAeolyxDateCtrl* pPicker : {m_pFilterStart, m_pFilterEnd}) {
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this, pPicker] {
      // dateTimeChanged also fires when LoadFilter sets the pickers. Without this test, setting
      // the first date would save the new start together with the end date of the previous state.
      if (!m_bLoading) {
        OnFilterChanged();
        pPicker->setFocus();
      }
    });
  }
  connect(m_pSectors, QOverload<int>::of(&QComboBox::activated), this, [this] {
    platform::CWaitCursor wait;
    for (SView& view : m_aViews) {
      // The test is on the kinds a view belongs to, not on the kind on screen. A sector view that
      // is hidden now keeps its mark and is filled with the new sectors once its kind is chosen.
      if (view.m_kinds.contains(11) || view.m_kinds.contains(13) || view.m_kinds.contains(18)) {
        view.m_bStale = true;
      }
    }
    UpdateDisplayedViews();
    m_pSectors->setFocus();
  });
  connect(m_pSignificance, QOverload<int>::of(&QComboBox::activated), this, [this] {
    std::int64_t nPercent = -1;
    m_pSignificance->GetSelectedItemData(nPercent);
    SetSignificance(static_cast<int>(nPercent));
    m_pSignificance->setFocus();
  });
  connect(m_pGraph, &QRadioButton::clicked, this, [this] { SetFormat(0); });
  connect(m_pTable, &QRadioButton::clicked, this, [this] { SetFormat(1); });
  for (QRadioButton* pRadio : {m_pLLS, m_pTLS}) {
    connect(pRadio, &QRadioButton::clicked, this, [this] {
      platform::CWaitCursor wait;
      m_bUseTLS = m_pTLS->isChecked();
      // FindView returns a pointer to const, but the views in m_aViews are not const themselves,
      // so casting it away to set the mark is well defined.
      if (SView* pTable = const_cast<SView*>(FindView("comparison table"))) {
        pTable->m_bStale = true;
      }
      UpdateDisplayedViews();
    });
  }
}

// Writes the regression choice under the section and entry that the constructor reads, so the next
// page starts with it. The format, the sectors and the concurrent switch are not written here.
CPageReviseLTAOnsiteVsReference::~CPageReviseLTAOnsiteVsReference() {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileString(*pApplication, kProfileSection, kRegressionEntry, m_bUseTLS ? "TLS" : "LLS");
  }
}

bool CPageReviseLTAOnsiteVsReference::OnInitDialog() {
  CPageReviseLTABase::OnInitDialog();
  UpdateFromAdjustment();
  return false;
}

// The -1 equals no number in DisplayKinds, so callers can compare the result with kinds without
// treating an empty selection apart.
int CPageReviseLTAOnsiteVsReference::GetDisplayKind() const {
  std::int64_t kind = -1;
  return m_pDisplay->GetSelectedItemData(kind) ? static_cast<int>(kind) : -1;
}

bool CPageReviseLTAOnsiteVsReference::OnSetActive() {
  platform::CWaitCursor wait;
  // A pending change is caught up with when the page is activated. MarkStale has to come first:
  // UpdateFromAdjustment marks nothing itself, and views already filled would keep their old
  // contents.
  if (m_bUpdateNeeded) {
    MarkStale();
    UpdateFromAdjustment();
  }
  return CSmartPropertyPage::OnSetActive();
}

void CPageReviseLTAOnsiteVsReference::FillDisplayList() {
  // Read before the items are replaced, so that the same kind can be selected again in the new
  // list.
  const int nKind = GetDisplayKind();
  CComboBoxOfIntegers::CItems items;
  for (const auto& [kind, text] : DisplayKinds()) {
    items.emplace_back(text, kind);
  }
  m_pDisplay->ReplaceItems(items);
  m_pDisplay->SelectItemData(nKind);
}

void CPageReviseLTAOnsiteVsReference::FillSignificanceList() {
  m_pSignificance->ReplaceItems({{"90%", 90}, {"95%", 95}, {"99%", 99}});
  m_pSignificance->SelectItemData(95);
}

// Gives percent, not a fraction: the choice "95%" comes back as 95.0.
float CPageReviseLTAOnsiteVsReference::GetSignificance() const {
  std::int64_t nPercent = -1;
  return m_pSignificance->GetSelectedItemData(nPercent) ? static_cast<float>(nPercent) : -1.0f;
}

void CPageReviseLTAOnsiteVsReference::SetSignificance(int nPercent) {
  m_pSignificance->SelectItemData(nPercent);
  // Only the conclusions depend on the level.
  if (SView* pConclusions = const_cast<SView*>(FindView("discontinuity conclusions"))) {
    pConclusions->m_bStale = true;
  }
  platform::CWaitCursor wait;
  UpdateDisplayedViews();
}

// The display list comes first because UpdateDisplayedViews reads the kind from it. Views whose
// mark says they are up to date are not refilled, so a caller that knows of changed data marks
// them beforehand, as OnSetActive does.
void CPageReviseLTAOnsiteVsReference::UpdateFromAdjustment() {
  platform::CWaitCursor wait;
  FillDisplayList();
  LoadFilter();
  UpdateDisplayedViews();
  m_bUpdateNeeded = false;
  m_bResetNeeded = false;
  UpdateControls();
}

// Copies the state into the controls with m_bLoading set throughout, so the pickers' signals save
// nothing back. Without an adjustment the filter box is cleared and the pickers keep their dates.
void CPageReviseLTAOnsiteVsReference::LoadFilter() {
  m_bLoading = true;
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  m_pFilter->setChecked(pAdjustment != nullptr && pAdjustment->m_comparisonDateRange.IsSet());
  m_pConcurrent->setChecked(m_bCompareConcurrentOnly);
  m_pLLS->setChecked(!m_bUseTLS);
  m_pTLS->setChecked(m_bUseTLS);
  if (pAdjustment != nullptr) {
    // With the filter off, the pickers show the concurrent range. Ticking the box saves what the
    // pickers hold, so the filter then starts from that range.
    const CDateRange range = pAdjustment->m_comparisonDateRange.IsSet()
                                 ? CDateRange(pAdjustment->m_comparisonDateRange.GetRange())
                                 : pAdjustment->GetConcurrentDateRange(false);
    QDateTime first;
    QDateTime last;
    utilities::GetPickerDatesForRange(range, first, last);
    // The days the pickers offer are those of the workbook's data.
    const CDateRange overall = m_pWorkbook->GetSpy().GetOverallDateRangeOfWorkbook(false);
    // The limits are set before the dates because a date-time edit holds its value within its
    // limits; limits left from an earlier load could otherwise cut the new dates.
    m_pFilterStart->SetDateRangeFromPeriod(overall);
    m_pFilterEnd->SetDateRangeFromPeriod(overall);
    m_pFilterStart->setDateTime(first);
    m_pFilterEnd->setDateTime(last);
  }
  m_bLoading = false;
}

void CPageReviseLTAOnsiteVsReference::SaveFilter() {
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pAdjustment == nullptr || m_pWorkbook == nullptr) {
    return;
  }
  const CDateRange limit = m_pWorkbook->GetSpy().GetOverallDateRangeOfWorkbook(false);
  {
    // The range and the switch go through one changer, and OnPageChangedAdjustment is called
    // before the changer is destroyed at the end of this block.
    aeolyx_engine_lib::CWorkbookChangerLTA changer(*m_pWorkbook);
    changer.SetOnsiteVsReferenceDateRange(
        m_nAdjustmentID, utilities::MakeDateRangeFromPickers(m_pFilterStart->dateTime(), m_pFilterEnd->dateTime(), limit));
    changer.SetOnsiteVsReferenceFilterByDateRange(m_nAdjustmentID, m_pFilter->isChecked());
    OnPageChangedAdjustment();
  }
}

// The fills receive the adjustment and not the controls, so the filter has to be saved before they
// run. All views are marked, and those of other kinds are filled when they are next shown.
void CPageReviseLTAOnsiteVsReference::OnFilterChanged() {
  platform::CWaitCursor wait;
  SaveFilter();
  MarkStale();
  UpdateDisplayedViews();
}

// Goes through the views in list order and fills those that belong to the kind and format shown
// and are not up to date. Marking views and then calling this is the page's way to refresh.
void CPageReviseLTAOnsiteVsReference::UpdateDisplayedViews() {
  platform::CWaitCursor wait;
  const int nKind = GetDisplayKind();
  CLongTermAdjustment* pAdjustment =
      m_pWorkbook != nullptr ? aeolyx_engine_lib::FindLongTermAdjustment(*m_pWorkbook, m_nAdjustmentID) : nullptr;
  // A routine that fills several views reports once.
  std::string reported;
  for (SView& view : m_aViews) {
    // The coverage strip follows every update; the others only their kinds.
    const bool bCoverage = view.m_pWindow == m_pCoverage;
    // The form not shown is passed over as well. It keeps its stale mark and is filled when
    // SetFormat brings it up.
    if (!bCoverage && (!view.m_kinds.contains(nKind) || !IsInShownForm(view, nKind))) {
      continue;
    }
    // A view is skipped only if it has a mark, the mark is clear and its last fill had the form
    // now wanted. From kind 5 to 6 the form stays 0, so a shared view is left alone; from 8 to 9
    // it changes from 0 to 9 and the view is filled again. Views without a stale mark are filled
    // at every update that reaches them.
    if (view.m_bHasStaleMark && !view.m_bStale && view.m_nFilledForm == FormOfKind(nKind)) {
      continue;
    }
    // A fill needs an adjustment to work on. Without one only the coverage strip is emptied; the
    // other views are left alone and their marks stay for a later update.
    if (pAdjustment == nullptr) {
      if (bCoverage) {
        m_pCoverage->RemoveAllRows();
        m_pCoverage->update();
      }
      continue;
    }
    // The text is compared with the last one reported only. Views with texts A, A, B report A once
    // and then B, but the order A, B, A would report A twice, so views sharing a text should stand
    // together in the list.
    if (view.m_szStatus != nullptr && reported != view.m_szStatus) {
      reported = view.m_szStatus;
      ReportStatus(reported);
    }
    view.m_fill(*pAdjustment);
    ++view.m_nFills;
    // Noted after the fill, so a fill that ends in an exception leaves the view stale.
    view.m_bStale = false;
    view.m_nFilledForm = FormOfKind(nKind);
  }
  if (!reported.empty()) {
    ClearProgressMessage();
  }
  UpdateControls();
}

const CPageReviseLTAOnsiteVsReference::SView* CPageReviseLTAOnsiteVsReference::FindView(const char* szName) const {
  for (const SView& view : m_aViews) {
    // Compared as strings, since == on two char pointers would compare addresses and not the
    // names.
    if (std::string(view.m_szName) == szName) {
      return &view;
    }
  }
  return nullptr;
}

void CPageReviseLTAOnsiteVsReference::MarkStale() {
  for (SView& view : m_aViews) {
    view.m_bStale = true;
  }
}

// Selecting an item from code emits no activated signal, so the update is called here directly.
void CPageReviseLTAOnsiteVsReference::SetDisplayKind(int nKind) {
  m_pDisplay->SelectItemData(nKind);
  platform::CWaitCursor wait;
  UpdateDisplayedViews();
}

void CPageReviseLTAOnsiteVsReference::SetFormat(int nFormat) {
  // Clicking the button that is already chosen ends here. Past this point m_nFormat is set before
  // the update, because IsInShownForm reads it.
  if (nFormat == m_nFormat) {
    return;
  }
  m_nFormat = nFormat;
  (nFormat == 1 ? m_pTable : m_pGraph)->setChecked(true);
  // The other form of a view up to date is only shown; one not yet made
  // is made now.
  UpdateDisplayedViews();
}

// Serves the check box as well as callers in code, which is why it sets the box itself. An
// unchanged value is not filtered out: it refills the views too.
void CPageReviseLTAOnsiteVsReference::SetCompareConcurrentOnly(bool bConcurrent) {
  platform::CWaitCursor wait;
  m_bCompareConcurrentOnly = bConcurrent;
  m_pConcurrent->setChecked(bConcurrent);
  MarkStale();
  UpdateDisplayedViews();
}

// The last comparison matches two yes-or-no answers. In format 0 a GRAPH view gives false == false
// and shows, while a TABLE view gives true == false and does not.
bool CPageReviseLTAOnsiteVsReference::IsInShownForm(const SView& view, int nKind) const {
  return view.m_eForm == EForm::ALWAYS || !KindHasGraphAndTable(nKind) ||
         (view.m_eForm == EForm::TABLE) == (m_nFormat == 1);
}

// Both additions can apply: a base "Speed" becomes "Speed, Concurrent Time Steps, " and then the
// time span. The range is read only after IsFiltered has found it set.
std::string CPageReviseLTAOnsiteVsReference::MakeTitle(const std::string& base) const {
  std::string title = base;
  if (m_bCompareConcurrentOnly) {
    title += ", Concurrent Time Steps";
  }
  if (const CLongTermAdjustment* pAdjustment = GetAdjustment(); pAdjustment != nullptr && IsFiltered()) {
    const CDateRange& range = pAdjustment->m_comparisonDateRange.GetRange();
    title += ", " + aeolyx_engine_lib::GetUserPreferences().FormatTimeSpan(range.GetStart(), range.GetEnd().m_tp,
                                                                            false, false, true);
  }
  return title;
}

std::size_t CPageReviseLTAOnsiteVsReference::GetSectors() const {
  return static_cast<std::size_t>(m_pSectors->GetNumberOfSectors());
}

// Asks the adjustment and not the check box, so the answer is the filter as saved.
bool CPageReviseLTAOnsiteVsReference::IsFiltered() const {
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  return pAdjustment != nullptr && pAdjustment->m_comparisonDateRange.IsSet();
}

// Keeps at most one formatter per grid. The new one is displayed before it replaces the old one,
// and with null the cells are cleared before the entry is erased, so a formatter is destroyed only
// after its grid has been given something else or emptied.
void CPageReviseLTAOnsiteVsReference::ShowTable(CGridFormattedData& grid, std::unique_ptr<CGridFormatter> formatter) {
  const auto kept = std::find_if(m_aShownTables.begin(), m_aShownTables.end(),
                                 [&grid](const auto& entry) { return entry.first == &grid; });
  if (formatter == nullptr) {
    grid.ClearAllCells();
    if (kept != m_aShownTables.end()) {
      m_aShownTables.erase(kept);
    }
    return;
  }
  grid.DisplayFormatter(*formatter, false);
  grid.FitShownColumns(*formatter);
  if (kept != m_aShownTables.end()) {
    kept->second = std::move(formatter);
  } else {
    m_aShownTables.emplace_back(&grid, std::move(formatter));
  }
}

// Sets visibility, enabling and layout for the current kind and fills no view. It arranges the
// view area anew at each call, so it can be called at any time after the constructor has built the
// views.
void CPageReviseLTAOnsiteVsReference::UpdateControls() {
  const int nKind = GetDisplayKind();
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  // Four dataset IDs bring the warning, five do not. It only informs: the views of kind 19 are not
  // held back by it.
  const bool bWarn = nKind == 19 && m_pWorkbook != nullptr && m_pWorkbook->GetDatasetIDs(true).size() < 5;
  m_pWarning->setText(bWarn ? "Discontinuity analysis is valid only with five or more datasets." : "");
  m_pWarning->setVisible(bWarn);
  m_pNoReference->setVisible(nKind == 0 && m_pWorkbook != nullptr &&
                             m_pWorkbook->GetLongTermReferenceDatasetIDs().empty());
  m_pConcurrent->setVisible(KindUsesConcurrentSwitch(nKind));
  const bool bFilterShown = nKind != 3;
  // Follows the saved filter, so the pickers become editable only once the ticked box has reached
  // the adjustment.
  const bool bFilterOn = pAdjustment != nullptr && pAdjustment->m_comparisonDateRange.IsSet();
  m_pFilter->setVisible(bFilterShown);
  for (QWidget* pControl : {static_cast<QWidget*>(m_pFilterStart), static_cast<QWidget*>(m_pFilterTo),
                            static_cast<QWidget*>(m_pFilterEnd)}) {
    pControl->setVisible(bFilterShown);
    pControl->setEnabled(bFilterOn);
  }
  const bool bSectors = nKind == 1 || nKind == 11 || nKind == 13 || nKind == 18;
  m_pSectorsLabel->setVisible(bSectors);
  m_pSectors->setVisible(bSectors);
  for (QWidget* pControl : {static_cast<QWidget*>(m_pFormatLabel), static_cast<QWidget*>(m_pGraph),
                            static_cast<QWidget*>(m_pTable)}) {
    pControl->setVisible(KindHasGraphAndTable(nKind));
  }
  for (QWidget* pControl : {static_cast<QWidget*>(m_pRegressionLabel), static_cast<QWidget*>(m_pLLS),
                            static_cast<QWidget*>(m_pTLS)}) {
    pControl->setVisible(nKind == 0);
  }
  // Each view shows exactly for its kinds, and only with what it needs.
  const bool bReferenceOption =
      pAdjustment != nullptr && pAdjustment->GetReferenceOption().m_eKind != aeolyx_engine_lib::EReferenceOption::NONE;
  // The adjustment holds only the dataset's ID, so the dataset is looked up in the workbook; if it
  // is not found, the views that need it are hidden.
  const bool bOnsite = pAdjustment != nullptr && m_pWorkbook != nullptr &&
                       m_pWorkbook->GetDataset(pAdjustment->GetTargetDatasetID()) != nullptr;
  const bool bValidReference =
      pAdjustment != nullptr && m_pWorkbook != nullptr &&
      m_pWorkbook->GetSpy().IsReferenceOptionValid(pAdjustment->GetReferenceOption(), pAdjustment->GetTargetDatasetID()) &&
      pAdjustment->GetReferenceOption().m_eKind != aeolyx_engine_lib::EReferenceOption::NONE;
  m_pDebug->setVisible(m_bMaster);
  auto* pGrid = static_cast<QGridLayout*>(m_pViewArea->layout());
  std::vector<QWidget*> shown;
  for (const SView& view : m_aViews) {
    bool bShow = view.m_kinds.contains(nKind) && IsInShownForm(view, nKind);
    switch (view.m_eNeeds) {
      case ENeeds::REFERENCE_OPTION:
        bShow = bShow && bReferenceOption;
        break;
      case ENeeds::ONSITE_DATASET:
        bShow = bShow && bOnsite;
        break;
      case ENeeds::VALID_REFERENCE:
        bShow = bShow && bValidReference;
        break;
      case ENeeds::NOTHING:
        break;
    }
    // Each view leaves the grid first, or it would keep its cell from the previous kind. Removing
    // it from a layout does not hide it, so its visibility is set separately.
    pGrid->removeWidget(view.m_pWindow);
    view.m_pWindow->setVisible(bShow);
    if (bShow) {
      shown.push_back(view.m_pWindow);
    }
  }
  // A grid layout keeps its row stretches when its widgets go. Those that kind 0 gives to rows 1
  // and 2 would otherwise distort the next kind's layout.
  for (int n = 0; n < pGrid->rowCount(); ++n) {
    pGrid->setRowStretch(n, 0);
  }
  // The kinds of several views have their arrangement; one view fills the
  // area, a few share it evenly.
  const auto place = [&](const char* szName, int nRow, int nColumn, int nColumns) {
    const SView* pView = FindView(szName);
    // isVisibleTo asks whether the view would show if the page did. isVisible would be false for
    // every view while the page itself is still hidden, and nothing would be placed.
    if (pView != nullptr && pView->m_pWindow->isVisibleTo(this)) {
      pGrid->addWidget(pView->m_pWindow, nRow, nColumn, 1, nColumns);
    }
  };
  SizeComparisonTables(nKind);
  switch (nKind) {
    case 0:
      // Six columns let rows of different division share one grid: two tables of three columns
      // each, three scatter plots of two each, and full-width rows of six.
      place("comparison table", 0, 0, 6);
      place("onsite properties", 1, 0, 3);
      place("reference properties", 1, 3, 3);
      place("speed scatter", 2, 0, 2);
      place("direction scatter", 2, 2, 2);
      place("temperature scatter", 2, 4, 2);
      place("coverage", 3, 0, 6);
      pGrid->setRowStretch(1, 1);
      pGrid->setRowStretch(2, 1);
      break;
    case 1:
      place("speed scatter", 0, 0, 1);
      place("direction scatter", 1, 0, 1);
      place("speed diurnal", 0, 1, 1);
      place("speed monthly", 1, 1, 1);
      place("speed distribution", 0, 2, 1);
      place("frequency rose", 1, 2, 1);
      break;
    case 18:
      place("extra comparison table", 0, 0, 1);
      place("discrepancy bar charts", 1, 0, 1);
      pGrid->setRowStretch(1, 1);
      break;
    case 19:
      place("discontinuity conclusions", 0, 0, 1);
      place("discontinuity table", 1, 0, 1);
      place("discontinuity plot", 2, 0, 1);
      pGrid->setRowStretch(2, 1);
      break;
    default:
      // Stacks the shown views in one column in the order of m_aViews, so that list's order also
      // decides which stands on top.
      for (std::size_t i = 0; i < shown.size(); ++i) {
        pGrid->addWidget(shown[i], static_cast<int>(i), 0);
      }
      break;
  }
}

// A last fill of 50 pixels is raised to 120, giving 120 for kind 0 and 140 for kind 18; one of 300
// gives 300 and 320. The low height for an empty table needs at least two datasets in the
// workbook. Other kinds change neither table. The result of FindControl is used unchecked, so both
// tables must exist by the time a kind is shown.
void CPageReviseLTAOnsiteVsReference::SizeComparisonTables(int nKind) {
  const int nRowsHeight = std::max(m_nComparisonTableHeight, kComparisonTableMinimumHeight);
  if (nKind == 0) {
    // An empty table (no reference datasets, yet something to compare)
    // stays low, its note below it.
    const bool bEmpty = m_pWorkbook != nullptr && m_pWorkbook->GetLongTermReferenceDatasetIDs().empty() &&
                        m_pWorkbook->GetAllDatasets().size() >= 2;
    FindControl(*this, kComparisonTableID)->setFixedHeight(bEmpty ? kEmptyComparisonTableHeight : nRowsHeight);
  } else if (nKind == 18) {
    FindControl(*this, kExtraComparisonTableID)->setFixedHeight(nRowsHeight + 20);
  }
}

}  // namespace ui
