/*
 * Runs the data recovery window: it turns the left column's choices into settings and shows one
 * plot or grid out of a set built once and kept hidden until needed. Nearly every change ends in
 * Recalculate, which reads the controls into m_upSettings, calculates, fills the graphs, then
 * picks the visible result and lays the window out. A change of format takes a shorter path that
 * only rereads the controls and switches the view. The dataset selection state decides which
 * displays and breakdowns are offered, so the combos are refilled in a fixed order after it
 * changes. While code refills lists, m_bUpdating and signal blockers keep the handlers from
 * starting calculations of their own.
 */
#include "ui/analysis/dlg_analyze_data_recovery.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdint>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "plotting/data_coverage.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/column_choice.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/color_controls.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "ui/plots/plot_data_recovery.h"
#include "ui/plots/plot_missing_data.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CColumnExpression;
using aeolyx_engine_lib::EColumnOriginFilter;
using aeolyx_engine_lib::EColumnSortOrder;
using aeolyx_engine_lib::EColumnVisibilityFilter;
using aeolyx_engine_lib::STypeSubtypeKey;

// A twip is 1/1440 inch, so 12000 by 9000 is about 8.3 by 6.25 inches, or 800 by 600 pixels at 96
// dpi.
constexpr int kMinimumWidthTwips = 12000;
constexpr int kMinimumHeightTwips = 9000;

// One combo entry. The code is stored as the item's data, so a choice is recognised by its code
// and not by its row, which shifts when entries are left out.
struct SChoice {
  int m_nData;
  const char* m_szText;
};

// The order here is the order in the combo. Valid data must stay first: it is offered in every
// selection state, and a choice no longer offered falls back to the first entry.
constexpr SChoice kDisplays[] = {{CDlgAnalyzeDataRecovery::VALID_DATA, "valid data"},
                                 {CDlgAnalyzeDataRecovery::INVALID_DATA, "invalid data"},
                                 {CDlgAnalyzeDataRecovery::MISSING_DATA, "missing data"},
                                 {CDlgAnalyzeDataRecovery::RECOVERY_RATE, "data recovery rate"},
                                 {CDlgAnalyzeDataRecovery::VALID_POINTS, "number of valid data points"},
                                 {CDlgAnalyzeDataRecovery::POSSIBLE_POINTS, "number of possible data points"},
                                 {CDlgAnalyzeDataRecovery::PERIODS_OF_RECORD, "periods of record"}};

// Listing order is free, but the codes are not: ShowDisplay loops from BY_HEIGHT to
// BY_HEIGHT_AND_MONTH and adds each code to FIRST_VERSUS_GRID to find its grid. A new breakdown
// therefore needs a grid at the matching index as well as a row here.
constexpr SChoice kVersus[] = {{CDlgAnalyzeDataRecovery::BY_HEIGHT, "height"},
                               {CDlgAnalyzeDataRecovery::BY_MONTH_OF_DATASET, "month of dataset"},
                               {CDlgAnalyzeDataRecovery::BY_MONTH, "month of year"},
                               {CDlgAnalyzeDataRecovery::BY_HOUR, "hour of day"},
                               {CDlgAnalyzeDataRecovery::BY_SECTOR, "direction sector"},
                               {CDlgAnalyzeDataRecovery::BY_BIN, "data column"},
                               {CDlgAnalyzeDataRecovery::BY_MONTH_AND_HOUR, "month and hour of day"},
                               {CDlgAnalyzeDataRecovery::BY_YEAR_AND_MONTH, "year and month"},
                               {CDlgAnalyzeDataRecovery::BY_COLUMN_AND_MONTH, "data column and month"},
                               {CDlgAnalyzeDataRecovery::BY_HEIGHT_AND_MONTH, "measurement height and month"}};

// The turbine maker's legend, low to high, as its tables colour the rates.
constexpr platform::ColorRef kLegendColors[] = {platform::MakeColorRef(246, 106, 105),
                                                platform::MakeColorRef(241, 234, 99),
                                                platform::MakeColorRef(168, 220, 184)};

CColumnExpression VisibleColumns(const std::string& datasetID, const STypeSubtypeKey& key) {
  return CColumnExpression(datasetID, key, EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY,
                           EColumnSortOrder::DISPLAY_ORDER);
}

// Returns -1 when nothing is selected, as with an empty combo. Callers compare the result with
// known codes, so -1 matches no display and no breakdown.
int SelectedData(const CComboBoxOfIntegers& combo) {
  std::int64_t data = -1;
  return combo.GetSelectedItemData(data) ? static_cast<int>(data) : -1;
}

// Refills the combo, keeping the choice where it is still offered (else the
// first entry).
template <class FOffered>
void FillChoices(CComboBoxOfIntegers& combo, const SChoice* pChoices, std::size_t nChoices, FOffered offered) {
  // Read before clear(), which drops the selection along with the items.
  const int nKept = SelectedData(combo);
  // Clearing and adding items moves the current index, which Qt would signal for each step.
  const QSignalBlocker block(combo);
  combo.clear();
  for (std::size_t i = 0; i < nChoices; ++i) {
    if (offered(pChoices[i].m_nData)) {
      combo.AddItem(pChoices[i].m_szText, pChoices[i].m_nData);
    }
  }
  // Example: with one dataset the user had the recovery rate; after a switch to all datasets only
  // valid data and periods of record are offered, so the choice becomes valid data.
  combo.SelectItemData(nKept);
}

}  // namespace

// The order matters: controls and results must exist before ConnectControls and LayoutControls use
// their pointers, and initial values are set before any signal is connected. LayoutControls is
// called outright because Qt holds back the resize event of a widget that is not shown yet.
CDlgAnalyzeDataRecovery::CDlgAnalyzeDataRecovery(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_DATA_RECOVERY, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  m_bOfferAllDatasetsEntry = true;
  CreateControls();
  CreateResults();
  ConnectControls();
  SetMinimumSizeInTwips(kMinimumWidthTwips, kMinimumHeightTwips);
  resize(1000, 700);
  LayoutControls();
}

// The formatters, declared after the units, go first.
CDlgAnalyzeDataRecovery::~CDlgAnalyzeDataRecovery() = default;

// Builds the left column in two steps: each control gets an ID and a starting rectangle in pixels,
// then the rows are registered with m_leftColumn, which LayoutControls fits later. Rows are added
// from top to bottom.
void CDlgAnalyzeDataRecovery::CreateControls() {
  CreateDatasetCombo();
  m_pDatasetCaption->setGeometry(8, 10, 110, 20);
  m_pcmbDatasets->setGeometry(120, 8, 160, 24);
  // Captions are 20 pixels high and the combos beside them 24, so the offset of 2 centres a
  // caption on its combo.
  const auto caption = [this](int nID, int nTop, const char* szText) {
    return MakeAnalysisControl<QLabel>(*this, nID, {8, nTop + 2, 110, 20}, szText);
  };
  QLabel* pDisplay = caption(2840, 36, "Display");
  m_pcmbDisplay = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_DATA_RECOVERY_DISPLAY, {120, 36, 160, 24});
  m_pVersusCaption = caption(3410, 64, "Versus");
  m_pcmbVersus = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_DATA_RECOVERY_VERSUS, {120, 64, 160, 24});
  m_pBinCaption = caption(2578, 92, "Bin column");
  m_pcmbBinColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_DATA_RECOVERY_BIN_COLUMN, {120, 92, 160, 24});
  m_pDirectionCaption = caption(2830, 120, "Direction sensor");
  m_pcmbDirection = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_DATA_RECOVERY_DIRECTION, {120, 120, 160, 24});
  m_pSectorsCaption = caption(3192, 148, "Sectors");
  m_pcmbSectors = MakeAnalysisControl<CComboBoxOfSectors>(*this, IDC_DATA_RECOVERY_SECTORS, {120, 148, 160, 24});
  m_pFormatCaption = caption(3976, 176, "Format");
  CreateFormatSwitch(true);
  m_pradGraphical->setGeometry(120, 176, 40, 24);
  m_pradTabular->setGeometry(162, 176, 40, 24);
  m_pFlagsCaption = caption(6972, 204, "Valid if flagged as:");
  m_plstFlags = MakeAnalysisControl<CCheckboxListOfFlags>(*this, IDC_DATA_RECOVERY_FLAG_LIST, {8, 226, 272, 80});
  auto* pLine = MakeAnalysisControl<cdxCRotBevelLine>(*this, 5082, {8, 312, 272, 18}, "Data columns to consider");
  m_pColumnsLine = pLine;
  m_pchkPrimaryOfType = MakeAnalysisControl<QCheckBox>(*this, IDC_DATA_RECOVERY_PRIMARY_OF_TYPE, {8, 334, 272, 20},
                                                       "Primary columns of type");
  // Here the member sets the box; from then on ReadControls copies the box into the member.
  m_pchkPrimaryOfType->setChecked(m_bPrimaryColumnsOfType);
  m_pcmbColumnType =
      MakeAnalysisControl<CComboBoxOfColumnTypes>(*this, IDC_DATA_RECOVERY_COLUMN_TYPE, {8, 358, 272, 24});
  m_pchkSelectAll = MakeAnalysisControl<QCheckBox>(*this, IDC_DATA_RECOVERY_SELECT_ALL, {8, 386, 272, 20}, "Select all");
  // The third state shows that only some of the columns are ticked. UpdateControlStates sets it
  // from the list, whatever state a click has left in the box.
  m_pchkSelectAll->setTristate(true);
  m_plstColumns =
      MakeAnalysisControl<CCheckboxListOfColumns>(*this, IDC_DATA_RECOVERY_COLUMN_LIST, {8, 410, 272, 130});
  // Never shown or enabled; it only takes the last row of the left column under the ID of the
  // filter placeholder.
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, 546, 272, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  const std::vector<QWidget*> captions{m_pDatasetCaption, pDisplay,          m_pVersusCaption, m_pBinCaption,
                                       m_pDirectionCaption, m_pSectorsCaption, m_pFormatCaption};
  const std::vector<QWidget*> choices{m_pcmbDatasets,  m_pcmbDisplay,  m_pcmbVersus,
                                      m_pcmbBinColumn, m_pcmbDirection, m_pcmbSectors};
  // The first row has four groups side by side. There are seven captions but six combos, since the
  // format's choices are the two radio buttons in the last two groups.
  m_leftColumn.AddRow({captions, choices, {m_pradGraphical}, {m_pradTabular}});
  m_leftColumn.AddRow({{m_pFlagsCaption}});
  m_leftColumn.AddRow({{m_plstFlags}});
  m_leftColumn.AddRow({{m_pColumnsLine}});
  m_leftColumn.AddRow({{m_pchkPrimaryOfType}});
  m_leftColumn.AddRow({{m_pcmbColumnType}});
  m_leftColumn.AddRow({{m_pchkSelectAll}});
  m_leftColumn.AddRow({{m_plstColumns}});
  m_leftColumn.AddRow({{pPlaceholder}});

  m_pLegendCaption = MakeAnalysisControl<QLabel>(*this, 3544, {300, 660, 90, 20}, "Color legend:");
  const int anLegendIDs[] = {IDC_DATA_RECOVERY_LEGEND_LOW, IDC_DATA_RECOVERY_LEGEND_MIDDLE,
                             IDC_DATA_RECOVERY_LEGEND_HIGH};
  const char* const aszLegendTexts[] = {"0-70%", "70-95%", "95-100%"};
  // The IDs, texts and kLegendColors run in parallel from low to high: index 0 joins "0-70%" to
  // the red, index 2 joins "95-100%" to the green. Another band must be added to all three as well
  // as to m_apLegend.
  for (std::size_t i = 0; i < m_apLegend.size(); ++i) {
    m_apLegend[i] = MakeAnalysisControl<CColorStatic>(*this, anLegendIDs[i], {0, 0, 70, 20}, aszLegendTexts[i]);
    m_apLegend[i]->setAlignment(Qt::AlignCenter);
    m_apLegend[i]->SetBackgroundColor(kLegendColors[i]);
  }
}

// Every result widget is created here once and stays for the life of the window; ShowDisplay only
// switches visibility. Each gets this window as its parent, so Qt deletes it and the plain
// pointers own nothing.
void CDlgAnalyzeDataRecovery::CreateResults() {
  const auto place = [this](QWidget* pResult, int nID) {
    pResult->setParent(this);
    SetControlID(*pResult, nID);
    pResult->setGeometry(0, 0, 100, 100);
    pResult->hide();
  };
  m_pWorkbookViewer = new plotting::CDataCoverage();
  place(m_pWorkbookViewer, 1001);
  m_pCoverageViewer = new plotting::CDataCoverage();
  place(m_pCoverageViewer, 1002);
  m_pMissingPlot = new CPlotMissingData();
  place(m_pMissingPlot, 1003);
  m_pByHeightPlot = new CPlotDataRecoveryByHeight();
  place(m_pByHeightPlot, 1004);
  m_pByMonthPlot = new CPlotDataRecoveryByMonth();
  place(m_pByMonthPlot, 1005);
  m_pByYearAndMonthPlot = new CPlotDataRecoveryByYearAndMonth();
  place(m_pByYearAndMonthPlot, 1006);
  m_pByHourPlot = new CPlotDataRecoveryByHour();
  place(m_pByHourPlot, 1007);
  m_pByBinPlot = new CPlotDataRecoveryByBin();
  place(m_pByBinPlot, 1008);
  m_pByMonthAndHourPlot = new CPlotDataRecoveryByMonthAndHour();
  place(m_pByMonthAndHourPlot, 1009);
  m_pBySectorPlot = new CPlotDataRecoveryBySector();
  place(m_pBySectorPlot, 1010);
  m_pByMonthOfDatasetPlot = new CPlotDataRecoveryByMonthOfDataSet();
  place(m_pByMonthOfDatasetPlot, 1011);
  // The position of an ID is the grid's index, the same index that PORS_GRID, STATS_GRID,
  // MISSING_GRID and FIRST_VERSUS_GRID plus a breakdown code refer to. Reordering the list would
  // give grids each other's IDs.
  const int anGridIDs[kGrids] = {4716, 4522, 4764, 4610, 4430, 4446, 4768, 4770, 4784, 4542, 4412, 4498, 4717};
  for (std::size_t i = 0; i < m_apGrids.size(); ++i) {
    m_apGrids[i] = new CGridFormattedData(this);
    SetControlID(*m_apGrids[i], anGridIDs[i]);
    m_apGrids[i]->CreateGrid();
    m_apGrids[i]->hide();
  }
}

// Combos and check boxes are connected through activated and clicked, which Qt emits only for the
// user's actions, so code may refill or tick them freely. The two lists have only itemChanged,
// which fires for changes by code too; those must be made under a signal blocker or m_bUpdating.
void CDlgAnalyzeDataRecovery::ConnectControls() {
  const auto onDisplayOrVersus = [this](QComboBox* pCombo, bool bDisplay) {
    const platform::CWaitCursor wait;
    // The ticks are the user's: a display or a breakdown counts the ticked
    // columns and ticks none of its own.
    ReadControls();
    // The breakdown list depends on the display: the two table breakdowns are offered only for the
    // recovery rate. It has to be refilled before Recalculate reads the chosen breakdown.
    if (bDisplay) {
      FillVersusCombo();
    }
    Recalculate();
    pCombo->setFocus();
  };
  connect(m_pcmbDisplay, &QComboBox::activated, this, [=, this] { onDisplayOrVersus(m_pcmbDisplay, true); });
  connect(m_pcmbVersus, &QComboBox::activated, this, [=, this] { onDisplayOrVersus(m_pcmbVersus, false); });
  // These four change only the input of a calculation, never which entries the other combos offer,
  // so a recalculation is enough.
  for (QComboBox* pCombo :
       std::initializer_list<QComboBox*>{m_pcmbBinColumn, m_pcmbDirection, m_pcmbSectors, m_pcmbColumnType}) {
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      if (m_bUpdating) {
        return;
      }
      Recalculate();
      pCombo->setFocus();
    });
  }
  connect(m_pchkPrimaryOfType, &QCheckBox::clicked, this, [this] {
    if (!m_bUpdating) {
      Recalculate();
    }
  });
  // The list decides what a click does, not the box, whose own state steps through three values.
  // If every enabled column is ticked, all are unticked; otherwise, partly ticked included, all
  // enabled ones are ticked.
  connect(m_pchkSelectAll, &QCheckBox::clicked, this, [this] {
    // Each tick changed below raises itemChanged. With the flag set those signals are dropped, so
    // ticking 40 columns costs one calculation and not 40.
    m_bUpdating = true;
    if (m_plstColumns->AreAllEnabledChecked()) {
      m_plstColumns->UncheckAll();
    } else {
      m_plstColumns->CheckAllEnabled();
    }
    // Must be cleared before the next call, which returns at once while the flag is set.
    m_bUpdating = false;
    OnFilterSettingsChanged();
  });
  for (QListWidget* pList : std::initializer_list<QListWidget*>{m_plstColumns, m_plstFlags}) {
    connect(pList, &QListWidget::itemChanged, this, [this] { OnFilterSettingsChanged(); });
  }
}

// True for the displays that are broken down by the "Versus" choice; the others ignore that combo.
bool CDlgAnalyzeDataRecovery::IsCountingDisplay(int nDisplay) {
  return nDisplay == RECOVERY_RATE || nDisplay == VALID_POINTS || nDisplay == POSSIBLE_POINTS;
}

int CDlgAnalyzeDataRecovery::GetDisplay() const { return SelectedData(*m_pcmbDisplay); }

int CDlgAnalyzeDataRecovery::GetVersus() const { return SelectedData(*m_pcmbVersus); }

// True when the result covers the workbook as a whole and not a list of ticked columns. It reads
// m_bPrimaryColumnsOfType, which follows the check box only after ReadControls. All datasets with
// valid data of ticked columns gives false and goes to the coverage viewer.
bool CDlgAnalyzeDataRecovery::IsWorkbookDisplay() const {
  const int nDisplay = GetDisplay();
  return m_nDatasetSelectionState == ALL_DATASETS &&
         (nDisplay == PERIODS_OF_RECORD || (nDisplay == VALID_DATA && m_bPrimaryColumnsOfType));
}

// Null for the two table breakdowns, by column and month and by height and month, and for an
// unknown code, so callers must test the result.
QWidget* CDlgAnalyzeDataRecovery::GetVersusPlot(int nVersus) const {
  switch (nVersus) {
    case BY_HEIGHT:
      return m_pByHeightPlot;
    case BY_MONTH:
      return m_pByMonthPlot;
    case BY_HOUR:
      return m_pByHourPlot;
    case BY_SECTOR:
      return m_pBySectorPlot;
    case BY_BIN:
      return m_pByBinPlot;
    case BY_MONTH_AND_HOUR:
      return m_pByMonthAndHourPlot;
    case BY_YEAR_AND_MONTH:
      return m_pByYearAndMonthPlot;
    case BY_MONTH_OF_DATASET:
      return m_pByMonthOfDatasetPlot;
    default:
      return nullptr;
  }
}

// Null unless exactly one dataset is selected. The fill methods use that null as the sign to offer
// no breakdown or to tick no mean columns.
const aeolyx_engine_lib::CDataFrame* CDlgAnalyzeDataRecovery::GetSelectedFrame() const {
  if (m_nDatasetSelectionState != ONE_DATASET) {
    return nullptr;
  }
  return aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID());
}

void CDlgAnalyzeDataRecovery::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

// Works from left to right and from the bottom up: the left column's width sets where the results
// start, and the filter panel's top sets where the column list ends. It must run after visibility
// is set, since the type combo moves "Select all" down when it shows.
void CDlgAnalyzeDataRecovery::LayoutControls() {
  const int nLeft = FitLeftColumn() + 5;
  ExtendFilterPanelToBottom();
  // "Select all" right under the type choice where it shows, else under
  // the heading; the list down to the filter panel.
  const QWidget* pAbove = m_pcmbColumnType->isVisibleTo(this) ? static_cast<QWidget*>(m_pcmbColumnType) : m_pColumnsLine;
  m_pchkSelectAll->move(m_pchkSelectAll->x(), pAbove->geometry().bottom() + 3);
  const int nListTop = m_pchkSelectAll->geometry().bottom() + 3;
  const CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  // Without a created panel the list keeps its present bottom edge.
  const int nListBottom = pFilter != nullptr && pFilter->IsCreated() ? pFilter->geometry().top() - 6
                                                                      : m_plstColumns->geometry().bottom();
  // The list never gets lower than a third of its size hint, even when the panel leaves it less
  // room.
  m_plstColumns->setGeometry(m_plstColumns->x(), nListTop, m_plstColumns->width(),
                             std::max(m_plstColumns->sizeHint().height() / 3, nListBottom - nListTop));
  // Sizes below 150 pixels count as 150, which keeps the sums below from collapsing in a tiny
  // window.
  const int nWidth = std::max(width(), 150);
  const int nHeight = std::max(height(), 150);
  // The legend row under the tables, centred beside the left column.
  int nLegendWidth = m_pLegendCaption->width();
  // With the widths given at creation this makes 90 + 3 * (4 + 70) = 312 pixels.
  for (const CColorStatic* pStatic : m_apLegend) {
    nLegendWidth += 4 + pStatic->width();
  }
  // Centred on the whole window width, and moved right only where it would run into the left
  // column. In a window 1000 wide, a legend of 312 starts at (1000 - 312) / 2 = 344 if the left
  // column ends before that.
  int nX = std::max(nLeft, (nWidth - nLegendWidth) / 2);
  const int nLegendTop = nHeight - 7 - m_pLegendCaption->height();
  m_pLegendCaption->move(nX, nLegendTop);
  nX += m_pLegendCaption->width();
  for (CColorStatic* pStatic : m_apLegend) {
    pStatic->move(nX + 4, nLegendTop);
    nX += 4 + pStatic->width();
  }
  // All plots share one rectangle, as one shows at a time. Hidden ones are placed too, so a later
  // switch of format needs no new layout. In a window 700 high the plots are 700 - 31 - 4 = 665
  // high; the lower limit of 0 avoids a negative size.
  const QRect plots(nLeft, 4, std::max(0, nWidth - 9 - nLeft), std::max(0, nHeight - 31 - 4));
  for (QWidget* pPlot : std::initializer_list<QWidget*>{
           m_pWorkbookViewer, m_pCoverageViewer, m_pMissingPlot, m_pByHeightPlot, m_pByMonthPlot,
           m_pByYearAndMonthPlot, m_pByHourPlot, m_pByBinPlot, m_pByMonthAndHourPlot, m_pBySectorPlot,
           m_pByMonthOfDatasetPlot}) {
    pPlot->setGeometry(plots);
  }
  const QRect grids(nLeft + 11, 7, std::max(0, nWidth - 10 - nLeft - 11), std::max(0, nHeight - 24 - 7));
  for (CGridFormattedData* pGrid : m_apGrids) {
    pGrid->setGeometry(grids);
  }
  update();
}

// Does nothing until the filter panel is created, so it is called again whenever the dataset
// selection changes. It unticks and hides the panel's flag group and sets which concurrency scopes
// are offered.
void CDlgAnalyzeDataRecovery::ConfigureFilterSubdialog() {
  CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  if (pFilter == nullptr || !pFilter->IsCreated()) {
    return;
  }
  // The window's own flag list decides which flags count.
  CSubdlgFilterSettings::SOptionGroup& flags = pFilter->GetOptionGroup(CSubdlgFilterSettings::FLAG_GROUP);
  flags.m_bChecked = false;
  pFilter->ShowOptionGroup(CSubdlgFilterSettings::FLAG_GROUP, false);
  pFilter->UpdateData(true);
  pFilter->ArrangeControls();
  pFilter->UpdateControlStates();
  // Shown here for a start; UpdateControlStates hides the group again unless the display is valid
  // or invalid data.
  pFilter->ShowOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP, true);
  // At most one of the two offers is true: within a dataset for a single one, across datasets for
  // all of them. Both are set before the scope combo is filled.
  pFilter->m_bOfferWithinDataset = m_nDatasetSelectionState == ONE_DATASET;
  pFilter->m_bOfferAcrossDatasets = m_nDatasetSelectionState == ALL_DATASETS;
  pFilter->FillScopeCombo();
  pFilter->UpdateControlStates();
}

// Valid data is offered in every state, periods of record only for all datasets, the other five
// only for one. One dataset thus gives six entries, all datasets give two.
void CDlgAnalyzeDataRecovery::FillDisplayCombo() {
  const bool bOne = m_nDatasetSelectionState == ONE_DATASET;
  const bool bAll = m_nDatasetSelectionState == ALL_DATASETS;
  FillChoices(*m_pcmbDisplay, kDisplays, std::size(kDisplays), [bOne, bAll](int nDisplay) {
    return nDisplay == VALID_DATA || (nDisplay == PERIODS_OF_RECORD ? bAll : bOne);
  });
}

// Has to run after FillDisplayCombo, because the offer depends on the display chosen there.
// Without a frame no entry is offered, the combo stays empty and GetVersus returns -1.
void CDlgAnalyzeDataRecovery::FillVersusCombo() {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetSelectedFrame();
  bool bHeights = false;
  bool bDirections = false;
  if (pFrame != nullptr) {
    // A breakdown by height needs at least two different heights; with one there would be a single
    // point.
    bHeights = aeolyx_engine_lib::CDataFrameQuery(pFrame).CountDistinctHeights(
                   pFrame->FindColumns(VisibleColumns(std::string(), {}))) >= 2;
    bDirections = aeolyx_engine_lib::CColumnFinderDF(pFrame).CountMatchingColumns(
                      aeolyx_engine_lib::MakeTypeKey(aeolyx_engine_lib::EMeasurementType::WD,
                                                     aeolyx_engine_lib::EMeasurementSubtype::MEAN)) > 0;
  }
  const bool bRate = GetDisplay() == RECOVERY_RATE;
  // Six of the ten breakdowns are offered for any frame. The other four depend on its heights, on
  // its mean direction columns or on the recovery rate being displayed.
  FillChoices(*m_pcmbVersus, kVersus, std::size(kVersus), [=](int nVersus) {
    if (pFrame == nullptr) {
      return false;
    }
    switch (nVersus) {
      case BY_HEIGHT:
        return bHeights;
      case BY_SECTOR:
        return bDirections;
      case BY_COLUMN_AND_MONTH:
      case BY_HEIGHT_AND_MONTH:
        return bRate;
      default:
        return true;
    }
  });
}

// Keeps the chosen column if the new list still has it, else takes the first. The choice does not
// survive a spell with all datasets: the combo is then left empty, and the next fill finds nothing
// to keep.
void CDlgAnalyzeDataRecovery::FillBinColumnCombo() {
  const aeolyx_engine_lib::TriKey kept = m_pcmbBinColumn->GetSelectedColumnKey();
  m_pcmbBinColumn->clear();
  if (m_nDatasetSelectionState != ONE_DATASET) {
    return;
  }
  m_pcmbBinColumn->FillFromWorkbook(*m_pWorkbook, VisibleColumns(m_pcmbDatasets->GetSelectedDatasetID(), {}), false);
  if (!m_pcmbBinColumn->SelectColumnKey(m_pWorkbook, kept) && m_pcmbBinColumn->count() > 0) {
    m_pcmbBinColumn->setCurrentIndex(0);
  }
}

// Works like the bin column's list, but restricted to mean direction columns. With a single entry
// there is nothing to choose, so UpdateControlStates then leaves the combo disabled.
void CDlgAnalyzeDataRecovery::FillDirectionCombo() {
  const aeolyx_engine_lib::TriKey kept = m_pcmbDirection->GetSelectedColumnKey();
  m_pcmbDirection->clear();
  if (m_nDatasetSelectionState != ONE_DATASET) {
    return;
  }
  m_pcmbDirection->FillFromWorkbook(
      *m_pWorkbook,
      VisibleColumns(m_pcmbDatasets->GetSelectedDatasetID(),
                     aeolyx_engine_lib::MakeTypeKey(aeolyx_engine_lib::EMeasurementType::WD,
                                                    aeolyx_engine_lib::EMeasurementSubtype::MEAN)),
      false);
  if (!m_pcmbDirection->SelectColumnKey(m_pWorkbook, kept) && m_pcmbDirection->count() > 0) {
    m_pcmbDirection->setCurrentIndex(0);
  }
}

// Refills the list and gives it default ticks, so the user's own ticks are lost; callers run it
// only when the lists are stale or the dataset changed. The blocker keeps each new or ticked item
// from starting a calculation.
void CDlgAnalyzeDataRecovery::FillColumnList() {
  const QSignalBlocker block(m_plstColumns);
  const bool bAll = m_nDatasetSelectionState == ALL_DATASETS;
  m_plstColumns->FillFromWorkbook(
      *m_pWorkbook, VisibleColumns(bAll ? std::string() : m_pcmbDatasets->GetSelectedDatasetID(), {}), bAll);
  std::vector<aeolyx_engine_lib::TriKey> speeds;
  for (const aeolyx_engine_lib::CDataColumn* pColumn :
       aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook)
           .GetPrimaryColumns(m_pWorkbook->GetDatasetIDs(true),
                              aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS))) {
    speeds.push_back(pColumn->GetTriKey());
  }
  // If the workbook has no primary column of this type, or CheckColumnKeys returns false, every
  // enabled column is ticked, so that the window does not open on an empty selection.
  if (speeds.empty() || !m_plstColumns->CheckColumnKeys(speeds, true)) {
    m_plstColumns->CheckAllEnabled();
  }
}

// Refills all column choices after a change of dataset. Both callers set m_bUpdating first. For a
// single dataset a second pass then ticks its mean columns on top of FillColumnList's defaults.
void CDlgAnalyzeDataRecovery::FillColumnLists() {
  FillDirectionCombo();
  FillBinColumnCombo();
  FillColumnList();
  const aeolyx_engine_lib::CDataFrame* pFrame = GetSelectedFrame();
  if (pFrame == nullptr) {
    return;
  }
  // One dataset: its mean columns of every kind.
  std::vector<aeolyx_engine_lib::TriKey> means;
  for (const aeolyx_engine_lib::CDataColumn* pColumn : pFrame->FindColumns(
           VisibleColumns(std::string(), {0, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN)}))) {
    means.push_back(pColumn->GetTriKey());
  }
  // FillColumnList's own blocker ended with that call, so these ticks need another.
  const QSignalBlocker block(m_plstColumns);
  m_plstColumns->CheckColumnKeys(means, true);
}

// Brings the window up to date with the workbook. The settings are created on the first call;
// until then OnDatasetSelectionChanged returns early and ReadControls stores no settings.
void CDlgAnalyzeDataRecovery::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  m_bUpdating = true;
  if (m_upSettings == nullptr) {
    m_upSettings = std::make_unique<aeolyx_engine_lib::CVizadivaSettings>(*m_pWorkbook);
  }
  // Lists that show nothing changed keep the user's choices and checks;
  // the dataset combo's own changes arrive through OnDatasetSelectionChanged.
  if (AreListsStale()) {
    // Goes first, since the fills below choose their entries by the selection state it updates.
    UpdateDatasetSelectionState();
    ConfigureFilterSubdialog();
    FillDisplayCombo();
    FillVersusCombo();
    if (m_pcmbSectors->count() == 0) {
      // The sector counts hang on no dataset: the user's stays.
      const QSignalBlocker block(m_pcmbSectors);
      m_pcmbSectors->Fill(360, false);
    }
    FillColumnLists();
    FillDisplayCombo();
    {
      const QSignalBlocker block(m_pcmbColumnType);
      // The types are taken afresh from the workbook, while the user's choice is kept where
      // possible.
      std::vector<std::int32_t> types = aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetTypesWithPrimaryColumn();
      types.insert(types.begin(), 0);  // every type
      RefillTypesKeepingChoice(*m_pcmbColumnType, types, 1, 0);
    }
    {
      const QSignalBlocker block(m_plstFlags);
      m_plstFlags->SetFlagsOfWorkbook(*m_pWorkbook, true);
    }
  }
  m_bUpdating = false;
  // Runs even when the lists were left alone, because the data behind them may have changed.
  Recalculate();
  // Only the first refresh moves the focus; later ones leave it where the user is working.
  if (m_bFirstRefresh) {
    m_bFirstRefresh = false;
    m_pcmbDisplay->setFocus();
  }
}

// Follows the same order as a refresh with stale lists: panel, displays, breakdowns, columns. Each
// step reads what an earlier one set, and a single calculation follows at the end.
void CDlgAnalyzeDataRecovery::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  if (m_upSettings == nullptr) {
    return;
  }
  m_bUpdating = true;
  ConfigureFilterSubdialog();
  FillDisplayCombo();
  FillVersusCombo();
  FillColumnLists();
  m_bUpdating = false;
  Recalculate();
}

// The common gate for ticks in the lists and changes in the filter panel. Only the handlers test
// m_bUpdating; Recalculate itself does not, so a direct call always runs.
void CDlgAnalyzeDataRecovery::OnFilterSettingsChanged() {
  if (m_bUpdating) {
    return;
  }
  Recalculate();
}

// Copies the controls into members and m_upSettings, the input of a calculation. The panel is read
// first, so that the criteria copied below are current and any flags it brings have reached the
// window's list before that list is read.
void CDlgAnalyzeDataRecovery::ReadControls() {
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
    TakeFlagSelectionOfPanel();
  }
  // Format and primary choice are read before the early return, because ShowDisplay and
  // IsWorkbookDisplay need them even without settings.
  m_nFormat = m_pradTabular->isChecked() ? TABULAR : GRAPHICAL;
  m_bPrimaryColumnsOfType = m_pchkPrimaryOfType->isChecked();
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  if (m_upSettings == nullptr || pCriteria == nullptr) {
    return;
  }
  m_upSettings->m_idDataset = m_nDatasetSelectionState == ONE_DATASET ? m_pcmbDatasets->GetSelectedDatasetID()
                                                                      : std::string();
  m_upSettings->m_akColumns = m_plstColumns->GetCheckedColumnKeys();
  m_upSettings->m_kBinColumn = m_pcmbBinColumn->GetSelectedColumnKey();
  // The value column is the first ticked one. With nothing ticked it is a default key, as front()
  // on an empty vector is undefined.
  m_upSettings->m_kValueColumn = m_upSettings->m_akColumns.empty() ? aeolyx_engine_lib::TriKey()
                                                                   : m_upSettings->m_akColumns.front();
  m_upSettings->m_kWDColumn = m_pcmbDirection->GetSelectedColumnKey();
  m_upSettings->m_iSectors = static_cast<std::uint64_t>(m_pcmbSectors->GetNumberOfSectors());
  // The window's flag list stands in for the panel's flag part.
  m_upSettings->m_FilterCriteria = *pCriteria;
  // The selected flags travel separately in m_aidSelectedFlags; MakeValidFlagFilter switches the
  // flag part on again where a filter needs it.
  m_upSettings->m_FilterCriteria.m_flagCriterion.m_bApply = false;
  m_upSettings->m_aidSelectedFlags = m_plstFlags->GetCheckedFlagIDs();
}

void CDlgAnalyzeDataRecovery::TakeFlagSelectionOfPanel() {
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  if (pCriteria == nullptr || !pCriteria->m_flagCriterion.m_bApply) {
    return;
  }
  // A filter given to the panel (another window's, imported settings)
  // brings its flag selection to the window's own list, which stands in
  // for the panel's flag part; the part is switched off again so that the
  // user's later ticks in the list decide.
  {
    // Without the blocker the new ticks would raise itemChanged and start a second Recalculate
    // from inside ReadControls.
    const QSignalBlocker block(m_plstFlags);
    m_plstFlags->SetCheckedFlagIDs(pCriteria->m_flagCriterion.m_setSelectedFlagIDs);
  }
  // The panel's criteria can only be read through a const pointer, so a changed copy is handed
  // back to it.
  aeolyx_engine_lib::CFilterCriteria withoutFlags(*pCriteria);
  withoutFlags.m_flagCriterion.m_bApply = false;
  m_upSubdlgFilterSettings->SetFilterCriteria(withoutFlags);
}

// Builds a filter from the stored criteria with the given flags as its selection, leaving the
// settings untouched. Without settings it starts from default criteria.
aeolyx_engine_lib::CFilterCriteria CDlgAnalyzeDataRecovery::MakeValidFlagFilter(
    const std::set<std::string>& flagIDs) const {
  aeolyx_engine_lib::CFilterCriteria filter =
      m_upSettings != nullptr ? m_upSettings->m_FilterCriteria : aeolyx_engine_lib::CFilterCriteria();
  aeolyx_engine_lib::CFilterCriterionFlag& flags = filter.m_flagCriterion;
  // ReadControls stores the criteria with this switched off, so it has to be set here or the
  // selection would have no effect.
  flags.m_bApply = true;
  flags.m_setSelectedFlagIDs = flagIDs;
  // A flag must not be both selected and excluded: with A and B excluded and B selected, only A
  // stays excluded.
  aeolyx_engine_lib::RemoveFlagIDs(flags.m_setExcludedFlagIDs, flagIDs);
  return filter;
}

// The full path from controls to result. Reading comes first because the control states depend on
// the members it sets; layout comes after the states and ShowDisplay because it depends on what is
// visible.
void CDlgAnalyzeDataRecovery::Recalculate() {
  const platform::CWaitCursor wait;
  ReadControls();
  UpdateControlStates();
  Calculate();
  FillGraphs();
  ShowDisplay();
  LayoutControls();
  UpdateControlStates();
}

// Graph and table show the same calculated units, so a new format needs no calculation. A table
// not filled so far is filled by ShowDisplay.
void CDlgAnalyzeDataRecovery::OnFormatChanged() {
  ReadControls();
  ShowDisplay();
}

// The recovery rate is also the answer for displays that count nothing.
std::int32_t CDlgAnalyzeDataRecovery::GetQuantity() const {
  switch (GetDisplay()) {
    case VALID_POINTS:
      return static_cast<std::int32_t>(aeolyx_engine_lib::EDataRecoveryValue::VALID_DATA_POINTS);
    case POSSIBLE_POINTS:
      return static_cast<std::int32_t>(aeolyx_engine_lib::EDataRecoveryValue::POSSIBLE_DATA_POINTS);
    default:
      return static_cast<std::int32_t>(aeolyx_engine_lib::EDataRecoveryValue::RECOVERY_RATE);
  }
}

// Derives every enabled and visible state from the selection state, display and breakdown, without
// remembering earlier ones, so it can run at any time after ReadControls. It changes states only
// and starts no calculation.
void CDlgAnalyzeDataRecovery::UpdateControlStates() {
  const int nState = m_nDatasetSelectionState;
  const int nDisplay = GetDisplay();
  const int nVersus = GetVersus();
  const bool bCounting = nState == ONE_DATASET && IsCountingDisplay(nDisplay);
  m_pVersusCaption->setEnabled(bCounting);
  m_pcmbVersus->setEnabled(bCounting);
  m_pBinCaption->setEnabled(bCounting && nVersus == BY_BIN);
  m_pcmbBinColumn->setEnabled(bCounting && nVersus == BY_BIN);
  m_pSectorsCaption->setEnabled(bCounting && nVersus == BY_SECTOR);
  m_pcmbSectors->setEnabled(bCounting && nVersus == BY_SECTOR);
  const bool bDirection = bCounting && nVersus == BY_SECTOR && m_pcmbDirection->count() > 1;
  m_pDirectionCaption->setEnabled(bDirection);
  m_pcmbDirection->setEnabled(bDirection);
  // Invalid data has a single form, so the switch is off for it, as it is for the two breakdowns
  // that exist only as tables. Those two leave the combo when the display is no longer the
  // recovery rate, so they cannot block the switch for valid data.
  const bool bFormat = (nDisplay == VALID_DATA || nDisplay == MISSING_DATA || nDisplay == PERIODS_OF_RECORD ||
                        bCounting) &&
                       nVersus != BY_COLUMN_AND_MONTH && nVersus != BY_HEIGHT_AND_MONTH;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pFormatCaption, m_pradGraphical, m_pradTabular}) {
    pControl->setEnabled(bFormat);
  }
  const bool bFlags = nDisplay != MISSING_DATA && nDisplay != PERIODS_OF_RECORD;
  m_pFlagsCaption->setEnabled(bFlags);
  m_plstFlags->setEnabled(bFlags);
  const bool bAll = nState == ALL_DATASETS;
  m_pchkPrimaryOfType->setEnabled(bAll && nDisplay != PERIODS_OF_RECORD);
  m_pcmbColumnType->setEnabled(bAll && nDisplay != PERIODS_OF_RECORD && m_bPrimaryColumnsOfType);
  m_pchkPrimaryOfType->setVisible(bAll);
  m_pcmbColumnType->setVisible(bAll);
  // The column list serves one dataset, or valid data of all datasets while the primary columns
  // box is off. Otherwise it is hidden along with "Select all".
  const bool bColumns = nState == ONE_DATASET || (nDisplay == VALID_DATA && !m_bPrimaryColumnsOfType);
  m_pchkSelectAll->setEnabled(bColumns);
  m_plstColumns->setEnabled(bColumns);
  m_pchkSelectAll->setVisible(bColumns);
  m_plstColumns->setVisible(bColumns);
  m_pColumnsLine->setEnabled(nDisplay != PERIODS_OF_RECORD);
  const bool bLegend = nState == ONE_DATASET && nDisplay == RECOVERY_RATE &&
                       (nVersus == BY_COLUMN_AND_MONTH || nVersus == BY_HEIGHT_AND_MONTH);
  m_pLegendCaption->setVisible(bLegend);
  for (CColorStatic* pStatic : m_apLegend) {
    pStatic->setVisible(bLegend);
  }
  {
    // A QListWidget emits itemChanged for changed item flags as well as for ticks. Unblocked, the
    // loop would call Recalculate, which calls this method again.
    const QSignalBlocker block(m_plstColumns);
    for (int i = 0; i < m_plstColumns->count(); ++i) {
      bool bEnabled = true;
      if (bCounting && nVersus == BY_HEIGHT) {
        // Only the columns that stand at a height of the mast have one.
        const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(m_plstColumns->GetColumnKey(i));
        // A column the workbook no longer finds is disabled too.
        bEnabled = pColumn != nullptr && aeolyx_engine_lib::IsHeightLevelType(pColumn->GetType());
      } else if (bAll && (nDisplay != VALID_DATA || m_bPrimaryColumnsOfType)) {
        bEnabled = false;
      }
      m_plstColumns->EnableItem(i, bEnabled);
    }
  }
  {
    const QSignalBlocker block(m_pchkSelectAll);
    // Taken after the loop above, so that it reflects which items are enabled now. Of the codes
    // returned, 1 becomes ticked, 2 partly ticked, and anything else unticked.
    const int nOverall = m_plstColumns->GetOverallCheckState();
    m_pchkSelectAll->setCheckState(nOverall == 1 ? Qt::Checked : nOverall == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  }
  CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  if (pFilter == nullptr || !pFilter->IsCreated()) {
    return;
  }
  pFilter->GetOptionGroup(CSubdlgFilterSettings::MONTH_TIME_GROUP).m_bGroupEnabled = nDisplay != PERIODS_OF_RECORD;
  pFilter->GetOptionGroup(CSubdlgFilterSettings::DATA_COLUMN_GROUP).m_bGroupEnabled =
      nDisplay != PERIODS_OF_RECORD && nDisplay != MISSING_DATA && nState == ONE_DATASET;
  // When the result is itself split by direction sector, the filter on sectors is disabled.
  pFilter->GetOptionGroup(CSubdlgFilterSettings::DIRECTION_SECTOR_GROUP).m_bGroupEnabled =
      nDisplay != PERIODS_OF_RECORD && !(bCounting && nVersus == BY_SECTOR);
  const bool bConcurrency = nDisplay == VALID_DATA || nDisplay == INVALID_DATA;
  // The panel is rearranged only when the group's visibility really changes, not on every
  // recalculation.
  if (pFilter->GetOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP).m_bVisible != bConcurrency) {
    pFilter->ShowOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP, bConcurrency);
    pFilter->ArrangeControls();
  }
  pFilter->UpdateControlStates();
}

// Gives the index of the table the present choices call for, or -1 when a graph serves them. The
// recovery rate by column and month gives FIRST_VERSUS_GRID + BY_COLUMN_AND_MONTH even in
// graphical format, while by month it gives an index only in tabular format.
int CDlgAnalyzeDataRecovery::GetTableGrid() const {
  const int nDisplay = GetDisplay();
  const int nVersus = GetVersus();
  const bool bTabular = m_nFormat != GRAPHICAL;
  // Tested first, since valid data can be a display of the workbook or of ticked columns. Periods
  // of record has a table only here; outside it the method ends at -1.
  if (IsWorkbookDisplay()) {
    return !bTabular ? -1 : nDisplay == PERIODS_OF_RECORD ? PORS_GRID : STATS_GRID;
  }
  // Invalid data has no format switch: its table is always kept.
  if (nDisplay == INVALID_DATA) {
    return STATS_GRID;
  }
  if (nDisplay == VALID_DATA) {
    return bTabular ? STATS_GRID : -1;
  }
  if (nDisplay == MISSING_DATA) {
    return bTabular ? MISSING_GRID : -1;
  }
  // The range test also catches the -1 of an empty breakdown combo, which would otherwise point to
  // a wrong grid.
  if (!IsCountingDisplay(nDisplay) || m_nDatasetSelectionState != ONE_DATASET || nVersus < BY_HEIGHT ||
      nVersus > BY_HEIGHT_AND_MONTH) {
    return -1;
  }
  // The turbine maker's tables have no graph.
  const bool bTable = nVersus == BY_COLUMN_AND_MONTH || nVersus == BY_HEIGHT_AND_MONTH;
  return bTable || bTabular ? FIRST_VERSUS_GRID + nVersus : -1;
}

void CDlgAnalyzeDataRecovery::ShowDisplay() {
  // A table is filled from the present units once the user looks at
  // tables: filling it behind the graph on every refresh cost as much as a
  // third of the units.
  const int nTableGrid = GetTableGrid();
  // A formatter exists only for a grid that has been filled, so its absence means the table is
  // still to be built.
  if (nTableGrid >= 0 && GetFormatter(nTableGrid) == nullptr) {
    FillGrids();
  }
  // Without a dataset every result is hidden, whatever the combos say.
  const bool bNone = m_pcmbDatasets->count() == 0 || m_pWorkbook->GetDatasetIDs(true).empty();
  const bool bWorkbook = IsWorkbookDisplay();
  const bool bGraphical = m_nFormat == GRAPHICAL;
  const int nDisplay = GetDisplay();
  const int nVersus = GetVersus();
  const bool bCounting = !bNone && m_nDatasetSelectionState == ONE_DATASET && IsCountingDisplay(nDisplay);
  // Every plot and grid is set on each call, not just the new one, so none stays behind from an
  // earlier display.
  m_pWorkbookViewer->setVisible(!bNone && bWorkbook && bGraphical);
  GetGrid(PORS_GRID)->setVisible(!bNone && bWorkbook && nDisplay == PERIODS_OF_RECORD && !bGraphical);
  GetGrid(STATS_GRID)->setVisible(!bNone && nDisplay == VALID_DATA && !bGraphical);
  // Invalid data appears here in either format, valid data only as a graph.
  m_pCoverageViewer->setVisible(!bNone && !bWorkbook &&
                                (nDisplay == INVALID_DATA || (nDisplay == VALID_DATA && bGraphical)));
  m_pMissingPlot->setVisible(!bNone && !bWorkbook && nDisplay == MISSING_DATA && bGraphical);
  GetGrid(MISSING_GRID)->setVisible(!bNone && !bWorkbook && nDisplay == MISSING_DATA && !bGraphical);
  for (int nChoice = BY_HEIGHT; nChoice <= BY_HEIGHT_AND_MONTH; ++nChoice) {
    const bool bChosen = bCounting && nVersus == nChoice;
    // The turbine maker's tables have no graph.
    const bool bTable = nChoice == BY_COLUMN_AND_MONTH || nChoice == BY_HEIGHT_AND_MONTH;
    // The two table breakdowns have no plot and return null here; their grids show in graphical
    // format too.
    if (QWidget* pPlot = GetVersusPlot(nChoice)) {
      pPlot->setVisible(bChosen && bGraphical && !bTable);
    }
    GetGrid(FIRST_VERSUS_GRID + nChoice)->setVisible(bChosen && (bTable || !bGraphical));
  }
}

}  // namespace ui
