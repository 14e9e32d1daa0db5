/*
 * Lets the user pick a pair of wind speed sensors, choose its direction column, switch its
 * correction on or off and swap its two roles, and shows the outcome as a table and two graphs.
 * The settings and calculated results live in the host dialog; the page itself holds the index of
 * the selected pair and a loading flag that mutes its own handlers. A user action runs one path:
 * UpdateData(true) writes the controls into the host's settings, the host recalculates its
 * preview, and UpdateViews redraws from the new results. That order matters, because the views
 * read only what the host holds. A change of dataset goes the other way, from the settings into
 * the controls.
 */
#include "ui/revise/page_revise_ctd_annex_s_settings.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "engine/foundation/display/axis_scaling.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/event_sequence.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/views/data_frame_spy.h"
#include "grids/formatters/annex_s_pair_table.h"
#include "grids/grid_formatted_data.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/rectangular_settings.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "ui/revise/dlg_revise_correct_tower_distortion.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CAnnexSAnemometerPairSettingsAndCalculations;

// The first two colours also tint the properties table in UpdateViews, so changing one here alters
// both a graph and the table.
constexpr platform::ColorRef kValidData = platform::MakeColorRef(250, 193, 39);
constexpr platform::ColorRef kUncorrectedUnshaded = platform::MakeColorRef(131, 141, 184);
constexpr platform::ColorRef kCorrectedUnshaded = platform::MakeColorRef(196, 84, 62);
constexpr platform::ColorRef kFittedSine = platform::MakeColorRef(61, 80, 127);
constexpr platform::ColorRef kUncorrectedMedian = platform::MakeColorRef(250, 193, 39);
constexpr platform::ColorRef kCorrectedMedian = platform::MakeColorRef(101, 170, 119);

// A column that is not in the frame gives an empty label, so an axis title goes blank instead of a
// null pointer being followed.
std::string LabelOf(const aeolyx_engine_lib::CDataFrame& frame, const std::string& columnID) {
  const aeolyx_engine_lib::CDataColumn* pColumn = frame.FindColumnByID(columnID);
  return pColumn != nullptr ? pColumn->GetLabel(false) : std::string();
}

// Only the stored texts change here; both callers finish with Refresh.
void SetAxisTitles(plotting::MPlotCurvilinear& plot, const std::string& xTitle, const std::string& xUnits,
                   const std::string& yTitle) {
  auto& texts = plot.GetRectangularSettings().m_astrDefaultTexts;
  texts[plotting::TEXT_X_TITLE] = xTitle;
  texts[plotting::TEXT_X_UNITS] = xUnits;
  texts[plotting::TEXT_Y_TITLE] = yTitle;
}

// Touches just the channels that exist at the time of the call, so it has to run after the series
// have been added.
void SetMarkerSizes(plotting::MPlotCurvilinear& plot, int nSize) {
  for (auto& channel : plot.GetCurvilinearSettings().m_channels) {
    channel.m_iMarkerSize = nSize;
  }
}

}  // namespace

// Child widgets get the page as parent, so Qt deletes them with it. The closing ShowControls
// already reads the host's settings, so these must be constructed before the page is.
CPageReviseCTDAnnexSSettings::CPageReviseCTDAnnexSSettings(CDlgReviseCorrectTowerDistortion& host)
    : CPageReviseCTDBase(host, IDD_CTD_ANNEX_S_SETTINGS) {
  setWindowTitle(QStringLiteral("Settings"));
  auto* pLayout = new QHBoxLayout(this);
  auto* pLeft = new QVBoxLayout;
  m_pPairsLabel = new QLabel("Wind speed sensor pairs:", this);
  SetControlID(*m_pPairsLabel, IDC_CTD_PAIRS_LABEL);
  m_pPairs = new QListWidget(this);
  SetControlID(*m_pPairs, IDC_CTD_PAIRS);
  m_pPairs->setMaximumHeight(110);
  m_pLine = MakeControlWithID<cdxCRotBevelLine>(this, IDC_CTD_PAIR_LINE);
  m_pLine->setText("Properties of selected sensor pair");
  auto* pDirectionRow = new QHBoxLayout;
  m_pDirectionLabel = new QLabel("Direction sensor", this);
  SetControlID(*m_pDirectionLabel, IDC_CTD_DIRECTION_LABEL);
  m_pDirection = new CComboBoxOfColumns(this);
  SetControlID(*m_pDirection, IDC_CTD_DIRECTION);
  pDirectionRow->addWidget(m_pDirectionLabel);
  pDirectionRow->addWidget(m_pDirection, 1);
  m_pCorrectPair = new QCheckBox("Correct tower distortion for this sensor pair", this);
  SetControlID(*m_pCorrectPair, IDC_CTD_CORRECT_PAIR);
  m_pSwap = MakeButton(this, IDC_CTD_SWAP, "Swap Primary and Control");
  m_pProperties = new CGridFormattedData(this);
  SetControlID(*m_pProperties, IDC_CTD_PROPERTIES);
  m_pProperties->setMinimumSize(280, 200);
  pLeft->addWidget(m_pPairsLabel);
  pLeft->addWidget(m_pPairs);
  pLeft->addWidget(m_pLine);
  pLeft->addLayout(pDirectionRow);
  pLeft->addWidget(m_pCorrectPair);
  pLeft->addWidget(m_pSwap, 0, Qt::AlignLeft);
  pLeft->addWidget(m_pProperties, 1);
  // Stretch factors of 2 here and 3 for the graphs give the graphs about three fifths of the
  // width, as long as the minimum sizes allow it.
  pLayout->addLayout(pLeft, 2);
  auto* pGraphs = new QVBoxLayout;
  m_pRegression = new plotting::MPlotCurvilinear(this);
  SetControlID(*m_pRegression, IDC_CTD_FIRST_PLOT);
  m_pRegression->SetDoubleBuffered(true);
  m_pRegression->setMinimumSize(300, 150);
  m_pResiduals = new plotting::MPlotCurvilinearWithLegend(this);
  m_pResiduals->Create(this, {0, 0, 300, 180});
  SetControlID(*m_pResiduals, IDC_CTD_SECOND_PLOT);
  m_pResiduals->setMinimumSize(300, 180);
  pGraphs->addWidget(m_pRegression, 1);
  pGraphs->addWidget(m_pResiduals, 1);
  pLayout->addLayout(pGraphs, 3);

  // This signal also fires when code clears the list or sets its row. Without the flag,
  // FillPairList would set off OnSelectPair and save half-loaded controls into the settings.
  connect(m_pPairs, &QListWidget::currentRowChanged, this, [this] {
    if (!m_bLoading) {
      OnSelectPair();
    }
  });
  // The activated signal, like clicked on the check box below, comes from the user's action and
  // not from code setting the value, so loading the controls does not start a recalculation.
  connect(m_pDirection, QOverload<int>::of(&QComboBox::activated), this, [this] { OnDirection(); });
  connect(m_pCorrectPair, &QCheckBox::clicked, this, [this] { OnCorrectPair(); });
  connect(m_pSwap, &QPushButton::clicked, this, [this] { OnSwap(); });
  ShowControls();
}

CPageReviseCTDAnnexSSettings::~CPageReviseCTDAnnexSSettings() = default;

plotting::MPlotCurvilinear& CPageReviseCTDAnnexSSettings::GetResidualsPlot() const {
  return m_pResiduals->GetCurvilinearPlot();
}

// Guards every use of m_nSelectedPair as an index. With no pairs the test is 0 < 0, so index 0
// counts as no selection; with two pairs, indexes 0 and 1 pass and 2 does not.
bool CPageReviseCTDAnnexSSettings::HasSelectedPair() const {
  return m_nSelectedPair < m_pHost->m_settings.m_AnnexS.m_aPairs.size();
}

// The direction box is filled before UpdateData(false), which selects the pair's column in it. No
// recalculation is requested here: the views show whatever results the settings already hold.
void CPageReviseCTDAnnexSSettings::OnDatasetChanged() {
  FillPairList();
  if (const aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame()) {
    // Offers the dataset's columns of type WD and subtype MEAN, whatever their visibility or
    // origin, in display order.
    m_pDirection->FillFromDataFrame(
        *pFrame, aeolyx_engine_lib::CColumnExpression(
                     m_pHost->GetDatasetID(),
                     {aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::WD),
                      aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN)},
                     aeolyx_engine_lib::EColumnVisibilityFilter::ANY, aeolyx_engine_lib::EColumnOriginFilter::ANY,
                     aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER));
  }
  UpdateData(false);
  UpdateViews();
  ShowControls();
}

// Rows are added in the order of m_aPairs, so a row number doubles as the pair's index; sorting
// the list would break OnSelectPair.
void CPageReviseCTDAnnexSSettings::FillPairList() {
  m_bLoading = true;
  m_pPairs->clear();
  const auto& pairs = m_pHost->m_settings.m_AnnexS.m_aPairs;
  if (pairs.empty()) {
    m_pPairs->addItem("Dataset contains no co-located pairs");
  } else if (const aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame()) {
    for (const CAnnexSAnemometerPairSettingsAndCalculations& pair : pairs) {
      m_pPairs->addItem(QString::fromStdString(
          pFrame->GetSpy().JoinColumnNames({pair.m_idPrimaryAnemometer, pair.m_idControlAnemometer})));
    }
  }
  // Row -1 means no current row, which keeps the placeholder text from being selected as if it
  // were a pair.
  m_pPairs->setCurrentRow(HasSelectedPair() && !pairs.empty() ? static_cast<int>(m_nSelectedPair) : -1);
  m_bLoading = false;
}

// Without pairs only the list and its caption stay visible, and the list then carries the
// explanatory text.
void CPageReviseCTDAnnexSSettings::ShowControls() {
  const bool bPairs = !m_pHost->m_settings.m_AnnexS.m_aPairs.empty();
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pLine, m_pDirectionLabel, m_pDirection, m_pCorrectPair,
                                                           m_pSwap, m_pProperties, m_pRegression, m_pResiduals}) {
    pControl->setVisible(bPairs);
  }
}

// True copies the controls into the settings, false the settings into the controls. Saving edits a
// copy and hands it back whole through SetAnnexSSettings, so the host's settings are never half
// changed.
void CPageReviseCTDAnnexSSettings::UpdateData(bool bSave) {
  aeolyx_engine_lib::CAnnexSSettings settings = m_pHost->m_settings.m_AnnexS;
  if (bSave) {
    if (HasSelectedPair()) {
      CAnnexSAnemometerPairSettingsAndCalculations& pair = settings.m_aPairs[m_nSelectedPair];
      pair.m_bCorrectThisPair = m_pCorrectPair->isChecked();
      const std::string direction = m_pDirection->GetSelectedColumnKey().m_sColumnID;
      // Results depend on the direction column, so they are dropped only when it really changes.
      // Toggling the check box alone keeps them.
      if (direction != pair.m_idDirectionColumn) {
        pair.m_idDirectionColumn = direction;
        pair.m_Calculations.Reset();
      }
    }
    m_pHost->m_settings.SetAnnexSSettings(settings);
    return;
  }
  // While the flag is set, OnDirection returns at once, so selecting the column here cannot write
  // back to the settings.
  m_bLoading = true;
  m_pCorrectPair->setChecked(HasSelectedPair() && settings.m_aPairs[m_nSelectedPair].m_bCorrectThisPair);
  const aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame();
  if (HasSelectedPair() && pFrame != nullptr) {
    m_pDirection->SelectDataColumn(*pFrame, settings.m_aPairs[m_nSelectedPair].m_idDirectionColumn);
  }
  m_bLoading = false;
}

// The save must come before the index moves, because the controls still show the former pair.
// Going from row 0 to row 2, the controls are stored in pair 0, the index becomes 2, and pair 2 is
// then loaded; in the other order pair 2 would receive pair 0's direction.
void CPageReviseCTDAnnexSSettings::OnSelectPair() {
  UpdateData(true);
  // A current row of -1 becomes 0; cast directly to an unsigned type it would turn into a huge
  // index.
  m_nSelectedPair = static_cast<std::size_t>(std::max(0, m_pPairs->currentRow()));
  m_pHost->RecalculatePreview();
  UpdateData(false);
  UpdateViews();
  ShowControls();
}

void CPageReviseCTDAnnexSSettings::OnCorrectPair() {
  UpdateData(true);
  m_pHost->RecalculatePreview();
  UpdateViews();
  ShowControls();
  m_pHost->UpdateControls();
}

void CPageReviseCTDAnnexSSettings::OnDirection() {
  if (m_bLoading) {
    return;
  }
  UpdateData(true);
  m_pHost->RecalculatePreview();
  UpdateViews();
  ShowControls();
  m_pDirection->setFocus();
}

// Swapping the two roles exchanges the axes of the regression, so the old results no longer apply
// and are reset. The list is refilled because each row names the primary sensor first.
void CPageReviseCTDAnnexSSettings::OnSwap() {
  aeolyx_engine_lib::CAnnexSSettings settings = m_pHost->m_settings.m_AnnexS;
  if (HasSelectedPair()) {
    CAnnexSAnemometerPairSettingsAndCalculations& pair = settings.m_aPairs[m_nSelectedPair];
    std::swap(pair.m_idPrimaryAnemometer, pair.m_idControlAnemometer);
    pair.m_Calculations.Reset();
    m_pHost->m_settings.SetAnnexSSettings(settings);
  }
  FillPairList();
  // The index has not moved, so the controls still belong to the swapped pair and are saved back
  // into it.
  UpdateData(true);
  m_pHost->RecalculatePreview();
  UpdateViews();
  ShowControls();
  m_pHost->UpdateControls();
}

// Both graphs are updated even when no pair is selected, since each clears its own old series
// first.
void CPageReviseCTDAnnexSSettings::UpdateViews() {
  if (HasSelectedPair()) {
    CGridFormatterCorrectTowerDistortionAnnexS formatter(m_pHost->m_settings.m_AnnexS.m_aPairs[m_nSelectedPair]);
    formatter.m_iSlopeDecimals = 4;
    formatter.m_iInterceptDecimals = 4;
    formatter.m_iR2Decimals = 3;
    formatter.m_iAmplitudeDecimals = 3;
    formatter.m_iPhaseDecimals = 0;
    formatter.m_iResidualSDDecimals = 3;
    formatter.m_crRegression = utilities::WithLightness(kValidData, 240);
    formatter.m_crSineFit = utilities::WithLightness(kUncorrectedUnshaded, 240);
    formatter.m_crResiduals = platform::MakeColorRef(237, 253, 234);
    m_pProperties->DisplayFormatter(formatter, true);
  } else {
    m_pProperties->SetNumberOfRows(0);
  }
  UpdateRegressionGraph();
  UpdateResidualsGraph();
}

// Plots the control sensor on the x axis against the primary on the y axis. Points appear only
// once the pair is calculated, and the line only if the regression was made.
void CPageReviseCTDAnnexSSettings::UpdateRegressionGraph() {
  plotting::MPlotCurvilinear& plot = *m_pRegression;
  plot.RemoveAllSeries();
  const aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame();
  if (pFrame == nullptr || !HasSelectedPair()) {
    plot.Refresh();
    return;
  }
  const CAnnexSAnemometerPairSettingsAndCalculations& pair = m_pHost->m_settings.m_AnnexS.m_aPairs[m_nSelectedPair];
  const aeolyx_engine_lib::CDataColumn* pPrimary = pFrame->FindColumnByID(pair.m_idPrimaryAnemometer);
  const std::string units = pPrimary != nullptr ? pPrimary->GetUnitsText() : std::string();
  SetAxisTitles(plot, LabelOf(*pFrame, pair.m_idControlAnemometer), units, LabelOf(*pFrame, pair.m_idPrimaryAnemometer));
  const auto& calculations = pair.m_Calculations;
  if (calculations.IsCalculated()) {
    plot.AddScatterSeries(calculations.m_afControl, calculations.m_afPrimary, kValidData, "Valid concurrent data",
                          units);
    if (calculations.m_Regression.GetOutcome().IsMade()) {
      // For an empty vector max_element returns the end iterator, which must not be dereferenced,
      // hence the zero.
      const float largest = calculations.m_afControl.empty()
                                ? 0.0f
                                : *std::max_element(calculations.m_afControl.begin(), calculations.m_afControl.end());
      float lo = 0.0f;
      float hi = 0.0f;
      utilities::GetNiceAxisRange(0.0f, largest, lo, hi);
      const float slope = calculations.m_Regression.m_fSlope;
      const float intercept = calculations.m_Regression.m_fIntercept;
      // Two points are enough for a straight line, taken at the ends of the rounded range rather
      // than at the data. With slope 1.02, intercept 0.1 and a range of 0 to 20, it runs from (0,
      // 0.1) to (20, 20.5).
      plot.AddXYSeries({lo, hi}, {slope * lo + intercept, slope * hi + intercept}, platform::kBlack,
                       "Regression (" + calculations.m_Regression.GetEquationText(false) + ")", units, true,
                       plotting::STYLE_LINE, false);
    }
  }
  SetMarkerSizes(plot, 2);
  plot.Refresh();
}

// Draws residuals against direction, with the sector medians before and after correction. Custom
// labels are cleared along with the series, or the boom marks of the previous pair would stay.
void CPageReviseCTDAnnexSSettings::UpdateResidualsGraph() {
  plotting::MPlotCurvilinear& plot = m_pResiduals->GetCurvilinearPlot();
  plot.RemoveAllSeries();
  plot.ClearCustomAxisLabels();
  plot.AddCustomAxisLabel(0.0f, "");
  const aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame();
  if (pFrame != nullptr && HasSelectedPair() && pFrame->GetSpy().HasBoomOrientations()) {
    // Where each boom's shadow falls: opposite its boom at the record's end.
    const aeolyx_engine_lib::SDateTime last = aeolyx_engine_lib::CDateRange(*pFrame).GetLastInstant();
    const CAnnexSAnemometerPairSettingsAndCalculations& pair = m_pHost->m_settings.m_AnnexS.m_aPairs[m_nSelectedPair];
    for (const std::string& id : {pair.m_idPrimaryAnemometer, pair.m_idControlAnemometer}) {
      const aeolyx_engine_lib::CDataColumn* pColumn = pFrame->FindColumnByID(id);
      const auto events = pColumn != nullptr ? pColumn->GetCalibrationEvents()
                                             : aeolyx_engine_lib::CEventSequence<aeolyx_engine_lib::CCalibrationEvent>();
      // An empty sequence has no event to read an orientation from, so that sensor gets no mark.
      if (!events.IsEmpty()) {
        std::int64_t ticks = 0;
        const float boom = events.GetEventAt(last, ticks)->second.m_fBoomOrientation;
        // A boom at 270 gives 450, which normalises to 90, so the mark stays on the axis.
        plot.AddCustomXAxisLabel(utilities::NormalizeDirection(boom + 180.0f), GetShadedLabel(id));
      }
    }
  }
  if (pFrame != nullptr && HasSelectedPair()) {
    const CAnnexSAnemometerPairSettingsAndCalculations& pair = m_pHost->m_settings.m_AnnexS.m_aPairs[m_nSelectedPair];
    const auto& calculations = pair.m_Calculations;
    SetAxisTitles(plot, LabelOf(*pFrame, pair.m_idDirectionColumn), QString::fromUtf8("°").toStdString(), "Residuals");
    if (calculations.IsCalculated()) {
      plot.AddScatterSeries(calculations.m_afUnshadedDirections, calculations.m_afUnshadedResiduals,
                            kUncorrectedUnshaded, "Uncorrected unshaded", "");
      plot.AddScatterSeries(calculations.m_afShadedDirections, calculations.m_afShadedResiduals,
                            utilities::ShiftLightness(kUncorrectedUnshaded, 45), "Uncorrected shaded", "");
      const float amplitude = calculations.m_fAmplitude;
      const float phase = calculations.m_fPhase;
      // The fitted curve and the corrected points are drawn only for a pair marked for correction;
      // the two median curves below appear either way.
      if (pair.m_bCorrectThisPair) {
        std::vector<float> x;
        std::vector<float> y;
        // One point per degree with both ends included, 361 in all, so the curve spans the full
        // circle.
        for (int degrees = 0; degrees <= 360; ++degrees) {
          x.push_back(static_cast<float>(degrees));
          y.push_back(amplitude * aeolyx_engine_lib::CAnnexSCalculations::Wave(x.back(), phase));
        }
        plot.AddXYSeries(x, y, kFittedSine, "Fitted sin curve", "", true, plotting::STYLE_LINE, false);
        plot.AddScatterSeries(calculations.m_afUnshadedDirections, calculations.m_afCorrectedUnshadedResiduals,
                              kCorrectedUnshaded, "Corrected unshaded", "");
      }
      std::vector<float> directions;
      std::vector<float> lower;
      std::vector<float> medians;
      std::vector<float> upper;
      // Fills four curves by sector; lower and upper are not drawn here.
      calculations.m_DifferenceBySector.GetRoseCurves(directions, lower, medians, upper);
      std::vector<float> corrected = medians;
      const float slope = calculations.m_Regression.m_fSlope;
      for (std::size_t i = 0; i < corrected.size(); ++i) {
        // Takes the fitted wave off each median, scaled by the mean of the slope and 1. With slope
        // 1.1, amplitude 0.2 and a wave value of 1, the amount is 1.05 * 0.2 = 0.21, so a median
        // of 0.30 becomes 0.09.
        corrected[i] -= (slope + 1.0f) * 0.5f * amplitude *
                        aeolyx_engine_lib::CAnnexSCalculations::Wave(directions[i], phase);
      }
      plot.AddXYSeries(directions, medians, kUncorrectedMedian, "Uncorrected median difference", "", true,
                       plotting::STYLE_LINE, false);
      plot.AddXYSeries(directions, corrected, kCorrectedMedian, "Corrected median difference", "", true,
                       plotting::STYLE_LINE, false);
      SetMarkerSizes(plot, 2);
      auto& channels = plot.GetCurvilinearSettings().m_channels;
      // Index 2 is the fitted curve, the third series added after the unshaded and shaded points.
      // Without correction that place belongs to a median curve, hence the first test. A series
      // inserted earlier would shift the index, and this block has to follow SetMarkerSizes, which
      // would set the size back to 2.
      if (pair.m_bCorrectThisPair && channels.size() > 2) {
        channels[2].m_iLineWidth = 4;
        channels[2].m_iMarkerType = 1;
        channels[2].m_iMarkerSize = 6;
      }
    }
  }
  // Runs on every path, after the series are final, so the legend also follows when the graph has
  // been emptied.
  m_pResiduals->CreateLegendButtons();
  m_pResiduals->RecalcLayout();
  plot.Refresh();
}

}  // namespace ui
