/*
 * Shows the EWTS II method as a curve plot, a results table and, on request, the figures of the
 * windiest sector. A click on the check box or a choice of sectors goes through OnSettingChanged
 * to UpdateData(true), which writes into the host's settings and asks the host to compute. The
 * host answers by calling OnResultsChanged, where plot and tables take the unit's m_ewts and
 * ShowControls finishes with layout and visibility. The method applies to mean speeds only, so in
 * another mode a message replaces the page's contents.
 */
#include "ui/analysis/dlg_analyze_extreme_winds_ewts.h"

#include <QCheckBox>
#include <QLabel>
#include <algorithm>

#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/extreme_winds_tables.h"
#include "grids/grid_formatted_data.h"
#include "ui/analysis/analysis_controls.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/rot_bevel_line.h"
#include "ui/plots/plot_extreme_value_ewts.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaExtremeWind;
using aeolyx_engine_lib::CVizadivaSettingsExtremeWind;

// Selected when the page is created, and kept as long as the host has no settings to load.
constexpr int kDefaultSectors = 12;
// Without a speed column, the results show three decimals.
constexpr int kDecimalsWithoutColumn = 3;

}  // namespace

CDlgAnalyzeExtremeWindsEWTS::CDlgAnalyzeExtremeWindsEWTS(aeolyx_engine_lib::CWorkbook* pWorkbook, ICallbackXWA* pHost,
                                                         QWidget* pParent)
    : CDlgAnalyzeExtremeWindsBase(pWorkbook, IDD_EXTREME_WINDS_EWTS, pHost, pParent) {}

CDlgAnalyzeExtremeWindsEWTS::~CDlgAnalyzeExtremeWindsEWTS() = default;

// The positions given here are provisional, apart from the top row and the left and upper edges;
// RepositionControls works out the rest from the page's size. The method ends by loading the
// settings and drawing once, so the page is complete before its first resize.
void CDlgAnalyzeExtremeWindsEWTS::CreateControls() {
  // The check box and the label start with width 0, because PlaceRow widens them to their texts.
  m_pchkWindiestSector =
      MakeAnalysisControl<QCheckBox>(*this, IDC_EXTREME_WINDIEST_SECTOR, {0, 0, 0, 20},
                                     "Calculate Weibull k and mean wind speed from windiest direction sector");
  m_plblSectors = MakeAnalysisControl<QLabel>(*this, IDC_EXTREME_SECTORS_CAPTION, {0, 0, 0, 20}, "Sectors");
  m_pcmbSectors = MakeAnalysisControl<CComboBoxOfSectors>(*this, IDC_EXTREME_SECTORS, {0, 0, 70, 24});
  PlaceRow({m_pchkWindiestSector, m_plblSectors, m_pcmbSectors}, 10, 25);
  m_pbevPlot =
      MakeAnalysisControl<cdxCRotBevelLine>(*this, IDC_EXTREME_EWTS_PLOT_BEVEL, {5, 55, 300, 16}, "EWTS II curve plot");
  // Stays hidden and serves as a marker: its position is the plot's upper left corner in
  // RepositionControls.
  m_pPlotArea = MakeAnalysisControl<QWidget>(*this, IDC_EXTREME_PLOT_AREA, {kExtremePageMargin, 75, 400, 200});
  m_pPlotArea->hide();
  m_pbevCharacteristics = MakeAnalysisControl<cdxCRotBevelLine>(
      *this, IDC_EXTREME_CHARACTERISTICS_BEVEL, {5, 290, 300, 16}, "Wind speed characteristics of windiest sector");
  m_pgridCharacteristics =
      MakeAnalysisControl<CUltimateGrid>(*this, IDC_EXTREME_CHARACTERISTICS_GRID, {kExtremePageMargin, 310, 320, 70});
  m_pbevResults = MakeAnalysisControl<cdxCRotBevelLine>(*this, IDC_EXTREME_RESULTS_BEVEL, {5, 390, 300, 16}, "Results");
  m_pgridResults =
      MakeAnalysisControl<CGridFormattedData>(*this, IDC_EXTREME_MAXIMA_GRID, {kExtremePageMargin, 410, 420, 100});
  m_plblNoGust = MakeAnalysisControl<QLabel>(*this, IDC_EXTREME_NO_GUST_MESSAGE, {0, 0, 360, 20},
                                             "The EWTS II method cannot calculate the 50 year gust.");
  m_pPlot = MakeAnalysisPlot<CPlotExtremeValueEWTS>(*this, IDC_EXTREME_EWTS_PLOT, m_pPlotArea->geometry());

  m_pgridCharacteristics->CreateGrid();
  m_pgridResults->CreateGrid();
  // One value column and two value rows; index -1 addresses the heading column or the heading row.
  m_pgridCharacteristics->SetNumberOfColumns(1, false);
  m_pgridCharacteristics->SetNumberOfRows(2, false);
  m_pgridCharacteristics->SetNumberOfRowHeadingColumns(1);
  m_pgridCharacteristics->SetColumnWidth(-1, 160);
  m_pgridCharacteristics->SetColumnWidth(0, 100);

  m_pcmbSectors->Fill(36, false);
  m_pcmbSectors->SelectItemData(kDefaultSectors);
  // clicked, unlike toggled, is not emitted by setChecked, so loading the settings into the check
  // box does not start a computation. activated does the same for the combo.
  connect(m_pchkWindiestSector, &QCheckBox::clicked, this, [this] { OnSettingChanged(); });
  connect(m_pcmbSectors, &QComboBox::activated, this, [this] { OnSettingChanged(); });
  // Replaces the default sector count when the host already has settings; otherwise it changes
  // nothing.
  UpdateData(false);
  OnResultsChanged();
}

bool CDlgAnalyzeExtremeWindsEWTS::UsesWindiestSector() const {
  const CVizadivaSettingsExtremeWind* pSettings = m_pHost->GetSettings();
  return pSettings != nullptr && pSettings->m_settingsEWTS.m_bUseWindiestSector;
}

// Stacks the lower controls upwards from the page's bottom edge and gives the plot what is left.
// In a page 600 high, with a results grid of 100, a characteristics grid of 70 and bevels of 16,
// the results grid starts at 495 and its bevel at 474, the characteristics grid at 399 and its
// bevel at 378. The plot then ends at row 372.
void CDlgAnalyzeExtremeWindsEWTS::RepositionControls() {
  const int nRight = width() - kExtremePageMargin;
  for (QWidget* pBevel : {static_cast<QWidget*>(m_pbevSettings), m_pbevPlot}) {
    pBevel->setGeometry(pBevel->x(), pBevel->y(), std::max(nRight - pBevel->x(), 1), pBevel->height());
  }
  const QSize results = m_pgridResults->size();
  m_pgridResults->move(m_pgridResults->x(), height() - kExtremePageMargin - results.height());
  m_pbevResults->setGeometry(m_pbevResults->x(), m_pgridResults->y() - kExtremePageMargin - m_pbevResults->height(),
                             std::max(nRight - m_pbevResults->x(), 1), m_pbevResults->height());
  int nLowerTop = m_pbevResults->y();
  // Without the windiest sector its table takes no room, and the plot in the example above reaches
  // down to row 468.
  if (UsesWindiestSector()) {
    const QSize characteristics = m_pgridCharacteristics->size();
    m_pgridCharacteristics->move(m_pgridCharacteristics->x(),
                                 nLowerTop - kExtremePageMargin - characteristics.height());
    m_pbevCharacteristics->setGeometry(
        m_pbevCharacteristics->x(), m_pgridCharacteristics->y() - kExtremePageMargin - m_pbevCharacteristics->height(),
        std::max(nRight - m_pbevCharacteristics->x(), 1), m_pbevCharacteristics->height());
    nLowerTop = m_pbevCharacteristics->y();
  }
  const QSize message = m_plblNoGust->size();
  m_plblNoGust->move((width() - message.width()) / 2, (height() - message.height()) / 2);
  const QPoint plotTop = m_pPlotArea->pos();
  // Both corners belong to the rectangle, hence the - 1. The maxima leave the plot at least one
  // pixel each way when the page is too small for everything.
  m_pPlot->setGeometry(QRect(
      plotTop, QPoint(std::max(nRight - 1, plotTop.x()), std::max(nLowerTop - kExtremePageMargin - 1, plotTop.y()))));
}

void CDlgAnalyzeExtremeWindsEWTS::UpdateData(bool bSaveAndValidate) {
  if (!bSaveAndValidate) {
    // Without settings the controls keep their present state.
    if (const CVizadivaSettingsExtremeWind* pSettings = m_pHost->GetSettings()) {
      m_pchkWindiestSector->setChecked(pSettings->m_settingsEWTS.m_bUseWindiestSector);
      m_pcmbSectors->SelectItemData(static_cast<std::int64_t>(pSettings->m_settingsEWTS.m_nSectors));
    }
    return;
  }
  CVizadivaSettingsExtremeWind* pSettings = m_pHost->GetSettingsToChange();
  if (pSettings == nullptr) {
    return;
  }
  // -1 stands for no selection. Stored as an unsigned number it becomes the largest one, and the
  // cast in the loading branch above turns it back into -1.
  std::int64_t nSectors = -1;
  if (!m_pcmbSectors->GetSelectedItemData(nSectors)) {
    nSectors = -1;
  }
  aeolyx_engine_lib::CVizadivaSettingsExtremeWindEWTS& ewts = pSettings->m_settingsEWTS;
  // Compared before the assignment below, which would otherwise hide the difference.
  bool bChanged = ewts.m_bUseWindiestSector != m_pchkWindiestSector->isChecked();
  ewts.m_bUseWindiestSector = m_pchkWindiestSector->isChecked();
  // StoreIfChanged stands left of the || on purpose: with bChanged first, a changed check box
  // would short-circuit the expression and the new sector count would not be stored.
  bChanged = StoreIfChanged(ewts.m_nSectors, static_cast<std::uint64_t>(nSectors)) || bChanged;
  if (bChanged) {
    // The host calls back into OnResultsChanged of this page before this returns, so both values
    // must already be stored.
    m_pHost->OnSettingsChanged();
  }
}

void CDlgAnalyzeExtremeWindsEWTS::OnResultsChanged() {
  // Cleared first, so that the plot is empty and not out of date when the host has no unit.
  m_pPlot->RemoveAllSeries();
  if (const CVizadivaExtremeWind* pUnit = m_pHost->GetVizadiva()) {
    m_pPlot->SetData(pUnit->m_ewts);
  }
  m_pPlot->update();
  FillCharacteristics();
  ShowControls();
}

// Fills the results table as well as the characteristics. When the workbook has no dataset, or the
// host has no settings or unit, both tables keep their contents.
void CDlgAnalyzeExtremeWindsEWTS::FillCharacteristics() {
  const CVizadivaSettingsExtremeWind* pSettings = m_pHost->GetSettings();
  const CVizadivaExtremeWind* pUnit = m_pHost->GetVizadiva();
  if (m_pWorkbook->GetDatasetIDs(false).empty() || pSettings == nullptr || pUnit == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(pSettings->m_kSpeedColumn);
  const std::int32_t nPreferred = pColumn != nullptr ? pColumn->GetPreferredUnits() : -1;
  // The column's preferred value serves as the number of decimals. A missing column gives -1 and
  // so three decimals, and a preferred value of 0 also falls back to three.
  const int nDecimals = nPreferred > 0 ? nPreferred : kDecimalsWithoutColumn;
  auto pResults = std::make_unique<CGridFormatterExtremeWindsEWTS>();
  // The formatter points at the host unit's results and does not copy them. It is kept in a
  // member, so it is still there after this method returns.
  pResults->m_pResult = &pUnit->m_ewts;
  pResults->m_nDecimals = nDecimals;
  m_pResultsFormatter = std::move(pResults);
  m_pgridResults->DisplayFormatter(*m_pResultsFormatter, true);

  m_pgridCharacteristics->ClearAllCells();
  m_pgridCharacteristics->SetText(-1, -1, QStringLiteral("Quantity"));
  m_pgridCharacteristics->SetText(0, -1, QStringLiteral("Value"));
  m_pgridCharacteristics->SetText(-1, 0, QStringLiteral("Mean wind speed (m/s)"));
  m_pgridCharacteristics->SetText(0, 0, QString::fromStdString(SpeedText(pUnit->m_ewts.m_fMeanSpeed, nDecimals)));
  m_pgridCharacteristics->SetText(-1, 1, QStringLiteral("Weibull k"));
  // Weibull k has three decimals whatever the speed column prefers, so 2.1 appears as 2.100.
  m_pgridCharacteristics->SetText(0, 1, QString::fromStdString(FixedText(pUnit->m_ewts.m_fWeibullK, 3, 5)));
  m_pgridCharacteristics->update();
}

// Looks in the speed column's own data frame for a mean WD column at the height of the speed
// column. It answers false when there is no settings object, no column or no frame.
bool CDlgAnalyzeExtremeWindsEWTS::HasDirectionNearSpeedHeight() const {
  const CVizadivaSettingsExtremeWind* pSettings = m_pHost->GetSettings();
  const aeolyx_engine_lib::CDataColumn* pSpeed =
      pSettings != nullptr ? m_pWorkbook->GetDataColumn(pSettings->m_kSpeedColumn) : nullptr;
  if (pSpeed == nullptr || pSpeed->GetDataFrame() == nullptr) {
    return false;
  }
  const aeolyx_engine_lib::STypeSubtypeKey direction{ToCode(aeolyx_engine_lib::EMeasurementType::WD),
                                                     ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN)};
  return aeolyx_engine_lib::CDataFrameQuery(pSpeed->GetDataFrame())
             .FindColumnOfTypeAtHeight(direction, pSpeed->GetHeightInMetres()) != nullptr;
}

void CDlgAnalyzeExtremeWindsEWTS::ShowControls() {
  // The layout depends on the windiest sector choice, so it is worked out again each time the
  // visibility is.
  RepositionControls();
  const CVizadivaSettingsExtremeWind* pSettings = m_pHost->GetSettings();
  // Without settings the mode is unknown, and the controls stay as visible as they were.
  if (pSettings == nullptr) {
    return;
  }
  const bool bMean = pSettings->m_eMode == aeolyx_engine_lib::CVizadivaModeBase::MEAN_SPEEDS;
  for (QWidget* pControl :
       std::initializer_list<QWidget*>{m_pbevSettings, m_pchkWindiestSector, m_plblSectors, m_pcmbSectors, m_pbevPlot,
                                       m_pPlot, m_pbevResults, m_pgridResults}) {
    pControl->setVisible(bMean);
  }
  m_plblNoGust->setVisible(!bMean);
  // The sector's table needs both the mean speed mode and the choice of the windiest sector, while
  // RepositionControls makes room for it on the choice alone.
  const bool bCharacteristics = bMean && pSettings->m_settingsEWTS.m_bUseWindiestSector;
  m_pbevCharacteristics->setVisible(bCharacteristics);
  m_pgridCharacteristics->setVisible(bCharacteristics);
  // Only the check box depends on a direction column. Disabling it does not clear it, and the
  // sector controls below follow the stored choice.
  m_pchkWindiestSector->setEnabled(HasDirectionNearSpeedHeight());
  m_plblSectors->setEnabled(pSettings->m_settingsEWTS.m_bUseWindiestSector);
  m_pcmbSectors->setEnabled(pSettings->m_settingsEWTS.m_bUseWindiestSector);
  m_pbevCharacteristics->update();
}

}  // namespace ui
