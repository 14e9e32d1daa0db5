/*
 * Lets the user choose columns, flags, an interval and scale and offset factors, and gathers them
 * in m_settings. UpdateData moves values between m_settings and the controls, in the direction its
 * argument gives, and UpdateControls then derives what is shown, enabled and warned about from
 * m_settings. Most handlers therefore save first and update the controls after. Factors are saved
 * and loaded for the chosen mode only, while those of other modes wait in their own controls.
 * m_bLoading and m_bInitialised keep signals raised by code from being taken for edits.
 */
#include "ui/revise/dlg_revise_apply_scale_and_offset.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

#include <cmath>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/time/time_grid.h"
#include "grids/grid_scale_offset.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/smart_edit.h"
#include "ui/revise/revise_settings_files.h"
#include "widgets/controls/select_all_box.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsApplyScaleAndOffset;
using aeolyx_engine_lib::SScaleOffset;

// Shared by OnExport and OnImport, so that both work with the same kind of file.
const SReviseSettingsFileKind kScaleAndOffsetFile{"ScaleAndOffset", false};
// A relative tolerance, except where one of the two widths is zero and IsOtherBinWidth compares
// absolute values.
constexpr double kWidthTolerance = 0.0001;
// Selects the columns offered as direction sensor; UpdateControls also uses it to decide whether
// the two sector modes can be chosen.
constexpr aeolyx_engine_lib::STypeSubtypeKey kMeanDirection{
    aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::WD),
    aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN)};

// The column list and the bin column combo pass no type; the direction combo passes
// kMeanDirection.
aeolyx_engine_lib::CColumnExpression ColumnsOf(const std::string& datasetID,
                                               aeolyx_engine_lib::STypeSubtypeKey type = {}) {
  return aeolyx_engine_lib::CColumnExpression(datasetID, type, aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
                                              aeolyx_engine_lib::EColumnOriginFilter::ANY,
                                              aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
}

// Bounds the offset and the scale on both sides of zero and the bin width from above.
constexpr double kLargestFactor = 1e6;
// Above zero, so that a bin width of 0 lies outside the field's range.
constexpr double kSmallestBinWidth = 1e-6;

// Seven significant digits keep the rounding far below kWidthTolerance. A width of one third is
// shown as 0.3333333, about 1e-7 off in relative terms, so reading the field back does not look
// like a new width.
QString NumberText(float value) { return QString::number(static_cast<double>(value), 'g', 7); }

float ReadNumber(const QLineEdit& edit) {
  return static_cast<float>(utilities::StringToDouble(edit.text().toStdString()));
}

// One pair for each row: column 0 holds the scale and column 1 the offset, the same member order
// in which SaveFactors fills m_constant.
std::vector<SScaleOffset> ReadPairs(const CUltimateGrid& grid) {
  std::vector<SScaleOffset> pairs;
  for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
    pairs.push_back({grid.GetCellFloat(0, row), grid.GetCellFloat(1, row)});
  }
  return pairs;
}

// The table has one row for each bin and one column for each sector, so the first row gives the
// count; an empty table counts as 0 sectors.
int SectorCount(const std::vector<std::vector<SScaleOffset>>& table) {
  return table.empty() ? 0 : static_cast<int>(table.front().size());
}

}  // namespace

bool IsOtherBinWidth(double typed, double present) {
  // Every comparison with NaN is false, so without this test a typed NaN would count as the
  // present width.
  if (std::isnan(typed)) {
    return true;
  }
  // Handled apart because the relative difference below divides by the typed width.
  if (typed == 0.0) {
    return std::abs(present) > kWidthTolerance;
  }
  return present != 0.0 ? std::abs((typed - present) / typed) > kWidthTolerance : std::abs(typed) > kWidthTolerance;
}

// Creates and connects the controls but fills in no data: the grids get their cells and the lists
// their entries in OnInitDialog. The workbook goes to the base class, which keeps the pointer.
CDlgReviseApplyScaleAndOffset::CDlgReviseApplyScaleAndOffset(aeolyx_engine_lib::CWorkbook* pWorkbook)
    : CDlgRevise(pWorkbook, IDD_REVISE_APPLY_SCALE_AND_OFFSET, nullptr) {
  setWindowTitle("Apply Scale and Offset");
  m_settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
  m_settings.m_iVariationMode = CModSettingsApplyScaleAndOffset::CONSTANT;
  auto* pLayout = new QVBoxLayout(this);
  AddDatasetRow(*pLayout);
  auto* pBody = new QHBoxLayout;
  pLayout->addLayout(pBody, 1);

  // Left: the columns and the flags.
  auto* pLeft = new QVBoxLayout;
  pBody->addLayout(pLeft, 1);
  pLeft->addWidget(new QLabel("Select data columns to modify:", this));
  m_pSelectAll = MakeSelectAllBox(this, IDC_SCALE_OFFSET_SELECT_ALL);
  pLeft->addWidget(m_pSelectAll);
  m_pColumns = new CCheckboxListOfColumns(this);
  SetControlID(*m_pColumns, IDC_SCALE_OFFSET_COLUMNS);
  pLeft->addWidget(m_pColumns, 1);
  m_pOnlyFlagged = new QCheckBox("Apply only to data points flagged with", this);
  SetControlID(*m_pOnlyFlagged, IDC_SCALE_OFFSET_ONLY_FLAGGED);
  pLeft->addWidget(m_pOnlyFlagged);
  m_pFlags = new CCheckboxListOfFlags(this);
  SetControlID(*m_pFlags, IDC_SCALE_OFFSET_FLAGS);
  pLeft->addWidget(m_pFlags);
  m_pRemoveFlags = new QCheckBox("Remove flags from scaled values", this);
  SetControlID(*m_pRemoveFlags, IDC_SCALE_OFFSET_REMOVE_FLAGS);
  pLeft->addWidget(m_pRemoveFlags);

  // Middle: the mode and the time steps.
  auto* pMiddle = new QVBoxLayout;
  pBody->addLayout(pMiddle);
  pMiddle->addWidget(new QLabel("Scale and offset:", this));
  // The order matters: UpdateData stores a button's position as m_iVariationMode, so each text has
  // to stand at the index of its mode, starting with CONSTANT at 0.
  const char* const szModes[] = {"remains constant",       "varies by month", "varies by hour of day",
                                 "varies by direction sector", "varies by bin",   "varies by sector and bin"};
  for (std::size_t n = 0; n < m_apModes.size(); ++n) {
    m_apModes[n] = new QRadioButton(szModes[n], this);
    SetControlID(*m_apModes[n], kScaleOffsetModeButtons[n]);
    pMiddle->addWidget(m_apModes[n]);
    connect(m_apModes[n], &QRadioButton::clicked, this, [this] { OnModeChosen(); });
  }
  pMiddle->addWidget(new QLabel("Apply to", this));
  // Radio buttons with the same parent exclude one another. The two buttons for the time steps get
  // a parent of their own; as children of the dialog they would join the mode buttons, and
  // choosing "all time steps" would uncheck the mode.
  auto* pApplyGroup = new QWidget(this);
  auto* pApplyLayout = new QVBoxLayout(pApplyGroup);
  pApplyLayout->setContentsMargins(0, 0, 0, 0);
  m_pAllSteps = new QRadioButton("all time steps", pApplyGroup);
  SetControlID(*m_pAllSteps, IDC_SCALE_OFFSET_ALL_STEPS);
  m_pInterval = new QRadioButton("only the interval:", pApplyGroup);
  SetControlID(*m_pInterval, IDC_SCALE_OFFSET_INTERVAL);
  pApplyLayout->addWidget(m_pAllSteps);
  pApplyLayout->addWidget(m_pInterval);
  pMiddle->addWidget(pApplyGroup);
  auto* pInterval = new QGridLayout;
  m_from = AddDateAndTimePickers(*this, *pInterval, 0, "from", IDC_SCALE_OFFSET_FROM_DATE, IDC_SCALE_OFFSET_FROM_TIME);
  m_to = AddDateAndTimePickers(*this, *pInterval, 1, "to", IDC_SCALE_OFFSET_TO_DATE, IDC_SCALE_OFFSET_TO_TIME);
  pMiddle->addLayout(pInterval);
  pMiddle->addStretch(1);

  // Right: the factors of the mode.
  auto* pRight = new QVBoxLayout;
  pBody->addLayout(pRight, 2);
  auto* pChoices = new QGridLayout;
  // Puts the label at nCol and the control in the next column, so a pair at column 2 stands in
  // columns 2 and 3, beside the pair in 0 and 1. The label is returned because UpdateControls
  // hides it together with its control.
  const auto addPair = [&](int nRow, int nCol, const char* szLabel, QWidget* pControl, int nID) {
    auto* pLabel = new QLabel(szLabel, this);
    SetControlID(*pControl, nID);
    pChoices->addWidget(pLabel, nRow, nCol);
    pChoices->addWidget(pControl, nRow, nCol + 1);
    return pLabel;
  };
  m_pDirection = new CComboBoxOfColumns(this);
  m_pDirectionLabel = addPair(0, 0, "Direction sensor", m_pDirection, IDC_SCALE_OFFSET_DIRECTION);
  m_pSectors = new CComboBoxOfSectors(this);
  m_pSectorsLabel = addPair(1, 0, "Sectors", m_pSectors, IDC_SCALE_OFFSET_SECTORS);
  m_pBinColumn = new CComboBoxOfColumns(this);
  m_pBinColumnLabel = addPair(0, 2, "Bin column", m_pBinColumn, IDC_SCALE_OFFSET_BIN_COLUMN);
  m_pBinWidth = new CSmartEdit(this);
  m_pBinWidthLabel = addPair(1, 2, "Bin width", m_pBinWidth, IDC_SCALE_OFFSET_BIN_WIDTH);
  m_pOffset = new QLineEdit(this);
  m_pOffsetLabel = addPair(2, 0, "Offset", m_pOffset, IDC_SCALE_OFFSET_OFFSET);
  m_pScale = new QLineEdit(this);
  m_pScaleLabel = addPair(3, 0, "Scale", m_pScale, IDC_SCALE_OFFSET_SCALE);
  // Far beyond any correction of a sensor, and a float still holds the
  // values they make.
  SetNumberField(*m_pBinWidth, "Bin width", kSmallestBinWidth, kLargestFactor);
  SetNumberField(*m_pOffset, "Offset", -kLargestFactor, kLargestFactor);
  SetNumberField(*m_pScale, "Scale", -kLargestFactor, kLargestFactor);
  pRight->addLayout(pChoices);
  m_pGridMonth = new CGridTableScaleOffsetByMonth(this);
  m_pGridHour = new CGridTableScaleOffsetByHour(this);
  m_pGridSector = new CGridTableScaleOffsetBySector(this);
  m_pGridSector->m_sectorLabelSettings = aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings();
  m_pGridBin = new CGridTableScaleOffsetByBin(this);
  m_pGridSectorBinScale = new CGridTableScaleOrOffsetBySectorAndBin(this);
  m_pGridSectorBinOffset = new CGridTableScaleOrOffsetBySectorAndBin(this);
  // Both sector and bin grids are given the same table of pairs; this flag makes the second one
  // stand for the offsets.
  m_pGridSectorBinOffset->m_bScaleFactors = false;
  const std::pair<CUltimateGrid*, int> grids[] = {{m_pGridMonth, IDC_SCALE_OFFSET_GRID_MONTH},
                                                  {m_pGridHour, IDC_SCALE_OFFSET_GRID_HOUR},
                                                  {m_pGridSector, IDC_SCALE_OFFSET_GRID_SECTOR},
                                                  {m_pGridBin, IDC_SCALE_OFFSET_GRID_BIN},
                                                  {m_pGridSectorBinScale, IDC_SCALE_OFFSET_GRID_SECTOR_BIN_SCALE},
                                                  {m_pGridSectorBinOffset, IDC_SCALE_OFFSET_GRID_SECTOR_BIN_OFFSET}};
  // All six grids share the right-hand column, and UpdateControls shows only the one or two that
  // belong to the mode.
  for (const auto& [pGrid, nID] : grids) {
    SetControlID(*pGrid, nID);
    pGrid->setMinimumSize(300, 160);
    pRight->addWidget(pGrid, 1);
  }
  pRight->addWidget(new QLabel("NewValue = Offset + (OldValue * Scale)", this));

  auto* pWarning = new QHBoxLayout;
  m_pWarningIcon = new QLabel(this);
  m_pWarningIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  SetControlID(*m_pWarningIcon, IDC_SCALE_OFFSET_WARNING_ICON);
  m_pWarningText = new QLabel(this);
  SetControlID(*m_pWarningText, IDC_SCALE_OFFSET_WARNING_TEXT);
  pWarning->addWidget(m_pWarningIcon);
  pWarning->addWidget(m_pWarningText, 1);
  pLayout->addLayout(pWarning);
  QPushButton* pImport = MakeButton(this, IDC_IMPORT_XML, "Import XML...");
  QPushButton* pExport = MakeButton(this, IDC_EXPORT_XML, "Export XML...");
  AddReviseButtons(*pLayout, {pImport, pExport});
  m_ToolTip.AddTool(pImport, "Import settings from an XML file");
  m_ToolTip.AddTool(pExport, "Export these settings to an XML file");
  setMinimumSize(1006, 466);

  // The clicked signal comes from the user and not from setChecked, so loading the settings does
  // not run these handlers. The lists and the pickers connected below also emit their signals when
  // code changes them, which is why OnChanged has its guards.
  for (QCheckBox* pCheck : {m_pOnlyFlagged, m_pRemoveFlags}) {
    connect(pCheck, &QCheckBox::clicked, this, [this] { OnChanged(); });
  }
  for (QRadioButton* pRadio : {m_pAllSteps, m_pInterval}) {
    connect(pRadio, &QRadioButton::clicked, this, [this] { OnChanged(); });
  }
  connect(m_pColumns, &QListWidget::itemChanged, this, [this] { OnChanged(); });
  connect(m_pFlags, &QListWidget::itemChanged, this, [this] { OnChanged(); });
  for (const SDateAndTimePickers& pickers : {m_from, m_to}) {
    // The casts give the braced list one element type; two different pointer types could not be
    // deduced.
    for (QDateTimeEdit* pPicker : {static_cast<QDateTimeEdit*>(pickers.pDate), static_cast<QDateTimeEdit*>(pickers.pTime)}) {
      connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this] { OnChanged(); });
    }
  }
  connect(m_pSelectAll, &QCheckBox::clicked, this, [this] { OnSelectAll(); });
  connect(m_pDirection, QOverload<int>::of(&QComboBox::activated), this, [this] {
    OnChanged();
    m_pDirection->setFocus();
  });
  // Sectors, bin column and bin width can change the number of rows or columns in the grids, so
  // they use a handler that also reloads the controls.
  connect(m_pSectors, QOverload<int>::of(&QComboBox::activated), this, [this] { OnBinsOrSectorsChanged(m_pSectors); });
  connect(m_pBinColumn, QOverload<int>::of(&QComboBox::activated), this,
          [this] { OnBinsOrSectorsChanged(m_pBinColumn); });
  m_pBinWidth->SetChangeHandler([this] { OnBinsOrSectorsChanged(m_pBinWidth); });
  connect(pExport, &QPushButton::clicked, this, [this] { OnExport(); });
  connect(pImport, &QPushButton::clicked, this, [this] { OnImport(); });
}

CDlgReviseApplyScaleAndOffset::~CDlgReviseApplyScaleAndOffset() = default;

// Looks the frame up anew by m_strDatasetID on each call, so the result follows the dataset combo.
// It is null without a workbook or a matching dataset, and the dataset keeps ownership.
const aeolyx_engine_lib::CDataFrame* CDlgReviseApplyScaleAndOffset::GetFrame() const {
  const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook != nullptr ? m_pWorkbook->FindDataset(m_strDatasetID) : nullptr;
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

bool CDlgReviseApplyScaleAndOffset::OnInitDialog() {
  // Has to run first: it fills the dataset combo and sets m_strDatasetID, which FillForDataset
  // needs to find the frame.
  CDlgRevise::OnInitDialog();
  // The grids are created before SetValues is called on them further down. The explicit list type
  // is needed because the pointers are of different classes.
  for (CUltimateGrid* pGrid : std::initializer_list<CUltimateGrid*>{m_pGridMonth, m_pGridHour, m_pGridSector, m_pGridBin,
                                                                    m_pGridSectorBinScale, m_pGridSectorBinOffset}) {
    pGrid->CreateGrid();
  }
  m_pSectors->Fill(360, false);
  FillForDataset();
  // These grids are filled although their modes are not chosen yet. Choosing a mode saves from its
  // grid before loading it, so a grid left empty would replace the settings with an empty list.
  m_pGridMonth->SetValues(m_settings.m_aByMonth);
  m_pGridHour->SetValues(m_settings.m_aByHour);
  // One default pair for each sector of the chosen entry, or no pairs while the combo has no
  // choice.
  m_settings.m_aBySector.assign(
      static_cast<std::size_t>(m_pSectors->currentIndex() >= 0 ? m_pSectors->GetNumberOfSectors() : 0), SScaleOffset{});
  m_pGridSector->SetValues(m_settings.m_aBySector);
  // Set once lists, combos and grids have their contents; until then OnChanged and
  // OnBinsOrSectorsChanged return without saving half-filled controls.
  m_bInitialised = true;
  UpdateData(false);
  UpdateControls();
  return false;
}

void CDlgReviseApplyScaleAndOffset::FillForDataset() {
  // Clearing and refilling would emit itemChanged, and after initialisation each signal would save
  // and update from a list only partly filled. The blockers last until the function returns, early
  // return included.
  const QSignalBlocker columnsBlocker(m_pColumns);
  const QSignalBlocker flagsBlocker(m_pFlags);
  m_pColumns->clear();
  m_pFlags->clear();
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (pFrame == nullptr) {
    return;
  }
  m_pColumns->FillFromWorkbook(*m_pWorkbook, ColumnsOf(m_strDatasetID), false);
  m_pFlags->SetFlagsOfDataset(*m_pWorkbook, m_strDatasetID);
  // Offers only columns of the kMeanDirection type, whereas the bin column can be any column that
  // ColumnsOf finds without a type.
  m_pDirection->FillFromDataFrame(*pFrame, ColumnsOf(m_strDatasetID, kMeanDirection));
  m_pBinColumn->FillFromDataFrame(*pFrame, ColumnsOf(m_strDatasetID));
  ResetInterval();
}

// Takes the full span of the dataset as the range to show and as the limits of both date pickers.
// Without a frame the previous range stays.
void CDlgReviseApplyScaleAndOffset::ResetInterval() {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (pFrame == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CDateRange span(*pFrame);
  // The false marks the span as a starting value and not as a chosen interval; UpdateData passes
  // true when the user picks one.
  m_settings.m_dateRange = aeolyx_engine_lib::COptionalDateRange(span, false);
  const QDateTime start = utilities::ToPickerDateTime(span.GetStart());
  const QDateTime end = utilities::ToPickerDateTime(span.GetEnd());
  m_from.pDate->SetDateRange(start, end);
  m_to.pDate->SetDateRange(start, end);
}

// The load comes before the save so that the pickers already show the new dataset's span when they
// are read. Saving first would take the interval of the dataset just left. The save then brings
// the dataset ID and the column and flag choices into line with the refilled lists.
void CDlgReviseApplyScaleAndOffset::RefreshForDataset() {
  FillForDataset();
  UpdateData(false);
  UpdateData(true);
  UpdateControls();
}

// With false the settings go to the controls, with true the controls go to the settings. Neither
// direction enables or hides anything, so callers pair it with UpdateControls.
void CDlgReviseApplyScaleAndOffset::UpdateData(bool bSave) {
  if (!bSave) {
    // Setting a picker emits dateTimeChanged, and with the flag down OnChanged would save in the
    // middle of the load, overwriting settings that are not shown yet.
    m_bLoading = true;
    m_pAllSteps->setChecked(m_nApplyTo == 0);
    m_pInterval->setChecked(m_nApplyTo == 1);
    // Keeps the index within the six buttons: a mode of 9 checks button 5 and a mode of -1 button
    // 0.
    const auto mode = static_cast<std::size_t>(std::clamp(m_settings.m_iVariationMode, 0, 5));
    m_apModes[mode]->setChecked(true);
    ShowPickedTime(m_from, m_settings.m_dateRange.GetStart());
    ShowPickedTime(m_to, m_settings.m_dateRange.GetEnd());
    m_pOnlyFlagged->setChecked(m_settings.m_bOnlyFlaggedData);
    m_pRemoveFlags->setChecked(m_settings.m_bRemoveFlags);
    m_pBinWidth->SetTextImmediately(NumberText(m_settings.m_fBinWidth));
    const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
    const aeolyx_engine_lib::CDataColumn* pBinColumn =
        pFrame != nullptr ? pFrame->FindColumnByID(m_settings.m_idBinColumn) : nullptr;
    // Empty when there is no frame or the bin column is not found in it; the bin grids then get no
    // units.
    const std::string units = pBinColumn != nullptr ? pBinColumn->GetUnitsText() : std::string();
    // Only the controls of the present mode are written, so values typed for another mode stay in
    // its own controls.
    switch (m_settings.m_iVariationMode) {
      case CModSettingsApplyScaleAndOffset::CONSTANT:
        m_pScale->setText(NumberText(m_settings.m_constant.m_fScale));
        m_pOffset->setText(NumberText(m_settings.m_constant.m_fOffset));
        break;
      case CModSettingsApplyScaleAndOffset::BY_MONTH:
        m_pGridMonth->SetValues(m_settings.m_aByMonth);
        break;
      case CModSettingsApplyScaleAndOffset::BY_HOUR_OF_DAY:
        m_pGridHour->SetValues(m_settings.m_aByHour);
        break;
      case CModSettingsApplyScaleAndOffset::BY_SECTOR:
        m_pGridSector->SetValues(m_settings.m_aBySector);
        break;
      case CModSettingsApplyScaleAndOffset::BY_BIN:
        m_pGridBin->SetValues(m_settings.m_aByBin, m_settings.m_afBinEdges, units);
        break;
      case CModSettingsApplyScaleAndOffset::BY_SECTOR_AND_BIN:
        m_pGridSectorBinScale->SetValues(m_settings.m_aaByBinAndSector, m_settings.m_afBinEdges, units);
        m_pGridSectorBinOffset->SetValues(m_settings.m_aaByBinAndSector, m_settings.m_afBinEdges, units);
        break;
      default:
        break;
    }
    m_bLoading = false;
    return;
  }
  m_nApplyTo = m_pInterval->isChecked() ? 1 : 0;
  // The position of the checked button is the mode number. It is stored before SaveFactors runs,
  // which switches on it.
  for (std::size_t n = 0; n < m_apModes.size(); ++n) {
    if (m_apModes[n]->isChecked()) {
      m_settings.m_iVariationMode = static_cast<std::int32_t>(n);
    }
  }
  m_settings.m_bOnlyFlaggedData = m_pOnlyFlagged->isChecked();
  m_settings.m_bRemoveFlags = m_pRemoveFlags->isChecked();
  m_settings.m_idDataset = m_strDatasetID;
  // Flags checked in the list count only while the box is on; otherwise the settings get an empty
  // set and the list keeps its checks.
  m_settings.m_asFlagIDs = m_settings.m_bOnlyFlaggedData ? m_pFlags->GetCheckedFlagIDs() : std::set<std::string>{};
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (m_nApplyTo == 1) {
    // The picked times carry the UTC offset of the dataset's reference date, so they can be
    // compared with the frame's own time stamps.
    const std::optional<std::int32_t> zone =
        pFrame != nullptr ? pFrame->GetReferenceDate().m_oiUTCOffsetMinutes : std::nullopt;
    const auto from = ReadPickedTime(m_from, zone);
    const auto to = ReadPickedTime(m_to, zone);
    // If either picker holds no valid value, the range saved before stays in force.
    if (from && to) {
      aeolyx_engine_lib::CDateRange range(*from, *from);
      range.SetEnd(*to);
      m_settings.m_dateRange = aeolyx_engine_lib::COptionalDateRange(range, true);
    }
  } else {
    m_settings.m_dateRange = aeolyx_engine_lib::COptionalDateRange();
  }
  m_settings.m_asColumnIDs.clear();
  const std::vector<aeolyx_engine_lib::TriKey> checked = m_pColumns->GetCheckedColumnKeys();
  // The settings name one dataset, so only columns from the dataset of the first checked key are
  // taken. front() is called inside the loop, where the list cannot be empty.
  for (const aeolyx_engine_lib::TriKey& key : checked) {
    if (key.m_sDatasetID == checked.front().m_sDatasetID) {
      m_settings.m_asColumnIDs.push_back(key.m_sColumnID);
    }
  }
  SaveFactors();
}

// Reads the factors of the mode in m_settings. In the bin modes a new bin column comes first, then
// a new width, and only when neither has changed are the grid cells read: after such a change the
// cells still belong to the old bins.
void CDlgReviseApplyScaleAndOffset::SaveFactors() {
  // -1 stands for no choice. It never equals a table's sector count, which is 0 or more, and it
  // becomes 0 wherever a count is passed on.
  const int nSectors = m_pSectors->currentIndex() >= 0 ? m_pSectors->GetNumberOfSectors() : -1;
  const double width = utilities::StringToDouble(m_pBinWidth->text().toStdString());
  const std::string binColumn = m_pBinColumn->GetSelectedColumnKey().m_sColumnID;
  switch (m_settings.m_iVariationMode) {
    case CModSettingsApplyScaleAndOffset::CONSTANT:
      m_settings.m_constant = {ReadNumber(*m_pScale), ReadNumber(*m_pOffset)};
      break;
    case CModSettingsApplyScaleAndOffset::BY_MONTH:
      m_settings.m_aByMonth = ReadPairs(*m_pGridMonth);
      break;
    case CModSettingsApplyScaleAndOffset::BY_HOUR_OF_DAY:
      m_settings.m_aByHour = ReadPairs(*m_pGridHour);
      break;
    case CModSettingsApplyScaleAndOffset::BY_SECTOR:
      // Read before the sector count is set. If the grid still has 12 rows and 16 sectors are
      // chosen, reading afterwards would put the 12 old rows back.
      m_settings.m_aBySector = ReadPairs(*m_pGridSector);
      m_settings.m_idDirectionColumn = m_pDirection->GetSelectedColumnKey().m_sColumnID;
      m_settings.SetNumberOfSectors(static_cast<std::size_t>(std::max(nSectors, 0)));
      break;
    case CModSettingsApplyScaleAndOffset::BY_BIN:
      if (m_settings.BinsNeedUpdate(binColumn)) {
        m_settings.m_idBinColumn = binColumn;
        // Passes 0 sectors, since this mode has one pair for each bin; the mode with sectors and
        // bins passes the chosen count.
        m_settings.InitialiseBinsFromColumn(m_pWorkbook, 0);
      } else if (IsOtherBinWidth(width, m_settings.m_fBinWidth)) {
        m_settings.SetBinWidth(static_cast<float>(width));
      } else if (const std::vector<SScaleOffset> pairs = ReadPairs(*m_pGridBin);
                 m_settings.m_afBinEdges.size() == pairs.size() + 1) {
        // Bins lie between edges, so there is one edge more than there are bins: 4 rows are
        // accepted with 5 edges. Any other number of rows means the grid does not match the bins,
        // and the stored pairs stay.
        m_settings.m_aByBin = pairs;
      }
      break;
    case CModSettingsApplyScaleAndOffset::BY_SECTOR_AND_BIN: {
      m_settings.m_idDirectionColumn = m_pDirection->GetSelectedColumnKey().m_sColumnID;
      if (m_settings.BinsNeedUpdate(binColumn)) {
        m_settings.m_idBinColumn = binColumn;
        m_settings.InitialiseBinsFromColumn(m_pWorkbook, static_cast<std::size_t>(std::max(nSectors, 0)));
      } else if (IsOtherBinWidth(width, m_settings.m_fBinWidth)) {
        m_settings.SetBinWidth(static_cast<float>(width));
      } else if (nSectors == SectorCount(m_settings.m_aaByBinAndSector)) {
        // Reached when bin column, width and sector count are unchanged, so the cells of both
        // grids fit the stored table.
        const std::vector<std::vector<float>> scales = m_pGridSectorBinScale->GetValues();
        const std::vector<std::vector<float>> offsets = m_pGridSectorBinOffset->GetValues();
        // The scale and offset grids have to agree in rows and in the length of the first row, and
        // the rows have to match the bin edges; otherwise the stored table is kept.
        if (!scales.empty() && scales.size() == offsets.size() && scales.front().size() == offsets.front().size() &&
            m_settings.m_afBinEdges.size() == scales.size() + 1) {
          std::vector<std::vector<SScaleOffset>> table(scales.size());
          for (std::size_t row = 0; row < scales.size(); ++row) {
            for (std::size_t sector = 0; sector < scales.front().size(); ++sector) {
              // A row shorter than the first is filled up with scale 1 and offset 0, which leave a
              // value as it is: 0 + (7.5 * 1) = 7.5.
              const float scale = sector < scales[row].size() ? scales[row][sector] : 1.0f;
              const float offset = sector < offsets[row].size() ? offsets[row][sector] : 0.0f;
              table[row].push_back({scale, offset});
            }
          }
          m_settings.m_aaByBinAndSector = table;
        }
      } else {
        // The sector count differs from the table's, for example 16 chosen for a table of 12. The
        // table is set to the new count and the cells, still laid out for the old one, are not
        // read.
        m_settings.SetNumberOfSectors(static_cast<std::size_t>(std::max(nSectors, 0)));
      }
      break;
    }
    default:
      break;
  }
}

// Judges the saved range and not the pickers, so UpdateData(true) has to run first. An empty text
// means no warning, and UpdateControls uses that to hide the icon and to allow OK.
QString CDlgReviseApplyScaleAndOffset::GetWarningText() const {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (m_settings.m_dateRange.IsSet() && pFrame != nullptr &&
      !date_time_functions::ContainsTimeSpan(aeolyx_engine_lib::CDateRange(*pFrame), m_settings.m_dateRange)) {
    return "Invalid date range.";
  }
  return {};
}

// Derives visibility and enabling from m_settings and m_nApplyTo, which therefore have to be saved
// beforehand. Without a frame the factor controls are hidden and the pickers, the flags and the
// sector modes are disabled.
void CDlgReviseApplyScaleAndOffset::UpdateControls() {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  const bool bFrame = pFrame != nullptr;
  const QString warning = GetWarningText();
  m_pWarningText->setText(warning);
  m_pWarningIcon->setVisible(!warning.isEmpty());
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_from.pLabel, m_from.pDate, m_from.pTime, m_to.pLabel,
                                                           m_to.pDate, m_to.pTime}) {
    pControl->setEnabled(bFrame && m_nApplyTo == 1);
  }
  m_pFlags->setEnabled(bFrame && m_settings.m_bOnlyFlaggedData);
  m_pRemoveFlags->setEnabled(bFrame && m_settings.m_bOnlyFlaggedData);
  if (m_pOK != nullptr) {
    // OK needs at least one saved column ID as well as an interval inside the data.
    m_pOK->setEnabled(!m_settings.m_asColumnIDs.empty() && warning.isEmpty());
  }
  const std::int32_t mode = m_settings.m_iVariationMode;
  const auto show = [bFrame](std::vector<QWidget*> controls, bool bShown) {
    for (QWidget* pControl : controls) {
      pControl->setVisible(bFrame && bShown);
    }
  };
  show({m_pScaleLabel, m_pScale, m_pOffsetLabel, m_pOffset}, mode == CModSettingsApplyScaleAndOffset::CONSTANT);
  show({m_pGridMonth}, mode == CModSettingsApplyScaleAndOffset::BY_MONTH);
  show({m_pGridHour}, mode == CModSettingsApplyScaleAndOffset::BY_HOUR_OF_DAY);
  // The mode with sectors and bins makes both flags true, so it shows the direction and sector
  // choices along with the bin column and width.
  const bool bSectors =
      mode == CModSettingsApplyScaleAndOffset::BY_SECTOR || mode == CModSettingsApplyScaleAndOffset::BY_SECTOR_AND_BIN;
  const bool bBins =
      mode == CModSettingsApplyScaleAndOffset::BY_BIN || mode == CModSettingsApplyScaleAndOffset::BY_SECTOR_AND_BIN;
  show({m_pDirectionLabel, m_pDirection, m_pSectorsLabel, m_pSectors}, bSectors);
  show({m_pGridSector}, mode == CModSettingsApplyScaleAndOffset::BY_SECTOR);
  show({m_pBinColumnLabel, m_pBinColumn, m_pBinWidthLabel, m_pBinWidth}, bBins);
  show({m_pGridBin}, mode == CModSettingsApplyScaleAndOffset::BY_BIN);
  show({m_pGridSectorBinScale, m_pGridSectorBinOffset}, mode == CModSettingsApplyScaleAndOffset::BY_SECTOR_AND_BIN);
  // The sector modes need a column to take directions from, so they are offered only if the
  // dataset has at least one of that type.
  const bool bDirections = bFrame && !pFrame->FindColumns(ColumnsOf(m_strDatasetID, kMeanDirection)).empty();
  m_apModes[CModSettingsApplyScaleAndOffset::BY_SECTOR]->setEnabled(bDirections);
  m_apModes[CModSettingsApplyScaleAndOffset::BY_SECTOR_AND_BIN]->setEnabled(bDirections);
  // Runs on each update, so the box also follows columns that are checked one by one in the list.
  ShowOverallCheckState(*m_pSelectAll, *m_pColumns);
}

void CDlgReviseApplyScaleAndOffset::OnChanged() {
  // Stops signals raised while the dialog is being filled or while UpdateData(false) is writing to
  // the controls.
  if (m_bLoading || !m_bInitialised) {
    return;
  }
  UpdateData(true);
  UpdateControls();
}

// The save stores the new mode and reads that mode's own controls; in a bin mode it may also build
// the bins for the first time. The load then shows the result, which is why it follows the save.
void CDlgReviseApplyScaleAndOffset::OnModeChosen() {
  UpdateData(true);
  UpdateData(false);
  UpdateControls();
}

void CDlgReviseApplyScaleAndOffset::OnBinsOrSectorsChanged(QWidget* pControl) {
  if (m_bLoading || !m_bInitialised) {
    return;
  }
  UpdateData(true);
  UpdateControls();
  // The save may have rebuilt the bins or changed the number of sectors, so the grids are loaded
  // again. Without this they would keep their old rows, and the next save would read those.
  UpdateData(false);
  // Puts the focus back on the control the user was working with once the grids have been shown
  // and reloaded.
  pControl->setFocus();
}

void CDlgReviseApplyScaleAndOffset::OnSelectAll() {
  ToggleAllEnabledItems(*m_pColumns);
  // Saves the new checks before the update, since OK depends on the column IDs in m_settings and
  // not on the list.
  UpdateData(true);
  UpdateControls();
}

void CDlgReviseApplyScaleAndOffset::accept() {
  // The constructor connects no change handler to the Scale and Offset fields or to the grids, so
  // a factor typed last reaches m_settings through this save. The opener reads the settings after
  // the dialog closes.
  UpdateData(true);
  CDlgRevise::accept();
}

void CDlgReviseApplyScaleAndOffset::OnExport() {
  // Saved first for the same reason as in accept: the file should hold the factors now in the
  // controls.
  UpdateData(true);
  ExportTextArchiveSettings(*this, kScaleAndOffsetFile, m_settings);
}

void CDlgReviseApplyScaleAndOffset::OnImport() {
  // If nothing was loaded the settings and the controls stay as they are.
  if (auto loaded = ImportTextArchiveSettings<CModSettingsApplyScaleAndOffset>(*this, kScaleAndOffsetFile)) {
    m_settings = *loaded;
    // The loaded settings replace everything, the session step included, so it is set again to the
    // value the constructor gives it.
    m_settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
    UpdateControls();
    // Writes the factors of the loaded mode into its controls; a later save reads them from there,
    // and without the load it would bring the old ones back.
    UpdateData(false);
  }
}

}  // namespace ui
