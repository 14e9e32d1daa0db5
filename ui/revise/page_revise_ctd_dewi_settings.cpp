/*
 * Lets the user pick the sensors, the lowest control speed and the shaded sector, and shows what
 * the correction makes of them. An edit takes one path: UpdateData(true) moves the controls into
 * the dialog's settings, RecalculatePreview works from these, and UpdateOutputsAndGraphs shows the
 * result, so the steps must keep that order. The page holds no settings itself, just its controls
 * and two flags that narrow or mute a reload. A changed sensor or speed throws away calculations
 * and sector, a changed bound only the calculations.
 */
#include "ui/revise/page_revise_ctd_dewi_settings.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/rectangular_settings.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "ui/revise/dlg_revise_correct_tower_distortion.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDEWISettings;

constexpr platform::ColorRef kCorrected = platform::MakeColorRef(101, 170, 119);
constexpr platform::ColorRef kActualMedian = platform::MakeColorRef(61, 80, 127);
constexpr platform::ColorRef kTargetMedian = platform::MakeColorRef(180, 61, 63);
constexpr platform::ColorRef kShadedBand = platform::MakeColorRef(255, 255, 230);
// The ratio below which no detected wedge is reported.
constexpr float kLeastReportedAmplitude = 0.01f;

// Selects mean columns of one measurement type, of any origin. The primary is sought among visible
// columns only, the control and the direction among hidden ones too.
aeolyx_engine_lib::CColumnExpression Columns(const std::string& datasetID, aeolyx_engine_lib::EMeasurementType eType,
                                             aeolyx_engine_lib::EColumnVisibilityFilter eVisibility) {
  return aeolyx_engine_lib::CColumnExpression(
      datasetID, {aeolyx_engine_lib::ToCode(eType), aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN)},
      eVisibility, aeolyx_engine_lib::EColumnOriginFilter::ANY, aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
}

// Differ by more than 1e-4 relative to the stored value (absolutely
// against 0); a NaN always differs.
bool Differs(float typed, float stored) {
  if (std::isnan(typed) || std::isnan(stored)) {
    return true;
  }
  // A stored zero cannot be a divisor, and a typed zero would come out a full 1 away from however
  // small a stored value, so both cases compare absolutely: 0 and 0.00005 count as the same.
  if (typed == 0.0f || stored == 0.0f) {
    return std::fabs(typed - stored) > 1e-4f;
  }
  // Against a stored 8, a typed 8.0005 is off by 0.00006 of the value and counts as the same,
  // while 8.001 is off by 0.000125 and counts as an edit.
  return std::fabs((typed - stored) / stored) > 1e-4f;
}

std::string BoundText(float degrees) {
  std::string text = utilities::FormatWithSignificantDigits(degrees, 3);
  utilities::InsertDigitGrouping(text);
  return text;
}

// Six digits keep the rounding of the shown text far below the 1e-4 that Differs allows, so
// reading back an untouched edit does not pass for a change: 123.45678 shows as 123.457, off by
// about 0.000002 of its value.
QString FloatText(float value) { return QString::fromStdString(utilities::FormatSignificantValue(value, 6)); }

}  // namespace

// Each bound is brought back into the compass circle, so a wedge across north reads from a larger
// to a smaller number: centre 350 and width 40 give 330-10. The decimals follow the amplitude's
// order of magnitude: 0.234 has order -1 and gets 2 + 1 = 3 of them, 12.34 has order 1 and prints
// as 12.3, and from 100 upwards there are none.
std::string DescribeDetectedWedge(float centre, float width, float amplitude) {
  const float from = utilities::NormalizeDirection(centre - width * 0.5f);
  const float to = utilities::NormalizeDirection(centre + width * 0.5f);
  const int decimals = std::max(0, 2 - utilities::GetOrderOfMagnitude(std::fabs(amplitude)));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(amplitude));
  std::string amplitudeText = buffer;
  utilities::InsertDigitGrouping(amplitudeText);
  return "Shaded segment detected from " + BoundText(from) + "-" + BoundText(to) + "\xC2\xB0" + " with amplitude " +
         amplitudeText;
}

CPageReviseCTDDEWISettings::CPageReviseCTDDEWISettings(CDlgReviseCorrectTowerDistortion& host)
    : CPageReviseCTDBase(host, IDD_CTD_DEWI_SETTINGS) {
  setWindowTitle(QStringLiteral("Settings"));
  auto* pLayout = new QHBoxLayout(this);
  auto* pLeft = new QVBoxLayout;
  auto* pGrid = new QGridLayout;
  const auto addRow = [&](int nRow, const char* szLabel, int nLabelID, QWidget* pControl, int nID) {
    auto* pLabel = new QLabel(szLabel, this);
    SetControlID(*pLabel, nLabelID);
    SetControlID(*pControl, nID);
    pLabel->setBuddy(pControl);
    pGrid->addWidget(pLabel, nRow, 0);
    pGrid->addWidget(pControl, nRow, 1);
  };
  m_pPrimary = new CComboBoxOfColumns(this);
  addRow(0, "Primary anemometer", 3104, m_pPrimary, IDC_CTD_PRIMARY);
  m_pControl = new CComboBoxOfColumns(this);
  addRow(1, "Control anemometer", 2734, m_pControl, IDC_CTD_CONTROL);
  m_pDirection = new CComboBoxOfColumns(this);
  addRow(2, "Direction sensor", IDC_CTD_DEWI_DIRECTION_LABEL, m_pDirection, IDC_CTD_DEWI_DIRECTION);
  m_pMinControlSpeed = new QLineEdit(this);
  addRow(3, "Minimum control speed (m/s)", 5484, m_pMinControlSpeed, IDC_CTD_MIN_CONTROL_SPEED);
  m_pSectorStart = new QLineEdit(this);
  addRow(4, "Shaded sector starts (\xC2\xB0)", 6540, m_pSectorStart, IDC_CTD_SECTOR_START);
  m_pSectorEnd = new QLineEdit(this);
  addRow(5, "Shaded sector ends (\xC2\xB0)", 6536, m_pSectorEnd, IDC_CTD_SECTOR_END);
  pGrid->setColumnStretch(1, 1);
  pLeft->addLayout(pGrid);
  for (int i = 0; i < 3; ++i) {
    m_apOutputs[i] = new QLabel(this);
    m_apOutputs[i]->setWordWrap(true);
    // The step of 2 gives 5650, 5652 and 5654, the values of IDC_CTD_OUTPUT_1 to IDC_CTD_OUTPUT_3;
    // the loop relies on that spacing.
    SetControlID(*m_apOutputs[i], IDC_CTD_OUTPUT_1 + 2 * i);
    pLeft->addWidget(m_apOutputs[i]);
  }
  pLeft->addStretch(1);
  pLayout->addLayout(pLeft, 2);
  auto* pGraphs = new QVBoxLayout;
  m_pBefore = new plotting::MPlotCurvilinearWithLegend(this);
  SetControlID(*m_pBefore, 3000);
  m_pAfter = new plotting::MPlotCurvilinearWithLegend(this);
  SetControlID(*m_pAfter, 3001);
  for (plotting::MPlotCurvilinearWithLegend* pPlot : {m_pBefore, m_pAfter}) {
    pPlot->Create(this, {0, 0, 300, 180});
    pPlot->setMinimumSize(300, 180);
    pPlot->GetCurvilinearPlot().AddCustomAxisLabel(0.0f, "");
    pGraphs->addWidget(pPlot, 1);
  }
  pLayout->addLayout(pGraphs, 3);

  // Qt sends activated and textEdited for what the user does, not for what code sets, so a reload
  // does not start a recalculation. The primary has its own handler because a new one also changes
  // the control list.
  connect(m_pPrimary, QOverload<int>::of(&QComboBox::activated), this, [this] { OnPrimary(); });
  connect(m_pControl, QOverload<int>::of(&QComboBox::activated), this, [this] { OnSettingEdited(); });
  connect(m_pDirection, QOverload<int>::of(&QComboBox::activated), this, [this] { OnDirection(); });
  for (QLineEdit* pEdit : {m_pSectorStart, m_pSectorEnd, m_pMinControlSpeed}) {
    connect(pEdit, &QLineEdit::textEdited, this, [this] { OnSettingEdited(); });
  }
}

CPageReviseCTDDEWISettings::~CPageReviseCTDDEWISettings() = default;

plotting::MPlotCurvilinear& CPageReviseCTDDEWISettings::GetBeforePlot() const { return m_pBefore->GetCurvilinearPlot(); }
plotting::MPlotCurvilinear& CPageReviseCTDDEWISettings::GetAfterPlot() const { return m_pAfter->GetCurvilinearPlot(); }

// The combos are filled before anything is selected in them. UpdateOutputsAndGraphs reloads just
// the sector bounds, so the UpdateData(false) after it is what selects the sensors and shows the
// speed.
void CPageReviseCTDDEWISettings::OnDatasetChanged() {
  FillPrimaryCombo();
  FillControlCombo();
  FillDirectionCombo();
  UpdateOutputsAndGraphs();
  UpdateData(false);
}

void CPageReviseCTDDEWISettings::FillPrimaryCombo() {
  m_pPrimary->clear();
  if (const aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame()) {
    m_pPrimary->FillFromDataColumns(*pFrame, pFrame->FindColumns(Columns("", aeolyx_engine_lib::EMeasurementType::HWS,
                                                                        aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE)));
  }
}

// Leaves the primary out, since the ratio of a sensor to itself is 1 in every direction and shows
// no shading. The ID comes from the settings and not from the primary combo, so a new primary has
// to be stored before this runs, as OnPrimary does.
void CPageReviseCTDDEWISettings::FillControlCombo() {
  m_pControl->clear();
  if (const aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame()) {
    std::vector<aeolyx_engine_lib::CDataColumn*> columns = pFrame->FindColumns(
        Columns("", aeolyx_engine_lib::EMeasurementType::HWS, aeolyx_engine_lib::EColumnVisibilityFilter::ANY));
    const std::string& primary = m_pHost->m_settings.m_DEWI.m_idPrimaryAnemometer;
    std::erase_if(columns, [&primary](const aeolyx_engine_lib::CDataColumn* pColumn) { return pColumn->GetID() == primary; });
    m_pControl->FillFromDataColumns(*pFrame, columns);
  }
}

void CPageReviseCTDDEWISettings::FillDirectionCombo() {
  m_pDirection->clear();
  if (const aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame()) {
    m_pDirection->FillFromDataFrame(*pFrame, Columns(m_pHost->GetDatasetID(), aeolyx_engine_lib::EMeasurementType::WD,
                                                     aeolyx_engine_lib::EColumnVisibilityFilter::ANY));
  }
}

void CPageReviseCTDDEWISettings::UpdateData(bool bSave) {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame();
  if (pFrame == nullptr) {
    return;
  }
  CDEWISettings& stored = m_pHost->m_settings.m_DEWI;
  if (!bSave) {
    m_bLoading = true;
    // An edit that already reads as the bound keeps its text and cursor:
    // "12." being typed stays, a detected bound replaces it.
    for (const auto& [pEdit, value] : {std::pair{m_pSectorStart, stored.m_fShadedSectorStart},
                                       std::pair{m_pSectorEnd, stored.m_fShadedSectorEnd}}) {
      if (Differs(static_cast<float>(utilities::StringToDouble(pEdit->text().toStdString())), value)) {
        pEdit->setText(FloatText(value));
      }
    }
    // Rewriting the speed while it is being typed would turn "4." into "4" and get in the way of
    // entering decimals, so a refresh after an edit leaves it alone.
    if (!m_bRefreshingSector) {
      m_pMinControlSpeed->setText(FloatText(stored.m_fMinimumControlSpeed));
      m_pPrimary->SelectDataColumn(*pFrame, stored.m_idPrimaryAnemometer);
      m_pControl->SelectDataColumn(*pFrame, stored.m_idControlAnemometer);
      m_pDirection->SelectDataColumn(*pFrame, stored.m_idDirectionColumn);
    }
    m_bLoading = false;
    return;
  }
  CDEWISettings settings = stored;
  const auto parse = [](const QLineEdit& edit) {
    return static_cast<float>(utilities::StringToDouble(edit.text().toStdString()));
  };
  const float start = parse(*m_pSectorStart);
  const float end = parse(*m_pSectorEnd);
  const float minimum = parse(*m_pMinControlSpeed);
  // Bounds and calculations belong to the sensors and speed they were found with, so they go
  // together. The -1 stands for no sector: UpdateRatiosGraph shades only when both bounds are 0 or
  // more.
  const auto discard = [&settings] {
    settings.m_Calculations.Reset();
    settings.m_fShadedSectorStart = -1.0f;
    settings.m_fShadedSectorEnd = -1.0f;
  };
  const std::string primary = m_pPrimary->GetSelectedColumnKey().m_sColumnID;
  // A new primary outranks the other controls, whose contents are not taken over in this reading.
  // The control is chosen afresh, as the old one may be the very column now picked as primary.
  if (primary != settings.m_idPrimaryAnemometer) {
    settings.m_idPrimaryAnemometer = primary;
    settings.ChooseControlAnemometer(*pFrame);
    discard();
  } else {
    bool bSensorOrSpeed = false;
    const std::string control = m_pControl->GetSelectedColumnKey().m_sColumnID;
    if (control != settings.m_idControlAnemometer) {
      settings.m_idControlAnemometer = control;
      bSensorOrSpeed = true;
    }
    const std::string direction = m_pDirection->GetSelectedColumnKey().m_sColumnID;
    if (direction != settings.m_idDirectionColumn) {
      settings.m_idDirectionColumn = direction;
      bSensorOrSpeed = true;
    }
    if (Differs(minimum, settings.m_fMinimumControlSpeed)) {
      settings.m_fMinimumControlSpeed = minimum;
      bSensorOrSpeed = true;
    }
    // The sector edits count only if sensors and speed are unchanged. With a stored sector of 120
    // to 160, changing the speed from 4 to 5 sets both bounds to -1; typing just the start as 125
    // keeps the end at 160 and resets the calculations.
    if (bSensorOrSpeed) {
      discard();
    } else {
      if (Differs(start, settings.m_fShadedSectorStart)) {
        settings.m_fShadedSectorStart = start;
        settings.m_Calculations.Reset();
      }
      if (Differs(end, settings.m_fShadedSectorEnd)) {
        settings.m_fShadedSectorEnd = end;
        settings.m_Calculations.Reset();
      }
    }
  }
  // Any stored change leaves the calculations reset, so the graphs cannot pair old ratios with new
  // settings; they have no series until the calculations are filled again.
  if (!(settings == stored)) {
    stored = settings;
    stored.m_Calculations.Reset();
  }
}

void CPageReviseCTDDEWISettings::OnPrimary() {
  // A copy, since UpdateData(true) may overwrite the stored ID that the comparison needs.
  const std::string before = m_pHost->m_settings.m_DEWI.m_idPrimaryAnemometer;
  UpdateData(true);
  if (m_pHost->m_settings.m_DEWI.m_idPrimaryAnemometer == before) {
    return;
  }
  FillControlCombo();
  // The combo shows the control the settings chose, so that the next
  // reading keeps it rather than an empty choice.
  if (const aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame()) {
    m_pControl->SelectDataColumn(*pFrame, m_pHost->m_settings.m_DEWI.m_idControlAnemometer);
  }
  m_pHost->RecalculatePreview();
  UpdateOutputsAndGraphs();
  m_pPrimary->setFocus();
}

// Runs for each keystroke in the three edits and for a choice of control, so a half-typed number
// is already calculated with. m_bLoading keeps a reload from being read back as an edit.
void CPageReviseCTDDEWISettings::OnSettingEdited() {
  if (m_bLoading) {
    return;
  }
  UpdateData(true);
  m_pHost->RecalculatePreview();
  UpdateOutputsAndGraphs();
}

void CPageReviseCTDDEWISettings::OnDirection() {
  UpdateData(true);
  m_pHost->RecalculatePreview();
  UpdateOutputsAndGraphs();
  m_pDirection->setFocus();
}

// The flag limits the reload to the sector bounds. The labels are set even without a calculation,
// with empty texts, so that results of earlier settings do not linger.
void CPageReviseCTDDEWISettings::UpdateOutputsAndGraphs() {
  m_bRefreshingSector = true;
  UpdateData(false);
  m_bRefreshingSector = false;
  const aeolyx_engine_lib::CDEWICalculations& calculations = m_pHost->m_settings.m_DEWI.m_Calculations;
  std::string outputs[3];
  if (calculations.IsCalculated()) {
    outputs[0] = "Analyzed " + utilities::UInt64ToString(calculations.m_afDirections.size(), true) + " time steps";
    const auto& wedge = calculations.m_Detection.m_FallingWedge;
    if (wedge.m_fDepth >= kLeastReportedAmplitude) {
      outputs[1] = DescribeDetectedWedge(wedge.m_fCentre, wedge.m_fWidth, wedge.m_fDepth);
    }
  }
  for (int i = 0; i < 3; ++i) {
    m_apOutputs[i]->setText(QString::fromStdString(outputs[i]));
  }
  UpdateRatiosGraph(false);
  UpdateRatiosGraph(true);
}

// Rebuilds one graph from nothing, so without a frame or a calculation it ends up with no series.
// Shaded band and actual medians appear in both graphs, target medians and correction factor only
// in the one before the correction.
void CPageReviseCTDDEWISettings::UpdateRatiosGraph(bool bAfter) {
  plotting::MPlotCurvilinearWithLegend& window = bAfter ? *m_pAfter : *m_pBefore;
  plotting::MPlotCurvilinear& plot = window.GetCurvilinearPlot();
  plot.RemoveAllSeries();
  const aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame();
  const CDEWISettings& settings = m_pHost->m_settings.m_DEWI;
  if (pFrame != nullptr) {
    const aeolyx_engine_lib::CDataColumn* pDirection = pFrame->FindColumnByID(settings.m_idDirectionColumn);
    auto& texts = plot.GetRectangularSettings().m_astrDefaultTexts;
    texts[plotting::TEXT_X_TITLE] = pDirection != nullptr ? pDirection->GetLabel(false) : std::string();
    texts[plotting::TEXT_X_UNITS] = "\xC2\xB0";
    texts[plotting::TEXT_Y_TITLE] = "Primary to Control Speed Ratio";
    plot.SetTitle(bAfter ? "Ratio of Primary Speed to Control Speed After Correction"
                         : "Ratio of Primary Speed to Control Speed Before Correction");
  }
  const aeolyx_engine_lib::CDEWICalculations& calculations = settings.m_Calculations;
  if (pFrame != nullptr && calculations.IsCalculated()) {
    const std::vector<float>& ratios = bAfter ? calculations.m_afCorrectedRatios : calculations.m_afRatios;
    // The highest ratio sets the top of the shaded band, so the band reaches the uppermost point.
    // max_element must not be dereferenced for an empty list, hence the 1.
    const float top = ratios.empty() ? 1.0f : *std::max_element(ratios.begin(), ratios.end());
    const float start = settings.m_fShadedSectorStart;
    const float end = settings.m_fShadedSectorEnd;
    // Negative bounds mean no sector and equal ones a sector without width, so neither is shaded.
    // A sector from 330 to 20 becomes the bands 330-360 and 0-20, because a single one would run
    // backwards on the axis.
    if (start >= 0.0f && end >= 0.0f && start != end) {
      // A wedge across north is drawn in its two parts.
      const std::vector<std::pair<float, float>> parts =
          start < end ? std::vector<std::pair<float, float>>{{start, end}}
                      : std::vector<std::pair<float, float>>{{start, 360.0f}, {0.0f, end}};
      for (const auto& [from, to] : parts) {
        plot.AddBandSeries({from, to}, {0.0f, 0.0f}, {top, top}, kShadedBand, "Shaded sector", "");
      }
    }
    if (bAfter) {
      plot.AddScatterSeries(calculations.m_afDirections, ratios, kCorrected, "Corrected", "");
    } else {
      plot.AddScatterSeries(calculations.m_afDirections, ratios, utilities::ShiftLightness(kCorrected, 60), "Measured",
                            "");
      std::vector<float> targets;
      std::vector<float> centres;
      settings.GetCorrectedRatiosBySector(targets, centres);
      plot.AddXYSeries(centres, targets, kTargetMedian, "Target median ratio", "", true, plotting::STYLE_LINE, false);
    }
    std::vector<float> midpoints;
    std::vector<float> medians;
    (bAfter ? calculations.m_CorrectedRatioBySector : calculations.m_RatioBySector).GetRoseCurve(midpoints, medians);
    plot.AddXYSeries(midpoints, medians, kActualMedian, "Actual median ratio", "", true, plotting::STYLE_LINE, false);
    if (!bAfter) {
      float from = start;
      float to = end;
      const aeolyx_engine_lib::CDEWICorrectionCalculator calculator = calculations.MakeCalculator(from, to);
      std::vector<float> x;
      std::vector<float> factors;
      // Both ends are included, giving 361 points, so the factor curve spans the whole circle
      // instead of stopping at 359.
      for (int degrees = 0; degrees <= 360; ++degrees) {
        x.push_back(static_cast<float>(degrees));
        factors.push_back(calculator.GetCorrectionFactor(calculations.m_RatioBySector, x.back()));
      }
      plot.AddXYSeries(x, factors, platform::kBlack, "Correction factor", "", false, plotting::STYLE_LINE, false);
    }
  }
  window.CreateLegendButtons();
  window.RecalcLayout();
  plot.Refresh();
}

}  // namespace ui
