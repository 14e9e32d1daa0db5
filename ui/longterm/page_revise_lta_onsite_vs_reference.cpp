#include "ui/longterm/page_revise_lta_onsite_vs_reference.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

#include "engine/analysis/statistics/recovery/data_recovery_stats_across_workbook.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/workbook_spy.h"
#include "platform/wait_cursor.h"
#include "plotting/data_coverage.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CLongTermAdjustment;

namespace {

// The display kinds in list order; no kind has the number 7 or 10.
const std::vector<std::pair<int, std::string>>& DisplayKinds() {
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

bool KindUsesConcurrentSwitch(int nKind) {
  static constexpr int kKinds[] = {1, 5, 6, 8, 11, 13, 15, 16, 17};
  return std::find(std::begin(kKinds), std::end(kKinds), nKind) != std::end(kKinds);
}

}  // namespace

CPageReviseLTAOnsiteVsReference::CPageReviseLTAOnsiteVsReference(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                                 std::int64_t adjustmentID, QWidget* pParent)
    : CPageReviseLTABase(pWorkbook, adjustmentID, kTemplateID, pParent) {
  setWindowTitle("Onsite vs. Reference");
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    m_bUseTLS = utilities::ReadProfileString(*pApplication, kProfileSection, kRegressionEntry, "") == "TLS";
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
  auto* pGroup = new QButtonGroup(this);
  pGroup->addButton(m_pLLS);
  pGroup->addButton(m_pTLS);
  pRegressionRow->addWidget(m_pRegressionLabel);
  pRegressionRow->addWidget(m_pLLS);
  pRegressionRow->addWidget(m_pTLS);
  pRegressionRow->addStretch(1);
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
  m_pCoverage = new plotting::CDataCoverage(this);
  SetControlID(*m_pCoverage, 500);
  m_pCoverage->setMinimumSize(200, 120);
  pLayout->addWidget(m_pCoverage, 1);

  connect(m_pDisplay, QOverload<int>::of(&QComboBox::activated), this, [this] {
    platform::CWaitCursor wait;
    UpdateDisplayedViews();
    m_pDisplay->setFocus();
  });
  connect(m_pConcurrent, &QCheckBox::clicked, this, [this](bool bChecked) {
    platform::CWaitCursor wait;
    m_bCompareConcurrentOnly = bChecked;
    UpdateDisplayedViews();
  });
  connect(m_pFilter, &QCheckBox::clicked, this, [this] { OnFilterChanged(); });
  for (CAeolyxDateCtrl* pPicker : {m_pFilterStart, m_pFilterEnd}) {
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this, pPicker] {
      if (!m_bLoading) {
        OnFilterChanged();
        pPicker->setFocus();
      }
    });
  }
  for (QRadioButton* pRadio : {m_pLLS, m_pTLS}) {
    connect(pRadio, &QRadioButton::clicked, this, [this] {
      m_bUseTLS = m_pTLS->isChecked();
      UpdateControls();
    });
  }
}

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

int CPageReviseLTAOnsiteVsReference::GetDisplayKind() const {
  std::int64_t kind = -1;
  return m_pDisplay->GetSelectedItemData(kind) ? static_cast<int>(kind) : -1;
}

bool CPageReviseLTAOnsiteVsReference::OnSetActive() {
  platform::CWaitCursor wait;
  if (m_bUpdateNeeded) {
    UpdateFromAdjustment();
  }
  return CSmartPropertyPage::OnSetActive();
}

void CPageReviseLTAOnsiteVsReference::FillDisplayList() {
  const int nKind = GetDisplayKind();
  CComboBoxOfIntegers::CItems items;
  for (const auto& [kind, text] : DisplayKinds()) {
    items.emplace_back(text, kind);
  }
  m_pDisplay->ReplaceItems(items);
  m_pDisplay->SelectItemData(nKind);
}

void CPageReviseLTAOnsiteVsReference::UpdateFromAdjustment() {
  platform::CWaitCursor wait;
  FillDisplayList();
  LoadFilter();
  UpdateDisplayedViews();
  m_bUpdateNeeded = false;
  m_bResetNeeded = false;
  UpdateControls();
}

void CPageReviseLTAOnsiteVsReference::LoadFilter() {
  m_bLoading = true;
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  m_pFilter->setChecked(pAdjustment != nullptr && pAdjustment->m_comparisonDateRange.IsSet());
  m_pConcurrent->setChecked(m_bCompareConcurrentOnly);
  m_pLLS->setChecked(!m_bUseTLS);
  m_pTLS->setChecked(m_bUseTLS);
  if (pAdjustment != nullptr) {
    const CDateRange range = pAdjustment->m_comparisonDateRange.IsSet()
                                 ? CDateRange(pAdjustment->m_comparisonDateRange.GetRange())
                                 : pAdjustment->GetConcurrentDateRange(false);
    QDateTime first;
    QDateTime last;
    utilities::GetPickerDatesForRange(range, first, last);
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
    aeolyx_engine_lib::CWorkbookChangerLTA changer(*m_pWorkbook);
    changer.SetOnsiteVsReferenceDateRange(
        m_nAdjustmentID, utilities::MakeDateRangeFromPickers(m_pFilterStart->dateTime(), m_pFilterEnd->dateTime(), limit));
    changer.SetOnsiteVsReferenceFilterByDateRange(m_nAdjustmentID, m_pFilter->isChecked());
    OnPageChangedAdjustment();
  }
}

void CPageReviseLTAOnsiteVsReference::OnFilterChanged() {
  platform::CWaitCursor wait;
  SaveFilter();
  UpdateDisplayedViews();
}

void CPageReviseLTAOnsiteVsReference::UpdateDisplayedViews() {
  platform::CWaitCursor wait;
  ++m_nViewUpdates;
  m_pCoverage->RemoveAllRows();
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pAdjustment != nullptr && m_pWorkbook != nullptr) {
    std::vector<std::string> ids{pAdjustment->GetTargetDatasetID()};
    const std::string referenceID = pAdjustment->GetReferenceDatasetID();
    if (!referenceID.empty()) {
      ids.push_back(referenceID);
    }
    for (const std::string& id : m_pWorkbook->GetLongTermReferenceDatasetIDs()) {
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        ids.push_back(id);
      }
    }
    aeolyx_engine_lib::CVizadivaDataRecoveryStatsAcrossWorkbook stats;
    stats.Generate(*m_pWorkbook, ids, aeolyx_engine_lib::CFilterCriteria(*m_pWorkbook), 0, false);
    m_pCoverage->SetCoverageInfo(stats);
  }
  m_pCoverage->update();
  UpdateControls();
}

void CPageReviseLTAOnsiteVsReference::UpdateControls() {
  const int nKind = GetDisplayKind();
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  const bool bWarn = nKind == 19 && m_pWorkbook != nullptr && m_pWorkbook->GetDatasetIDs(true).size() < 5;
  m_pWarning->setText(bWarn ? "Discontinuity analysis is valid only with five or more datasets." : "");
  m_pWarning->setVisible(bWarn);
  m_pNoReference->setVisible(nKind == 0 && m_pWorkbook != nullptr &&
                             m_pWorkbook->GetLongTermReferenceDatasetIDs().empty());
  m_pConcurrent->setVisible(KindUsesConcurrentSwitch(nKind));
  const bool bFilterShown = nKind != 3;
  const bool bFilterOn = pAdjustment != nullptr && pAdjustment->m_comparisonDateRange.IsSet();
  m_pFilter->setVisible(bFilterShown);
  for (QWidget* pControl : {static_cast<QWidget*>(m_pFilterStart), static_cast<QWidget*>(m_pFilterTo),
                            static_cast<QWidget*>(m_pFilterEnd)}) {
    pControl->setVisible(bFilterShown);
    pControl->setEnabled(bFilterOn);
  }
  for (QWidget* pControl : {static_cast<QWidget*>(m_pRegressionLabel), static_cast<QWidget*>(m_pLLS),
                            static_cast<QWidget*>(m_pTLS)}) {
    pControl->setVisible(nKind == 0);
  }
  m_pCoverage->setVisible(nKind == 0 || nKind == 2);
}

}  // namespace ui
