#include "ui/flags/page_flag_power_curve_validity_inputs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "grids/grid_valid_ranges.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/select_all_box.h"
#include "widgets/controls/smart_edit_numbers.h"
#include "widgets/status/popup_status.h"
#include "ui/flags/dlg_flag_power_curve_validity.h"
#include "ui/flags/flag_dialog_controls.h"
#include "ui/flags/power_curve_validity_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity;
using CPCV = aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity;

constexpr double kBinWidthTolerance = 0.0001;
constexpr double kSmallestBinWidth = 0.5;
const char* const kRowLabels[] = {"Temperature", "Air density", "Turbulence",
                                  "Wind shear",  "Wind veer",   "Inflow angle"};
const std::array<int, 6> kRowLabelIDs = {3238, 3222, 3234, 3230, 3242, 3226};

std::vector<aeolyx_engine_lib::TriKey> KeysOf(const std::vector<aeolyx_engine_lib::CDataColumn*>& columns) {
  std::vector<aeolyx_engine_lib::TriKey> keys;
  for (const aeolyx_engine_lib::CDataColumn* pColumn : columns) {
    keys.push_back(pColumn->GetTriKey());
  }
  return keys;
}

// The keys of those of the IDs that the frame holds.
std::vector<aeolyx_engine_lib::TriKey> KeysOfIDs(const aeolyx_engine_lib::CDataFrame& frame,
                                                 const std::vector<std::string>& ids) {
  std::vector<aeolyx_engine_lib::TriKey> keys;
  for (const std::string& id : ids) {
    if (const aeolyx_engine_lib::CDataColumn* pColumn = frame.FindColumnByID(id)) {
      keys.push_back(pColumn->GetTriKey());
    }
  }
  return keys;
}

std::string RangeLabel(std::int32_t variable) {
  const std::string units = CPCV::GetVariableUnits(variable);
  return CPCV::GetVariableDisplayName(variable) + (units.empty() ? std::string() : " (" + units + ")");
}

std::int32_t SettingOf(const CPCV& settings, std::int32_t variable) {
  const auto entry = settings.m_mapDefinitions.find(variable);
  return entry != settings.m_mapDefinitions.end() ? entry->second.m_eSetting : CPCV::DO_NOT_CONSIDER;
}

// Where the variable's record stands among the grid's, or -1.
int PositionOf(const std::vector<SValidRangeParameter>& shown, std::int32_t variable) {
  const auto found = std::find_if(shown.begin(), shown.end(), [variable](const SValidRangeParameter& each) {
    return each.m_eVariable == variable;
  });
  return found != shown.end() ? static_cast<int>(found - shown.begin()) : -1;
}

}  // namespace

bool IsNewSpeedBinWidth(double typed, double present) {
  if (std::isnan(typed) || typed < kSmallestBinWidth) {
    return false;
  }
  if (present == 0.0) {
    return std::abs(typed) > kBinWidthTolerance;
  }
  return std::abs((typed - present) / present) > kBinWidthTolerance;
}

CPageFlagPowerCurveValidityInputs::CPageFlagPowerCurveValidityInputs(aeolyx_engine_lib::CWorkbook& workbook,
                                                                     CPowerCurveValidityHelper& helper,
                                                                     CDlgFlagPowerCurveValidity& parent)
    : CPageFlagPowerCurveValidity(workbook, helper, IDD_PCV_INPUTS, parent) {
  setWindowTitle("Inputs");
  auto* pLayout = new QGridLayout(this);
  pLayout->addWidget(MakeFlagDialogLabel(this, 2970, "Hub height speed"), 0, 0);
  m_pHubSpeed = new CComboBoxOfColumns(this);
  SetControlID(*m_pHubSpeed, IDC_PCV_HUB_SPEED_COMBO);
  pLayout->addWidget(m_pHubSpeed, 0, 1);
  pLayout->addWidget(MakeFlagDialogLabel(this, 6618, "Bin size (m/s)"), 0, 2);
  m_pBinSize = new QLineEdit(this);
  m_pBinSize->setAlignment(Qt::AlignRight);
  SetControlID(*m_pBinSize, IDC_PCV_BIN_SIZE);
  SetNumberField(*m_pBinSize, QStringLiteral("Bin size (m/s)"), 0.01, 50.0);
  pLayout->addWidget(m_pBinSize, 0, 3);
  pLayout->addWidget(MakeFlagDialogLabel(this, 6616, "Variable"), 1, 0, Qt::AlignHCenter);
  pLayout->addWidget(MakeFlagDialogLabel(this, 6620, "Setting"), 1, 1, Qt::AlignHCenter);
  pLayout->addWidget(MakeFlagDialogLabel(this, 6622, "Definition"), 1, 2, 1, 2, Qt::AlignHCenter);
  for (std::size_t n = 0; n < m_aRows.size(); ++n) {
    SVariableRow& row = m_aRows[n];
    row.m_pLabel = MakeFlagDialogLabel(this, kRowLabelIDs[n], kRowLabels[n]);
    row.m_pSetting = new CComboBoxOfIntegers(this);
    SetControlID(*row.m_pSetting, kPcvSettingCombos[n]);
    row.m_pSetting->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row.m_pDefinition = new CComboBoxOfColumns(this);
    SetControlID(*row.m_pDefinition, kPcvDefinitionCombos[n]);
    const int nRow = static_cast<int>(n) + 2;
    pLayout->addWidget(row.m_pLabel, nRow, 0);
    pLayout->addWidget(row.m_pSetting, nRow, 1);
    pLayout->addWidget(row.m_pDefinition, nRow, 2, 1, 2);
    connect(row.m_pSetting, QOverload<int>::of(&QComboBox::activated), this, [this] { OnSettingChanged(); });
    connect(row.m_pDefinition, QOverload<int>::of(&QComboBox::activated), this, [this] { OnDefinitionChanged(); });
  }
  const auto addSources = [&](int nColumn, int nLabelID, const char* szLabel, QLabel*& pLabel,
                              CCheckboxListOfColumns*& pList, int nListID, QCheckBox*& pSelectAll, int nSelectID) {
    pLabel = MakeFlagDialogLabel(this, nLabelID, szLabel);
    pList = new CCheckboxListOfColumns(this);
    SetControlID(*pList, nListID);
    pSelectAll = MakeSelectAllBox(this, nSelectID);
    pLayout->addWidget(pLabel, 8, nColumn);
    pLayout->addWidget(pSelectAll, 9, nColumn);
    pLayout->addWidget(pList, 10, nColumn);
    connect(pList, &QListWidget::itemChanged, this, [this] { OnDefinitionChanged(); });
    connect(pSelectAll, &QCheckBox::clicked, this, [this, pList] {
      ToggleAllEnabledItems(*pList);
      OnDefinitionChanged();
    });
  };
  addSources(0, 2520, "Calculate wind shear from:", m_pShearLabel, m_pShearSources, IDC_PCV_SHEAR_SOURCES,
             m_pShearSelectAll, IDC_PCV_SHEAR_SELECT_ALL);
  addSources(1, 2524, "Calculate wind veer from:", m_pVeerLabel, m_pVeerSources, IDC_PCV_VEER_SOURCES, m_pVeerSelectAll,
             IDC_PCV_VEER_SELECT_ALL);
  m_pInflowLabel = MakeFlagDialogLabel(this, 3420, "Calculate inflow angle from hub height speed and");
  m_pInflowSource = new CComboBoxOfColumns(this);
  SetControlID(*m_pInflowSource, IDC_PCV_INFLOW_SOURCE);
  pLayout->addWidget(m_pInflowLabel, 8, 2, 1, 2);
  pLayout->addWidget(m_pInflowSource, 9, 2, 1, 2, Qt::AlignTop);
  connect(m_pInflowSource, QOverload<int>::of(&QComboBox::activated), this, [this] { OnDefinitionChanged(); });
  m_pRanges = new CGridValidRanges(this);
  SetControlID(*m_pRanges, IDC_PCV_RANGES);
  m_pRanges->SetOwner(this);
  m_pRangesByBin = new CGridValidRangesBySpeedBin(this);
  SetControlID(*m_pRangesByBin, IDC_PCV_RANGES_BY_BIN);
  m_pRangesByBin->SetOwner(this);
  pLayout->addWidget(m_pRanges, 0, 4, 11, 1);
  pLayout->addWidget(m_pRangesByBin, 11, 0, 1, 5);
  pLayout->setColumnStretch(4, 1);
  pLayout->setRowStretch(11, 1);
  m_pRanges->setMinimumSize(300, 160);
  m_pRangesByBin->setMinimumSize(300, 160);
  connect(m_pBinSize, &QLineEdit::textEdited, this, [this] { OnSettingChanged(); });
}

CPageFlagPowerCurveValidityInputs::~CPageFlagPowerCurveValidityInputs() = default;

bool CPageFlagPowerCurveValidityInputs::OnInitDialog() {
  CPageFlagPowerCurveValidity::OnInitDialog();
  m_pRanges->CreateGrid();
  m_pRangesByBin->CreateGrid();
  m_bInitialised = true;
  FillColumnLists();
  UpdateData(false);
  m_bUpdating = false;
  UpdateControlStates();
  return true;
}

bool CPageFlagPowerCurveValidityInputs::OnSetActive() {
  if (m_bInitialised && !m_bUpdating) {
    m_bUpdating = true;
    UpdateData(false);
    m_bUpdating = false;
    UpdateControlStates();
  }
  return CPageFlagPowerCurveValidity::OnSetActive();
}

bool CPageFlagPowerCurveValidityInputs::OnKillActive() {
  if (m_bInitialised && !m_bUpdating) {
    UpdateData(true);
  }
  return CPageFlagPowerCurveValidity::OnKillActive();
}

void CPageFlagPowerCurveValidityInputs::UpdatePage() {
  if (!m_bInitialised || m_bUpdating) {
    return;
  }
  FillColumnLists();
  m_bUpdating = true;
  UpdateData(false);
  m_bUpdating = false;
  UpdateData(true);
  UpdateControlStates();
}

void CPageFlagPowerCurveValidityInputs::FillColumnLists() {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (pFrame == nullptr) {
    return;
  }
  const std::string& datasetID = m_helper.GetSettings().m_idDataset;
  m_pHubSpeed->FillFromDataFrame(
      *pFrame, aeolyx_engine_lib::CColumnExpression(
                   datasetID, aeolyx_engine_lib::STypeSubtypeKey{3, 1}, aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
                   aeolyx_engine_lib::EColumnOriginFilter::ANY, aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER));
  for (std::int32_t variable = 0; variable < static_cast<std::int32_t>(m_aRows.size()); ++variable) {
    SVariableRow& row = m_aRows[static_cast<std::size_t>(variable)];
    row.m_pSetting->clear();
    row.m_pSetting->AddItem("do not consider validity", CPCV::DO_NOT_CONSIDER);
    row.m_pSetting->AddItem("specify valid range", CPCV::ONE_RANGE);
    row.m_pSetting->AddItem("specify valid range by speed bin", CPCV::RANGE_BY_SPEED_BIN);
    // Its few choices never shrink below their texts.
    row.m_pSetting->setMinimumWidth(row.m_pSetting->sizeHint().width());
    std::vector<CComboBoxOfColumns::CColumnOption> options;
    for (const aeolyx_engine_lib::CDataColumn* pColumn :
         CPCV::GetColumnsOfTypes(*pFrame, CPCV::GetDefinitionColumnTypes(variable))) {
      CComboBoxOfColumns::CColumnOption& option = options.emplace_back();
      option.m_strText = pColumn->GetLabel(false);
      option.SetColumnKey(pColumn->GetTriKey());
    }
    if (!CPCV::GetSourceColumnTypes(variable).empty()) {
      options.emplace_back(kDefinedInWindowOptionID, "<defined in this window>");
    }
    row.m_pDefinition->SetOptions(&m_workbook, options);
  }
  for (const auto& [pList, variable] :
       {std::pair{m_pShearSources, CPCV::SHEAR}, std::pair{m_pVeerSources, CPCV::VEER}}) {
    const std::vector<aeolyx_engine_lib::TriKey> keys =
        KeysOf(CPCV::GetColumnsOfTypes(*pFrame, CPCV::GetSourceColumnTypes(variable)));
    const QSignalBlocker blocker(pList);
    pList->SetColumns(m_workbook, keys, false);
    pList->CheckColumnKeys(keys, true);
  }
  m_pInflowSource->FillFromDataColumns(
      *pFrame, CPCV::GetColumnsOfTypes(*pFrame, CPCV::GetSourceColumnTypes(CPCV::INFLOW_ANGLE)));
}

void CPageFlagPowerCurveValidityInputs::UpdateData(bool bSave) {
  if (!m_bInitialised) {
    return;
  }
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (!bSave) {
    const CPCV& settings = m_helper.GetSettings();
    ShowKeptNumber(*m_pBinSize, settings.m_fSpeedBinWidth);
    if (pFrame != nullptr) {
      m_pHubSpeed->SelectDataColumn(*pFrame, settings.m_idHubHeightSpeedColumn);
      for (std::int32_t variable = 0; variable < static_cast<std::int32_t>(m_aRows.size()); ++variable) {
        SVariableRow& row = m_aRows[static_cast<std::size_t>(variable)];
        const auto entry = settings.m_mapDefinitions.find(variable);
        row.m_pSetting->SelectItemData(SettingOf(settings, variable));
        if (entry == settings.m_mapDefinitions.end() || entry->second.m_definition.m_bUseDataColumn) {
          row.m_pDefinition->SelectDataColumn(
              *pFrame, entry != settings.m_mapDefinitions.end() ? entry->second.m_definition.m_idDataColumn : "");
        } else {
          row.m_pDefinition->SelectSpecialOption(kDefinedInWindowOptionID);
        }
      }
      for (const auto& [pList, variable] :
           {std::pair{m_pShearSources, CPCV::SHEAR}, std::pair{m_pVeerSources, CPCV::VEER}}) {
        const auto entry = settings.m_mapDefinitions.find(variable);
        const QSignalBlocker blocker(pList);
        pList->CheckColumnKeys(entry != settings.m_mapDefinitions.end()
                                   ? KeysOfIDs(*pFrame, entry->second.m_definition.m_asSourceColumnIDs)
                                   : std::vector<aeolyx_engine_lib::TriKey>{},
                               true);
      }
      const auto inflow = settings.m_mapDefinitions.find(CPCV::INFLOW_ANGLE);
      if (inflow != settings.m_mapDefinitions.end() && inflow->second.m_definition.m_asSourceColumnIDs.size() == 1) {
        m_pInflowSource->SelectDataColumn(*pFrame, inflow->second.m_definition.m_asSourceColumnIDs.front());
      }
    }
    FillValidRangeGrids();
    return;
  }
  CPCV edited = m_helper.GetSettings();
  const double typed = ReadEditNumber(*m_pBinSize);
  if (IsNewSpeedBinWidth(typed, edited.m_fSpeedBinWidth)) {
    edited.m_fSpeedBinWidth = static_cast<float>(typed);
    edited.AdjustRangeCounts();
  }
  edited.m_idHubHeightSpeedColumn = m_pHubSpeed->GetSelectedColumnKey().m_sColumnID;
  if (pFrame != nullptr) {
    // Calculated shear, veer and inflow columns follow the new definitions;
    // no computation of the other pages may be reading them meanwhile.
    m_parentDlg.CancelComputations();
    pFrame->GetSpy().GetPCVColumnCache().clear();
  }
  const std::size_t bins = edited.GetSpeedBinCount();
  for (std::int32_t variable = 0; variable < static_cast<std::int32_t>(m_aRows.size()); ++variable) {
    const auto entry = edited.m_mapDefinitions.find(variable);
    if (entry == edited.m_mapDefinitions.end()) {
      continue;
    }
    CPCV::CSettingAndDefinition& definition = entry->second;
    const SVariableRow& row = m_aRows[static_cast<std::size_t>(variable)];
    std::int64_t setting = CPCV::DO_NOT_CONSIDER;
    row.m_pSetting->GetSelectedItemData(setting);
    definition.m_eSetting = static_cast<std::int32_t>(setting);
    if (definition.m_eSetting == CPCV::ONE_RANGE) {
      definition.ResizeRanges(1);
    } else if (definition.m_eSetting == CPCV::RANGE_BY_SPEED_BIN) {
      definition.ResizeRanges(bins);
    }
    if (!definition.IsConsidered()) {
      continue;
    }
    const CComboBoxOfColumns::CColumnOption option = row.m_pDefinition->GetSelectedOption();
    if (option.GetColumnKey() == nullptr && option.m_nID == kDefinedInWindowOptionID) {
      definition.m_definition.m_bUseDataColumn = false;
      definition.m_definition.m_idDataColumn.clear();
      definition.m_definition.m_asSourceColumnIDs = GetSourceColumnIDs(variable);
    } else {
      definition.m_definition.m_bUseDataColumn = true;
      definition.m_definition.m_idDataColumn =
          option.GetColumnKey() != nullptr ? option.GetColumnKey()->m_sColumnID : std::string();
      definition.m_definition.m_asSourceColumnIDs.clear();
    }
  }
  if (m_bGridsCurrent) {
    ReadRangesFromGrids(edited);
  }
  const std::shared_ptr<CDlgPopUpStatus> pPopUp = CDlgPopUpStatus::Create(this, "", false, 50);
  m_helper.SetCallbackReceiver(pPopUp);
  m_helper.SetSettings(edited);
}

void CPageFlagPowerCurveValidityInputs::ReadRangesFromGrids(CPCV& settings) const {
  const std::vector<float>& edges = m_pRangesByBin->m_afBinEdges;
  for (auto& [variable, definition] : settings.m_mapDefinitions) {
    std::vector<aeolyx_engine_lib::SFloatRange>& ranges = definition.m_definition.m_aValidRanges;
    if (!definition.IsConsidered() || ranges.empty()) {
      continue;
    }
    if (ranges.size() == 1) {
      const int p = PositionOf(m_pRanges->m_aShownParameters, variable);
      if (p >= 0 && p < m_pRanges->GetNumberOfRows()) {
        ranges = {{m_pRanges->GetCellFloat(0, p), m_pRanges->GetCellFloat(1, p)}};
      }
      continue;
    }
    const int p = PositionOf(m_pRangesByBin->m_aShownParameters, variable);
    if (edges.size() < 2 || p < 0) {
      continue;
    }
    const std::size_t rows = edges.size() - 1;
    const SValidRangeParameter& record = m_pRangesByBin->m_aShownParameters[static_cast<std::size_t>(p)];
    if (record.m_aRanges.size() != rows || m_pRangesByBin->GetNumberOfRows() != static_cast<int>(rows) ||
        rows != settings.GetSpeedBinCount()) {
      continue;
    }
    std::vector<aeolyx_engine_lib::SFloatRange> read(rows);
    for (std::size_t bin = 0; bin < rows; ++bin) {
      read[bin] = {m_pRangesByBin->GetCellFloat(2 * p, static_cast<int>(bin)),
                   m_pRangesByBin->GetCellFloat(2 * p + 1, static_cast<int>(bin))};
    }
    ranges = read;
  }
}

std::vector<std::string> CPageFlagPowerCurveValidityInputs::GetSourceColumnIDs(std::int32_t variable) const {
  std::vector<aeolyx_engine_lib::TriKey> keys;
  if (variable == CPCV::SHEAR) {
    keys = m_pShearSources->GetCheckedColumnKeys();
  } else if (variable == CPCV::VEER) {
    keys = m_pVeerSources->GetCheckedColumnKeys();
  } else if (variable == CPCV::INFLOW_ANGLE) {
    keys = {m_pInflowSource->GetSelectedColumnKey()};
  }
  std::vector<std::string> ids;
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  for (const aeolyx_engine_lib::TriKey& key : keys) {
    if (pFrame != nullptr && pFrame->FindColumnByID(key.m_sColumnID) != nullptr) {
      ids.push_back(key.m_sColumnID);
    }
  }
  return ids;
}

void CPageFlagPowerCurveValidityInputs::FillValidRangeGrids() {
  const CPCV& settings = m_helper.GetSettings();
  std::vector<SValidRangeParameter> single;
  std::vector<SValidRangeParameter> byBin;
  for (const auto& [variable, definition] : settings.m_mapDefinitions) {
    const SValidRangeParameter record{RangeLabel(variable), definition.m_definition.m_aValidRanges, variable};
    if (definition.m_eSetting == CPCV::ONE_RANGE) {
      single.push_back(record);
    } else if (definition.m_eSetting == CPCV::RANGE_BY_SPEED_BIN) {
      byBin.push_back(record);
    }
  }
  m_pRanges->Fill(single);
  m_pRangesByBin->Fill(settings.GetSpeedBins(), byBin);
}

void CPageFlagPowerCurveValidityInputs::UpdateControlStates() {
  const CPCV& settings = m_helper.GetSettings();
  const auto calculatedHere = [&settings](std::int32_t variable) {
    const auto entry = settings.m_mapDefinitions.find(variable);
    return entry != settings.m_mapDefinitions.end() && entry->second.IsConsidered() &&
           !entry->second.m_definition.m_bUseDataColumn;
  };
  bool bAnySingle = false;
  bool bAnyByBin = false;
  for (std::int32_t variable = 0; variable < static_cast<std::int32_t>(m_aRows.size()); ++variable) {
    const std::int32_t setting = SettingOf(settings, variable);
    m_aRows[static_cast<std::size_t>(variable)].m_pDefinition->setEnabled(setting != CPCV::DO_NOT_CONSIDER);
    bAnySingle = bAnySingle || setting == CPCV::ONE_RANGE;
    bAnyByBin = bAnyByBin || setting == CPCV::RANGE_BY_SPEED_BIN;
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pShearLabel, m_pShearSources, m_pShearSelectAll}) {
    pControl->setEnabled(calculatedHere(CPCV::SHEAR));
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pVeerLabel, m_pVeerSources, m_pVeerSelectAll}) {
    pControl->setEnabled(calculatedHere(CPCV::VEER));
  }
  m_pInflowLabel->setEnabled(calculatedHere(CPCV::INFLOW_ANGLE));
  m_pInflowSource->setEnabled(calculatedHere(CPCV::INFLOW_ANGLE));
  ShowOverallCheckState(*m_pShearSelectAll, *m_pShearSources);
  ShowOverallCheckState(*m_pVeerSelectAll, *m_pVeerSources);
  m_pRanges->setVisible(bAnySingle);
  m_pRangesByBin->setVisible(bAnyByBin);
  platform::PostWindowMessage(window(), WMU_PCV_CHECK_SETTINGS);
}

void CPageFlagPowerCurveValidityInputs::OnSettingChanged() {
  if (m_bUpdating) {
    return;
  }
  const platform::CWaitCursor wait;
  // The grids may still show the rows of the settings before the change.
  m_bGridsCurrent = false;
  UpdateData(true);
  m_bGridsCurrent = true;
  FillValidRangeGrids();
  UpdateControlStates();
}

void CPageFlagPowerCurveValidityInputs::OnDefinitionChanged() {
  if (m_bUpdating) {
    return;
  }
  const platform::CWaitCursor wait;
  UpdateData(true);
  UpdateControlStates();
}

void CPageFlagPowerCurveValidityInputs::OnGridCellChanged(int /*row*/, int /*col*/) { OnDefinitionChanged(); }

}  // namespace ui
