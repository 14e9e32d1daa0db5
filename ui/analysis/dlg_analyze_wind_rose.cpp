/*
 * Shows how the data of one dataset, or of all datasets, spread over direction sectors, in one of
 * several plots or tables stacked in the same place. A change in a control leads to Recompute:
 * UpdateData(true) reads the controls, Recalculate fills only the units that the chosen statistic
 * and direction kind need, and ShowResults draws them and writes the bins used back to the panel.
 * m_bInitialising holds this chain back while lists are refilled, so that a refresh computes once.
 * A refresh also empties the units before it computes, while a change of a control keeps them.
 */
#include "ui/analysis/dlg_analyze_wind_rose.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <algorithm>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/wait_cursor.h"
#include "plotting/plot_polar_rose.h"
#include "plotting/plot_polar_rose_with_legend.h"
#include "grids/grid_formatted_data.h"
#include "ui/analysis/analysis_controls.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/status/popup_status.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_aggregated_frequency_and_energy_by_sector.h"
#include "ui/plots/plot_frequency_and_energy_by_sector.h"
#include "ui/plots/plot_frequency_by_sector_with_legend.h"
#include "ui/plots/plot_polar_scatter_plot.h"
#include "ui/plots/plot_statistics_by_sector_and_bin.h"
#include "ui/plots/plot_statistics_by_sector_over_time.h"
#include "ui/plots/wind_rose_statistic.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CColumnExpression;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::TriKey;

// Upper limit handed to the sector combo; at 360 sectors each is one degree wide.
constexpr int kMaximumSectors = 360;
// Right edge of the left column as first laid out: the combos run from 100 over a width of 150 to
// 250, and the filter placeholder from 8 over 242 to the same edge.
constexpr int kLeftWidth = 250;

// The columns of one dataset of a type (0: any), visible, in display order.
CColumnExpression DatasetColumns(const std::string& datasetID, EMeasurementType type) {
  // The key stays at its default for type 0. For any other type the subtype is fixed to the mean,
  // so the speed and direction lists built from this leave out columns of the same type that hold
  // another subtype.
  aeolyx_engine_lib::STypeSubtypeKey typeKey;
  if (type != EMeasurementType{}) {
    typeKey = {ToCode(type), ToCode(EMeasurementSubtype::MEAN)};
  }
  return CColumnExpression(datasetID, typeKey, aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
                           aeolyx_engine_lib::EColumnOriginFilter::ANY,
                           aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
}

// Creates a plot or grid hidden and adds it to the results, whose geometry LayoutControls sets as
// one; a result made without this would keep its 100 by 100 size. The Qt parent owns the widget,
// so the pointers in the list and in the members must not be deleted.
template <class TPlot>
TPlot* MakeResult(QWidget& parent, int nID, std::vector<QWidget*>& results) {
  auto* pPlot = new TPlot();
  pPlot->setParent(&parent);
  SetControlID(*pPlot, nID);
  pPlot->setGeometry(0, 0, 100, 100);
  pPlot->hide();
  results.push_back(pPlot);
  return pPlot;
}

// Twelve small roses with their captions in the aggregated plot.
void AddSmallRoses(CPlotAggregatedRoseStats& plot, const std::vector<std::string>& captions) {
  for (const std::string& caption : captions) {
    auto pRose = std::make_shared<plotting::MPlotRose>(&plot);
    pRose->hide();
    pRose->GetPolarSettings().m_strTitle = caption;
    pRose->GetSettings().m_legend.m_bShown = false;
    pRose->SetRegionInsets(1, 1, 1, 1, 1);
    plot.AddRoseSubPlot(pRose);
  }
  plot.SetTitleText("");
}

}  // namespace

// The order matters: ConnectControls needs the controls, and LayoutControls, which the resize
// event calls, needs both the controls and the plots. ResetUnits creates the units that
// Recalculate uses through pointers, so it must come before any computation.
CDlgAnalyzeWindRose::CDlgAnalyzeWindRose(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_WIND_ROSE, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  m_bOfferAllDatasetsEntry = true;
  // These bin count bounds are given to the banded unit alone. The surface view computes in
  // m_byBin, which keeps its own, so the same column can be split into different bins in the two
  // styles.
  m_byBinBanded.m_iMinBinCount = 4;
  m_byBinBanded.m_iMaxBinCount = 8;
  CreateControls();
  CreatePlots();
  ConnectControls();
  ResetUnits();
  resize(1000, 700);
}

CDlgAnalyzeWindRose::~CDlgAnalyzeWindRose() = default;

void CDlgAnalyzeWindRose::CreateControls() {
  CreateDatasetCombo();
  m_pDatasetCaption->setGeometry(8, 10, 90, 20);
  m_pcmbDatasets->setGeometry(100, 8, 150, 24);
  // A caption sits 2 pixels below the top it is given, to line up with the text of the taller
  // control beside it: for the row at 36 the label starts at 38.
  const auto caption = [this](int nID, int nTop, const char* szText) {
    return MakeAnalysisControl<QLabel>(*this, nID, {8, nTop + 2, 90, 20}, szText);
  };
  QLabel* pStatistic = caption(2840, 36, "Display");
  m_pcmbStatistic = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_WIND_ROSE_STATISTIC, {100, 36, 150, 24});
  QLabel* pKind = caption(3410, 64, "vs.");
  m_pcmbDirectionKind =
      MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_WIND_ROSE_DIRECTION_KIND, {100, 64, 150, 24});
  QLabel* pSectors = caption(6518, 92, "Sectors");
  m_pcmbSectors = MakeAnalysisControl<CComboBoxOfSectors>(*this, IDC_WIND_ROSE_SECTORS, {100, 92, 150, 24});
  QLabel* pFormat = caption(4328, 120, "Format");
  CreateFormatSwitch(true);
  m_pradGraphical->setGeometry(100, 120, 36, 24);
  m_pradTabular->setGeometry(138, 120, 36, 24);
  m_pradOneRose = MakeAnalysisControl<QRadioButton>(*this, IDC_WIND_ROSE_ONE_ROSE, {180, 120, 34, 24}, "1");
  m_pradTwelveRoses = MakeAnalysisControl<QRadioButton>(*this, IDC_WIND_ROSE_TWELVE_ROSES, {216, 120, 34, 24}, "12");
  // The style takes the layout's place; never both show.
  m_pradBanded = MakeAnalysisControl<QRadioButton>(*this, IDC_WIND_ROSE_STYLE_BANDED, {180, 120, 34, 24}, "B");
  m_pradSurface = MakeAnalysisControl<QRadioButton>(*this, IDC_WIND_ROSE_STYLE_SURFACE, {216, 120, 34, 24}, "G");
  // The format's row in a layout, each radio as wide as its text in the
  // window's font.
  auto* pFormatRow = new QWidget(this);
  // Adding the radios to this layout makes the row their parent and replaces the positions given
  // above. A hidden radio takes no room in a layout, so whichever pair is shown moves up beside
  // the format radios.
  auto* pFormatLayout = new QHBoxLayout(pFormatRow);
  pFormatLayout->setContentsMargins(0, 0, 0, 0);
  pFormatLayout->setSpacing(2);
  for (QRadioButton* pButton :
       {m_pradGraphical, m_pradTabular, m_pradOneRose, m_pradTwelveRoses, m_pradBanded, m_pradSurface}) {
    pFormatLayout->addWidget(pButton);
  }
  pFormatLayout->addStretch(1);
  // The row is at least as wide as the combos, 150, and wider where the radio texts need more in
  // the current font.
  pFormatRow->setGeometry(100, 120, std::max(150, pFormatRow->sizeHint().width()), 24);
  // The radios now share one parent, and Qt treats ungrouped radios of one parent as a single
  // exclusive set. Without these two groups, choosing a style would clear the choice of layout and
  // the other way round.
  auto* pStyleGroup = new QButtonGroup(this);
  pStyleGroup->addButton(m_pradBanded, BANDED);
  pStyleGroup->addButton(m_pradSurface, SURFACE);
  auto* pLayoutGroup = new QButtonGroup(this);
  pLayoutGroup->addButton(m_pradOneRose, ONE_ROSE);
  pLayoutGroup->addButton(m_pradTwelveRoses, TWELVE_ROSES);
  m_pDirectionCaption = caption(3968, 148, "Direction sensor");
  m_pcmbDirection = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_WIND_ROSE_DIRECTION, {100, 148, 150, 24});
  m_pDataCaption = caption(5700, 176, "Data column");
  m_pcmbDataColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_WIND_ROSE_DATA_COLUMN, {100, 176, 150, 24});
  m_plstColumns = MakeAnalysisControl<CCheckboxListOfColumns>(*this, IDC_WIND_ROSE_COLUMN_LIST, {100, 204, 150, 110});
  m_pSpeedCaption = caption(4862, 204, "Speed sensor");
  m_pcmbSpeed = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_WIND_ROSE_SPEED, {100, 204, 150, 24});
  m_pBinCaption = caption(1142, 232, "Bin column");
  m_pcmbBinColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_WIND_ROSE_BIN_COLUMN, {100, 232, 150, 24});
  m_pbtnClearAll = MakeAnalysisControl<QPushButton>(*this, IDC_WIND_ROSE_CLEAR_ALL, {8, 240, 84, 24}, "Clear All");
  m_pBinSettings = new CSubdlgBinSettings(this);
  m_pBinSettings->m_pCallback = this;
  m_pBinSettings->CreateSubdialog();
  SetControlID(*m_pBinSettings, IDD_SUBDLG_BIN_SETTINGS);
  m_pBinSettings->move(8, 262);
  m_pbtnExportGraphs =
      MakeAnalysisControl<QPushButton>(*this, IDC_WIND_ROSE_EXPORT_GRAPHS, {8, 320, 120, 24}, "Export Graphs...");
  m_pchkDateRangeInTitle = MakeAnalysisControl<QCheckBox>(*this, IDC_WIND_ROSE_DATE_RANGE_IN_TITLE,
                                                          {8, 348, 242, 20}, "Include date range in title");
  m_pFilterPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, 376, kLeftWidth - 8, 170});
  m_pFilterPlaceholder->hide();
  m_pFilterPlaceholder->setEnabled(false);
  m_pSelectColumn = MakeAnalysisControl<QLabel>(*this, IDC_WIND_ROSE_SELECT_COLUMN, {260, 0, 300, 40},
                                                "Select at least one data column from the list on the left.");
  m_pSelectColumn->setAlignment(Qt::AlignCenter);
  // Captions and fields go into the row as two parallel lists in the same order. The check list of
  // columns has no caption of its own, so the lists differ in length after the data column.
  const std::vector<QWidget*> captions{m_pDatasetCaption,    pStatistic,     pKind,           pSectors,    pFormat,
                                       m_pDirectionCaption, m_pDataCaption, m_pSpeedCaption, m_pBinCaption};
  m_leftColumn.AddRow({captions, {m_pcmbDatasets, m_pcmbStatistic, m_pcmbDirectionKind, m_pcmbSectors,
                                  m_pcmbDirection, m_pcmbDataColumn, m_plstColumns, m_pcmbSpeed, m_pcmbBinColumn}});
  m_leftColumn.AddRow({{m_pbtnExportGraphs}});
  m_leftColumn.AddRow({{m_pchkDateRangeInTitle}});
  m_leftColumn.AddRow({{m_pFilterPlaceholder}});
}

// Builds all result widgets once, hidden; later code only fills, shows and hides them. The order
// of creation has no bearing on the layout, since all get the same rectangle.
void CDlgAnalyzeWindRose::CreatePlots() {
  m_pFrequencyRose = MakeResult<CPlotFrequencyBySectorWithLegend>(*this, IDC_WIND_ROSE_FREQUENCY_ROSE, m_apResults);
  m_pStatisticsRose = MakeResult<plotting::MPlotRose>(*this, IDC_WIND_ROSE_STATISTICS_ROSE, m_apResults);
  m_pStatisticsRose->SetAnalysisStyle();
  m_pSurface = MakeResult<CPlotStatisticsBySectorAndBin>(*this, IDC_WIND_ROSE_SURFACE, m_apResults);
  m_pBandedRose = MakeResult<CPlotFrequencyDistributionBySector>(*this, IDC_WIND_ROSE_BANDED_ROSE, m_apResults);
  m_pMonthRose = MakeResult<CPlotStatisticsBySectorAndMonth>(*this, IDC_WIND_ROSE_MONTH_ROSE, m_apResults);
  m_pMonthRoses = MakeResult<CPlotAggregatedRoseStats>(*this, IDC_WIND_ROSE_MONTH_ROSES, m_apResults);
  std::vector<std::string> months;
  // Months are counted from 0 here, so 0 to 11 give the twelve captions in calendar order.
  for (std::uint64_t m = 0; m < 12; ++m) {
    months.push_back(::utilities::GetMonthAbbreviation(m).toStdString());
  }
  AddSmallRoses(*m_pMonthRoses, months);
  m_pHourRoses = MakeResult<CPlotAggregatedRoseStats>(*this, IDC_WIND_ROSE_HOUR_ROSES, m_apResults);
  std::vector<std::string> hours;
  // Twelve windows of two hours each: b = 0 gives "00-02", b = 4 gives "08-10" and b = 11 gives
  // "22-24". The leading zero keeps the captions equally long.
  for (int b = 0; b < 12; ++b) {
    const auto twoDigits = [](int n) { return std::string(n < 10 ? "0" : "").append(std::to_string(n)); };
    hours.push_back(twoDigits(2 * b) + "-" + twoDigits(2 * b + 2));
  }
  AddSmallRoses(*m_pHourRoses, hours);
  m_pHourRose = MakeResult<CPlotStatisticsBySectorAndHour>(*this, IDC_WIND_ROSE_HOUR_ROSE, m_apResults);
  m_pTotalEnergyRose = MakeResult<plotting::MPlotRoseWithLegend>(*this, IDC_WIND_ROSE_TOTAL_ENERGY_ROSE, m_apResults);
  m_pTotalEnergyRose->SetAnalysisStyle();
  m_pTotalEnergyByMonthRose =
      MakeResult<plotting::MPlotRoseWithLegend>(*this, IDC_WIND_ROSE_TOTAL_ENERGY_BY_MONTH_ROSE, m_apResults);
  m_pTotalEnergyByMonthRose->SetAnalysisStyle();
  m_pScatterPlot = MakeResult<CPlotPolarScatterPlot>(*this, IDC_WIND_ROSE_SCATTER_PLOT, m_apResults);
  m_pFrequencyAndEnergyRose = MakeResult<CPlotFrequencyAndEnergyBySectorWithLegend>(
      *this, IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_ROSE, m_apResults);
  m_pFrequencyAndEnergyRoses = MakeResult<CPlotAggregatedFrequencyAndEnergyBySector>(
      *this, IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_ROSES, m_apResults);
  m_pFrequencyGrid = MakeResult<CGridFormattedData>(*this, IDC_WIND_ROSE_FREQUENCY_GRID, m_apResults);
  m_pStatisticsGrid = MakeResult<CGridFormattedData>(*this, IDC_WIND_ROSE_STATISTICS_GRID, m_apResults);
  m_pMonthGrid = MakeResult<CGridFormattedData>(*this, IDC_WIND_ROSE_MONTH_GRID, m_apResults);
  m_pHourGrid = MakeResult<CGridFormattedData>(*this, IDC_WIND_ROSE_HOUR_GRID, m_apResults);
  m_pBinGrid = MakeResult<CGridFormattedData>(*this, IDC_WIND_ROSE_BIN_GRID, m_apResults);
  m_pTotalEnergyGrid = MakeResult<CGridFormattedData>(*this, IDC_WIND_ROSE_TOTAL_ENERGY_GRID, m_apResults);
  m_pTotalEnergyByMonthGrid =
      MakeResult<CGridFormattedData>(*this, IDC_WIND_ROSE_TOTAL_ENERGY_BY_MONTH_GRID, m_apResults);
  m_pFrequencyAndEnergyGrid =
      MakeResult<CGridFormattedData>(*this, IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_GRID, m_apResults);
  m_pFrequencyAndEnergyDatasetsGrid =
      MakeResult<CGridFormattedData>(*this, IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_DATASETS_GRID, m_apResults);
  // The plots that sit in a host with a legend need this further Create once they have a parent.
  // They are hidden again afterwards, so that none shows before there is a result to draw.
  for (plotting::MPlotWithLegend* pHost : std::initializer_list<plotting::MPlotWithLegend*>{
           m_pFrequencyRose, m_pMonthRose, m_pHourRose, m_pTotalEnergyRose, m_pTotalEnergyByMonthRose,
           m_pFrequencyAndEnergyRose}) {
    pHost->Create(this, {0, 0, 100, 100});
    pHost->hide();
  }
}

void CDlgAnalyzeWindRose::ConnectControls() {
  // The statistic decides which direction kinds and data columns are on offer, so both combos are
  // refilled before the computation reads them. For example, going from frequency to mean drops
  // "all direction sensors". The activated signal comes only from the user's choice, so the
  // refills do not start computations of their own.
  connect(m_pcmbStatistic, &QComboBox::activated, this, [this] {
    const platform::CWaitCursor wait;
    UpdateData(true);
    FillDirectionKindCombo();
    FillDataColumnCombo();
    Recompute();
    m_pcmbStatistic->setFocus();
  });
  // These choices change no other list, so computing is enough. The focus goes back to the combo
  // afterwards, so that the user can step on through its entries with the keyboard.
  for (QComboBox* pCombo : std::initializer_list<QComboBox*>{m_pcmbDirectionKind, m_pcmbDirection,
                                                             m_pcmbDataColumn, m_pcmbSpeed, m_pcmbBinColumn,
                                                             m_pcmbSectors}) {
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      Recompute();
      pCombo->setFocus();
    });
  }
  // The clicked signal is not sent by setChecked, so UpdateData(false) can set these radios at the
  // end of a computation without starting another.
  for (QRadioButton* pButton : {m_pradOneRose, m_pradTwelveRoses, m_pradBanded, m_pradSurface}) {
    connect(pButton, &QRadioButton::clicked, this, [this] { Recompute(); });
  }
  // Unlike clicked and activated, itemChanged is also sent when code changes an item. Code that
  // refills the list must block its signals, as FillColumnLists does.
  connect(m_plstColumns, &QListWidget::itemChanged, this, [this] { Recompute(); });
  connect(m_pbtnClearAll, &QPushButton::clicked, this, [this] {
    m_plstColumns->UncheckAll();
    Recompute();
  });
  connect(m_pchkDateRangeInTitle, &QCheckBox::clicked, this, [this] {
    // Without sub-plots in the aggregated plot there is no title to redo. The box's state is not
    // lost: the next UpdateData(true) reads it.
    if (!m_pFrequencyAndEnergyRoses->GetSubPlots().empty()) {
      UpdateData(true);
      UpdateControls();
      Recompute();
    }
  });
  connect(m_pbtnExportGraphs, &QPushButton::clicked, this, [this] { OnExportGraphs(); });
}

// Fills the lists that do not depend on a dataset's columns. m_bInitialising is cleared only after
// the controls are set, so a handler that fires before then returns from Recompute at once.
// Selecting the statistic at the end sends no activated signal, so nothing is computed here.
bool CDlgAnalyzeWindRose::OnInitDialog() {
  CDlgAnalyze::OnInitDialog();
  FillStatisticCombo();
  FillDirectionKindCombo();
  m_pcmbDirectionKind->SelectItemData(ALL_DIRECTION_SENSORS);
  m_pcmbSectors->Fill(kMaximumSectors, false);
  UpdateData(false);
  UpdateControls();
  m_bInitialising = false;
  m_pcmbStatistic->SelectItemData(WIND_ROSE_FREQUENCY_AND_ENERGY);
  return false;
}

void CDlgAnalyzeWindRose::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

// Gives every plot and grid the same rectangle to the right of the left column, shown or not, so
// that showing another needs no new layout. If the left column fits in 250, a window 1000 wide
// leaves results from 252 with a width of 748. In a window narrower than the column the width
// stops at 0.
void CDlgAnalyzeWindRose::LayoutControls() {
  const int nLeft = FitLeftColumn() + 2;
  const QRect results(nLeft, 0, std::max(0, width() - nLeft), height());
  for (QWidget* pResult : m_apResults) {
    pResult->setGeometry(results);
  }
  m_pSelectColumn->setGeometry(results);
  // The filter panel is made later than the other controls, so it may be missing here. Its top
  // stays and its bottom follows the window: a height of 700 gives 699, as QRect counts the last
  // pixel as inside. Below 400 the panel keeps its bottom at 399 and runs out of the window rather
  // than being squeezed.
  if (m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated()) {
    QRect panel = m_upSubdlgFilterSettings->geometry();
    panel.setBottom(std::max(height(), 400) - 1);
    m_upSubdlgFilterSettings->setGeometry(panel);
  }
}

// The initial value is the answer for a combo with nothing selected, so callers get a usable
// statistic even before the combo is filled.
int CDlgAnalyzeWindRose::GetStatistic() const {
  std::int64_t nStatistic = WIND_ROSE_FREQUENCY_AND_ENERGY;
  m_pcmbStatistic->GetSelectedItemData(nStatistic);
  return static_cast<int>(nStatistic);
}

int CDlgAnalyzeWindRose::GetDirectionKind() const {
  std::int64_t nKind = DIRECTION;
  m_pcmbDirectionKind->GetSelectedItemData(nKind);
  return static_cast<int>(nKind);
}

// Offers the statistics that suit the dataset selection and tries to keep the current one; -1 is
// passed where nothing was selected. Run this before FillDirectionKindCombo, which reads the
// statistic chosen here.
void CDlgAnalyzeWindRose::FillStatisticCombo() {
  const int nKept = m_pcmbStatistic->currentIndex() >= 0 ? GetStatistic() : -1;
  m_pcmbStatistic->clear();
  m_pcmbStatistic->AddItem("occurrences", WIND_ROSE_OCCURRENCES);
  m_pcmbStatistic->AddItem("frequency", WIND_ROSE_FREQUENCY);
  // Recalculate can serve more than one dataset only with direction frequencies and with frequency
  // and energy, so the statistics that need one chosen data column are left out otherwise.
  if (m_nDatasetSelectionState == ONE_DATASET) {
    m_pcmbStatistic->AddItem("mean", WIND_ROSE_MEAN);
    m_pcmbStatistic->AddItem("min", WIND_ROSE_MINIMUM);
    m_pcmbStatistic->AddItem("max", WIND_ROSE_MAXIMUM);
    m_pcmbStatistic->AddItem("std. dev.", WIND_ROSE_STANDARD_DEVIATION);
    m_pcmbStatistic->AddItem("freq. & energy", WIND_ROSE_FREQUENCY_AND_ENERGY);
    m_pcmbStatistic->AddItem("total energy", WIND_ROSE_TOTAL_ENERGY);
    m_pcmbStatistic->AddItem("scatter plot", WIND_ROSE_SCATTER_PLOT);
  } else {
    m_pcmbStatistic->AddItem("freq. & energy", WIND_ROSE_FREQUENCY_AND_ENERGY);
  }
  m_pcmbStatistic->SelectItemData(nKept);
}

// Keeps the list of kinds in step with the branches of Recalculate: an entry added here needs a
// unit that is computed there for the current statistic.
void CDlgAnalyzeWindRose::FillDirectionKindCombo() {
  const int nKept = m_pcmbDirectionKind->currentIndex() >= 0 ? GetDirectionKind() : -1;
  const int nStatistic = GetStatistic();
  m_pcmbDirectionKind->clear();
  if (m_nDatasetSelectionState == ALL_DATASETS) {
    m_pcmbDirectionKind->AddItem("primary direction", ALL_DIRECTION_SENSORS);
  } else {
    // The unit behind this entry takes direction columns alone and no data column, so it can count
    // but has no values for a mean, a minimum or a maximum.
    if (nStatistic == WIND_ROSE_OCCURRENCES || nStatistic == WIND_ROSE_FREQUENCY) {
      m_pcmbDirectionKind->AddItem("all direction sensors", ALL_DIRECTION_SENSORS);
    }
    m_pcmbDirectionKind->AddItem("direction", DIRECTION);
    m_pcmbDirectionKind->AddItem("direction and month", DIRECTION_AND_MONTH);
    // Total energy is computed only as a whole and by month, so there is nothing to show by hour
    // or by bin.
    if (nStatistic != WIND_ROSE_TOTAL_ENERGY) {
      m_pcmbDirectionKind->AddItem("direction and hour", DIRECTION_AND_HOUR);
      m_pcmbDirectionKind->AddItem("direction and bin", DIRECTION_AND_BIN);
    }
  }
  m_pcmbDirectionKind->SelectItemData(nKept);
}

// Refills the data columns for the current dataset and statistic, keeping the selected column
// where it is still listed. Frequency and energy narrows the list to mean speeds: a temperature
// column chosen before gives way to the primary speed, and that speed stays selected when the user
// returns to a statistic that lists all columns.
void CDlgAnalyzeWindRose::FillDataColumnCombo() {
  const TriKey kept = m_pcmbDataColumn->GetSelectedColumnKey();
  const std::string datasetID = m_pcmbDatasets->GetSelectedDatasetID();
  m_pcmbDataColumn->FillFromWorkbook(
      *m_pWorkbook,
      DatasetColumns(datasetID, GetStatistic() == WIND_ROSE_FREQUENCY_AND_ENERGY ? EMeasurementType::HWS
                                                                                  : EMeasurementType{}),
      false);
  if (!m_pcmbDataColumn->SelectColumnKey(m_pWorkbook, kept)) {
    // A new dataset starts on its primary speed.
    const TriKey primary = aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook)
                               .GetPrimaryColumnKey(datasetID, ToCode(EMeasurementType::HWS));
    // The last resort is the first entry; an empty combo is left without a selection.
    if (!m_pcmbDataColumn->SelectColumnKey(m_pWorkbook, primary) && m_pcmbDataColumn->count() > 0) {
      m_pcmbDataColumn->setCurrentIndex(0);
    }
  }
}

// Refills every column list for the selected dataset. Each selection is read before its combo is
// filled, since filling replaces the entries, and falls back in turn to a primary column and to
// the first entry. The data column must come before the bin column, which falls back to it.
void CDlgAnalyzeWindRose::FillColumnLists() {
  const std::string datasetID = m_pcmbDatasets->GetSelectedDatasetID();
  // Recalculate uses these keys when all direction sensors of one dataset are asked for. They are
  // gathered only here, so a change to the dataset's columns reaches that view only after this has
  // run.
  m_akDatasetVanes.clear();
  for (const aeolyx_engine_lib::CDataColumn* pColumn :
       aeolyx_engine_lib::CColumnFinderWB(m_pWorkbook).FindColumns(DatasetColumns(datasetID, EMeasurementType::WD))) {
    m_akDatasetVanes.push_back(pColumn->GetTriKey());
  }
  const TriKey keptDirection = m_pcmbDirection->GetSelectedColumnKey();
  m_pcmbDirection->FillFromWorkbook(*m_pWorkbook, DatasetColumns(datasetID, EMeasurementType::WD), false);
  if (!m_pcmbDirection->SelectColumnKey(m_pWorkbook, keptDirection)) {
    const TriKey primary =
        aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetPrimaryColumnKey(datasetID, ToCode(EMeasurementType::WD));
    if (!m_pcmbDirection->SelectColumnKey(m_pWorkbook, primary) && m_pcmbDirection->count() > 0) {
      m_pcmbDirection->setCurrentIndex(0);
    }
  }
  FillDataColumnCombo();
  const TriKey keptSpeed = m_pcmbSpeed->GetSelectedColumnKey();
  m_pcmbSpeed->FillFromWorkbook(*m_pWorkbook, DatasetColumns(datasetID, EMeasurementType::HWS), false);
  if (!m_pcmbSpeed->SelectColumnKey(m_pWorkbook, keptSpeed)) {
    const TriKey primary =
        aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetPrimaryColumnKey(datasetID, ToCode(EMeasurementType::HWS));
    if (!m_pcmbSpeed->SelectColumnKey(m_pWorkbook, primary) && m_pcmbSpeed->count() > 0) {
      m_pcmbSpeed->setCurrentIndex(0);
    }
  }
  const TriKey keptBin = m_pcmbBinColumn->GetSelectedColumnKey();
  m_pcmbBinColumn->FillFromWorkbook(*m_pWorkbook, DatasetColumns(datasetID, EMeasurementType{}), false);
  // Bins by the data column itself unless an earlier choice still exists in this dataset.
  if (!m_pcmbBinColumn->SelectColumnKey(m_pWorkbook, keptBin) &&
      !m_pcmbBinColumn->SelectColumnKey(m_pWorkbook, m_pcmbDataColumn->GetSelectedColumnKey()) &&
      m_pcmbBinColumn->count() > 0) {
    m_pcmbBinColumn->setCurrentIndex(0);
  }
  // The checked columns follow to the new dataset by their IDs.
  std::vector<TriKey> checked = m_plstColumns->GetCheckedColumnKeys();
  for (TriKey& key : checked) {
    key.m_sDatasetID = datasetID;
  }
  // Filling and checking by code would send itemChanged, and with it Recompute, again and again on
  // a half-filled list. The block lasts to the end of the function; the caller then computes once.
  const QSignalBlocker block(m_plstColumns);
  m_plstColumns->FillFromWorkbook(*m_pWorkbook, DatasetColumns(datasetID, EMeasurementType{}), false);
  m_plstColumns->UncheckAll();
  m_plstColumns->CheckColumnKeys(checked, false);
}

// Matches the scopes the filter panel offers to the dataset selection. The two flags must be set
// before the scope combo is filled. With neither one dataset nor all datasets selected, both flags
// are false.
void CDlgAnalyzeWindRose::ConfigureFilterScope() {
  if (m_upSubdlgFilterSettings == nullptr || !m_upSubdlgFilterSettings->IsCreated()) {
    return;
  }
  // The concurrency group is shown or hidden with the other controls: showing
  // it here and hiding it there would lay the panel out again on every refresh.
  m_upSubdlgFilterSettings->m_bOfferWithinDataset = m_nDatasetSelectionState == ONE_DATASET;
  m_upSubdlgFilterSettings->m_bOfferAcrossDatasets = m_nDatasetSelectionState == ALL_DATASETS;
  m_upSubdlgFilterSettings->FillScopeCombo();
  m_upSubdlgFilterSettings->UpdateControlStates();
}

// Empties the units so that the next Recalculate starts from the workbook. The first three are
// replaced by new objects, so pointers into the old ones end here; RefreshFromWorkbook therefore
// computes and draws again right after this.
void CDlgAnalyzeWindRose::ResetUnits() {
  m_pFrequency = std::make_unique<aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle>();
  m_pStatistics = std::make_unique<aeolyx_engine_lib::CVizadivaStatisticsBySectorCaboodle>();
  m_pSpeedAndEnergyCaboodle = std::make_unique<aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySectorCaboodle>();
  // A workbook change may leave keys and filter as they were but not the
  // data: nothing may be reused.
  m_totalEnergy.Reset();
  m_totalEnergy.SetDirty(true);
  // The units split twelve ways are dear to empty: only those a computation
  // filled since the last reset are emptied again.
  if (m_bTotalEnergyByMonthFilled) {
    m_totalEnergyByMonth.Reset();
    m_totalEnergyByMonth.SetDirty(true);
    m_bTotalEnergyByMonthFilled = false;
  }
  m_byMonth.Clear();
  m_byMonth.SetDirty(true);
  for (aeolyx_engine_lib::CVizadivaStatisticsBySector& unit : m_byMonth.m_aMonthUnits) {
    unit.SetDirty(true);
  }
  if (m_bByHourFilled) {
    m_byHour.Clear();
    for (aeolyx_engine_lib::CVizadivaStatisticsBySector& unit : m_byHour.m_aWindowUnits) {
      unit.SetDirty(true);
    }
    m_byHour.m_AllHoursUnit.SetDirty(true);
    m_bByHourFilled = false;
  }
  m_speedAndEnergy.Reset();
  m_speedAndEnergy.SetDirty(true);
  m_byBin.SetDirty(true);
  m_byBinBanded.SetDirty(true);
}

// Moves the settings between controls and members: true reads the controls, false writes them. The
// checked columns go one way only, as the list itself keeps them. With neither radio of a pair
// checked, reading gives graphical, twelve roses and banded.
void CDlgAnalyzeWindRose::UpdateData(bool bSaveAndValidate) {
  if (m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated()) {
    m_upSubdlgFilterSettings->UpdateData(bSaveAndValidate);
  }
  if (bSaveAndValidate) {
    m_nFormat = m_pradTabular->isChecked() ? TABULAR : GRAPHICAL;
    m_nLayout = m_pradOneRose->isChecked() ? ONE_ROSE : TWELVE_ROSES;
    m_nStyle = m_pradSurface->isChecked() ? SURFACE : BANDED;
    m_bDateRangeInTitle = m_pchkDateRangeInTitle->isChecked();
    m_akCheckedColumns = m_plstColumns->GetCheckedColumnKeys();
  } else {
    m_pradGraphical->setChecked(m_nFormat == GRAPHICAL);
    m_pradTabular->setChecked(m_nFormat == TABULAR);
    m_pradOneRose->setChecked(m_nLayout == ONE_ROSE);
    m_pradTwelveRoses->setChecked(m_nLayout == TWELVE_ROSES);
    m_pradBanded->setChecked(m_nStyle == BANDED);
    m_pradSurface->setChecked(m_nStyle == SURFACE);
    m_pchkDateRangeInTitle->setChecked(m_bDateRangeInTitle);
    // The panel shows the bins the unit used, where the user fixed none.
    const aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection& bins = IsBandedView() ? m_byBinBanded : m_byBin;
    aeolyx_engine_lib::CBinSettings& settings = m_pBinSettings->m_BinSettings;
    // Only the value is filled in and the set flag stays off, so the next computation is still
    // free to choose. If the user fixed a width of 5 and the unit used a start of 0, the panel
    // keeps 5 and shows 0.
    if (!settings.m_fBinWidth.m_bIsSet) {
      settings.m_fBinWidth.m_fValue = bins.GetBinWidth();
    }
    if (!settings.m_fBinStart.m_bIsSet) {
      settings.m_fBinStart.m_fValue = bins.GetFirstBinEdge();
    }
    m_pBinSettings->UpdateData(false);
  }
}

// Common path for changes in the controls. The controls are read first because Recalculate takes
// the checked columns and the style from members; otherwise it would compute for the previous
// choice. With bLoadValues false the controls are not written back afterwards.
void CDlgAnalyzeWindRose::Recompute(bool bLoadValues) {
  if (m_bInitialising) {
    return;
  }
  const platform::CWaitCursor wait;
  UpdateData(true);
  Recalculate();
  ShowResults(bLoadValues);
}

// Draws what Recalculate left in the units. The controls are written after the computation, since
// the bin panel shows the bins it used. The deferral is lifted before the one closing
// LayoutControls, so that showing and hiding controls ends in a single layout.
void CDlgAnalyzeWindRose::ShowResults(bool bLoadValues) {
  m_bLayoutDeferred = true;
  DisplayResults();
  if (bLoadValues) {
    UpdateData(false);
  }
  m_bLayoutDeferred = false;
  LayoutControls();
}

// Computes only what the chosen statistic and direction kind show; other units keep their earlier
// contents. Total energy and frequency and energy have units of their own and return before the
// switch, which serves the remaining statistics by direction kind. An early return leaves the
// units unchanged.
void CDlgAnalyzeWindRose::Recalculate() {
  aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  if (m_pWorkbook->GetDatasetIDs(false).empty() || pCriteria == nullptr) {
    return;
  }
  const auto sectors = static_cast<std::uint64_t>(m_pcmbSectors->GetNumberOfSectors());
  const int nStatistic = GetStatistic();
  const int nKind = GetDirectionKind();
  const bool bAllDatasets = m_nDatasetSelectionState == ALL_DATASETS;
  const TriKey directionKey = m_pcmbDirection->GetSelectedColumnKey();
  const TriKey dataKey = m_pcmbDataColumn->GetSelectedColumnKey();
  // With all datasets no direction column is chosen in the combo, and plain statistics of kind 0
  // do not read it either. In the remaining cases the key must name an existing column, or nothing
  // is computed.
  const bool bNeedsDirection = !(bAllDatasets || (IsPlainWindRoseStatistic(nStatistic) && nKind == 0));
  if (bNeedsDirection && m_pWorkbook->GetDataColumn(directionKey) == nullptr) {
    return;
  }
  // Created after the checks, so that a call with nothing to compute shows no status. The pointer
  // is held to the end of the function, through whichever return is taken.
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  if (nStatistic == WIND_ROSE_SCATTER_PLOT) {
    return;
  }
  if (nStatistic == WIND_ROSE_TOTAL_ENERGY) {
    const std::string datasetID = m_pcmbDatasets->GetSelectedDatasetID();
    m_totalEnergy.Generate(*m_pWorkbook, datasetID, *pCriteria, directionKey, sectors);
    if (m_pWorkbook->GetDataset(datasetID) != nullptr) {
      // Each month in turn takes the filter's month part.
      aeolyx_engine_lib::CFilterCriteria allMonths(*pCriteria);
      allMonths.GetTimeCriterionForChange().SetMonth(-1);
      // Set before Generate, so that the next ResetUnits empties the unit even if the computation
      // does not run to its end. The total above keeps the filter's own month; only the copy drops
      // it.
      m_bTotalEnergyByMonthFilled = true;
      m_totalEnergyByMonth.Generate(*m_pWorkbook, datasetID, allMonths, directionKey, sectors);
    }
    return;
  }
  if (nStatistic == WIND_ROSE_FREQUENCY_AND_ENERGY) {
    // Across datasets the caboodle gets neither the data nor the direction key, as the combos hold
    // the columns of a single dataset.
    if (bAllDatasets) {
      std::uint64_t nSectors = sectors;
      m_pSpeedAndEnergyCaboodle->GenerateVizadivas(*m_pWorkbook, *pCriteria, nSectors, GetFilterDescription());
    } else {
      m_speedAndEnergy.Calculate(*m_pWorkbook, *pCriteria, dataKey, directionKey, sectors);
    }
    return;
  }
  switch (nKind) {
    case DIRECTION_AND_MONTH:
      m_byMonth.Generate(*m_pWorkbook, *pCriteria, dataKey, directionKey, sectors);
      break;
    case DIRECTION_AND_HOUR:
      m_bByHourFilled = true;
      m_byHour.Generate(*m_pWorkbook, *pCriteria, dataKey, directionKey, sectors);
      break;
    case DIRECTION:
      // Clearing first means that an empty check list leaves no entries, rather than those of the
      // last run.
      m_pStatistics->m_aEntries.clear();
      if (!m_akCheckedColumns.empty()) {
        m_pStatistics->GenerateVizadivas(*m_pWorkbook, *pCriteria, m_akCheckedColumns, directionKey, sectors);
      }
      break;
    case ALL_DIRECTION_SENSORS: {
      std::vector<TriKey> keys;
      // Across datasets each one is represented by its primary direction column; within one
      // dataset all of its mean direction columns are compared.
      if (bAllDatasets) {
        for (const aeolyx_engine_lib::CDataColumn* pColumn :
             aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook)
                 .GetPrimaryColumns(m_pWorkbook->GetDatasetIDs(true), ToCode(EMeasurementType::WD))) {
          keys.push_back(pColumn->GetTriKey());
        }
      } else {
        keys = m_akDatasetVanes;
      }
      m_pFrequency->m_aEntries.clear();
      m_pFrequency->GenerateVizadivas(*m_pWorkbook, keys, *pCriteria, sectors, bAllDatasets);
      break;
    }
    // Each style has its own unit, so going from one to the other does not mix up their bins.
    case DIRECTION_AND_BIN:
      (IsBandedView() ? m_byBinBanded : m_byBin)
          .Compute(*m_pWorkbook, *pCriteria, dataKey, directionKey, sectors, m_pcmbBinColumn->GetSelectedColumnKey(),
                   m_pBinSettings->m_BinSettings);
      break;
    default:
      break;
  }
}

// The banded style applies only to counts and frequencies by direction and bin; a mean by bin goes
// to the surface unit whatever the style radio says. The style comes from the member and the rest
// straight from the combos, so UpdateData(true) must run first after a click on a style radio.
bool CDlgAnalyzeWindRose::IsBandedView() const {
  const int nStatistic = GetStatistic();
  return m_nStyle == BANDED && (nStatistic == WIND_ROSE_OCCURRENCES || nStatistic == WIND_ROSE_FREQUENCY) &&
         GetDirectionKind() == DIRECTION_AND_BIN;
}

void CDlgAnalyzeWindRose::RefreshFromWorkbook() {
  // The panel's own refresh may tell of changed settings: the one
  // computation follows below.
  m_bInitialising = true;
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  const platform::CWaitCursor wait;
  // The lists are rebuilt only when stale, which leaves the user's selections untouched on other
  // refreshes. The dataset combo comes first, since the column lists are filled for the dataset
  // selected in it, and the statistics come before the direction kinds that depend on them.
  if (AreListsStale()) {
    if (m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated()) {
      // The window works by direction itself.
      m_upSubdlgFilterSettings->ShowOptionGroup(CSubdlgFilterSettings::DIRECTION_SECTOR_GROUP, false);
      m_upSubdlgFilterSettings->ArrangeControls();
    }
    RefillDatasetCombo();
    ConfigureFilterScope();
    FillColumnLists();
    FillStatisticCombo();
    FillDirectionKindCombo();
  }
  m_bInitialising = false;
  // The steps of Recompute with ResetUnits between reading the controls and computing. It runs
  // even when the lists are current, since values can change while the columns stay the same.
  UpdateData(true);
  ResetUnits();
  Recalculate();
  ShowResults(true);
}

// With all datasets selected the column combos are left as they are, so returning to the same
// dataset finds the earlier choices. The statistics are refilled before the direction kinds, and
// the single computation comes last.
void CDlgAnalyzeWindRose::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  if (m_nDatasetSelectionState == ONE_DATASET) {
    FillColumnLists();
  }
  ConfigureFilterScope();
  FillStatisticCombo();
  FillDirectionKindCombo();
  Recompute();
}

void CDlgAnalyzeWindRose::OnFilterSettingsChanged() { Recompute(); }

// Computes without writing the controls back, so that a panel whose change led here is not
// overwritten while the user is still editing it.
void CDlgAnalyzeWindRose::OnSettingsChanged() { Recompute(false); }

// No computation is needed: Recalculate does not read the format, so the units hold the same
// results for plot and table. Only the format member and what is shown change.
void CDlgAnalyzeWindRose::OnFormatChanged() {
  if (m_bInitialising) {
    return;
  }
  UpdateData(true);
  UpdateControls();
  update();
}

}  // namespace ui
