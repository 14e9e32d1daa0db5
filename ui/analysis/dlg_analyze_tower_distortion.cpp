/*
 * Compares the wind speeds of sensor pairs at similar heights by direction, as plots, tables or
 * scatter plots, for one pair or for all of them. The state lives in the unit m_nsTowerDistortion,
 * which holds the tolerance, the filter criteria and the pairs, and in four display options kept
 * in the profile. ReadControls moves the controls into that state and drops results that no longer
 * fit it; WriteControls goes the other way. A change of dataset or tolerance runs Recalculate,
 * which searches the pairs again, while other inputs keep the pairs and go on to FillResults.
 * UpdateControlStates then picks the plot or table to show from widgets that share one area.
 */
#include "ui/analysis/dlg_analyze_tower_distortion.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/grid_formatted_data.h"
#include "platform/profile_store.h"
#include "platform/wait_cursor.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/plot_polar_scatter.h"
#include "ui/analysis/analysis_controls.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "ui/plots/plot_ratio_by_sector.h"
#include "ui/plots/plot_ratio_by_sector_aggregated.h"
#include "ui/plots/plot_ratio_by_sector_rose.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;

// The upper limit of the tolerance field, in metres; the lower one is 0.
constexpr double kWidestTolerance = 1000.0;

// The constructor reads these keys and the destructor writes them. Renaming one makes the stored
// choice unreachable, and the window opens with that option's default.
const char* const kProfileSection = "TowerDistortionAnalysis";
const char* const kProfileFormat = "FormatGraphicalOrTabular";
const char* const kProfileShape = "ShapePolarOrCartesian";
const char* const kProfileMetric = "MetricRatioOrDifference";
const char* const kProfileStyle = "StyleCombinedOrSeparate";

// A twip is 1/1440 inch. At 96 dots per inch that is 15 twips to the pixel, so the least size is
// about 567 by 647 pixels.
constexpr int kMinimumWidthTwips = 8500;
constexpr int kMinimumHeightTwips = 9700;
// Tolerances closer than this, relative to the new one, are the same.
constexpr float kToleranceEpsilon = 0.0001f;

// The numbers become the combo's item data, which GetDisplay returns and the other methods compare
// with the display constants. The two must agree, and the three sector displays must stay ahead of
// the three scatter displays, because UpdateControlStates tells them apart by order.
const std::vector<std::pair<int, std::string>>& DisplayItems() {
  static const std::vector<std::pair<int, std::string>> items{
      {0, "Stats by sector"}, {1, "Median vs. sector per year"}, {2, "Median vs. sector per month"},
      {3, "Scatter plot"},    {4, "Scatter plot per year"},      {5, "Scatter plot per month"}};
  return items;
}

bool ToleranceDiffers(float fOld, float fNew) {
  // NaN compares unequal even to itself, so it is handled first: two NaN tolerances count as the
  // same, one NaN against a number as different.
  if (std::isnan(fOld) || std::isnan(fNew)) {
    return std::isnan(fOld) != std::isnan(fNew);
  }
  // A relative difference would divide by zero or come out as 1 here, so the nonzero value itself
  // is compared with the limit. From 0 to 0.00005 is no change, from 0 to 0.5 is one.
  if (fOld == 0.0f || fNew == 0.0f) {
    return std::abs(fOld == 0.0f ? fNew : fOld) > kToleranceEpsilon;
  }
  // From 2.0 to 2.0001 the relative change is about 0.00005 and counts as the same; from 2.0 to
  // 2.001 it is about 0.0005 and counts as different.
  return std::abs((fNew - fOld) / fNew) > kToleranceEpsilon;
}

// The list of pairs stays as it is. Searching for pairs again is left to Recalculate.
void ResetAllPairs(aeolyx_engine_lib::CVizadivaTowerDistortion& unit) {
  for (aeolyx_engine_lib::CVizadivaTowerDistortion::CSensorPairData& pair : unit.m_aSensorPairs) {
    pair.ResetResults();
  }
}

QRadioButton* MakeRadio(QWidget& parent, int nID, const QRect& rect, const char* szText, QButtonGroup& group,
                        int nIndex) {
  auto* pButton = MakeAnalysisControl<QRadioButton>(parent, nID, rect, szText);
  group.addButton(pButton, nIndex);
  return pButton;
}

}  // namespace

CDlgAnalyzeTowerDistortion::CDlgAnalyzeTowerDistortion(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_TOWER_DISTORTION, pParent) {
  // Without a profile the members keep their initial values.
  if (const platform::CProfileStore* pProfile = GetApplicationProfile()) {
    // A stored number other than the one tested for falls back to the default, here and in the
    // next three lines, so a foreign value in the profile cannot get into the members.
    m_nFormat = pProfile->ReadProfileInt(kProfileSection, kProfileFormat, GRAPHICAL) == TABULAR ? TABULAR : GRAPHICAL;
    m_nShape = pProfile->ReadProfileInt(kProfileSection, kProfileShape, CARTESIAN) == POLAR ? POLAR : CARTESIAN;
    m_nMetric = pProfile->ReadProfileInt(kProfileSection, kProfileMetric, RATIO) == DIFFERENCE ? DIFFERENCE : RATIO;
    m_nStyle = pProfile->ReadProfileInt(kProfileSection, kProfileStyle, COMBINED) == SEPARATE ? SEPARATE : COMBINED;
  }
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  CreateControls();
  ConnectControls();
  // The buttons must show the options just read before anything calls ReadControls. With no button
  // checked, ReadControls would set ratio, graphical, Cartesian and combined, and the destructor
  // would save those.
  WriteControls();
  SetMinimumSizeInTwips(kMinimumWidthTwips, kMinimumHeightTwips);
  resize(1000, 700);
  // Qt holds back the resize event of a window that has not been shown, so the first layout is run
  // directly.
  LayoutControls();
  UpdateControlStates();
}

CDlgAnalyzeTowerDistortion::~CDlgAnalyzeTowerDistortion() {
  // The members are saved, not the buttons, so the profile gets the options as ReadControls last
  // took them over.
  if (platform::CProfileStore* pProfile = GetApplicationProfile()) {
    pProfile->WriteProfileInt(kProfileSection, kProfileFormat, m_nFormat);
    pProfile->WriteProfileInt(kProfileSection, kProfileShape, m_nShape);
    pProfile->WriteProfileInt(kProfileSection, kProfileMetric, m_nMetric);
    pProfile->WriteProfileInt(kProfileSection, kProfileStyle, m_nStyle);
  }
}

// The rectangles are starting positions; the rows added to m_leftColumn take part in the later
// layout by FitLeftColumn. Widgets made here have the window as their parent, so the member
// pointers do not own them.
void CDlgAnalyzeTowerDistortion::CreateControls() {
  CreateDatasetCombo();
  m_pDatasetCaption->setGeometry(8, 8, 290, 18);
  m_pcmbDatasets->setGeometry(8, 28, 290, 24);
  auto* pWithin = MakeAnalysisControl<QLabel>(*this, 3534, {8, 60, 120, 20}, "Analyze sensors within");
  m_pedtTolerance = MakeAnalysisControl<CSmartEdit>(*this, IDC_TD_TOLERANCE, {130, 58, 40, 22});
  auto* pMetres = MakeAnalysisControl<QLabel>(*this, 3536, {174, 60, 124, 20}, "vertical metres of each other");
  auto* pCalculate = MakeAnalysisControl<QLabel>(*this, 6566, {8, 88, 60, 20}, "Calculate");
  auto* pMetric = new QButtonGroup(this);
  m_pradRatio = MakeRadio(*this, IDC_TD_RATIO, {70, 86, 228, 20}, "ratio of wind speeds", *pMetric, RATIO);
  m_pradDifference =
      MakeRadio(*this, IDC_TD_DIFFERENCE, {70, 108, 228, 20}, "difference between wind speeds", *pMetric, DIFFERENCE);
  auto* pPair = MakeAnalysisControl<QLabel>(*this, 3214, {8, 138, 100, 20}, "Sensor pair");
  m_pcmbSensorPair = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_TD_SENSOR_PAIR, {110, 136, 188, 24});
  m_pDirectionCaption = MakeAnalysisControl<QLabel>(*this, 3452, {8, 166, 100, 20}, "Direction sensor");
  m_pcmbDirection = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_TD_DIRECTION, {110, 164, 188, 24});
  m_pDisplayCaption = MakeAnalysisControl<QLabel>(*this, 3982, {8, 194, 100, 20}, "Display");
  m_pcmbDisplay = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_TD_DISPLAY, {110, 192, 188, 24});
  m_pFormatCaption = MakeAnalysisControl<QLabel>(*this, 4326, {8, 224, 50, 20}, "Format");
  // This call has to come before the next two lines, which place the graphical and tabular
  // buttons.
  CreateFormatSwitch(true);
  m_pradGraphical->setGeometry(60, 222, 40, 24);
  m_pradTabular->setGeometry(102, 222, 40, 24);
  m_pShapeCaption = MakeAnalysisControl<QLabel>(*this, 4360, {8, 250, 50, 20}, "Shape");
  auto* pShape = new QButtonGroup(this);
  m_pradPolar = MakeRadio(*this, IDC_TD_SHAPE_POLAR, {60, 248, 40, 24}, "P", *pShape, POLAR);
  m_pradCartesian = MakeRadio(*this, IDC_TD_SHAPE_CARTESIAN, {102, 248, 40, 24}, "C", *pShape, CARTESIAN);
  m_pStyleCaption = MakeAnalysisControl<QLabel>(*this, 4354, {150, 250, 40, 20}, "Style");
  auto* pStyle = new QButtonGroup(this);
  m_pradCombined = MakeRadio(*this, IDC_TD_STYLE_COMBINED, {192, 248, 40, 24}, "C", *pStyle, COMBINED);
  m_pradSeparate = MakeRadio(*this, IDC_TD_STYLE_SEPARATE, {234, 248, 40, 24}, "S", *pStyle, SEPARATE);
  // A hidden, disabled widget that stands as the last row of the left column, where the filter
  // panel has its place.
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, 280, 290, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  m_leftColumn.AddRow({{m_pDatasetCaption}});
  m_leftColumn.AddRow({{m_pcmbDatasets}});
  m_leftColumn.AddRow({{pWithin}, {m_pedtTolerance}, {pMetres}}, false);
  m_leftColumn.AddRow({{pCalculate}, {m_pradRatio, m_pradDifference}}, false);
  m_leftColumn.AddRow({{pPair, m_pDirectionCaption, m_pDisplayCaption}, {m_pcmbSensorPair}});
  m_leftColumn.AddRow({{m_pcmbDirection}});
  m_leftColumn.AddRow({{m_pcmbDisplay}});
  m_leftColumn.AddRow({{m_pFormatCaption}, {m_pradGraphical}, {m_pradTabular}}, false);
  m_leftColumn.AddRow({{m_pShapeCaption}, {m_pradPolar}, {m_pradCartesian}, {m_pStyleCaption}, {m_pradCombined},
                       {m_pradSeparate}},
                      false);
  m_leftColumn.AddRow({{pPlaceholder}});
  {
    const QSignalBlocker block(m_pcmbDisplay);
    m_pcmbDisplay->FillFromPairs(DisplayItems());
    m_pcmbDisplay->SelectItemData(STATS_BY_SECTOR);
  }

  // The plots made from here on, and the sector grids after them, share one area.
  // UpdateControlStates shows at most one of them at a time.
  m_pplotRose = MakeAnalysisPlotWithLegend<CPlotRatioBySectorRose>(*this, 101);
  m_pplotSectors = MakeAnalysisPlotWithLegend<CPlotRatioBySector>(*this, 102);
  m_pplotAggregated = MakeAnalysisPlot<CPlotRatioBySectorAggregated>(*this, 103);
  m_pplotAggregatedRose = MakeAnalysisPlot<CPlotRatioBySectorAggregatedRose>(*this, 104);
  m_pplotScatter = MakeAnalysisPlotWithLegend<plotting::MPlotCurvilinearWithLegend>(*this, 105);
  plotting::MPlotRectangularSettings& scatter = m_pplotScatter->GetCurvilinearPlot().GetRectangularSettings();
  scatter.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Deviation";
  scatter.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = "\u00b0";
  // Both ends of the direction axis are fixed, so that the full circle is drawn even when the data
  // covers just a few sectors.
  scatter.xAxis.fixedMinimum = true;
  scatter.xAxis.minimum = 0.0f;
  scatter.xAxis.fixedMaximum = true;
  scatter.xAxis.maximum = 360.0f;
  m_pplotPolarScatter = MakeAnalysisPlot<plotting::MPlotPolarScatterplot>(*this, 106);
  m_pgridResults = new CGridFormattedData(this);
  SetControlID(*m_pgridResults, 4594);
  m_pgridResults->CreateGrid();
  for (const int nID : {4584, 4586, 4438, 4440}) {
    auto* pGrid = new CGridFormattedData(this);
    SetControlID(*pGrid, nID);
    pGrid->CreateGrid();
    m_apSectorGrids.push_back(pGrid);
  }
}

void CDlgAnalyzeTowerDistortion::ConnectControls() {
  // A tolerance that is no number in its range computes nothing; the
  // notice under the field says why as the user types.
  SetNumberField(*m_pedtTolerance, QStringLiteral("Vertical tolerance (m)"), 0.0, kWidestTolerance);
  // textEdited comes from typing and not from setText, so showing a number from code does not
  // start this check.
  connect(m_pedtTolerance, &QLineEdit::textEdited, this, [this] { NumberFieldsKeepTheirRules(*this); });
  m_pedtTolerance->SetChangeHandler([this] {
    if (!NumberFieldsKeepTheirRules(*this)) {
      return;
    }
    // The new tolerance must reach the unit before Recalculate, which searches the pairs with it.
    ReadControls();
    Recalculate();
    m_pedtTolerance->setFocus();
  });
  connect(m_pcmbSensorPair, &QComboBox::activated, this, [this] { OnSelchangeSensorPair(); });
  connect(m_pcmbDirection, &QComboBox::activated, this, [this] {
    // OnSelchangeSensorPair sets this flag while it changes the direction combo itself. A change
    // made that way is not the user's choice and must not compute the results a second time.
    if (m_bSettingPairDirection) {
      return;
    }
    SetFilterColumns();
    const platform::CWaitCursor wait;
    ReadControls();
    FillResults();
    UpdateControlStates();
    m_pcmbDirection->setFocus();
  });
  connect(m_pcmbDisplay, &QComboBox::activated, this, [this] {
    const platform::CWaitCursor wait;
    ReadControls();
    FillResults();
    UpdateControlStates();
    m_pcmbDisplay->setFocus();
  });
  // The metric changes what is computed for the pairs but not which pairs there are, so no new
  // search is needed.
  for (QRadioButton* pButton : {m_pradRatio, m_pradDifference}) {
    connect(pButton, &QRadioButton::clicked, this, [this] {
      const platform::CWaitCursor wait;
      ReadControls();
      FillResults();
      UpdateControlStates();
    });
  }
  // Shape and style merely decide which finished plot is visible, so these buttons skip
  // FillResults.
  for (QRadioButton* pButton : {m_pradPolar, m_pradCartesian, m_pradCombined, m_pradSeparate}) {
    connect(pButton, &QRadioButton::clicked, this, [this] { OnDisplayOption(); });
  }
}

QRadioButton* CDlgAnalyzeTowerDistortion::GetButton(int nID) const {
  for (QRadioButton* pButton : {m_pradGraphical, m_pradTabular, m_pradRatio, m_pradDifference, m_pradPolar,
                                m_pradCartesian, m_pradCombined, m_pradSeparate}) {
    if (GetControlID(*pButton) == nID) {
      return pButton;
    }
  }
  return nullptr;
}

// The index into m_aSensorPairs, or kAllPairs when "All" or nothing is selected. Callers test for
// 0 or more, so kAllPairs must stay negative. They also test against the list's size, because the
// combo can still hold the entries of an earlier list.
int CDlgAnalyzeTowerDistortion::GetSelectedPairIndex() const {
  std::int64_t nPair = kAllPairs;
  return m_pcmbSensorPair->GetSelectedItemData(nPair) ? static_cast<int>(nPair) : kAllPairs;
}

// Without a selection the first display, 0, applies, so callers need no case of their own for it.
int CDlgAnalyzeTowerDistortion::GetDisplay() const {
  std::int64_t nDisplay = 0;
  return m_pcmbDisplay->GetSelectedItemData(nDisplay) && nDisplay > 0 ? static_cast<int>(nDisplay) : 0;
}

// The displays that are not split into years or months give 0.
std::int32_t CDlgAnalyzeTowerDistortion::GetPeriodKind() const {
  switch (GetDisplay()) {
    case MEDIAN_PER_YEAR:
    case SCATTER_PER_YEAR:
      return aeolyx_engine_lib::CVizadivaTowerDistortion::kByYear;
    case MEDIAN_PER_MONTH:
    case SCATTER_PER_MONTH:
      return aeolyx_engine_lib::CVizadivaTowerDistortion::kByYearAndMonth;
    default:
      return 0;
  }
}

void CDlgAnalyzeTowerDistortion::OnDisplayOption() {
  ReadControls();
  UpdateControlStates();
}

void CDlgAnalyzeTowerDistortion::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

void CDlgAnalyzeTowerDistortion::LayoutControls() {
  const int nRight = FitLeftColumn();
  // Below 250 pixels the layout calculates with 250, and parts of it may then lie outside the
  // window.
  const int nWidth = std::max(width(), 250);
  const int nHeight = std::max(height(), 250);
  // With nRight at 298 in a window of 1000 by 700, the area starts at 317 and is 679 wide and 667
  // high: 4 pixels stay free at the right and at the top, 29 at the bottom.
  const QRect plots(nRight + 19, 4, std::max(0, nWidth - 4 - (nRight + 19)), std::max(0, nHeight - 29 - 4));
  for (QWidget* pPlot : std::initializer_list<QWidget*>{m_pplotRose, m_pplotSectors, m_pplotAggregated,
                                                        m_pplotAggregatedRose, m_pplotScatter, m_pplotPolarScatter}) {
    pPlot->setGeometry(plots);
  }
  for (CGridFormattedData* pGrid : m_apSectorGrids) {
    // Only the left edge moves, so the grids are 20 pixels narrower than the plots and end at the
    // same right edge.
    pGrid->setGeometry(plots.adjusted(20, 0, 0, 0));
  }
  // The results list stands under the filter panel, down to the bottom.
  const CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  const int nTop =
      pFilter != nullptr && pFilter->IsCreated() ? pFilter->geometry().bottom() + 6 : m_pcmbDisplay->y() + 120;
  const int nLeft = m_pDatasetCaption->x();
  // The width ends 8 pixels before the plots: with nLeft at 8 and nRight at 298 it is 301, which
  // reaches 309, and the plots start at 317. The height does not fall below 40, even if the list
  // then runs past the window's bottom.
  m_pgridResults->setGeometry(nLeft, nTop, std::max(0, nRight + 19 - nLeft - 8),
                              std::max(40, nHeight - 30 - nTop));
  update();
}

// Recalculate comes last because it reads the chosen dataset and the filter criteria, which the
// base's refresh deals with.
void CDlgAnalyzeTowerDistortion::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  if (CSubdlgFilterSettings* pFilter = GetFilterSubdialog(); pFilter != nullptr && pFilter->IsCreated()) {
    // The sectors are what the window compares.
    pFilter->ShowOptionGroup(CSubdlgFilterSettings::DIRECTION_SECTOR_GROUP, false);
    pFilter->ArrangeControls();
  }
  Recalculate();
}

void CDlgAnalyzeTowerDistortion::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  // The results grid is made after the combos and plots. While it is null the window is still
  // under construction, and a selection change then must not reach Recalculate, which uses those
  // controls.
  if (m_pgridResults != nullptr) {
    Recalculate();
  }
}

// The pairs are kept. ReadControls finds the criteria changed, copies them into the unit and drops
// the results before FillResults runs.
void CDlgAnalyzeTowerDistortion::OnFilterSettingsChanged() {
  const platform::CWaitCursor wait;
  ReadControls();
  FillResults();
  UpdateControlStates();
}

// Changes the criteria passed in, which are the filter panel's own, and returns whether the
// dataset has a frame. On true the caller has to write the panel anew, since its controls may show
// the old criteria.
bool CDlgAnalyzeTowerDistortion::IncludeTowerShading(aeolyx_engine_lib::CFilterCriteria& criteria) const {
  const aeolyx_engine_lib::CDataFrame* pFrame =
      aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID());
  if (pFrame == nullptr) {
    return false;
  }
  criteria.ClearSegmentChain();
  const std::string& flagID = pFrame->GetFlagManager().GetSpecialPurposeFlagIDs().m_idTowerShading;
  // A dataset without a tower-shading flag has nothing to include; the result is still true
  // because the segment chain was cleared.
  if (!flagID.empty()) {
    criteria.m_flagCriterion.IncludeFlag(flagID);
  }
  return true;
}

void CDlgAnalyzeTowerDistortion::ReadControls() {
  // The panel's controls go into its criteria first, as the criteria are compared with the unit's
  // copy further down.
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  m_nMetric = m_pradDifference->isChecked() ? DIFFERENCE : RATIO;
  m_nFormat = m_pradTabular->isChecked() ? TABULAR : GRAPHICAL;
  m_nShape = m_pradPolar->isChecked() ? POLAR : CARTESIAN;
  m_nStyle = m_pradSeparate->isChecked() ? SEPARATE : COMBINED;
  // The four display options above are read even without datasets. What follows concerns the unit
  // and needs data.
  if (m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  // A broken tolerance keeps the one computed with.
  // A tolerance shown and left untouched is the one shown.
  const std::optional<double> shown = GetKeptEditNumber(*m_pedtTolerance);
  const std::optional<double> tolerance = shown ? shown : ReadFiniteNumber(m_pedtTolerance->text());
  const float fNew = tolerance && FindBrokenNumberFields(*this).empty() ? static_cast<float>(*tolerance)
                                                                         : m_nsTowerDistortion.m_fHeightToleranceInMetres;
  // A change too small to matter, such as a rounding difference from the text, leaves the results
  // in place.
  if (ToleranceDiffers(m_nsTowerDistortion.m_fHeightToleranceInMetres, fNew)) {
    m_nsTowerDistortion.m_fHeightToleranceInMetres = fNew;
    ResetAllPairs(m_nsTowerDistortion);
  }
  if (const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria()) {
    // The unit holds its own copy, so later changes in the panel show up here as a difference. A
    // missing copy counts as one too.
    if (m_nsTowerDistortion.m_pFilterCriteria == nullptr || !(*m_nsTowerDistortion.m_pFilterCriteria == *pCriteria)) {
      m_nsTowerDistortion.m_pFilterCriteria = std::make_unique<aeolyx_engine_lib::CFilterCriteria>(*pCriteria);
      ResetAllPairs(m_nsTowerDistortion);
    }
  }
  // The direction belongs to a single pair, so under "All" the direction combo is not read.
  const int nPair = GetSelectedPairIndex();
  if (nPair >= 0 && static_cast<std::size_t>(nPair) < m_nsTowerDistortion.m_aSensorPairs.size()) {
    aeolyx_engine_lib::CVizadivaTowerDistortion::CSensorPairData& pair =
        m_nsTowerDistortion.m_aSensorPairs[static_cast<std::size_t>(nPair)];
    const aeolyx_engine_lib::TriKey direction = m_pcmbDirection->GetSelectedColumnKey();
    // An empty column ID means that no direction is selected; the pair then keeps the one it has.
    if (!direction.m_sColumnID.empty() && !(direction == pair.GetDirection())) {
      pair.SetDirection(direction);
      ResetAllPairs(m_nsTowerDistortion);
    }
  }
}

void CDlgAnalyzeTowerDistortion::WriteControls() {
  // Setting both buttons works for either choice: Qt ignores unchecking the checked button of an
  // exclusive group, and checking the other one then releases it.
  const auto check = [](QRadioButton* pFirst, QRadioButton* pSecond, bool bFirst) {
    pFirst->setChecked(bFirst);
    pSecond->setChecked(!bFirst);
  };
  check(m_pradRatio, m_pradDifference, m_nMetric == RATIO);
  check(m_pradGraphical, m_pradTabular, m_nFormat == GRAPHICAL);
  check(m_pradPolar, m_pradCartesian, m_nShape == POLAR);
  check(m_pradCombined, m_pradSeparate, m_nStyle == COMBINED);
  if (m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  // The panel is written only if its criteria differ from the unit's, which spares it a needless
  // refill.
  if (m_nsTowerDistortion.m_pFilterCriteria != nullptr && m_upSubdlgFilterSettings != nullptr &&
      m_upSubdlgFilterSettings->GetFilterCriteria() != nullptr &&
      !(*m_upSubdlgFilterSettings->GetFilterCriteria() == *m_nsTowerDistortion.m_pFilterCriteria)) {
    m_upSubdlgFilterSettings->SetFilterCriteria(*m_nsTowerDistortion.m_pFilterCriteria);
    m_upSubdlgFilterSettings->UpdateData(false);
  }
  {
    // The signals are blocked so that a number shown from code is not taken for an edit.
    const QSignalBlocker block(m_pedtTolerance);
    const float fTolerance = m_nsTowerDistortion.m_fHeightToleranceInMetres;
    // With a NaN tolerance the field keeps its present text.
    if (!std::isnan(fTolerance)) {
      ShowKeptNumber(*m_pedtTolerance, fTolerance);
    }
  }
  const int nPair = GetSelectedPairIndex();
  if (nPair >= 0 && static_cast<std::size_t>(nPair) < m_nsTowerDistortion.m_aSensorPairs.size()) {
    const QSignalBlocker block(m_pcmbDirection);
    m_pcmbDirection->SelectColumnKey(m_pWorkbook,
                                     m_nsTowerDistortion.m_aSensorPairs[static_cast<std::size_t>(nPair)].GetDirection());
  }
}

void CDlgAnalyzeTowerDistortion::Recalculate() {
  CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  // Without datasets or filter criteria the unit and the display stay as they were.
  if (m_pWorkbook->GetDatasetIDs(false).empty() || pCriteria == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  // Data the tower shades are what the window looks at: never filtered out.
  if (IncludeTowerShading(*pCriteria)) {
    pFilter->UpdateData(false);
  }
  const std::string datasetID = m_pcmbDatasets->GetSelectedDatasetID();
  if (m_nsTowerDistortion.m_idDataset != datasetID) {
    m_nsTowerDistortion.m_idDataset = datasetID;
    ResetAllPairs(m_nsTowerDistortion);
  }
  // Pairs and criteria are emptied before the frame is looked up. A dataset without a frame
  // therefore ends with an empty list, and the steps below run on that.
  m_nsTowerDistortion.m_aSensorPairs.clear();
  m_nsTowerDistortion.m_pFilterCriteria.reset();
  if (const aeolyx_engine_lib::CDataFrame* pFrame = aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, datasetID)) {
    m_nsTowerDistortion.m_pFilterCriteria = std::make_unique<aeolyx_engine_lib::CFilterCriteria>(*pCriteria);
    // A negative tolerance stands for one not yet set, and the dataset's co-location threshold
    // takes its place. Once the value is 0 or more, it stays when another dataset is chosen. This
    // must come before FindSensorPairs, which works with the tolerance.
    if (m_nsTowerDistortion.m_fHeightToleranceInMetres < 0.0f) {
      m_nsTowerDistortion.m_fHeightToleranceInMetres = pFrame->GetMetadata().m_fColocationThreshold;
    }
    m_nsTowerDistortion.FindSensorPairs(*pFrame);
  }
  // The pair combo is filled first, since SetFilterColumns and WriteControls look up the selected
  // pair in it. The direction combo must hold its columns before WriteControls can select the
  // pair's direction there.
  FillSensorPairCombo();
  FillDirectionCombo();
  SetFilterColumns();
  FillResults();
  WriteControls();
  UpdateControlStates();
}

void CDlgAnalyzeTowerDistortion::FillSensorPairCombo() {
  // Read before clear() removes the selection.
  const int nKept = GetSelectedPairIndex();
  const QSignalBlocker block(m_pcmbSensorPair);
  m_pcmbSensorPair->clear();
  m_pcmbSensorPair->AddItem("All", kAllPairs);
  for (std::size_t n = 0; n < m_nsTowerDistortion.m_aSensorPairs.size(); ++n) {
    const aeolyx_engine_lib::CVizadivaTowerDistortion::CSensorPairData& pair = m_nsTowerDistortion.m_aSensorPairs[n];
    // Set when the two speeds come from different datasets, where a column's name alone might not
    // tell them apart.
    const bool bNamed = pair.GetSpeedA().m_sDatasetID != pair.GetSpeedB().m_sDatasetID;
    const aeolyx_engine_lib::CDataColumn* pA = m_pWorkbook->GetDataColumn(pair.GetSpeedA());
    const aeolyx_engine_lib::CDataColumn* pB = m_pWorkbook->GetDataColumn(pair.GetSpeedB());
    // A column that is not found leaves its side of the text empty. The entry is still added, so
    // each pair of the list can be chosen by its index.
    m_pcmbSensorPair->AddItem((pA != nullptr ? pA->GetLabel(bNamed) : std::string()) + " | " +
                                  (pB != nullptr ? pB->GetLabel(bNamed) : std::string()),
                              static_cast<std::int64_t>(n));
  }
  // The selection is kept by position: index 2 selects the third pair of the new list, whichever
  // sensors that is.
  m_pcmbSensorPair->SelectItemData(nKept);
}

void CDlgAnalyzeTowerDistortion::FillDirectionCombo() {
  const QSignalBlocker block(m_pcmbDirection);
  // Offers the visible columns of type WD and subtype MEAN in the chosen dataset.
  m_pcmbDirection->FillFromWorkbook(
      *m_pWorkbook,
      aeolyx_engine_lib::CColumnExpression(
          m_pcmbDatasets->GetSelectedDatasetID(),
          aeolyx_engine_lib::MakeTypeKey(EMeasurementType::WD, EMeasurementSubtype::MEAN),
          aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE, aeolyx_engine_lib::EColumnOriginFilter::ANY,
          aeolyx_engine_lib::EColumnSortOrder::NONE),
      false);
}

void CDlgAnalyzeTowerDistortion::SetFilterColumns() {
  if (m_upSubdlgFilterSettings == nullptr) {
    return;
  }
  // A dataset of no pair analyses no column: the columns of the dataset
  // chosen before are not this one's.
  const auto& pairs = m_nsTowerDistortion.m_aSensorPairs;
  std::vector<aeolyx_engine_lib::TriKey> keys;
  const int nPair = GetSelectedPairIndex();
  if (nPair >= 0 && static_cast<std::size_t>(nPair) < pairs.size()) {
    const auto& pair = pairs[static_cast<std::size_t>(nPair)];
    // A single pair analyses three columns: its two speeds and its own direction.
    keys = {pair.GetSpeedA(), pair.GetSpeedB(), pair.GetDirection()};
  } else if (!pairs.empty()) {
    // Under "All" the list takes both speeds of each pair and one direction, that of the first
    // pair. Repeated columns are not removed: pairs A | B and A | C give A, B, A, C and the
    // direction, five keys.
    for (const auto& pair : pairs) {
      keys.push_back(pair.GetSpeedA());
      keys.push_back(pair.GetSpeedB());
    }
    keys.push_back(pairs.front().GetDirection());
  }
  // The columns must be stored before the entry combo is filled again.
  m_upSubdlgFilterSettings->m_akAnalysedColumns = keys;
  m_upSubdlgFilterSettings->RefillEntryCombo();
  m_upSubdlgFilterSettings->UpdateControlStates();
}

void CDlgAnalyzeTowerDistortion::OnSelchangeSensorPair() {
  const platform::CWaitCursor wait;
  SetFilterColumns();
  ReadControls();
  const int nPair = GetSelectedPairIndex();
  // The flag covers both the selection below and the one in WriteControls, so that the direction
  // combo's handler ignores them.
  m_bSettingPairDirection = true;
  if (nPair >= 0 && static_cast<std::size_t>(nPair) < m_nsTowerDistortion.m_aSensorPairs.size()) {
    m_pcmbDirection->SelectColumnKey(m_pWorkbook,
                                     m_nsTowerDistortion.m_aSensorPairs[static_cast<std::size_t>(nPair)].GetDirection());
  } else if (m_pcmbDirection->count() > 0) {
    // "All" has no direction of its own, so the combo rests on its first entry;
    // UpdateControlStates disables it.
    m_pcmbDirection->setCurrentIndex(0);
  }
  WriteControls();
  m_bSettingPairDirection = false;
  FillResults();
  UpdateControlStates();
  m_pcmbSensorPair->setFocus();
}

void CDlgAnalyzeTowerDistortion::UpdateControlStates() {
  const bool bPair = GetSelectedPairIndex() >= 0;
  const int nDisplay = GetDisplay();
  const bool bScatterPeriods = bPair && (nDisplay == SCATTER_PER_YEAR || nDisplay == SCATTER_PER_MONTH);
  const bool bScatter = bPair && nDisplay == SCATTER;
  // The scatter displays are always drawn.
  const bool bGraph = m_nFormat == GRAPHICAL || bScatterPeriods || bScatter;
  // The scatter displays per year and per month have no polar form, so a chosen polar shape is
  // disregarded for them.
  const bool bPolar = m_nShape == POLAR && !bScatterPeriods;
  const bool bPeriods = nDisplay == MEDIAN_PER_YEAR || nDisplay == MEDIAN_PER_MONTH || nDisplay == SCATTER_PER_YEAR ||
                        nDisplay == SCATTER_PER_MONTH;
  // The separate style has a meaning only where the display is split into periods. The scatter
  // displays per period count as separate whatever the style buttons say.
  const bool bSeparate = bPeriods && (m_nStyle == SEPARATE || bScatterPeriods);
  const bool bSectorDisplay = nDisplay <= MEDIAN_PER_MONTH;
  // Under "All" the direction and the display cannot be chosen; both need a selected pair.
  for (QWidget* pControl :
       std::initializer_list<QWidget*>{m_pDirectionCaption, m_pcmbDirection, m_pDisplayCaption, m_pcmbDisplay}) {
    pControl->setEnabled(bPair);
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pFormatCaption, m_pradGraphical, m_pradTabular}) {
    pControl->setEnabled(bSectorDisplay);
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pShapeCaption, m_pradPolar, m_pradCartesian}) {
    // The shape concerns drawings alone. A sector display in tabular format makes bGraph false and
    // disables these buttons.
    pControl->setEnabled(bGraph && !bScatterPeriods);
  }
  // Unlike the other options the style is also hidden where it does not apply, as in the
  // statistics by sector.
  const bool bStyle = bGraph && bPeriods && !bScatterPeriods;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pStyleCaption, m_pradCombined, m_pradSeparate}) {
    pControl->setEnabled(bStyle);
    pControl->setVisible(bStyle);
  }
  // The two flags bPolar and bSeparate select one of four plots. For a pair with the scatter plot
  // per year and polar shape, bPolar is false and bSeparate true, so m_pplotAggregated appears.
  // Statistics by sector in Cartesian shape give m_pplotSectors.
  const bool bSectorPlots = (bSectorDisplay || bScatterPeriods) && bGraph;
  m_pplotSectors->setVisible(bSectorPlots && !bPolar && !bSeparate);
  m_pplotAggregated->setVisible(bSectorPlots && !bPolar && bSeparate);
  m_pplotRose->setVisible(bSectorPlots && bPolar && !bSeparate);
  m_pplotAggregatedRose->setVisible(bSectorPlots && bPolar && bSeparate);
  // There is one grid for each combination of metric and of one pair or all pairs, so exactly one
  // is visible when tables are shown.
  const bool bTables = bSectorDisplay && !bGraph;
  const bool bRatio = m_nMetric == RATIO;
  GetSectorGrid(RATIO_ONE)->setVisible(bTables && bPair && bRatio);
  GetSectorGrid(RATIO_ALL)->setVisible(bTables && !bPair && bRatio);
  GetSectorGrid(DIFFERENCE_ONE)->setVisible(bTables && bPair && !bRatio);
  GetSectorGrid(DIFFERENCE_ALL)->setVisible(bTables && !bPair && !bRatio);
  m_pplotPolarScatter->setVisible(bScatter && bPolar);
  m_pplotScatter->setVisible(bScatter && !bPolar);
  // The results list belongs to "All". It stands in the left column, so it can be visible together
  // with a plot or a table.
  m_pgridResults->setVisible(!bPair);
}

// Takes over the formatter and keeps it under the grid's address for as long as it is shown.
void CDlgAnalyzeTowerDistortion::ShowTable(CGridFormattedData& grid, std::unique_ptr<CGridFormatter> upTable) {
  grid.DisplayFormatter(*upTable, false);
  grid.FitShownColumns(*upTable);
  // The move comes last, because upTable is null afterwards and the lines above still use it. The
  // assignment also destroys the grid's previous formatter, by which time the grid has been given
  // the new one.
  m_tables[&grid] = std::move(upTable);
}

}  // namespace ui
