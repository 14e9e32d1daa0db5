/*
 * Lets the user gather columns from the workbook's datasets into one export with a common period,
 * time step and rule for which time steps to write. The ticks in the column list are the
 * selection: the add and replace buttons only set ticks, and SaveControls reads them into the
 * settings. A change of ticks goes through OnColumnsChanged, which picks the time step anew and
 * then runs the ordinary change: save, check, preview. m_bFillingColumns holds the handlers back
 * while the page is filled or columns are added in bulk, and m_bUpdating does so while the list is
 * ticked by code.
 */
#include "ui/export/page_export_combined_data.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/time_choices.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/export/export_page_controls.h"
#include "ui/export/export_period_controls.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::EDateRangeType;
using aeolyx_engine_lib::ETimeStepInclusionCriterion;
using aeolyx_engine_lib::TriKey;

// Ties each radio choice to the period type it stands for. Only the last one uses the interval
// fields, which UpdateControls enables for SPECIFIC_DATE_RANGE alone.
std::vector<CExportPeriodControls::SChoice> PeriodChoices() {
  return {{5884, "aggregate POR of selected datasets", EDateRangeType::AGGREGATE_POR_SELECTED_DATASETS},
          {5886, "aggregate POR of exported datasets", EDateRangeType::AGGREGATE_POR_EXPORTED_DATASETS},
          {5892, "overlap period of exported datasets", EDateRangeType::OVERLAPPING_POR_EXPORTED_DATASETS},
          {5890, "only the interval:", EDateRangeType::SPECIFIC_DATE_RANGE}};
}

}  // namespace

CPageExportCombinedData::CPageExportCombinedData(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog)
    : CPageExportBase(workbook, aeolyx_engine_lib::EExportKind::COMBINED_DATA, kTemplateID, dialog),
      m_pSelectFrom(MakeExportControl<CComboBoxOfDatasets>(this, kSelectFromID)),
      m_pSelectionMode(MakeExportControl<CComboBoxOfIntegers>(this, kSelectionModeID)),
      m_pColumnType(MakeExportControl<CComboBoxOfColumnTypes>(this, kColumnTypeID)),
      m_pSelectAllColumns(MakeExportControl<QCheckBox>(this, kSelectAllColumnsID)),
      m_pColumns(MakeExportControl<CCheckboxListOfColumns>(this, kColumnListID)),
      m_pTimeStep(MakeExportControl<CComboBoxOfTimeSteps>(this, kTimeStepID)),
      m_pCustomStep(MakeExportControl<QLineEdit>(this, kCustomStepID)),
      m_pMinutes(MakeExportLabel(this, 3760, "minutes")),
      m_pInclusion(MakeExportControl<CComboBoxOfIntegers>(this, kInclusionID)),
      m_pTimeStamps(MakeExportControl<QCheckBox>(this, kTimeStampsID)) {
  setWindowTitle(QStringLiteral("Combined"));
  QGridLayout& grid = GetOptionsLayout();
  grid.addWidget(MakeExportLabel(this, 5064, "Data columns to export:"), 0, 0);
  auto* pSelect = new QGridLayout;
  pSelect->addWidget(MakeExportLabel(this, 2766, "Select from "), 0, 0);
  pSelect->addWidget(m_pSelectFrom, 0, 1);
  pSelect->addWidget(m_pSelectionMode, 1, 0);
  pSelect->addWidget(m_pColumnType, 1, 1);
  QPushButton* pAdd = MakeButton(this, kAddID, "Add To Selection");
  QPushButton* pReplace = MakeButton(this, kReplaceID, "Replace Selection");
  pSelect->addWidget(pAdd, 2, 0);
  pSelect->addWidget(pReplace, 2, 1);
  grid.addLayout(pSelect, 1, 0);
  // The list starts at row 2 and spans 8 rows, 2 to 9, so "Select all" goes to row 10 and the
  // options beside them span 11 rows, 0 to 10.
  grid.addWidget(m_pColumns, 2, 0, 8, 1);
  m_pSelectAllColumns->setText(QStringLiteral("Select all"));
  m_pSelectAllColumns->setTristate(true);
  grid.addWidget(m_pSelectAllColumns, 10, 0);
  // The options stand beside the column list in rows of their own.
  auto* pOptions = new QGridLayout;
  grid.addLayout(pOptions, 0, 1, 11, 1);
  m_pPeriod = std::make_unique<CExportPeriodControls>(*this, *pOptions, 0, "Spanning", PeriodChoices(), false);
  // The other options follow the period's rows. If those take 5 rows, 0 to 4, the time step lands
  // on row 5, the inclusion on 6, the time stamps on 7, and row 8 takes the spare height.
  int row = m_pPeriod->GetRowCount();
  pOptions->addWidget(MakeExportLabel(this, 3330, "Time step"), row, 1);
  pOptions->addWidget(m_pTimeStep, row, 2);
  m_pCustomStep->setValidator(new QIntValidator(1, 1000000, m_pCustomStep));
  auto* pCustom = new QHBoxLayout;
  pCustom->addWidget(m_pCustomStep);
  pCustom->addWidget(m_pMinutes);
  pOptions->addLayout(pCustom, row, 3);
  ++row;
  pOptions->addWidget(MakeExportLabel(this, 3328, "Export"), row, 1);
  pOptions->addWidget(m_pInclusion, row, 2, 1, 2);
  ++row;
  m_pTimeStamps->setText(QStringLiteral("Export time stamps"));
  pOptions->addWidget(m_pTimeStamps, row, 1, 1, 3);
  pOptions->setRowStretch(row + 1, 1);
  grid.setColumnStretch(0, 2);
  m_pInclusion->setToolTip(QStringLiteral(
      "Choose whether you want the export file to include every time step, or only those that contain sufficient "
      "data"));

  // SaveProfileSettings writes under the same section and key, so a change to either name has to
  // be made in both places. Without a profile application the criterion keeps the value the
  // settings start with.
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    m_settings.m_eTimeStepInclusionCriterion = static_cast<ETimeStepInclusionCriterion>(
        utilities::ReadProfileInt(*pApplication, kProfileSection, "TimeStepInclusionCriterion", 0));
  }
  // Replaces the period of the single dataset that the base constructor stored; OnInitDialog uses
  // it as the interval to start with.
  m_drDatasetPeriod = m_workbook.GetSpy().GetOverallDateRangeOfWorkbook(true);
  m_settings.m_bMentionAeolyxInHeader = false;
  m_settings.m_bMentionFlagsInHeader = false;

  const auto changed = [this] { OnSettingsChanged(); };
  m_pPeriod->Connect(*this, changed);
  connect(m_pTimeStamps, &QCheckBox::clicked, this, changed);
  // activated is sent for a choice by the user, not for one made by code, so selecting an entry in
  // LoadControls does not start a change.
  connect(m_pInclusion, QOverload<int>::of(&QComboBox::activated), this, changed);
  connect(m_pCustomStep, &QLineEdit::editingFinished, this, changed);
  // The mode affects what the add and replace buttons will pick, not the settings, so the controls
  // are refreshed without a new preview.
  connect(m_pSelectionMode, QOverload<int>::of(&QComboBox::activated), this, [this] { UpdateControls(); });
  connect(pAdd, &QPushButton::clicked, this, [this] { AddColumns(false); });
  connect(pReplace, &QPushButton::clicked, this, [this] { AddColumns(true); });
  connect(m_pColumns, &QListWidget::itemChanged, this, [this] {
    if (!m_bUpdating) {
      OnColumnsChanged();
    }
  });
  // Toggles as the base's ToggleAllItems does, but ends in OnColumnsChanged so that the time step
  // is chosen again for the new columns.
  connect(m_pSelectAllColumns, &QCheckBox::clicked, this, [this] {
    m_bUpdating = true;
    if (m_pColumns->AreAllEnabledChecked()) {
      m_pColumns->UncheckAll();
    } else {
      m_pColumns->CheckAllEnabled();
    }
    m_bUpdating = false;
    OnColumnsChanged();
  });
  // A step chosen here lasts until the ticks change: OnColumnsChanged then selects the coarsest
  // step again if a column is ticked.
  connect(m_pTimeStep, QOverload<int>::of(&QComboBox::activated), this, [this] {
    if (!m_bFillingColumns) {
      SaveControls();
      m_bPreviewPending = true;
      OnSettingsChanged();
    }
  });
}

CPageExportCombinedData::~CPageExportCombinedData() = default;

void CPageExportCombinedData::SaveProfileSettings() {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileInt(*pApplication, kProfileSection, "TimeStepInclusionCriterion",
                               static_cast<std::int32_t>(m_settings.m_eTimeStepInclusionCriterion));
  }
}

bool CPageExportCombinedData::OnInitDialog() {
  const platform::CWaitCursor wait;
  CPageExportBase::OnInitDialog();
  m_pSelectionMode->FillFromPairs({{static_cast<int>(kAllColumns), "<all columns>"},
                                   {static_cast<int>(kAllColumnsOfType), "<all columns of type>"},
                                   {static_cast<int>(kPrimaryColumnsOfType), "<primary columns of type>"}});
  m_pSelectionMode->SelectItemData(kAllColumnsOfType);
  m_pColumnType->FillFromWorkbook(&m_workbook, false, 1);
  m_pSelectFrom->m_strAllDatasetsLabel = "<all selected datasets>";
  m_pSelectFrom->FillFromWorkbook(m_workbook, true, true, false);
  m_bFillingColumns = true;
  m_bUpdating = true;
  std::vector<TriKey> keys;
  for (const std::string& id : m_workbook.GetDatasetIDs(false)) {
    const aeolyx_engine_lib::CDataset* pDataset = m_workbook.GetDataset(id);
    if (pDataset != nullptr && pDataset->m_pDataFrame != nullptr) {
      for (const CDataColumn* column : pDataset->m_pDataFrame->GetColumns()) {
        keys.push_back(column->GetTriKey());
      }
    }
  }
  // The dataset's name before each label: the list spans the workbook.
  m_pColumns->SetColumns(m_workbook, keys, true);
  m_pColumns->UncheckAll();
  m_bUpdating = false;
  m_pTimeStep->Fill(false, true);
  // Runs before the settings' column list is emptied below, so the step comes from the columns the
  // base put there. After the emptying, the first dataset's step would be taken instead.
  SelectCoarsestTimeStep();
  // These numbers are cast to and from ETimeStepInclusionCriterion, so each must equal the
  // enumerator that its label describes.
  m_pInclusion->FillFromPairs(
      {{0, "all time steps"}, {1, "time steps with any valid data"}, {2, "time steps with valid data in every column"}});
  if (!m_settings.m_drSpecifiedDateRange.IsValid()) {
    m_settings.m_drSpecifiedDateRange = m_drDatasetPeriod;
  }
  // The base chose every column of the first dataset; this page starts
  // with none.
  m_settings.m_oakColumnsToExport = std::vector<TriKey>();
  // Must come before SaveControls, which reads the controls back: saved first, their blank state
  // would overwrite the settings, among them the inclusion criterion read from the profile.
  LoadControls();
  m_bFillingColumns = false;
  SaveControls();
  UpdateControls();
  return true;
}

void CPageExportCombinedData::SelectCoarsestTimeStep() {
  const aeolyx_engine_lib::CWorkbookSpy& spy = m_workbook.GetSpy();
  // With columns at 10 and 60 minutes ticked, the 60-minute step is selected. With none, the first
  // dataset's step is used, and the optional list is not dereferenced.
  const bool bColumns = SettingsListColumns();
  const aeolyx_engine_lib::CTimeContext context =
      bColumns ? spy.GetCoarsestTimeContext(*m_settings.m_oakColumnsToExport) : spy.GetFirstDatasetTimeContext();
  m_pTimeStep->SelectTimeStep(context.GetTimeStep());
}

void CPageExportCombinedData::AddColumns(bool bReplace) {
  m_bFillingColumns = true;
  std::vector<std::string> datasetIDs;
  const std::string chosen = m_pSelectFrom->GetSelectedDatasetID();
  if (!chosen.empty()) {
    datasetIDs.push_back(chosen);
  } else {
    // No single dataset chosen means the entry for all selected datasets.
    datasetIDs = m_workbook.GetDatasetIDs(true);
  }
  std::int64_t mode = kAllColumns;
  m_pSelectionMode->GetSelectedItemData(mode);
  const std::int32_t type = mode == kAllColumns ? 0 : m_pColumnType->GetSelectedType();
  std::vector<TriKey> keys;
  // Keeps a column from being listed twice and skips null entries; the keys stay in the order
  // found.
  const auto add = [&keys](const CDataColumn* column) {
    if (column != nullptr && std::find(keys.begin(), keys.end(), column->GetTriKey()) == keys.end()) {
      keys.push_back(column->GetTriKey());
    }
  };
  for (const std::string& id : datasetIDs) {
    const aeolyx_engine_lib::CDataset* pDataset = m_workbook.GetDataset(id);
    if (pDataset == nullptr || pDataset->m_pDataFrame == nullptr) {
      continue;
    }
    const aeolyx_engine_lib::CDataFrame& frame = *pDataset->m_pDataFrame;
    if (mode == kPrimaryColumnsOfType) {
      for (const CDataColumn* column : frame.GetSpy().GetPrimaryColumns(type)) {
        add(column);
      }
      continue;
    }
    for (const CDataColumn* column : frame.GetColumns()) {
      // Type 0 takes every column whatever its subtype; a given type takes its MEAN columns alone,
      // so a standard deviation of the same type is left out.
      if (type == 0 || (column->GetType() == type &&
                        column->GetSubtype() == aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN))) {
        add(column);
      }
    }
  }
  m_bUpdating = true;
  // With 3 columns ticked and 2 found, one of them already ticked, adding leaves 4 ticked and
  // replacing leaves 2.
  if (bReplace) {
    m_pColumns->UncheckAll();
  }
  for (const TriKey& key : keys) {
    m_pColumns->CheckColumnKey(key);
  }
  m_bUpdating = false;
  update();
  // Has to be cleared before the call below, which returns at once while it is set. All the new
  // ticks thus count as one change.
  m_bFillingColumns = false;
  OnColumnsChanged();
}

void CPageExportCombinedData::OnColumnsChanged() {
  if (m_bFillingColumns) {
    return;
  }
  // Saved first so that the column test and the choice of step see the new ticks.
  // OnSettingsChanged saves again, which brings the newly selected step into the settings.
  SaveControls();
  if (SettingsListColumns()) {
    SelectCoarsestTimeStep();
  }
  OnSettingsChanged();
}

void CPageExportCombinedData::LoadControls() {
  CPageExportBase::LoadControls();
  m_pPeriod->Load(m_settings);
  m_pCustomStep->setText(QString::number(m_nCustomTimeStepMinutes));
  m_pTimeStamps->setChecked(m_settings.m_bExportTimeStamps);
  // Without the guard, unticking the list would reach SaveControls through the itemChanged handler
  // and empty the settings' column list before it is loaded.
  m_bUpdating = true;
  m_pColumns->UncheckAll();
  if (m_settings.m_oakColumnsToExport.has_value()) {
    m_pColumns->CheckColumnKeys(*m_settings.m_oakColumnsToExport, false);
  }
  m_bUpdating = false;
  m_pInclusion->SelectItemData(static_cast<std::int64_t>(m_settings.m_eTimeStepInclusionCriterion));
}

void CPageExportCombinedData::SaveControls() {
  CPageExportBase::SaveControls();
  aeolyx_engine_lib::SFileExportSettings& s = m_settings;
  s.m_oakColumnsToExport = m_pColumns->GetCheckedColumnKeys();
  // The interval is read in the zone of the workbook's first dataset.
  m_pPeriod->Save(s, m_workbook.GetSpy().GetFirstDatasetTimeContext().GetReferenceDate().m_oiUTCOffsetMinutes);
  m_nCustomTimeStepMinutes = m_pCustomStep->text().toInt();
  // The combo gives microseconds: 600,000,000 divided by 60,000,000 makes 10 minutes. A custom
  // step is already in minutes and is taken as typed.
  s.m_iExportTimeStepInMinutes =
      m_pTimeStep->IsCustomSelected()
          ? m_nCustomTimeStepMinutes
          : static_cast<std::int32_t>(m_pTimeStep->GetSelectedTimeStep() / aeolyx_engine_lib::kMicrosecondsPerMinute);
  std::int64_t inclusion = -1;
  m_pInclusion->GetSelectedItemData(inclusion);
  s.m_eTimeStepInclusionCriterion = static_cast<ETimeStepInclusionCriterion>(inclusion);
  s.m_bExportTimeStamps = m_pTimeStamps->isChecked();
  // Comes last so that the check judges the settings as a whole; UpdateControls, called after a
  // save, shows the result.
  CheckSettings();
}

// With nothing ticked, the base's UpdateControls turns this answer into a check error, and
// RunPreview then leaves the preview empty.
bool CPageExportCombinedData::HasColumnsToExport() const { return SettingsListColumns(); }

void CPageExportCombinedData::UpdateControls() {
  CPageExportBase::UpdateControls();
  m_pPeriod->Enable(true, m_settings.m_eDateRangeType == EDateRangeType::SPECIFIC_DATE_RANGE);
  const bool bCustom = m_pTimeStep->IsCustomSelected();
  m_pCustomStep->setVisible(bCustom);
  m_pMinutes->setVisible(bCustom);
  std::int64_t mode = kAllColumns;
  m_pSelectionMode->GetSelectedItemData(mode);
  // The type plays no part when all columns are taken: AddColumns then uses type 0.
  m_pColumnType->setEnabled(mode != kAllColumns);
  ShowOverallCheckState(*m_pSelectAllColumns, *m_pColumns);
}

void CPageExportCombinedData::OnSettingsChanged() {
  if (m_bFillingColumns || m_bUpdating) {
    return;
  }
  // Unlike the base's version this does not load the settings back, so the column list is not
  // unticked and ticked again at every change. The controls are updated a second time after the
  // preview because a failed one adds a check error.
  SaveControls();
  UpdateControls();
  m_bPreviewPending = true;
  UpdatePreview();
  UpdateControls();
}

void CPageExportCombinedData::UpdatePreview() {
  RunPreview();
  // Cleared however the preview ended, also when a check error kept it empty.
  m_bPreviewPending = false;
}

}  // namespace ui
