/*
 * Runs the analysis window for long records: the chosen display decides which inputs show, which
 * unit is calculated and which plot and table appear. A change of input goes through ReadControls,
 * which copies the widgets into the settings and hands them to the analysis, then DeleteResults,
 * then DisplayResults, which calls one Show method that builds its unit on demand.
 * UpdateControlStates then reveals the matching widgets. Nothing is calculated before
 * RefreshFromWorkbook has made the settings and the analysis. Tables hold references into the
 * units, so a table has to be dropped before its unit is rebuilt or freed.
 */
#include "ui/analysis/dlg_analyze_long_term_patterns.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/longterm/by_year_units.h"
#include "engine/analysis/statistics/longterm/long_term_analysis.h"
#include "engine/analysis/statistics/longterm/reference_long_term_trends.h"
#include "engine/analysis/statistics/longterm/reference_periods.h"
#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"
#include "engine/analysis/statistics/longterm/vizadiva_typicality.h"
#include "engine/analysis/statistics/periods/annual_means_caboodle.h"
#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_quarterly.h"
#include "engine/analysis/statistics/time/statistics_by_year_and_month.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/counting_grid_note.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/views/data_frame_spy.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "grids/formatters/annual_means_caboodle_table.h"
#include "grids/formatters/diurnal_profile_by_year_table.h"
#include "grids/formatters/frequency_by_bin_tables.h"
#include "grids/formatters/homogeneity_tests_table.h"
#include "grids/formatters/monthly_means_caboodle_table.h"
#include "grids/formatters/monthly_profile_of_columns_table.h"
#include "grids/formatters/period_statistics_tables.h"
#include "grids/formatters/reference_long_term_trends_table.h"
#include "grids/formatters/reference_periods_table.h"
#include "grids/formatters/single_statistic_tables.h"
#include "grids/formatters/trend_tests_table.h"
#include "grids/grid_formatted_data.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "grids/formatters/frequency_tables.h"
#include "platform/profile_store.h"
#include "platform/wait_cursor.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/plot_polar_rose_with_legend.h"
#include "ui/analysis/annual_means_normal_fit.h"
#include "ui/analysis/bin_edges_in_use.h"
#include "widgets/application_services.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/column_choice.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/status/popup_status.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "ui/plots/plot_aggregated_means.h"
#include "ui/plots/plot_annual_means.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_monthly_means_profile.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

// Stands in when the selected key no longer finds a column in the workbook, so that the series and
// the year shades still have a colour to start from.
constexpr platform::ColorRef kMissingColumnColor = 0x0000FF;
// Room below the plot and the statistics tables for the tests' table.
constexpr int kTestsTableHeight = 280;
// Used twice by LayoutControls: between the tests' table and the window's bottom, and between that
// table and the plot or statistics above it.
constexpr int kTestsTableGap = 15;
// Few years: a coarser histogram than the unit's default.
constexpr std::uint64_t kAnnualMeansFewestBins = 10;
// CreateControls writes both limits into the annual means' histogram alone; the histogram by year
// keeps the limits of its own unit.
constexpr std::uint64_t kAnnualMeansMostBins = 20;
constexpr platform::ColorRef kNormalFitColor = 0x000000;
// The same for the series over all years in the rose, both profiles by year and the histogram by
// year, so that it stands apart from the shades of the data column's colour that the single years
// get.
constexpr platform::ColorRef kAllYearsColor = 0x000000;
// The first choice in the sectors combo: 12 sectors of 30 degrees each.
constexpr int kRoseSectors = 12;

// The long-term trends need records this long.
constexpr std::uint64_t kLongTermTrendsYears = 15;

// LoadSettings and SaveSettings share this section and the four keys below. A changed name makes
// the values users have already stored unreadable, and the defaults come back.
const char* const kProfileSection = "DlgAnalyzeLongTerm";
const char* const kProfileDisplay = "DisplayMode";
// Kept as text and not as an integer, since the level is held as a float; LoadSettings parses it
// back.
const char* const kProfileSignificance = "SignificanceInPercent";
const char* const kProfileFormat = "FormatGraphicalOrTabular";
const char* const kProfileMeansFrequency = "FrequencyAnnualQuarterlyOrMonthly";

// Types whose means divide meaningfully by their long-term mean.
bool IsNormalizable(std::int32_t type) {
  // A list of what is allowed: a type missing here gets no Normalize box and no normalized plot.
  // TMP and VWS are left out, as their long-term mean can be near zero or depend on where the
  // scale starts.
  static constexpr EMeasurementType kTypes[] = {
      EMeasurementType::QUALITY, EMeasurementType::HWS,   EMeasurementType::PRES,  EMeasurementType::RH,
      EMeasurementType::WTO,     EMeasurementType::TI,    EMeasurementType::AIR_DENSITY, EMeasurementType::GHI,
      EMeasurementType::DHI,     EMeasurementType::DNI,   EMeasurementType::BATTV, EMeasurementType::WPD,
      EMeasurementType::RAINFALL, EMeasurementType::EWAD};
  // The combos deliver types as plain integer codes, so each listed type is converted before it is
  // compared.
  return std::any_of(std::begin(kTypes), std::end(kTypes), [type](EMeasurementType t) { return ToCode(t) == type; });
}

// The rolling mean also takes signed and offset quantities, not directions.
bool IsOfferedForRollingMeans(std::int32_t type) {
  return IsNormalizable(type) || type == ToCode(EMeasurementType::VWS) || type == ToCode(EMeasurementType::TMP) ||
         type == ToCode(EMeasurementType::DISPLACEMENT_HEIGHT);
}

// True for the displays that have a normalized twin plot in GetDisplayPlot. A display added here
// needs such a twin as well, or the box would show without an effect.
bool IsNormalizableDisplay(int nDisplay) {
  using D = CDlgAnalyzeLongTermPatterns;
  return nDisplay == D::ANNUAL_MEANS || nDisplay == D::MONTHLY_MEANS || nDisplay == D::ROLLING_MEANS;
}

// Displays that work on a measurement type rather than on one data column. The type and column
// combos occupy the same place, so a display may satisfy this or ShowsColumn, not both;
// REFERENCE_PERIODS satisfies neither.
bool ShowsType(int nDisplay) {
  return IsNormalizableDisplay(nDisplay) || nDisplay == CDlgAnalyzeLongTermPatterns::MONTHLY_PROFILE ||
         nDisplay == CDlgAnalyzeLongTermPatterns::LONG_TERM_TRENDS;
}

// Tables alone, in either format.
bool IsTableOnly(int nDisplay) {
  // GetDisplayPlot has no plot for these two, so UpdateControlStates shows their grid even while
  // the format is graphical and disables the two format buttons.
  return nDisplay == CDlgAnalyzeLongTermPatterns::REFERENCE_PERIODS ||
         nDisplay == CDlgAnalyzeLongTermPatterns::LONG_TERM_TRENDS;
}

// The two displays that share the trend plot, the period statistics and the choice of annual,
// quarterly or monthly means. They differ in the table below, which GetTestsGrid picks.
bool IsTestDisplay(int nDisplay) {
  return nDisplay == CDlgAnalyzeLongTermPatterns::TREND_ANALYSIS ||
         nDisplay == CDlgAnalyzeLongTermPatterns::DISCONTINUITY_ANALYSIS;
}

// Displays that analyse one data column of a single dataset; FillDisplayCombo does not offer them
// for all datasets together.
bool ShowsColumn(int nDisplay) {
  return nDisplay == CDlgAnalyzeLongTermPatterns::ANNUAL_MEANS_HISTOGRAM ||
         nDisplay == CDlgAnalyzeLongTermPatterns::FREQUENCY_ROSE_BY_YEAR ||
         nDisplay == CDlgAnalyzeLongTermPatterns::MONTHLY_PROFILE_BY_YEAR ||
         nDisplay == CDlgAnalyzeLongTermPatterns::DIURNAL_PROFILE_BY_YEAR ||
         nDisplay == CDlgAnalyzeLongTermPatterns::FREQUENCY_HISTOGRAM_BY_YEAR || IsTestDisplay(nDisplay);
}

// The two histograms take their bins from the panel.
bool ShowsBins(int nDisplay) {
  // Each of the two has its own stored settings: the annual means use m_SecondBinSettings, the
  // histogram by year m_BinSettings. WriteBinPanel and ReadControls have to keep to the same
  // pairing.
  return nDisplay == CDlgAnalyzeLongTermPatterns::ANNUAL_MEANS_HISTOGRAM ||
         nDisplay == CDlgAnalyzeLongTermPatterns::FREQUENCY_HISTOGRAM_BY_YEAR;
}



// The one rule for which columns the lists offer: visible ones, of any origin, in display order.
// The rose's offer and the direction combo both go through it, so they agree on what counts as a
// direction sensor.
aeolyx_engine_lib::CColumnExpression DatasetColumns(const std::string& datasetID,
                                                    const aeolyx_engine_lib::STypeSubtypeKey& key) {
  return aeolyx_engine_lib::CColumnExpression(datasetID, key, aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
                                              aeolyx_engine_lib::EColumnOriginFilter::ANY,
                                              aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
}

// Decides both whether the rose by year is offered and what the direction combo lists. Changed in
// one of those places only, the rose could be offered with no sensor to choose.
const aeolyx_engine_lib::STypeSubtypeKey kMeanDirection =
    aeolyx_engine_lib::MakeTypeKey(EMeasurementType::WD, EMeasurementSubtype::MEAN);

// A year's (or all years') counts that hold a step: one that holds none
// draws no series, not a line of zeros.
bool CountsAStep(const std::vector<std::uint64_t>& counts) {
  // Counts of 0, 0, 3 give true; all zeros give false, and so does an empty vector, since any_of
  // over nothing is false.
  return std::any_of(counts.begin(), counts.end(), [](std::uint64_t n) { return n != 0; });
}

// The dialog is the parent and so, by Qt's rules, deletes the grid. It starts hidden because the
// result widgets overlap; UpdateControlStates reveals the one in use.
CGridFormattedData* MakeGrid(QWidget& parent, int nID) {
  auto* pGrid = new CGridFormattedData(&parent);
  SetControlID(*pGrid, nID);
  pGrid->CreateGrid();
  pGrid->hide();
  return pGrid;
}

}  // namespace

// Builds the window without calculating: the settings and the analysis are still null here, and
// the display combo stays empty until the first refresh, so GetDisplayMode gives -1.
CDlgAnalyzeLongTermPatterns::CDlgAnalyzeLongTermPatterns(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_LONG_TERM_PATTERNS, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  // Set ahead of CreateControls, which makes the dataset combo.
  m_bOfferAllDatasetsEntry = true;
  if (const platform::CProfileStore* pProfile = GetApplicationProfile()) {
    // Only a stored 1 turns this on. It reveals the label of typical years, and
    // UpdateControlStates asks for the typicality test in this mode alone.
    m_bMasterMode = pProfile->ReadProfileInt("Settings", "Master", 0) == 1;
  }
  // Has to come before LoadSettings, which selects items and checks buttons in the widgets made
  // here.
  CreateControls();
  LoadSettings();
  resize(1000, 700);
  // Qt holds back the resize event of a window that is not yet shown, so the first layout is done
  // by hand.
  LayoutControls();
  UpdateControlStates();
}

// The child widgets are deleted later, by the QWidget base destructor, so the display combo can
// still be read at this point.
CDlgAnalyzeLongTermPatterns::~CDlgAnalyzeLongTermPatterns() { SaveSettings(); }

// Restores the last session's choices. Without a profile, or for a value that is not there, the
// members keep their initial values.
void CDlgAnalyzeLongTermPatterns::LoadSettings() {
  const platform::CProfileStore* pProfile = GetApplicationProfile();
  if (pProfile == nullptr) {
    return;
  }
  // Only remembered, as the display combo has no items yet; FillDisplayCombo selects it on its
  // first filling.
  m_nStoredDisplay = pProfile->ReadProfileInt(kProfileSection, kProfileDisplay, TREND_ANALYSIS);
  const QString significance =
      QString::fromStdString(pProfile->ReadProfileString(kProfileSection, kProfileSignificance, "")).trimmed();
  bool bNumber = false;
  const double dSignificance = significance.toDouble(&bNumber);
  // A missing or unreadable text leaves the level at its initial value, where using the failed
  // conversion would set it to 0.
  if (bNumber) {
    m_fSignificance = static_cast<float>(dSignificance);
  }
  // Any stored number other than TABULAR is taken as graphical, so an odd value still leads to one
  // of the two buttons.
  m_nFormat = pProfile->ReadProfileInt(kProfileSection, kProfileFormat, m_nFormat) == TABULAR ? TABULAR : GRAPHICAL;
  // The result indexes m_apradMeans, which holds three buttons: a stored 7 becomes MONTHLY and a
  // stored -2 becomes ANNUALLY instead of reading outside the array.
  m_nMeansFrequency =
      std::clamp(pProfile->ReadProfileInt(kProfileSection, kProfileMeansFrequency, m_nMeansFrequency),
                 static_cast<std::int32_t>(ANNUALLY), static_cast<std::int32_t>(MONTHLY));
  // A level none of the items has selects the first, so that the first
  // reading of the controls takes it.
  if (!m_pcmbSignificance->SelectItemData(static_cast<std::int64_t>(std::lround(m_fSignificance)))) {
    m_pcmbSignificance->setCurrentIndex(0);
  }
  (m_nFormat == TABULAR ? m_pradTabular : m_pradGraphical)->setChecked(true);
  // The handlers listen to clicked, which setChecked does not emit, so restoring the buttons
  // starts no calculation.
  m_apradMeans[m_nMeansFrequency]->setChecked(true);
}

// The counterpart of LoadSettings, run once from the destructor. It writes the members as
// ReadControls last set them, and takes only the display straight from its combo.
void CDlgAnalyzeLongTermPatterns::SaveSettings() const {
  platform::CProfileStore* pProfile = GetApplicationProfile();
  if (pProfile == nullptr) {
    return;
  }
  // With nothing selected, as when the window closes before its first refresh, the display is -1;
  // skipping the write keeps the one stored earlier.
  if (GetDisplayMode() >= 0) {
    pProfile->WriteProfileInt(kProfileSection, kProfileDisplay, GetDisplayMode());
  }
  // A level of 95 is written as "95". If no level was selected the member is -1, which matches no
  // item on the next start, and LoadSettings then selects the first.
  pProfile->WriteProfileString(kProfileSection, kProfileSignificance,
                               QString::number(static_cast<double>(m_fSignificance)).toStdString());
  pProfile->WriteProfileInt(kProfileSection, kProfileFormat, m_nFormat);
  pProfile->WriteProfileInt(kProfileSection, kProfileMeansFrequency, m_nMeansFrequency);
}

// Makes every widget once, hidden or not, and arranges the left side in rows; later calls only
// fill, move and reveal them. A new result widget also has to join the lists in LayoutControls and
// UpdateControlStates and the choice in GetDisplayPlot or GetDisplayGrid.
void CDlgAnalyzeLongTermPatterns::CreateControls() {
  CreateDatasetCombo();
  m_pDatasetCaption->setGeometry(8, 8, 264, 18);
  m_pcmbDatasets->setGeometry(8, 28, 264, 24);
  auto* pDisplayCaption = MakeAnalysisControl<QLabel>(*this, 3984, {8, 58, 264, 18}, "Display");
  m_pcmbDisplay = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_LONG_TERM_DISPLAY, {8, 78, 264, 24});
  m_pTypeCaption =
      MakeAnalysisControl<QLabel>(*this, IDC_LONG_TERM_TYPE_CAPTION, {8, 108, 264, 18}, "Primary columns of type");
  m_pcmbType = MakeAnalysisControl<CComboBoxOfColumnTypes>(*this, IDC_LONG_TERM_TYPE, {8, 128, 264, 24});
  m_pColumnCaption =
      MakeAnalysisControl<QLabel>(*this, IDC_LONG_TERM_COLUMN_CAPTION, {8, 108, 264, 18}, "Data column");
  m_pcmbColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_LONG_TERM_COLUMN, {8, 128, 264, 24});
  m_pDirectionCaption = MakeAnalysisControl<QLabel>(*this, 3968, {8, 158, 264, 18}, "Direction sensor");
  m_pcmbDirection = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_LONG_TERM_DIRECTION, {8, 178, 264, 24});
  m_pSectorsCaption = MakeAnalysisControl<QLabel>(*this, 6518, {8, 208, 120, 20}, "Sectors");
  m_pcmbSectors = MakeAnalysisControl<CComboBoxOfSectors>(*this, IDC_LONG_TERM_SECTORS, {130, 208, 142, 24});
  m_pcmbSectors->Fill(360, false);
  m_pcmbSectors->SelectItemData(kRoseSectors);
  m_pSignificanceCaption = MakeAnalysisControl<QLabel>(*this, 3264, {8, 158, 120, 20}, "Significance");
  m_pcmbSignificance =
      MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_LONG_TERM_SIGNIFICANCE, {130, 158, 142, 24});
  // The item data is the percentage itself, so "95%" carries 95 and ReadControls can use it
  // directly as the level.
  for (const int nLevel : {90, 95, 99}) {
    m_pcmbSignificance->AddItem(std::to_string(nLevel) + "%", nLevel);
  }
  m_pcmbSignificance->SelectItemData(95);
  m_pchkNormalize = MakeAnalysisControl<QCheckBox>(*this, IDC_LONG_TERM_NORMALIZE, {8, 158, 264, 20}, "Normalize");
  m_pchkParetoOnly = MakeAnalysisControl<QCheckBox>(*this, IDC_LONG_TERM_PARETO_ONLY, {8, 266, 264, 20},
                                                   "Show only Pareto optimal periods");
  m_pMeansCaption = MakeAnalysisControl<QLabel>(*this, 4330, {8, 188, 264, 18}, "Calculate means");
  // Qt makes ungrouped radio buttons of one parent exclude each other. The group keeps these three
  // a choice of their own, apart from the format buttons.
  auto* pMeansGroup = new QButtonGroup(this);
  const char* const aszMeans[] = {"Annually", "Quarterly", "Monthly"};
  const int anMeansIDs[] = {IDC_LONG_TERM_ANNUALLY, IDC_LONG_TERM_QUARTERLY, IDC_LONG_TERM_MONTHLY};
  // The frequency's value is the index into the arrays, the group's ID and the column: the buttons
  // start at 8, 96 and 184.
  for (int i = ANNUALLY; i <= MONTHLY; ++i) {
    m_apradMeans[i] = MakeAnalysisControl<QRadioButton>(*this, anMeansIDs[i], {8 + 88 * i, 208, 86, 20}, aszMeans[i]);
    pMeansGroup->addButton(m_apradMeans[i], i);
  }
  m_apradMeans[ANNUALLY]->setChecked(true);
  // The bins share the means' place; their panel is the taller.
  m_pBinsHeading = MakeAnalysisControl<cdxCRotBevelLine>(*this, 5046, {8, 188, 264, 16}, "Bin settings");
  m_pBins = new CSubdlgBinSettings(this);
  m_pBins->m_pCallback = this;
  m_pBins->CreateSubdialog();
  m_pBins->move(8, 206);
  // The place must hold the taller of the two: the radio buttons end at 228, hence 230 at least. A
  // bin panel 100 high gives 206 + 100 + 4 = 310, and everything below moves down with it.
  const int nBelowPlace = std::max(230, 206 + m_pBins->height() + 4);
  auto* pFormat = MakeAnalysisControl<QLabel>(*this, 4328, {8, nBelowPlace + 6, 60, 20}, "Format");
  CreateFormatSwitch(true);
  m_pradGraphical->setGeometry(70, nBelowPlace + 4, 40, 24);
  m_pradTabular->setGeometry(112, nBelowPlace + 4, 40, 24);
  // Made at a fixed height further up, before the bin panel's size was known; it now goes below
  // the format row.
  m_pchkParetoOnly->move(8, nBelowPlace + 36);
  m_pTypicalYear = MakeAnalysisControl<QLabel>(*this, 3836, {8, nBelowPlace + 36, 264, 18}, "Most typical year:");
  // Marks where the filter panel goes. It stays hidden and disabled, so it can neither be seen nor
  // take the focus.
  auto* pPlaceholder =
      MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, nBelowPlace + 62, 264, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  // Each inner pair of braces is one cell of a row. Widgets listed together in a cell share its
  // place, so the display must not show two of them at once.
  m_leftColumn.AddRow({{m_pDatasetCaption}});
  m_leftColumn.AddRow({{m_pcmbDatasets}});
  m_leftColumn.AddRow({{pDisplayCaption}});
  m_leftColumn.AddRow({{m_pcmbDisplay}});
  // The type and the data column share one place: one of them shows.
  m_leftColumn.AddRow({{m_pTypeCaption, m_pColumnCaption}});
  m_leftColumn.AddRow({{m_pcmbType, m_pcmbColumn}});
  // The rose by year shows the data column (its colours) with the
  // direction and sectors (its data) below it.
  m_leftColumn.AddRow({{m_pDirectionCaption}}, false);
  m_leftColumn.AddRow({{m_pcmbDirection}}, false);
  // The three uses exclude each other: significance for the tests and the long-term trends,
  // Normalize for the three displays of means, sectors for the rose.
  m_leftColumn.AddRow({{m_pSignificanceCaption, m_pchkNormalize, m_pSectorsCaption}, {m_pcmbSignificance, m_pcmbSectors}});
  m_leftColumn.AddRow({{m_pMeansCaption, m_pBinsHeading}});
  m_leftColumn.AddRow({{m_apradMeans[ANNUALLY]}, {m_apradMeans[QUARTERLY]}, {m_apradMeans[MONTHLY]}});
  m_leftColumn.AddRow({{pFormat}, {m_pradGraphical}, {m_pradTabular}});
  m_leftColumn.AddRow({{m_pchkParetoOnly, m_pTypicalYear}});
  m_leftColumn.AddRow({{pPlaceholder}});

  // The normalized means have plots of their own beside the plain ones, so the Normalize box
  // changes which widget shows and not the axes of one plot.
  m_pAnnualPlot = MakeAnalysisPlot<CPlotAggregatedAnnualMeans>(*this, 100);
  m_pNormalizedAnnualPlot = MakeAnalysisPlot<CPlotAggregatedNormalizedAnnualMeans>(*this, 101);
  m_pMonthlyPlot = MakeAnalysisPlot<CPlotAggregatedMonthlyMeans>(*this, 102);
  m_pNormalizedMonthlyPlot = MakeAnalysisPlot<CPlotAggregatedNormalizedMonthlyMeans>(*this, 103);
  m_pRollingPlot = MakeAnalysisPlot<CPlotAggregated12MonthRollingMeans>(*this, 104);
  m_pNormalizedRollingPlot = MakeAnalysisPlot<CPlotAggregatedNormalized12MonthRollingMeans>(*this, 105);
  m_pTrendPlot = MakeAnalysisPlot<CPlotAnnualMeans>(*this, 106);
  m_pHistogramPlot = MakeAnalysisPlot<plotting::MPlotCurvilinearWithLegend>(*this, 112);
  m_pMonthlyProfilePlot = MakeAnalysisPlot<CPlotMonthlyMeansProfile>(*this, 107);
  m_pRosePlot = MakeAnalysisPlot<plotting::MPlotRoseWithLegend>(*this, 109);
  m_pProfileByYearPlot = MakeAnalysisPlot<plotting::MPlotCurvilinearWithLegend>(*this, 108);
  m_pDiurnalByYearPlot = MakeAnalysisPlot<CPlotDiurnalProfile>(*this, 110);
  m_pHistogramByYearPlot = MakeAnalysisPlot<plotting::MPlotCurvilinearWithLegend>(*this, 111);
  m_pAnnualGrid = MakeGrid(*this, 4374);
  m_pMonthlyGrid = MakeGrid(*this, 4536);
  // Indexed by the means' frequency, which is how GetDisplayGrid finds the right one.
  m_apPeriodGrids[ANNUALLY] = MakeGrid(*this, 4372);
  m_apPeriodGrids[QUARTERLY] = MakeGrid(*this, 4580);
  m_apPeriodGrids[MONTHLY] = MakeGrid(*this, 4534);
  m_pTrendGrid = MakeGrid(*this, 4750);
  m_pHomogeneityGrid = MakeGrid(*this, 4506);
  m_pHistogramGrid = MakeGrid(*this, 4376);
  m_pMonthlyProfileGrid = MakeGrid(*this, 4538);
  m_pRoseGrid = MakeGrid(*this, 4496);
  m_pProfileByYearGrid = MakeGrid(*this, 4540);
  m_pDiurnalByYearGrid = MakeGrid(*this, 4454);
  m_pHistogramByYearGrid = MakeGrid(*this, 4502);
  m_pReferencePeriodsGrid = MakeGrid(*this, 4517);
  m_pLongTermTrendsGrid = MakeGrid(*this, 4518);
  // Set once: DeleteResults does not touch this histogram, which is a member and not rebuilt like
  // the other results, so the limits last as long as the window.
  m_annualMeansHistogram.m_nMinBins = kAnnualMeansFewestBins;
  m_annualMeansHistogram.m_nMaxBins = kAnnualMeansMostBins;

  // The types are refilled first, since the rolling means offer fewer of them than the other
  // displays; reading the controls before that could take a type that is about to leave the list.
  // The layout follows because a different display shows other rows.
  const auto onDisplayOrNormalize = [this] {
    const platform::CWaitCursor wait;
    FillColumnTypeCombo();
    ReadControls();
    LayoutControls();
    OnSettingsChanged();
    m_pcmbDisplay->setFocus();
  };
  // QComboBox emits activated when the user picks an item and not when code selects one, so
  // refilling the lists does not come back here.
  connect(m_pcmbDisplay, &QComboBox::activated, this, onDisplayOrNormalize);
  connect(m_pchkNormalize, &QCheckBox::clicked, this, onDisplayOrNormalize);
  // The periods found stay: only the list changes.
  connect(m_pchkParetoOnly, &QCheckBox::clicked, this, [this] {
    // Goes around OnSettingsChanged, whose DeleteResults would throw away the reference periods
    // and search for them again. GetReferencePeriods finds its unit still there, and only a new
    // table is made.
    ReadControls();
    DisplayResults();
  });
  for (QRadioButton* pButton : m_apradMeans) {
    // The frequency decides which trend tests are used, so a change goes the full way through new
    // results.
    connect(pButton, &QRadioButton::clicked, this, [this] { OnSettingsChanged(); });
  }
  for (QComboBox* pCombo :
       std::initializer_list<QComboBox*>{m_pcmbColumn, m_pcmbSignificance, m_pcmbDirection, m_pcmbSectors}) {
    // The lambda takes a copy of the pointer, as the loop's own variable is gone by the time the
    // signal comes. The focus returns to the combo afterwards, because showing and hiding widgets
    // may have moved it.
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      OnSettingsChanged();
      pCombo->setFocus();
    });
  }
  connect(m_pcmbType, &QComboBox::activated, this, [this] {
    OnSettingsChanged();
    m_pcmbType->setFocus();
  });
}

void CDlgAnalyzeLongTermPatterns::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

// Result widgets that do not show together get the same rectangle. The displays with tests are the
// exception: they split the height between the plot or statistics above and the tests' table
// below.
void CDlgAnalyzeLongTermPatterns::LayoutControls() {
  // The bin panel sizes itself to its texts, outside the fitted rows.
  const int nLeft = std::max(FitLeftColumn(), m_pBins->geometry().right() + 1) + 12;
  ExtendFilterPanelToBottom();
  // The limits at 0 keep a very small window from giving negative sizes. At 1000 by 700 with a
  // left edge of 290, the area is 705 wide and 680 high.
  const QRect area(nLeft, 5, std::max(0, width() - 5 - nLeft), std::max(0, height() - 20));
  for (QWidget* pResult : std::initializer_list<QWidget*>{
           m_pAnnualPlot, m_pNormalizedAnnualPlot, m_pMonthlyPlot, m_pNormalizedMonthlyPlot, m_pRollingPlot,
           m_pNormalizedRollingPlot, m_pAnnualGrid, m_pMonthlyGrid, m_pHistogramPlot, m_pHistogramGrid,
           m_pReferencePeriodsGrid, m_pLongTermTrendsGrid, m_pMonthlyProfilePlot, m_pMonthlyProfileGrid, m_pRosePlot,
           m_pRoseGrid, m_pProfileByYearPlot, m_pProfileByYearGrid, m_pDiurnalByYearPlot, m_pDiurnalByYearGrid,
           m_pHistogramByYearPlot, m_pHistogramByYearGrid}) {
    pResult->setGeometry(area);
  }
  // The tests' tables sit below the plot and the statistics.
  const int nTestsTop = std::max(area.top(), height() - kTestsTableGap - kTestsTableHeight);
  // For a height of 700 the tests start at 700 - 15 - 280 = 405, which leaves 405 - 15 - 5 = 385
  // for the upper part.
  const QRect upper(area.left(), area.top(), area.width(), std::max(0, nTestsTop - kTestsTableGap - area.top()));
  // A window 200 high has no room for both: the top stays at 5, the tests' table shrinks to 195
  // and the upper part to 0.
  const QRect lower(area.left(), nTestsTop, area.width(), std::min(kTestsTableHeight, height() - nTestsTop));
  for (QWidget* pUpper : std::initializer_list<QWidget*>{m_pTrendPlot, m_apPeriodGrids[ANNUALLY],
                                                          m_apPeriodGrids[QUARTERLY], m_apPeriodGrids[MONTHLY]}) {
    pUpper->setGeometry(upper);
  }
  // The two tests' tables can share one place because each belongs to a different display.
  m_pTrendGrid->setGeometry(lower);
  m_pHomogeneityGrid->setGeometry(lower);
}

// Gives -1 while nothing is selected. FillDisplayCombo relies on this to recognize its first
// filling, and SaveSettings to leave the stored display alone.
int CDlgAnalyzeLongTermPatterns::GetDisplayMode() const {
  std::int64_t nDisplay = -1;
  return m_pcmbDisplay->GetSelectedItemData(nDisplay) ? static_cast<int>(nDisplay) : -1;
}

// The check box keeps its state while it is hidden, so the box alone is not enough: after a change
// to TMP, or to a display without normalized plots, it may still be checked. The count is tested
// before the selected type is asked for.
bool CDlgAnalyzeLongTermPatterns::IsNormalized() const {
  return m_bNormalize && IsNormalizableDisplay(GetDisplayMode()) && m_pcmbType->count() > 0 &&
         IsNormalizable(m_pcmbType->GetSelectedType());
}

// The offer depends on the dataset selection: displays of a single column go away for all datasets
// together, and the comparison of long-term trends appears only then.
void CDlgAnalyzeLongTermPatterns::FillDisplayCombo() {
  // Taken before clear, which empties the selection.
  const int nKept = GetDisplayMode();
  // Clearing and refilling changes the current index several times; without the blocker each
  // change would be signalled.
  const QSignalBlocker block(m_pcmbDisplay);
  m_pcmbDisplay->clear();
  m_pcmbDisplay->AddItem("Annual means", ANNUAL_MEANS);
  m_pcmbDisplay->AddItem("Monthly means", MONTHLY_MEANS);
  m_pcmbDisplay->AddItem("12-Month rolling monthly means", ROLLING_MEANS);
  m_pcmbDisplay->AddItem("Monthly profile", MONTHLY_PROFILE);
  if (m_nDatasetSelectionState == ALL_DATASETS) {
    m_pcmbDisplay->AddItem("Reference periods", REFERENCE_PERIODS);
    m_pcmbDisplay->AddItem("Long term trends", LONG_TERM_TRENDS);
  } else {
    m_pcmbDisplay->AddItem("Monthly profile by year", MONTHLY_PROFILE_BY_YEAR);
    m_pcmbDisplay->AddItem("Diurnal profile by year", DIURNAL_PROFILE_BY_YEAR);
    m_pcmbDisplay->AddItem("Frequency histogram by year", FREQUENCY_HISTOGRAM_BY_YEAR);
    // The rose needs directions, so it is offered only if the selected dataset's frame has a
    // visible mean direction column. A frame that is not there counts as having none.
    const aeolyx_engine_lib::CDataFrame* pFrame =
        aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID());
    if (pFrame != nullptr && !pFrame->FindColumns(DatasetColumns(std::string(), kMeanDirection)).empty()) {
      m_pcmbDisplay->AddItem("Frequency rose by year", FREQUENCY_ROSE_BY_YEAR);
    }
    m_pcmbDisplay->AddItem("Histogram of annual means", ANNUAL_MEANS_HISTOGRAM);
    m_pcmbDisplay->AddItem("Trend analysis", TREND_ANALYSIS);
    m_pcmbDisplay->AddItem("Discontinuity analysis", DISCONTINUITY_ANALYSIS);
    m_pcmbDisplay->AddItem("Reference periods", REFERENCE_PERIODS);
  }
  // The first filling shows the stored display.
  if (!m_pcmbDisplay->SelectItemData(nKept < 0 ? m_nStoredDisplay : nKept)) {
    // Reached when the kept display is no longer offered: with Trend analysis showing, a switch to
    // all datasets ends at Annual means.
    m_pcmbDisplay->setCurrentIndex(0);
  }
}

// Needs the display to be settled, since the rolling means narrow the list, so FillDisplayCombo
// goes first when all lists are refilled.
void CDlgAnalyzeLongTermPatterns::FillColumnTypeCombo() {
  // Asks the whole workbook and not the selected dataset, so the list does not depend on which
  // dataset is chosen.
  std::vector<std::int32_t> types = aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetTypesWithPrimaryColumn();
  if (GetDisplayMode() == ROLLING_MEANS) {
    // Takes out directions, for example, as their rolling mean would average angles as plain
    // numbers: 350 and 10 degrees would come to 180.
    std::erase_if(types, [](std::int32_t type) { return !IsOfferedForRollingMeans(type); });
  }
  const QSignalBlocker block(m_pcmbType);
  RefillTypesKeepingChoice(*m_pcmbType, types, 1, ToCode(EMeasurementType::HWS));
}

// Fills the data column and the direction sensor of the selected dataset and keeps each choice
// that is still listed. For all datasets together both stay empty, as the displays offered then do
// not use them.
void CDlgAnalyzeLongTermPatterns::FillColumnCombo() {
  const QSignalBlocker block(m_pcmbColumn);
  const QSignalBlocker blockDirection(m_pcmbDirection);
  // Both keys are read before their combos are cleared; afterwards there would be no choice left
  // to restore.
  const aeolyx_engine_lib::TriKey keptColumn = m_pcmbColumn->GetSelectedColumnKey();
  m_pcmbColumn->clear();
  const aeolyx_engine_lib::TriKey keptDirection = m_pcmbDirection->GetSelectedColumnKey();
  m_pcmbDirection->clear();
  const std::string datasetID = m_pcmbDatasets->GetSelectedDatasetID();
  if (m_nDatasetSelectionState == ALL_DATASETS || datasetID.empty()) {
    return;
  }
  m_pcmbDirection->FillFromWorkbook(*m_pWorkbook, DatasetColumns(datasetID, kMeanDirection), false);
  // SelectColumnKey reports whether the key was listed. If it was not, the first sensor is taken,
  // unless the dataset has none and the combo stays empty.
  if (!m_pcmbDirection->SelectColumnKey(m_pWorkbook, keptDirection) && m_pcmbDirection->count() > 0) {
    m_pcmbDirection->setCurrentIndex(0);
  }
  m_pcmbColumn->FillFromWorkbook(*m_pWorkbook, DatasetColumns(datasetID, {}), false);
  const aeolyx_engine_lib::TriKey speed =
      aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetPrimaryColumnKey(datasetID, ToCode(EMeasurementType::HWS));
  // The user's column while it is listed, else the primary speed.
  if (!m_pcmbColumn->SelectColumnKey(m_pWorkbook, keptColumn) && !m_pcmbColumn->SelectColumnKey(m_pWorkbook, speed) &&
      m_pcmbColumn->count() > 0) {
    // Last resort for a dataset that has neither the former column nor a primary speed.
    m_pcmbColumn->setCurrentIndex(0);
  }
}

// Starts over with new settings and a new analysis for the workbook as it is now, then fills the
// lists and calculates once.
void CDlgAnalyzeLongTermPatterns::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  m_upSettings = std::make_unique<aeolyx_engine_lib::CVizadivaSettings>(*m_pWorkbook);
  // Goes before the analysis is replaced: tables on the grids read units that the old analysis
  // owns, and would otherwise point at freed memory.
  DeleteResults();
  m_upAnalysis = std::make_unique<aeolyx_engine_lib::CVizadivaLongTermAnalysis>(m_pWorkbook);
  // Provisional inputs without a direction or sectors. ReadControls passes the real ones once the
  // combos are filled.
  m_upAnalysis->SetInputs(*m_upSettings, aeolyx_engine_lib::TriKey(), 0);
  // Names the base class on purpose: the override in this class would calculate as well, and the
  // last line of this method does that already.
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  // If the lists are still current they are left as they are, and only the results are made anew.
  RefillControlsAndCompute(AreListsStale());
}

// The base class goes first, because the lists and the set of datasets to calculate depend on the
// selection.
void CDlgAnalyzeLongTermPatterns::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  DeleteResults();
  RefillControlsAndCompute();
}

// The full pass after a change of workbook or dataset: lists, filter options, reading, results,
// bin panel, visibility and layout, in that order, as each step uses what the earlier ones left.
void CDlgAnalyzeLongTermPatterns::RefillControlsAndCompute(bool bRefillLists) {
  const platform::CWaitCursor wait;
  if (bRefillLists) {
    // First of the three, since FillColumnTypeCombo asks which display is selected.
    FillDisplayCombo();
    FillColumnCombo();
    FillColumnTypeCombo();
  }
  CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  const int nDisplay = GetDisplayMode();
  if (pFilter != nullptr && pFilter->IsCreated()) {
    pFilter->ShowOptionGroup(CSubdlgFilterSettings::MONTH_TIME_GROUP, false);
    // A profile by month would lose its months to a month filter, a rose
    // by year its sectors to a sector filter.
    pFilter->m_bMonthsEnabled = nDisplay != MONTHLY_PROFILE_BY_YEAR;
    pFilter->ShowOptionGroup(CSubdlgFilterSettings::DIRECTION_SECTOR_GROUP, nDisplay != FREQUENCY_ROSE_BY_YEAR);
    // Restricting to concurrent records compares datasets, so the group is offered only when all
    // of them are shown.
    pFilter->ShowOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP, m_nDatasetSelectionState == ALL_DATASETS);
    pFilter->UpdateData(true);
    pFilter->ArrangeControls();
    pFilter->UpdateControlStates();
  }
  // Comes after the filter's options are settled, so that the criteria read here match the groups
  // that are offered.
  ReadControls();
  DisplayResults();
  // Only now: bins left to the program are known once the histogram has been calculated.
  WriteBinPanel();
  UpdateControlStates();
  LayoutControls();
}

void CDlgAnalyzeLongTermPatterns::OnFilterSettingsChanged() { OnSettingsChanged(); }

// The common way for a changed input. The settings are read before anything is calculated, as the
// getters build their units from them, and the old results go before DisplayResults, since a
// getter returns an existing unit as it is.
void CDlgAnalyzeLongTermPatterns::OnSettingsChanged() {
  const platform::CWaitCursor wait;
  ReadControls();
  DeleteResults();
  DisplayResults();
  WriteBinPanel();
  UpdateControlStates();
}

// Shows the bins the histogram really uses. It runs after the calculation and does nothing for
// displays without bins.
void CDlgAnalyzeLongTermPatterns::WriteBinPanel() {
  const int nDisplay = GetDisplayMode();
  if (m_upSettings == nullptr || !ShowsBins(nDisplay)) {
    return;
  }
  const bool bAnnual = nDisplay == ANNUAL_MEANS_HISTOGRAM;
  const aeolyx_engine_lib::CVizadivaFrequencyByBin* pInUse = &m_annualMeansHistogram;
  if (!bAnnual) {
    // All years together stand for the single ones here: their edges and units are what the panel
    // shows. Without a result the panel is written with no edges.
    const aeolyx_engine_lib::CVizadivaFrequencyByBinAndYear* pYears =
        m_upAnalysis != nullptr ? m_upAnalysis->GetFrequencyByBinAndYear() : nullptr;
    pInUse = pYears != nullptr ? &pYears->m_AllYears : nullptr;
  }
  // Marks the panel as holding this display's bins, which allows ReadControls to read them back.
  m_nBinPanelDisplay = nDisplay;
  m_pBins->m_BinSettings = bAnnual ? m_upSettings->m_SecondBinSettings : m_upSettings->m_BinSettings;
  aeolyx_engine_lib::CBinSettings& bins = m_pBins->m_BinSettings;
  // A named empty vector, so that the reference below has something to bind to that lives to the
  // end of the method, and no edges are copied.
  const std::vector<float> noEdges;
  const std::vector<float>& edges = pInUse != nullptr ? pInUse->m_afEdges : noEdges;
  // Only the value is filled in; the flag stays unset. The panel can show the width in use while
  // the setting still counts as chosen by the program.
  if (!bins.m_fBinWidth.m_bIsSet) {
    bins.m_fBinWidth.m_fValue = GetBinWidthInUse(edges);
  }
  // The same for the start: a value the user has set is left alone.
  if (!bins.m_fBinStart.m_bIsSet) {
    bins.m_fBinStart.m_fValue = GetBinStartInUse(edges);
  }
  std::string units;
  if (pInUse != nullptr) {
    // A unit code other than 0 has its own text; with 0 the text stored with the histogram is
    // taken.
    units = pInUse->m_iUnits != 0 ? utilities::GetUnitText(pInUse->m_iUnits) : pInUse->m_sUnits;
  }
  m_pBins->m_strUnits = QString::fromStdString(units);
  // Writes the settings into the panel's controls, the opposite direction of the UpdateData(true)
  // in ReadControls.
  m_pBins->UpdateData(false);
  m_pBins->UpdateControlStates();
}

// The one place where the widgets are turned into settings. It does not calculate, so it may run
// more than once for a single change, as it does when the display changes.
void CDlgAnalyzeLongTermPatterns::ReadControls() {
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  m_nFormat = m_pradTabular->isChecked() ? TABULAR : GRAPHICAL;
  m_bNormalize = m_pchkNormalize->isChecked();
  m_bParetoOnly = m_pchkParetoOnly->isChecked();
  // Annual unless one of the other two is checked, so the frequency is a valid index into the
  // grids in any case.
  m_nMeansFrequency = ANNUALLY;
  for (int i = QUARTERLY; i <= MONTHLY; ++i) {
    if (m_apradMeans[i]->isChecked()) {
      m_nMeansFrequency = i;
    }
  }
  // Before the first refresh there is nothing to write to; the format, the check boxes and the
  // frequency above have been read all the same.
  if (m_upSettings == nullptr || m_upAnalysis == nullptr) {
    return;
  }
  // Without criteria the settings and the analysis keep their former inputs.
  if (const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria()) {
    m_upSettings->m_FilterCriteria = *pCriteria;
    m_upSettings->m_kValueColumn = m_pcmbColumn->GetSelectedColumnKey();
    // The histogram counts a column by its own value, so the bins come from the same column as the
    // values.
    m_upSettings->m_kBinColumn = m_upSettings->m_kValueColumn;
    // The annual means' histogram keeps bins of its own.
    const int nDisplay = GetDisplayMode();
    // After a change of display the panel still shows the last one's bins.
    if (ShowsBins(nDisplay) && m_nBinPanelDisplay == nDisplay) {
      // Without the check of the display, going from one histogram to the other would store the
      // annual means' bins as those of the histogram by year, or the reverse.
      m_pBins->UpdateData(true);
      (nDisplay == ANNUAL_MEANS_HISTOGRAM ? m_upSettings->m_SecondBinSettings : m_upSettings->m_BinSettings) =
          m_pBins->m_BinSettings;
    }
    std::int64_t nLevel = -1;
    // With no level selected this becomes -1, a value that none of the items has.
    m_fSignificance = m_pcmbSignificance->GetSelectedItemData(nLevel) ? static_cast<float>(nLevel) : -1.0f;
    // The direction sensor and the sectors are passed for every display, though only the rose
    // shows controls for them.
    m_upAnalysis->SetInputs(*m_upSettings, m_pcmbDirection->GetSelectedColumnKey(),
                            m_pcmbSectors->GetNumberOfSectors());
  }
}

// Drops the results this window builds itself, so that the next getter makes them from the current
// settings. The units inside the analysis are not reset here; they follow SetInputs.
void CDlgAnalyzeLongTermPatterns::DeleteResults() {
  // The grids read the units: they let go first.
  m_tables.Clear();
  m_upAnnualMeans.reset();
  m_upMonthlyMeans.reset();
  m_upReferencePeriods.reset();
  m_upLongTermTrends.reset();
}

// The datasets behind the means and the reference periods: all of them, or the selected one as a
// list of one. With nothing selected the list is empty, and callers have to cope with that.
std::vector<std::string> CDlgAnalyzeLongTermPatterns::GetComputedDatasetIDs() const {
  if (m_nDatasetSelectionState == ALL_DATASETS) {
    return m_pWorkbook->GetDatasetIDs(true);
  }
  const std::string datasetID = m_pcmbDatasets->GetSelectedDatasetID();
  return datasetID.empty() ? std::vector<std::string>{} : std::vector<std::string>{datasetID};
}

// Built at the first request and kept until DeleteResults. The type, filter and datasets are read
// only at that moment, so a change to one of them has to drop the unit or the old result would
// come back. The result is null only while there are no settings, which DisplayResults rules out
// before the Show methods use it.
aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle* CDlgAnalyzeLongTermPatterns::GetAnnualMeansCaboodle() {
  if (m_upAnnualMeans == nullptr && m_upSettings != nullptr) {
    m_upAnnualMeans = std::make_unique<aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle>();
    m_upAnnualMeans->GenerateVizadivas(*m_pWorkbook, GetComputedDatasetIDs(), m_upSettings->m_FilterCriteria,
                                       m_pcmbType->GetSelectedType(), m_nDatasetSelectionState == ALL_DATASETS);
  }
  return m_upAnnualMeans.get();
}

// Serves both the monthly and the rolling means, which differ in how their plots present the same
// unit. Kept and dropped like the annual means, with the coverage demanded of a single month.
aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle* CDlgAnalyzeLongTermPatterns::GetMonthlyMeansCaboodle() {
  if (m_upMonthlyMeans == nullptr && m_upSettings != nullptr) {
    m_upMonthlyMeans = std::make_unique<aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle>();
    const std::int32_t nType = m_pcmbType->GetSelectedType();
    m_upMonthlyMeans->GenerateVizadivasForDatasets(
        *m_pWorkbook, GetComputedDatasetIDs(), m_upSettings->m_FilterCriteria, &nType,
        m_nDatasetSelectionState == ALL_DATASETS, 0,
        aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverage1Month());
  }
  return m_upMonthlyMeans.get();
}

// Takes datasets and filter but neither type nor column, which is why this display shows neither
// combo. The Pareto choice is not an input either: the table applies it.
aeolyx_engine_lib::CVizadivaReferencePeriods* CDlgAnalyzeLongTermPatterns::GetReferencePeriods() {
  if (m_upReferencePeriods == nullptr && m_upSettings != nullptr) {
    m_upReferencePeriods = std::make_unique<aeolyx_engine_lib::CVizadivaReferencePeriods>();
    const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
    // The unit gets the status window for the time of the calculation and lets go of it
    // afterwards, because the unit stays for later displays while the window goes when this method
    // ends.
    m_upReferencePeriods->SetCallbackReceiver(pStatus);
    m_upReferencePeriods->Generate(*m_pWorkbook, GetComputedDatasetIDs(), m_upSettings->m_FilterCriteria);
    m_upReferencePeriods->SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
  }
  return m_upReferencePeriods.get();
}

// Compares the datasets with long records, whatever the dataset combo says. The significance is
// not needed here; the table receives it.
aeolyx_engine_lib::CVizadivaReferenceLongTermTrends* CDlgAnalyzeLongTermPatterns::GetReferenceLongTermTrends() {
  if (m_upLongTermTrends == nullptr && m_upSettings != nullptr) {
    m_upLongTermTrends = std::make_unique<aeolyx_engine_lib::CVizadivaReferenceLongTermTrends>();
    m_upLongTermTrends->m_iMinimumLength = kLongTermTrendsYears;
    // Trends over years use the coverage demanded of periods longer than a month, not the one for
    // single months.
    m_upLongTermTrends->m_fMinDataCoverage =
        aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverageGreaterThan1Month();
    std::vector<std::string> longRecords;
    for (const std::string& datasetID : m_pWorkbook->GetDatasetIDs(true)) {
      const aeolyx_engine_lib::CDataFrame* pFrame = aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, datasetID);
      // Short records are sorted out before the calculation: a dataset counting 14 calendar years
      // is left out, one with 15 is taken. A dataset without a frame is skipped too.
      if (pFrame != nullptr && date_time_functions::GetNumberOfCalendarYears(pFrame->GetDateRange()) >=
                                   static_cast<std::int64_t>(kLongTermTrendsYears)) {
        longRecords.push_back(datasetID);
      }
    }
    const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
    m_upLongTermTrends->SetCallbackReceiver(pStatus);
    m_upLongTermTrends->Generate(*m_pWorkbook, longRecords, m_upSettings->m_FilterCriteria,
                                 m_pcmbType->GetSelectedType());
    m_upLongTermTrends->SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
  }
  return m_upLongTermTrends.get();
}

// The plot and the table are prepared separately from the same type and filter, so the columns
// collected here for the table have to match those the plot finds for itself.
void CDlgAnalyzeLongTermPatterns::ShowMonthlyProfile() {
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  if (pCriteria == nullptr) {
    return;
  }
  const std::int32_t nType = m_pcmbType->GetSelectedType();
  // One dataset: its mean columns of the type; across: each primary one.
  std::vector<aeolyx_engine_lib::TriKey> keys;
  std::vector<aeolyx_engine_lib::CDataColumn*> columns;
  if (m_nDatasetSelectionState == ALL_DATASETS) {
    m_pMonthlyProfilePlot->SetDataForWorkbook(*m_pWorkbook, nType, *pCriteria);
    // Across datasets each one contributes its primary column of the type, so that one dataset
    // does not appear with several sensors.
    columns = aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetPrimaryColumns(m_pWorkbook->GetDatasetIDs(true), nType);
  } else if (const aeolyx_engine_lib::CDataFrame* pFrame =
                 aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID())) {
    m_pMonthlyProfilePlot->SetData(aeolyx_engine_lib::CDataFrameSpy(pFrame), nType, *pCriteria);
    columns = aeolyx_engine_lib::CDataFrameQuery(pFrame).GetColumnsOfTypeAndSubtype(
        nType, ToCode(EMeasurementSubtype::MEAN), aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  }
  m_pMonthlyProfilePlot->update();
  for (const aeolyx_engine_lib::CDataColumn* pColumn : columns) {
    keys.push_back(pColumn->GetTriKey());
  }
  // The table shown last reads m_upMonthlyProfile, which DeleteResults does not reset. It has to
  // leave the grid before the next line frees that unit.
  m_tables.Erase(*m_pMonthlyProfileGrid);
  m_upMonthlyProfile = std::make_unique<aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle>();
  m_upMonthlyProfile->GenerateVizadivas(*m_pWorkbook, keys, *pCriteria, 1,
                                        aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverage1Month());
  ShowTable(*m_pMonthlyProfileGrid, std::make_unique<CGridFormatterMonthlyProfile>(*m_upMonthlyProfile));
}

// Draws a series for each year and one for all years, from the step counts per direction sector.
// The sectors come from the direction sensor, the colours from the data column.
void CDlgAnalyzeLongTermPatterns::ShowFrequencyRoseByYear() {
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  m_upAnalysis->SetCallbackReceiver(pStatus);
  const aeolyx_engine_lib::CVizadivaFrequencyBySectorAndYear* pYears = m_upAnalysis->GetFrequencyBySectorAndYear();
  // Released at once, before the check for null, so that the analysis is not left with a receiver
  // whichever way the method goes on.
  m_upAnalysis->SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
  if (pYears == nullptr) {
    return;
  }
  plotting::MPlotRose& rose = m_pRosePlot->GetRose();
  // The settings are taken before the data is cleared and put back after the new series are in, so
  // they outlast the rebuilding of the rose.
  const plotting::MPlotRoseSettings kept = rose.GetRoseSettings();
  rose.ClearData();
  // The data column gives the colours, in shades by year.
  const std::vector<std::uint32_t> shades = utilities::GetColorShades(GetDataColumnColor(), pYears->m_aYears.size());
  const auto toValues = [](const std::vector<std::uint64_t>& counts) {
    return std::vector<float>(counts.begin(), counts.end());
  };
  // The index ties a year to its shade and its name, so years without steps are passed over and
  // not removed: with a first year of 2015, index 3 is 2018 even if 2016 is empty.
  for (std::size_t i = 0; i < pYears->m_aYears.size(); ++i) {
    const std::vector<std::uint64_t> counts = pYears->m_aYears[i].GetSectorCounts();
    if (CountsAStep(counts)) {
      rose.AddSeries(toValues(counts), static_cast<platform::ColorRef>(shades[i]),
                     std::to_string(pYears->m_iFirstYear + static_cast<std::int64_t>(i)), true);
    }
  }
  if (const std::vector<std::uint64_t> all = pYears->m_AllYears.GetSectorCounts(); CountsAStep(all)) {
    rose.AddSeries(toValues(all), kAllYearsColor, "All", true);
  }
  rose.SetRoseSettings(kept);
  // The legend follows the series, so its buttons are made again once the new ones are in, and the
  // layout after that.
  m_pRosePlot->CreateLegendButtons();
  m_pRosePlot->RecalcLayout();
  m_pRosePlot->update();
  auto upTable = std::make_unique<CGridFormatterFrequencyBySectorAndYear>();
  upTable->m_sectorLabelOptions = aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings();
  // The table receives the whole unit, including the years that the rose leaves out.
  upTable->AddUnitsByYear(*pYears);
  ShowTable(*m_pRoseGrid, std::move(upTable));
}

// The base colour for the displays by year. The column is looked up first, because front() on an
// empty list of colours would be undefined.
std::uint32_t CDlgAnalyzeLongTermPatterns::GetDataColumnColor() const {
  const aeolyx_engine_lib::TriKey key = m_pcmbColumn->GetSelectedColumnKey();
  return m_pWorkbook->GetDataColumn(key) != nullptr
             ? aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetColumnColors({key}, false).front().second
             : kMissingColumnColor;
}

// Draws the twelve months of each year as a line, with all years together as one more, and
// tabulates the same means.
void CDlgAnalyzeLongTermPatterns::ShowMonthlyProfileByYear() {
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  m_upAnalysis->SetCallbackReceiver(pStatus);
  const aeolyx_engine_lib::CVizadivaStatisticsByYearAndMonth* pYears = m_upAnalysis->GetStatisticsByYearAndMonth();
  m_upAnalysis->SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
  if (pYears == nullptr) {
    return;
  }
  plotting::MPlotCurvilinear& plot = m_pProfileByYearPlot->GetCurvilinearPlot();
  const plotting::CSettingsGroupMPlotCurvilinear kept = plot.GetSettingsGroup();
  plot.RemoveAllSeries();
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(m_pcmbColumn->GetSelectedColumnKey());
  const std::string units = pColumn != nullptr ? pColumn->GetUnitsText() : std::string();
  // Gives one value per month in order. A month without a mean gets the missing value instead of
  // being left out, or the later months would move forward by one.
  const auto monthMeans = [](const aeolyx_engine_lib::CVizadivaStatisticsByYearAndMonth::CYearlyStats& year) {
    std::vector<float> means;
    for (const aeolyx_engine_lib::CStatsBasic& month : year.m_aMonths) {
      means.push_back(aeolyx_engine_lib::GetKnownMean(month).value_or(aeolyx_engine_lib::MissingValue));
    }
    return means;
  };
  // With no years nothing is added, not even the line for all years, and the plot can say that it
  // has nothing to show.
  if (!pYears->m_Years.empty()) {
    const std::vector<std::uint32_t> shades = utilities::GetColorShades(GetDataColumnColor(), pYears->m_Years.size());
    for (std::size_t i = 0; i < pYears->m_Years.size(); ++i) {
      // Here each year carries its own number, unlike the units of the other displays by year,
      // where it is the first year plus the index.
      plot.AddSeries(2, monthMeans(pYears->m_Years[i]), static_cast<platform::ColorRef>(shades[i]),
                     std::to_string(pYears->m_Years[i].m_nYear), units, true, false);
    }
    plot.AddSeries(2, monthMeans(pYears->m_AllYears), kAllYearsColor, "All", units, true, false);
  }
  plot.ApplySettingsGroup(kept, true, false);
  plot.SetTitle("Monthly Profile by Year");
  // Written after the kept settings have been applied, so that nothing restored from them can
  // replace the current column's name.
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] =
      "Mean of " + (pColumn != nullptr ? pColumn->GetLabel(false) : std::string());
  m_pProfileByYearPlot->CreateLegendButtons();
  m_pProfileByYearPlot->RecalcLayout();
  m_pProfileByYearPlot->update();
  ShowTable(*m_pProfileByYearGrid,
            std::make_unique<CGridFormatterStatisticsByYearAndMonth>(CGridFormatterStatisticsBase::MEAN, *pYears));
}

// Like the monthly profile by year, but over the hours of the day, with a plot that takes whole
// units instead of lists of values.
void CDlgAnalyzeLongTermPatterns::ShowDiurnalProfileByYear() {
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  m_upAnalysis->SetCallbackReceiver(pStatus);
  const aeolyx_engine_lib::CVizadivaDiurnalProfileByYear* pYears = m_upAnalysis->GetDiurnalProfileByYear();
  m_upAnalysis->SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
  if (pYears == nullptr) {
    return;
  }
  const plotting::CSettingsGroupMPlotCurvilinear kept = m_pDiurnalByYearPlot->GetSettingsGroup();
  m_pDiurnalByYearPlot->RemoveAllSeries();
  const std::vector<std::uint32_t> shades = utilities::GetColorShades(GetDataColumnColor(), pYears->m_aYears.size());
  for (std::size_t i = 0; i < pYears->m_aYears.size(); ++i) {
    const std::vector<float> means = pYears->m_aYears[i].GetHourlyMeans();
    // A year with no hourly mean at all adds no line. A single known hour is enough to keep it.
    if (std::none_of(means.begin(), means.end(), [](float f) { return f != aeolyx_engine_lib::MissingValue; })) {
      continue;
    }
    m_pDiurnalByYearPlot->SetData(pYears->m_aYears[i],
                                  std::to_string(pYears->m_iFirstYear + static_cast<std::int64_t>(i)),
                                  static_cast<platform::ColorRef>(shades[i]));
  }
  // Added without such a check; whether the plot has anything to draw is settled afterwards in
  // ShowWhyNothingIsDrawn.
  m_pDiurnalByYearPlot->SetData(pYears->m_AllYears, "All", kAllYearsColor);
  m_pDiurnalByYearPlot->ApplySettingsGroup(kept, true, false);
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(m_pcmbColumn->GetSelectedColumnKey());
  m_pDiurnalByYearPlot->SetTitle("Diurnal Profile by Year");
  m_pDiurnalByYearPlot->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] =
      "Mean of " + (pColumn != nullptr ? pColumn->GetLabel(false) : std::string());
  // The plotting library's own fonts and ticks, whatever the last edit left.
  m_pDiurnalByYearPlot->SetLibraryStyle();
  m_pDiurnalByYearPlot->Refresh();
  m_pDiurnalByYearPlot->update();
  ShowTable(*m_pDiurnalByYearGrid, std::make_unique<CGridFormatterDiurnalProfileByYear>(*pYears));
}

// Draws the frequencies of the data column in bins as one line per year, and collects the same
// histograms in one table.
void CDlgAnalyzeLongTermPatterns::ShowFrequencyHistogramByYear() {
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  m_upAnalysis->SetCallbackReceiver(pStatus);
  const aeolyx_engine_lib::CVizadivaFrequencyByBinAndYear* pYears = m_upAnalysis->GetFrequencyByBinAndYear();
  m_upAnalysis->SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
  if (pYears == nullptr) {
    return;
  }
  plotting::MPlotCurvilinear& plot = m_pHistogramByYearPlot->GetCurvilinearPlot();
  const plotting::CSettingsGroupMPlotCurvilinear kept = plot.GetSettingsGroup();
  plot.RemoveAllSeries();
  const std::vector<std::uint32_t> shades = utilities::GetColorShades(GetDataColumnColor(), pYears->m_aYears.size());
  auto upTable = std::make_unique<CGridFormatterMultipleTableFrequencyByBin>();
  // Plot and table are fed together, so a year left out of one is left out of the other, under the
  // same name.
  const auto addYear = [&plot, &upTable](const aeolyx_engine_lib::CVizadivaFrequencyByBin& year,
                                         const std::string& name, platform::ColorRef color) {
    // A bin is drawn at its middle: edges at 0, 1 and 2 give points at 0.5 and 1.5, one for each
    // frequency.
    plot.AddXYSeries(utilities::GetMidpoints(year.m_afEdges), year.GetFrequencies(), color, name, "%", true,
                     plotting::STYLE_LINE, false);
    upTable->AddTable(year, QString::fromStdString(name), platform::MakeColorRef(255, 255, 255));
  };
  for (std::size_t i = 0; i < pYears->m_aYears.size(); ++i) {
    if (CountsAStep(pYears->m_aYears[i].m_anCounts)) {
      addYear(pYears->m_aYears[i], std::to_string(pYears->m_iFirstYear + static_cast<std::int64_t>(i)),
              static_cast<platform::ColorRef>(shades[i]));
    }
  }
  if (CountsAStep(pYears->m_AllYears.m_anCounts)) {
    addYear(pYears->m_AllYears, "All", kAllYearsColor);
  }
  plot.ApplySettingsGroup(kept, true, false);
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(m_pcmbColumn->GetSelectedColumnKey());
  plotting::MPlotRectangularSettings& texts = plot.GetRectangularSettings();
  // Names the bins' axis after the column, and comes after the kept settings, which may stem from
  // a different one. Without a column the texts are left blank.
  texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = pColumn != nullptr ? pColumn->GetLabel(false) : std::string();
  texts.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = pColumn != nullptr ? pColumn->GetUnitsText() : std::string();
  texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Frequency";
  plot.SetTitle("Frequency Histogram by Year");
  m_pHistogramByYearPlot->CreateLegendButtons();
  m_pHistogramByYearPlot->RecalcLayout();
  m_pHistogramByYearPlot->update();
  ShowTable(*m_pHistogramByYearGrid, std::move(upTable));
}

// The getter's result can be used without a check because DisplayResults returns early while there
// are no settings. Toggling the Pareto box makes a new table over the same unit.
void CDlgAnalyzeLongTermPatterns::ShowReferencePeriods() {
  ShowTable(*m_pReferencePeriodsGrid,
            std::make_unique<CGridFormatterReferencePeriods>(*GetReferencePeriods(), m_bParetoOnly));
}

void CDlgAnalyzeLongTermPatterns::ShowLongTermTrends() {
  // The significance goes to the table and not to the unit, so the level is applied when the
  // trends are listed, not when they are calculated.
  auto upTable = std::make_unique<CGridFormatterReferenceLongTermTrends>(*GetReferenceLongTermTrends(), m_fSignificance);
  m_tables.Show(*this, *m_pLongTermTrendsGrid, std::move(upTable), true);
}

// Hands the formatter over to m_tables, which also has to be told through Erase or Clear before
// the unit behind a table changes.
void CDlgAnalyzeLongTermPatterns::ShowTable(CGridFormattedData& grid, std::unique_ptr<CGridFormatter> upTable) {
  m_tables.Show(*this, grid, std::move(upTable));
}

// Reference periods are counted on one grid for all the datasets they are made from, so the note
// names that grid. The filter criteria matter only for the other displays, which the base class
// describes.
std::string CDlgAnalyzeLongTermPatterns::DescribeCountingGridOfTables(
    const aeolyx_engine_lib::CFilterCriteria& criteria) const {
  if (GetDisplayMode() != REFERENCE_PERIODS) {
    return CDlgAnalyze::DescribeCountingGridOfTables(criteria);
  }
  const std::vector<std::string> datasetIDs = GetComputedDatasetIDs();
  return aeolyx_engine_lib::DescribeCountingGridOf(
      *m_pWorkbook, aeolyx_engine_lib::CVizadivaReferencePeriods::GetCountingGrid(*m_pWorkbook, datasetIDs),
      datasetIDs);
}

// Calls the one Show method that belongs to the display. It expects the controls to be read and
// outdated results to be dropped already; results still there are used again.
void CDlgAnalyzeLongTermPatterns::DisplayResults() {
  // Nothing to do before the first refresh or for a workbook without datasets. The Show methods
  // depend on this check when they use the settings and the analysis directly.
  if (m_upSettings == nullptr || m_upAnalysis == nullptr || m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  const platform::CWaitCursor wait;
  // The panel's note of the grid follows the display.
  ShowFilterReachInPanel();
  // Reveals the right widgets before the calculation starts. OnSettingsChanged and
  // RefillControlsAndCompute call it again afterwards, but the Pareto box does not, so it is
  // needed here.
  UpdateControlStates();
  const int nDisplay = GetDisplayMode();
  if (nDisplay == ANNUAL_MEANS) {
    ShowAnnualMeans();
  } else if (nDisplay == MONTHLY_MEANS || nDisplay == ROLLING_MEANS) {
    ShowMonthlyMeans(nDisplay);
  } else if (IsTestDisplay(nDisplay)) {
    ShowTrendsAndDiscontinuities(nDisplay);
  } else if (nDisplay == ANNUAL_MEANS_HISTOGRAM) {
    ShowAnnualMeansHistogram();
  } else if (nDisplay == MONTHLY_PROFILE) {
    ShowMonthlyProfile();
  } else if (nDisplay == FREQUENCY_ROSE_BY_YEAR) {
    ShowFrequencyRoseByYear();
  } else if (nDisplay == MONTHLY_PROFILE_BY_YEAR) {
    ShowMonthlyProfileByYear();
  } else if (nDisplay == DIURNAL_PROFILE_BY_YEAR) {
    ShowDiurnalProfileByYear();
  } else if (nDisplay == FREQUENCY_HISTOGRAM_BY_YEAR) {
    ShowFrequencyHistogramByYear();
  } else if (nDisplay == REFERENCE_PERIODS) {
    ShowReferencePeriods();
  } else if (nDisplay == LONG_TERM_TRENDS) {
    ShowLongTermTrends();
  }
  // Comes last, since it looks at what the Show method left in the plot.
  ShowWhyNothingIsDrawn(nDisplay);
}

// Puts a reason into an empty plot, or takes away an earlier one. It examines only the plot of the
// current display and leaves table-only displays alone.
void CDlgAnalyzeLongTermPatterns::ShowWhyNothingIsDrawn(int nDisplay) {
  QWidget* pShown = GetDisplayPlot(nDisplay, IsNormalized());
  plotting::MPlot* pPlot = nullptr;
  bool bEmpty = false;
  if (pShown == m_pRosePlot) {
    // The rose draws a series of each year that counts a step.
    pPlot = &m_pRosePlot->GetRose();
    bEmpty = m_pRosePlot->GetRose().GetSeriesCount() == 0;
  } else {
    auto* pCurves = dynamic_cast<plotting::MPlotCurvilinear*>(pShown);
    // Some displays are curvilinear plots themselves, while others hold one next to a legend; for
    // those the inner plot is the one to examine. A cast from null gives null again, so a display
    // without a plot passes through.
    if (auto* pHost = dynamic_cast<plotting::MPlotCurvilinearWithLegend*>(pShown)) {
      pCurves = &pHost->GetCurvilinearPlot();
    }
    pPlot = pCurves;
    // The histogram of no annual mean still has its empty bins.
    bEmpty = pCurves != nullptr &&
             (nDisplay == ANNUAL_MEANS_HISTOGRAM ? m_afAnnualMeans.empty() : !pCurves->HasValues());
  }
  // True for the table-only displays, and for a plot of a kind that neither cast recognizes.
  if (pPlot == nullptr) {
    return;
  }
  // Called in both cases: with values present the blank text replaces a reason left from an
  // earlier, empty result.
  pPlot->SetNothingToShowReason(bEmpty ? std::string("Nothing to show: the record is too short for this display, or "
                                                     "the filter leaves it no values.")
                                       : std::string());
}

// Takes the column's annual means, keeps those of years with enough data and bins them. False
// means that the column or its statistics are not there, and the caller then leaves the display as
// it was.
bool CDlgAnalyzeLongTermPatterns::CalculateAnnualMeansHistogram() {
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(m_upSettings->m_kValueColumn);
  if (pColumn == nullptr) {
    return false;
  }
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "Analyzing annual means...", false, 50);
  m_upAnalysis->SetCallbackReceiver(pStatus);
  // The same annual statistics that the trend analysis uses; here only the means are of interest.
  const aeolyx_engine_lib::CVizadivaPeriodStatsAnnual* pYears = m_upAnalysis->GetPeriodStatsAnnual();
  m_upAnalysis->SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
  if (pYears == nullptr) {
    return false;
  }
  m_afAnnualMeans =
      pYears->GetMeansWithCoverage(aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverageGreaterThan1Month());
  // The grid reads the unit: it lets go before the unit changes.
  m_tables.Erase(*m_pHistogramGrid);
  // Runs even without a single annual mean, in which case the histogram still gets its bins. The
  // callers therefore test m_afAnnualMeans, not the edges, to see whether there is anything to
  // show.
  m_annualMeansHistogram.BinAndFit(m_afAnnualMeans, pColumn->GetUnits().m_iUnits, pColumn->GetUnitsText(),
                                   m_upSettings->m_SecondBinSettings, -1);
  return true;
}

// Draws the histogram with a fitted normal curve and fixes the axis to the bins.
void CDlgAnalyzeLongTermPatterns::ShowAnnualMeansHistogram() {
  if (!CalculateAnnualMeansHistogram()) {
    return;
  }
  const aeolyx_engine_lib::TriKey key = m_upSettings->m_kValueColumn;
  // Not checked for null: the calculation has just found a column under this same key.
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(key);
  const std::string label = pColumn->GetLabel(false);
  const std::string units = pColumn->GetUnitsText();
  const auto color = static_cast<platform::ColorRef>(
      aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetColumnColors({key}, false).front().second);
  plotting::MPlotCurvilinear& plot = m_pHistogramPlot->GetCurvilinearPlot();
  const plotting::CSettingsGroupMPlotCurvilinear kept = plot.GetSettingsGroup();
  plot.RemoveAllSeries();
  const std::vector<float>& edges = m_annualMeansHistogram.m_afEdges;
  // No annual mean: no bins of it, drawn or tabulated.
  if (!m_afAnnualMeans.empty()) {
    std::vector<float> frequencies = m_annualMeansHistogram.GetFrequencies();
    // There is one edge more than there are bins, and the series needs as many y values as x
    // values. Edges 5, 6, 7 with frequencies 40 and 60 become the points 40, 60 and 0.
    frequencies.resize(edges.size(), 0.0f);
    plot.AddScatterSeries(edges, frequencies, color, label, "%");
  }
  const SNormalFitPoints fit = GetAnnualMeansNormalFit(m_afAnnualMeans, edges);
  // The curve may come back without points; then the bars stand alone and the legend gets no entry
  // for it.
  if (!fit.m_afX.empty()) {
    plot.AddXYSeries(fit.m_afX, fit.m_afY, kNormalFitColor, "Best-fit normal distribution", "%", true, 0, false);
  }
  plot.ApplySettingsGroup(kept, true, false);
  plotting::MPlotRectangularSettings& texts = plot.GetRectangularSettings();
  // The axis runs from the first edge to the last. Set after the kept settings, so that a range
  // from an earlier column does not stay. Fewer than two edges make no range, and the axis is left
  // alone.
  if (edges.size() >= 2) {
    texts.xAxis.fixedMinimum = true;
    texts.xAxis.minimum = edges.front();
    texts.xAxis.fixedMaximum = true;
    texts.xAxis.maximum = edges.back();
  }
  texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Annual Mean of " + label + " (" + units + ")";
  texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Frequency";
  plot.SetTitle("Histogram of Annual Means");
  m_pHistogramPlot->CreateLegendButtons();
  m_pHistogramPlot->RecalcLayout();
  m_pHistogramPlot->update();
  // Without annual means the grid stays without a table; the calculation has already removed the
  // last one.
  if (!m_afAnnualMeans.empty()) {
    ShowTable(*m_pHistogramGrid,
              std::make_unique<CGridFormatterFrequencyByBin>(
                  m_annualMeansHistogram, static_cast<int>(utilities::GetDecimalPlacesNeededForValues(edges, 7))));
  }
}

void CDlgAnalyzeLongTermPatterns::ShowAnnualMeans() {
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  const aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle* pMeans = GetAnnualMeansCaboodle();
  // Only the plot that will be visible gets the data. A change of the Normalize box comes through
  // here again and fills the other one.
  if (IsNormalized()) {
    m_pNormalizedAnnualPlot->SetData(*pMeans);
    m_pNormalizedAnnualPlot->update();
  } else {
    m_pAnnualPlot->SetData(*pMeans);
    m_pAnnualPlot->update();
  }
  // The table takes the means as they are, normalized or not, which is why the Normalize box is
  // hidden in the tabular format.
  ShowTable(*m_pAnnualGrid, std::make_unique<CGridFormatterAnnualMeansCaboodle>(*pMeans));
}

// One unit and one table for both displays; the display and the Normalize box pick one of four
// plots.
void CDlgAnalyzeLongTermPatterns::ShowMonthlyMeans(int nDisplay) {
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle* pMeans = GetMonthlyMeansCaboodle();
  const bool bNormalized = IsNormalized();
  if (nDisplay == MONTHLY_MEANS && bNormalized) {
    m_pNormalizedMonthlyPlot->SetData(*pMeans);
  } else if (nDisplay == MONTHLY_MEANS) {
    m_pMonthlyPlot->SetData(*pMeans, false);
  } else if (bNormalized) {
    m_pNormalizedRollingPlot->SetData(*pMeans);
  } else {
    m_pRollingPlot->SetData(*pMeans);
  }
  // GetDisplayPlot has to choose the same plot as the branches above, or the one just filled would
  // not be redrawn. For the two displays that come here it has a plot in each case.
  GetDisplayPlot(nDisplay, bNormalized)->update();
  ShowTable(*m_pMonthlyGrid, std::make_unique<CGridFormatterMonthlyMeansCaboodle>(*pMeans));
}

// Tests and statistics are taken at the chosen frequency for the plot, while the upper tables are
// made for all three frequencies.
void CDlgAnalyzeLongTermPatterns::ShowTrendsAndDiscontinuities(int nDisplay) {
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  m_upAnalysis->SetCallbackReceiver(pStatus);
  aeolyx_engine_lib::CVizadivaTrendTests* pTests = nullptr;
  aeolyx_engine_lib::CVizadivaPeriodStats* pPeriods = nullptr;
  if (m_nMeansFrequency == QUARTERLY) {
    pTests = m_upAnalysis->GetTrendTestsQuarterly();
    pPeriods = m_upAnalysis->GetPeriodStatsQuarterly();
  } else if (m_nMeansFrequency == MONTHLY) {
    pTests = m_upAnalysis->GetTrendTestsMonthly();
    pPeriods = m_upAnalysis->GetPeriodStatsMonthly();
  } else {
    pTests = m_upAnalysis->GetTrendTestsAnnual();
    pPeriods = m_upAnalysis->GetPeriodStatsAnnual();
  }
  if (pTests == nullptr || pPeriods == nullptr) {
    // This early return has to release the status window too, as the release at the end is not
    // reached.
    m_upAnalysis->SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
    return;
  }
  const aeolyx_engine_lib::TriKey key = m_pcmbColumn->GetSelectedColumnKey();
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(key);
  const std::string label = pColumn != nullptr ? pColumn->GetLabel(false) : std::string();
  const std::string units = pColumn != nullptr ? pColumn->GetUnitsText() : std::string();
  platform::ColorRef color = kMissingColumnColor;
  if (pColumn != nullptr) {
    color = static_cast<platform::ColorRef>(
        aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetColumnColors({key}, false).front().second);
  }
  const plotting::CSettingsGroupMPlotCurvilinear kept = m_pTrendPlot->GetCurvilinearPlot().GetSettingsGroup();
  // The discontinuities are drawn from the tests alone. The trend view also needs the period
  // statistics and the coverage demanded of them.
  if (nDisplay == DISCONTINUITY_ANALYSIS) {
    m_pTrendPlot->SetData(*pTests, label, units, color);
  } else {
    m_pTrendPlot->SetData(*pPeriods, *pTests, label, units, color,
                          aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverageGreaterThan1Month());
  }
  m_pTrendPlot->GetCurvilinearPlot().ApplySettingsGroup(kept, true, false);
  m_pTrendPlot->update();
  // Every frequency's statistics are shown, so the switch only shows.
  ShowTable(*m_apPeriodGrids[ANNUALLY],
            std::make_unique<CGridFormatterPeriodStatsAnnual>(*m_upAnalysis->GetPeriodStatsAnnual()));
  ShowTable(*m_apPeriodGrids[QUARTERLY],
            std::make_unique<CGridFormatterPeriodStatsQuarterly>(*m_upAnalysis->GetPeriodStatsQuarterly()));
  ShowTable(*m_apPeriodGrids[MONTHLY],
            std::make_unique<CGridFormatterPeriodStatsMonthly>(*m_upAnalysis->GetPeriodStatsMonthly()));
  // Only the table of the current display is filled; the other one belongs to a display that comes
  // through here itself when it is chosen.
  if (nDisplay == TREND_ANALYSIS) {
    ShowTable(*m_pTrendGrid, std::make_unique<CGridFormatterTrendTests>(*pTests, m_fSignificance));
  } else {
    ShowTable(*m_pHomogeneityGrid, std::make_unique<CGridFormatterHomogeneityTests>(*pTests, m_fSignificance));
  }
  // Released only now, and not right after the first results: the tables above ask for the other
  // frequencies' statistics, which may still have to be calculated.
  m_upAnalysis->SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
}

// Maps a display to its plot. Null means that it has none, which holds for the table-only displays
// and for no selection; the normalized choice matters for the three displays of means and is
// ignored elsewhere.
QWidget* CDlgAnalyzeLongTermPatterns::GetDisplayPlot(int nDisplay, bool bNormalized) const {
  switch (nDisplay) {
    case ANNUAL_MEANS:
      // The two plots are of different classes, so one of them is cast to give the conditional
      // expression a common type.
      return bNormalized ? static_cast<QWidget*>(m_pNormalizedAnnualPlot) : m_pAnnualPlot;
    case MONTHLY_MEANS:
      return bNormalized ? static_cast<QWidget*>(m_pNormalizedMonthlyPlot) : m_pMonthlyPlot;
    case ROLLING_MEANS:
      return bNormalized ? static_cast<QWidget*>(m_pNormalizedRollingPlot) : m_pRollingPlot;
    case TREND_ANALYSIS:
    case DISCONTINUITY_ANALYSIS:
      return m_pTrendPlot;
    case ANNUAL_MEANS_HISTOGRAM:
      return m_pHistogramPlot;
    case MONTHLY_PROFILE:
      return m_pMonthlyProfilePlot;
    case FREQUENCY_ROSE_BY_YEAR:
      return m_pRosePlot;
    case MONTHLY_PROFILE_BY_YEAR:
      return m_pProfileByYearPlot;
    case DIURNAL_PROFILE_BY_YEAR:
      return m_pDiurnalByYearPlot;
    case FREQUENCY_HISTOGRAM_BY_YEAR:
      return m_pHistogramByYearPlot;
    default:
      return nullptr;
  }
}

// The counterpart for tables. Unlike GetDisplayPlot it needs no normalized choice, as both forms
// share a table, and it covers the table-only displays.
CGridFormattedData* CDlgAnalyzeLongTermPatterns::GetDisplayGrid(int nDisplay) const {
  switch (nDisplay) {
    case ANNUAL_MEANS:
      return m_pAnnualGrid;
    case MONTHLY_MEANS:
    case ROLLING_MEANS:
      return m_pMonthlyGrid;
    case TREND_ANALYSIS:
    case DISCONTINUITY_ANALYSIS:
      // The upper table follows the frequency. LoadSettings and ReadControls keep the index
      // between ANNUALLY and MONTHLY.
      return m_apPeriodGrids[m_nMeansFrequency];
    case ANNUAL_MEANS_HISTOGRAM:
      return m_pHistogramGrid;
    case MONTHLY_PROFILE:
      return m_pMonthlyProfileGrid;
    case FREQUENCY_ROSE_BY_YEAR:
      return m_pRoseGrid;
    case MONTHLY_PROFILE_BY_YEAR:
      return m_pProfileByYearGrid;
    case DIURNAL_PROFILE_BY_YEAR:
      return m_pDiurnalByYearGrid;
    case FREQUENCY_HISTOGRAM_BY_YEAR:
      return m_pHistogramByYearGrid;
    case REFERENCE_PERIODS:
      return m_pReferencePeriodsGrid;
    case LONG_TERM_TRENDS:
      return m_pLongTermTrendsGrid;
    default:
      return nullptr;
  }
}

// The second table of the two test displays, shown below the plot or the statistics in either
// format; null for all others.
CGridFormattedData* CDlgAnalyzeLongTermPatterns::GetTestsGrid(int nDisplay) const {
  return nDisplay == TREND_ANALYSIS ? m_pTrendGrid : nDisplay == DISCONTINUITY_ANALYSIS ? m_pHomogeneityGrid : nullptr;
}

// Derives the visibility of all inputs and results from the display, format and type, keeping no
// state of its own, so it can be called at any time and as often as needed.
void CDlgAnalyzeLongTermPatterns::UpdateControlStates() {
  const int nDisplay = GetDisplayMode();
  const bool bGraph = m_nFormat == GRAPHICAL;
  const bool bAll = m_nDatasetSelectionState == ALL_DATASETS;
  const bool bNormalizable = m_pcmbType->count() > 0 && IsNormalizable(m_pcmbType->GetSelectedType());
  // Shown only where it has an effect: on a plot, for a display of means and for a type that can
  // be divided by its mean.
  m_pchkNormalize->setVisible(bGraph && IsNormalizableDisplay(nDisplay) && bNormalizable);
  m_pchkParetoOnly->setVisible(nDisplay == REFERENCE_PERIODS);
  // Disabled but not changed, so the chosen format is in force again when a display with a plot is
  // selected.
  m_pradGraphical->setEnabled(!IsTableOnly(nDisplay));
  m_pradTabular->setEnabled(!IsTableOnly(nDisplay));
  m_pTypeCaption->setText(bAll ? "Primary columns of type" : "Show columns of type");
  m_pTypeCaption->setVisible(ShowsType(nDisplay));
  m_pcmbType->setVisible(ShowsType(nDisplay));
  m_pColumnCaption->setVisible(ShowsColumn(nDisplay));
  m_pcmbColumn->setVisible(ShowsColumn(nDisplay));
  const bool bRose = nDisplay == FREQUENCY_ROSE_BY_YEAR;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pDirectionCaption, m_pcmbDirection, m_pSectorsCaption,
                                                            m_pcmbSectors}) {
    pControl->setVisible(bRose);
  }
  // The long-term trends need the level too, though they are not one of the test displays and have
  // no choice of frequency.
  m_pSignificanceCaption->setVisible(IsTestDisplay(nDisplay) || nDisplay == LONG_TERM_TRENDS);
  m_pcmbSignificance->setVisible(IsTestDisplay(nDisplay) || nDisplay == LONG_TERM_TRENDS);
  m_pMeansCaption->setVisible(IsTestDisplay(nDisplay));
  for (QRadioButton* pButton : m_apradMeans) {
    pButton->setVisible(IsTestDisplay(nDisplay));
  }
  m_pBinsHeading->setVisible(ShowsBins(nDisplay));
  m_pBins->setVisible(ShowsBins(nDisplay));
  m_pTypicalYear->setVisible(m_bMasterMode);
  // Keeps the typicality test from being asked for when its label is hidden.
  if (m_bMasterMode) {
    const aeolyx_engine_lib::CVizadivaTypicalityTest* pTypicality =
        m_upAnalysis != nullptr ? m_upAnalysis->GetTypicalityTest() : nullptr;
    // No test and a negative year both read as unknown: 2014 as the most typical year and -1 as
    // the least give "2014/unknown".
    const auto year = [pTypicality](std::int64_t nYear) {
      return pTypicality == nullptr || nYear < 0 ? std::string("unknown") : std::to_string(nYear);
    };
    m_pTypicalYear->setText(QString::fromStdString(
        "Most/least typical year: " + year(pTypicality != nullptr ? pTypicality->GetMostTypicalYear() : -1) + "/" +
        year(pTypicality != nullptr ? pTypicality->GetLeastTypicalYear() : -1)));
  }
  QWidget* pShownPlot = bGraph ? GetDisplayPlot(nDisplay, IsNormalized()) : nullptr;
  // Long term trends in the graphical format have no plot, so their grid is shown all the same; an
  // annual means display shows its plot or its grid, not both.
  QWidget* pShownGrid = bGraph && !IsTableOnly(nDisplay) ? nullptr : GetDisplayGrid(nDisplay);
  QWidget* pShownTests = GetTestsGrid(nDisplay);
  for (QWidget* pResult : std::initializer_list<QWidget*>{
           m_pAnnualPlot, m_pNormalizedAnnualPlot, m_pMonthlyPlot, m_pNormalizedMonthlyPlot, m_pRollingPlot,
           m_pNormalizedRollingPlot, m_pTrendPlot, m_pAnnualGrid, m_pMonthlyGrid, m_apPeriodGrids[ANNUALLY],
           m_apPeriodGrids[QUARTERLY], m_apPeriodGrids[MONTHLY], m_pTrendGrid, m_pHomogeneityGrid, m_pHistogramPlot,
           m_pHistogramGrid, m_pReferencePeriodsGrid, m_pLongTermTrendsGrid, m_pMonthlyProfilePlot,
           m_pMonthlyProfileGrid, m_pRosePlot, m_pRoseGrid, m_pProfileByYearPlot, m_pProfileByYearGrid,
           m_pDiurnalByYearPlot, m_pDiurnalByYearGrid, m_pHistogramByYearPlot, m_pHistogramByYearGrid}) {
    // Hides whatever is not chosen in the same pass, so results of the previous display do not
    // stay on top. Choices that are null match no widget.
    pResult->setVisible(pResult == pShownPlot || pResult == pShownGrid || pResult == pShownTests);
  }
  // Comes after the visibility is settled, so that tables still waiting are dealt with according
  // to the grids now on view.
  m_tables.ShowPending(*this);
}

}  // namespace ui
