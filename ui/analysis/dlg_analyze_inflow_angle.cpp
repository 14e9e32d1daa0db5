#include "ui/analysis/dlg_analyze_inflow_angle.h"

#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <string>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/views/data_frame_spy.h"
#include "grids/formatters/inflow_angle_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "plotting/plot.h"
#include "plotting/plot_with_legend.h"
#include "ui/analysis/analysis_controls.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/status/popup_status.h"
#include "ui/plots/plot_inflow_angle_by_period.h"
#include "ui/plots/plot_inflow_angle_rose.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;

// The "<none>" entry of every sensor-pair row.
constexpr int kNoHorizontalColumn = 1;
// The angle's decimals in the tables.
constexpr int kAngleDecimals = 3;
constexpr int kMinimumWidthTwips = 11000;
constexpr int kMinimumHeightTwips = 9500;
// The result area is laid out as if the window were at least this large.
constexpr int kLeastLayoutWidth = 250;
constexpr int kLeastLayoutHeight = 150;
constexpr int kResultMargin = 4;

const std::vector<std::pair<int, std::string>>& DisplayItems() {
  static const std::vector<std::pair<int, std::string>> items{{0, "mean horizontal wind speed"},
                                                              {1, "mean vertical wind speed"},
                                                              {2, "mean inflow angle"},
                                                              {3, "number of time steps"}};
  return items;
}

const std::vector<std::pair<int, std::string>>& VersusItems() {
  static const std::vector<std::pair<int, std::string>> items{
      {0, "wind speed"}, {1, "wind direction"}, {2, "month"}, {3, "hour of day"}};
  return items;
}

void Fill(CComboBoxOfIntegers& combo, const std::vector<std::pair<int, std::string>>& items, int nSelected) {
  const QSignalBlocker block(&combo);
  combo.FillFromPairs(items);
  combo.SelectItemData(nSelected);
}

int SelectedData(const CComboBoxOfIntegers& combo) {
  std::int64_t nData = -1;
  return combo.GetSelectedItemData(nData) ? static_cast<int>(nData) : -1;
}

}  // namespace

CDlgAnalyzeInflowAngle::CDlgAnalyzeInflowAngle(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_INFLOW_ANGLE, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  CreateControls();
  SetMinimumSizeInTwips(kMinimumWidthTwips, kMinimumHeightTwips);
  resize(1000, 700);
  LayoutControls();
  ShowControls();
}

CDlgAnalyzeInflowAngle::~CDlgAnalyzeInflowAngle() = default;

void CDlgAnalyzeInflowAngle::CreateControls() {
  CreateDatasetCombo();
  m_pDatasetCaption->setGeometry(8, 8, 264, 18);
  m_pcmbDatasets->setGeometry(8, 28, 264, 24);
  auto* pDisplay = MakeAnalysisControl<QLabel>(*this, 5460, {8, 58, 80, 20}, "Display");
  m_pcmbDisplay = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_INFLOW_DISPLAY, {90, 58, 182, 24});
  auto* pVersus = MakeAnalysisControl<QLabel>(*this, 4246, {8, 86, 80, 20}, "versus");
  m_pcmbVersus = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_INFLOW_VERSUS, {90, 86, 182, 24});
  m_pSectorsCaption =
      MakeAnalysisControl<QLabel>(*this, IDC_INFLOW_SECTORS_CAPTION, {8, 114, 110, 20}, "Direction sectors");
  m_pcmbSectors = MakeAnalysisControl<CComboBoxOfSectors>(*this, IDC_INFLOW_SECTORS, {120, 114, 80, 24});
  auto* pFormat = MakeAnalysisControl<QLabel>(*this, 4248, {8, 144, 60, 20}, "Format");
  CreateFormatSwitch(true);
  m_pradGraphical->setGeometry(70, 142, 40, 24);
  m_pradTabular->setGeometry(112, 142, 40, 24);
  auto* pPairs = MakeAnalysisControl<cdxCRotBevelLine>(*this, 5282, {8, 172, 264, 16}, "Wind speed sensor pairs");
  m_plstSensorPairs = MakeAnalysisControl<CComboBoxListOfColumns>(*this, IDC_INFLOW_SENSOR_PAIRS, {8, 192, 264, 120});
  m_plstSensorPairs->m_pCallback = this;
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, 317, 264, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  m_leftColumn.AddRow({{m_pDatasetCaption}});
  m_leftColumn.AddRow({{m_pcmbDatasets}});
  m_leftColumn.AddRow({{pDisplay}, {m_pcmbDisplay}});
  m_leftColumn.AddRow({{pVersus}, {m_pcmbVersus}});
  m_leftColumn.AddRow({{m_pSectorsCaption}, {m_pcmbSectors}}, false);
  m_leftColumn.AddRow({{pFormat}, {m_pradGraphical}, {m_pradTabular}});
  m_leftColumn.AddRow({{pPairs}});
  m_leftColumn.AddRow({{m_plstSensorPairs}});
  m_leftColumn.AddRow({{pPlaceholder}});

  m_pplotBySpeed = MakeAnalysisPlotWithLegend<CPlotInflowAngleBySpeed>(*this, 101);
  m_pplotRose = MakeAnalysisPlotWithLegend<CPlotInflowAngleRose>(*this, 102);
  m_pplotRose->GetRose().GetPolarSettings().m_strTitle = "Inflow Angle";
  m_pplotByMonth = MakeAnalysisPlotWithLegend<CPlotInflowAngleByMonth>(*this, 103);
  m_pplotByHour = MakeAnalysisPlotWithLegend<CPlotInflowAngleByHour>(*this, 104);
  for (const int nID : {4400, 4384, 4392, 4402}) {
    auto* pGrid = new CGridFormattedData(this);
    SetControlID(*pGrid, nID);
    pGrid->CreateGrid();
    m_apGrids.push_back(pGrid);
  }

  Fill(*m_pcmbDisplay, DisplayItems(), m_nDisplay);
  Fill(*m_pcmbVersus, VersusItems(), m_nVersus);
  {
    const QSignalBlocker block(m_pcmbSectors);
    m_pcmbSectors->Fill(360, false);
  }

  connect(m_pcmbDisplay, &QComboBox::activated, this, [this] {
    // Every unit holds all four quantities: only redisplayed.
    ReadControls();
    UpdatePlots();
    m_pcmbDisplay->setFocus();
  });
  connect(m_pcmbVersus, &QComboBox::activated, this, [this] {
    Recalculate();
    m_pcmbVersus->setFocus();
  });
  connect(m_pcmbSectors, &QComboBox::activated, this, [this] {
    Recalculate();
    m_pcmbSectors->setFocus();
  });
}

plotting::MPlotWithLegend* CDlgAnalyzeInflowAngle::GetPlot(int nVersus) const {
  switch (nVersus) {
    case BY_SPEED:
      return m_pplotBySpeed;
    case BY_DIRECTION:
      return m_pplotRose;
    case BY_MONTH:
      return m_pplotByMonth;
    default:
      return m_pplotByHour;
  }
}

void CDlgAnalyzeInflowAngle::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

void CDlgAnalyzeInflowAngle::LayoutControls() {
  const int nLeft = FitLeftColumn() + 5;
  ExtendFilterPanelToBottom();
  const int nWidth = std::max(width(), kLeastLayoutWidth);
  const int nHeight = std::max(height(), kLeastLayoutHeight);
  const QRect area = QRect(nLeft, 0, std::max(0, nWidth - nLeft), nHeight)
                         .adjusted(kResultMargin, kResultMargin, -kResultMargin, -kResultMargin);
  for (int nVersus = BY_SPEED; nVersus < kVersusKinds; ++nVersus) {
    GetPlot(nVersus)->setGeometry(area);
    GetGrid(nVersus)->setGeometry(area.adjusted(kResultMargin, kResultMargin, -kResultMargin, -kResultMargin));
  }
  update();
}

void CDlgAnalyzeInflowAngle::RefreshFromWorkbook() {
  m_bRefilling = true;
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  const aeolyx_engine_lib::CDataFrame* pFrame =
      aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID());
  m_pSettings = pFrame != nullptr ? std::make_unique<aeolyx_engine_lib::CVizadivaSettingsInflowAngle>(*pFrame)
                                  : nullptr;
  FillSensorPairs();
  m_bRefilling = false;
  Recalculate();
  LayoutControls();
}

void CDlgAnalyzeInflowAngle::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  if (m_bRefilling) {
    return;
  }
  // The settings stay: the exchange rewrites their columns for the frame.
  FillSensorPairs();
  Recalculate();
  m_pcmbDatasets->setFocus();
}

void CDlgAnalyzeInflowAngle::OnFilterSettingsChanged() { Recalculate(); }

void CDlgAnalyzeInflowAngle::OnComboBoxListSelChange(int nRow) {
  if (m_bRefilling) {
    return;
  }
  Recalculate();
  m_plstSensorPairs->FocusRow(nRow);
}

void CDlgAnalyzeInflowAngle::OnFormatChanged() {
  ReadControls();
  UpdatePlots();
  LayoutControls();
}

void CDlgAnalyzeInflowAngle::FillSensorPairs() {
  const bool bWasRefilling = m_bRefilling;
  m_bRefilling = true;
  m_plstSensorPairs->SetRowCount(0);
  m_vecVerticalColumnIDs.clear();
  const aeolyx_engine_lib::CDataFrame* pFrame =
      aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID());
  if (pFrame != nullptr) {
    std::vector<CComboBoxOfColumns::CColumnOption> options{
        CComboBoxOfColumns::CColumnOption(kNoHorizontalColumn, "<none>")};
    const aeolyx_engine_lib::CColumnExpression speeds(
        std::string(), aeolyx_engine_lib::MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN),
        aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE, aeolyx_engine_lib::EColumnOriginFilter::ANY,
        aeolyx_engine_lib::EColumnSortOrder::NONE);
    for (const aeolyx_engine_lib::CDataColumn* pColumn : pFrame->FindColumns(speeds)) {
      CComboBoxOfColumns::CColumnOption option;
      option.SetColumnKey(pColumn->GetTriKey());
      option.m_strText = pColumn->GetLabel(false);
      options.push_back(std::move(option));
    }
    const std::vector<std::pair<std::string, std::string>> pairs =
        pFrame->GetSpy().GetVerticalAndHorizontalSpeedPairs();
    m_plstSensorPairs->SetRowCount(static_cast<int>(pairs.size()));
    for (std::size_t row = 0; row < pairs.size(); ++row) {
      const auto& [verticalID, horizontalID] = pairs[row];
      const int nRow = static_cast<int>(row);
      m_plstSensorPairs->SetRow(nRow, pFrame->GetSpy().GetColumnName(verticalID, 0), m_pWorkbook, options,
                                row + 1 == pairs.size());
      CComboBoxOfColumns* pCombo = m_plstSensorPairs->GetRowCombo(nRow);
      const QSignalBlocker block(pCombo);
      if (const aeolyx_engine_lib::CDataColumn* pHorizontal = pFrame->FindColumnByID(horizontalID)) {
        pCombo->SelectColumnKey(m_pWorkbook, pHorizontal->GetTriKey());
      }
      m_vecVerticalColumnIDs.push_back(verticalID);
    }
  }
  m_bRefilling = bWasRefilling;
}

void CDlgAnalyzeInflowAngle::ReadControls() {
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  m_nDisplay = SelectedData(*m_pcmbDisplay);
  m_nVersus = SelectedData(*m_pcmbVersus);
  m_nFormat = m_pradTabular->isChecked() ? TABULAR : GRAPHICAL;
  const aeolyx_engine_lib::CDataFrame* pFrame =
      aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID());
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  if (m_pSettings == nullptr || pFrame == nullptr || pCriteria == nullptr) {
    return;
  }
  std::vector<aeolyx_engine_lib::CVizadivaSettingsInflowAngle::CSensorPair> pairs;
  if (m_plstSensorPairs->GetRowCount() == static_cast<int>(m_vecVerticalColumnIDs.size())) {
    for (int nRow = 0; nRow < m_plstSensorPairs->GetRowCount(); ++nRow) {
      // A row set to "<none>" pairs its vertical sensor with nothing.
      const CComboBoxOfColumns::CColumnOption option = m_plstSensorPairs->GetRowOption(nRow);
      if (const aeolyx_engine_lib::TriKey* pKey = option.GetColumnKey()) {
        pairs.emplace_back().SetColumns(*pFrame, m_vecVerticalColumnIDs[static_cast<std::size_t>(nRow)],
                                        pKey->m_sColumnID);
      }
    }
  }
  m_pSettings->m_idWDColumn = pFrame->GetSpy().GetPrimaryColumnIDOfType(aeolyx_engine_lib::ToCode(EMeasurementType::WD));
  m_pSettings->m_iSectors = static_cast<std::uint64_t>(m_pcmbSectors->GetNumberOfSectors());
  m_pSettings->m_FilterCriteria = *pCriteria;
  m_pSettings->m_aSensorPairs = std::move(pairs);
}

void CDlgAnalyzeInflowAngle::Calculate() {
  const aeolyx_engine_lib::CDataFrame* pFrame =
      aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID());
  if (pFrame == nullptr || m_pSettings == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  const std::string description = GetFilterDescription();
  const auto run = [&](auto& unit) {
    unit.SetCallbackReceiver(pStatus);
    unit.Generate(*pFrame, *m_pSettings, description);
    unit.SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
  };
  ++m_nCalculations;
  switch (m_nVersus) {
    case BY_SPEED:
      run(m_nsBySpeed);
      break;
    case BY_DIRECTION:
      run(m_nsBySector);
      break;
    case BY_MONTH:
      run(m_nsByMonth);
      break;
    case BY_HOUR:
      run(m_nsByHour);
      break;
    default:
      --m_nCalculations;
      break;
  }
}

void CDlgAnalyzeInflowAngle::Recalculate() {
  if (m_bRefilling) {
    return;
  }
  const platform::CWaitCursor wait;
  ReadControls();
  Calculate();
  LayoutControls();
  UpdatePlots();
}

void CDlgAnalyzeInflowAngle::UpdatePlots() {
  if (m_nFormat == GRAPHICAL) {
    switch (m_nVersus) {
      case BY_SPEED: {
        plotting::MPlotCurvilinear& plot = m_pplotBySpeed->GetCurvilinearPlot();
        const plotting::CSettingsGroupMPlotCurvilinear kept = plot.GetSettingsGroup();
        m_pplotBySpeed->SetData(m_nsBySpeed, m_nDisplay);
        plot.ApplySettingsGroup(kept, true, false);
        break;
      }
      case BY_DIRECTION: {
        const plotting::MPlotVisibilitySettings kept = m_pplotRose->GetRose().GetVisibilitySettings();
        m_pplotRose->SetData(m_nsBySector, m_nDisplay);
        m_pplotRose->GetRose().ApplyVisibilitySettings(kept);
        break;
      }
      case BY_MONTH: {
        plotting::MPlotCurvilinear& plot = m_pplotByMonth->GetCurvilinearPlot();
        const plotting::CSettingsGroupMPlotCurvilinear kept = plot.GetSettingsGroup();
        m_pplotByMonth->SetData(m_nsByMonth, m_nDisplay);
        plot.ApplySettingsGroup(kept, true, false);
        break;
      }
      case BY_HOUR: {
        plotting::MPlotCurvilinear& plot = m_pplotByHour->GetCurvilinearPlot();
        const plotting::CSettingsGroupMPlotCurvilinear kept = plot.GetSettingsGroup();
        m_pplotByHour->SetData(m_nsByHour, m_nDisplay);
        plot.ApplySettingsGroup(kept, true, false);
        break;
      }
      default:
        break;
    }
  }
  // Without a vertical speed there is no angle: the plots say so.
  const std::string reason =
      m_vecVerticalColumnIDs.empty()
          ? std::string("No inflow angle to show: the dataset has no vertical wind speed column.")
          : std::string();
  for (int nVersus = BY_SPEED; nVersus < kVersusKinds; ++nVersus) {
    GetPlot(nVersus)->GetPlot().SetNothingToShowReason(reason);
    GetPlot(nVersus)->update();
  }
  FillGrids();
  ShowControls();
}

void CDlgAnalyzeInflowAngle::FillGrids() {
  if (m_nFormat != TABULAR) {
    return;
  }
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  const int nHWS = preferences.GetDecimalsHWS();
  const int nVWS = preferences.GetDecimalsVWS();
  std::unique_ptr<CGridFormatterInflowAngle> upTable;
  int nVersus = m_nVersus;
  switch (nVersus) {
    case BY_SPEED:
      upTable =
          std::make_unique<CGridFormatterInflowAngleBySpeed>(m_nsBySpeed, nHWS, nVWS, kAngleDecimals, m_nDisplay);
      break;
    case BY_DIRECTION:
      upTable =
          std::make_unique<CGridFormatterInflowAngleBySector>(m_nsBySector, nHWS, nVWS, kAngleDecimals, m_nDisplay);
      break;
    case BY_MONTH:
      upTable =
          std::make_unique<CGridFormatterInflowAngleByMonth>(m_nsByMonth, nHWS, nVWS, kAngleDecimals, m_nDisplay);
      break;
    default:
      nVersus = BY_HOUR;
      upTable = std::make_unique<CGridFormatterInflowAngleByHour>(m_nsByHour, nHWS, nVWS, kAngleDecimals, m_nDisplay);
      break;
  }
  GetGrid(nVersus)->DisplayFormatter(*upTable, false);
  m_aupTables[static_cast<std::size_t>(nVersus)] = std::move(upTable);
}

void CDlgAnalyzeInflowAngle::ShowControls() {
  const bool bGraph = m_nFormat == GRAPHICAL;
  for (int nVersus = BY_SPEED; nVersus < kVersusKinds; ++nVersus) {
    GetPlot(nVersus)->setVisible(bGraph && nVersus == m_nVersus);
    GetGrid(nVersus)->setVisible(!bGraph && nVersus == m_nVersus);
  }
  const bool bDirections = m_nVersus == BY_DIRECTION;
  m_pSectorsCaption->setEnabled(bDirections);
  m_pcmbSectors->setEnabled(bDirections);
  CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  if (pFilter == nullptr || !pFilter->IsCreated()) {
    return;
  }
  // The bins replace the filter's own choice of months or of a sector.
  const bool bMonths = m_nVersus != BY_MONTH;
  const bool bSector = !bDirections;
  if (pFilter->GetOptionGroup(CSubdlgFilterSettings::MONTH_TIME_GROUP).m_bVisible != bMonths ||
      pFilter->GetOptionGroup(CSubdlgFilterSettings::DIRECTION_SECTOR_GROUP).m_bVisible != bSector) {
    pFilter->ShowOptionGroup(CSubdlgFilterSettings::MONTH_TIME_GROUP, bMonths);
    pFilter->ShowOptionGroup(CSubdlgFilterSettings::DIRECTION_SECTOR_GROUP, bSector);
    pFilter->UpdateData(true);
    pFilter->ArrangeControls();
    pFilter->UpdateControlStates();
  }
}

}  // namespace ui
