/*
 * Shows and edits the linear speed and temperature correlations of one long-term adjustment,
 * together with optional forced long-term targets. Every user edit follows one cycle: SaveSettings
 * writes the widgets into the workbook through a changer, RefreshResults redraws the plots and
 * tables from the refitted adjustment, LoadSettings reads the stored values back and
 * UpdateControls sets enabled states and messages. The adjustment is looked up again by its ID in
 * each step instead of being kept as a pointer. The steps must keep this order, because enabled
 * states and messages come from the stored settings and not from the check boxes. Two flags,
 * m_bLoading and m_bReloadEditTexts, keep loading from being taken for an edit and from
 * overwriting text that is being typed.
 */
#include "ui/longterm/page_revise_lta_scaling_targets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/lta_revision_table.h"
#include "grids/formatters/mcp_algorithm_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "plotting/plot_curvilinear.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/dialogs/number_field_guard.h"

namespace ui {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CMCPAlgorithmPropertiesLinear;
using aeolyx_engine_lib::CMCPAlgorithmSettingsLinear;
using aeolyx_engine_lib::CWorkbookChangerLTA;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

namespace {

// Marks a target that has no value yet. It is compared with == below, which works because -999999
// is exactly representable in a float; a value that had been through arithmetic would not match
// reliably.
constexpr float kMissing = -999999.0f;
// Upper limit of the cutoff and target speed fields, whose lower limit is 0.
constexpr double kFastestSpeed = 100.0;
// Used with both signs, so the target temperature field accepts -100 to 100.
constexpr double kWarmestTemperature = 100.0;
constexpr platform::ColorRef kSpeedColor = platform::MakeColorRef(51, 128, 204);
constexpr platform::ColorRef kTemperatureColor = platform::MakeColorRef(180, 61, 63);

std::int32_t SpeedType() { return ToCode(EMeasurementType::HWS); }
std::int32_t TemperatureType() { return ToCode(EMeasurementType::TMP); }

// Yields null when the algorithm's properties are of another type than the linear one, so callers
// must test the result. The pointer refers to an object the algorithm holds and must not be
// deleted.
const CMCPAlgorithmPropertiesLinear* LinearProperties(const aeolyx_engine_lib::CMCPAlgorithm& algorithm) {
  return dynamic_cast<const CMCPAlgorithmPropertiesLinear*>(&algorithm.GetProperties());
}

// Needs m_pPathwayInputs to be set: it is dereferenced unchecked, so callers test it first. The
// reference is to the live settings inside the inputs; SaveSettings copies them before changing
// anything.
const CMCPAlgorithmSettingsLinear& LinearSettings(const CLongTermAdjustment& adjustment, bool bSpeed) {
  return bSpeed ? adjustment.m_pPathwayInputs->m_speedSettings : adjustment.m_pPathwayInputs->m_temperatureSettings;
}

QLabel* MakeLabel(QWidget* pParent, int nID, const char* szText) {
  auto* pLabel = new QLabel(szText, pParent);
  SetControlID(*pLabel, nID);
  return pLabel;
}

QCheckBox* MakeCheckBox(QWidget* pParent, int nID, const char* szText) {
  auto* pBox = new QCheckBox(szText, pParent);
  SetControlID(*pBox, nID);
  return pBox;
}

QLineEdit* MakeEdit(QWidget* pParent, int nID) {
  auto* pEdit = new QLineEdit(pParent);
  SetControlID(*pEdit, nID);
  pEdit->setMaximumWidth(90);
  return pEdit;
}

cdxCRotBevelLine* MakeHeading(QWidget* pParent, int nID, const char* szText) {
  auto* pLine = new cdxCRotBevelLine(pParent);
  pLine->setText(szText);
  SetControlID(*pLine, nID);
  return pLine;
}

}  // namespace

// Builds three columns (speed, temperature, targets) with two message lines spanning them. No
// adjustment data is read here; that waits for OnInitDialog. The widgets get this page as parent,
// so Qt deletes them with it.
CPageReviseLTAScalingTargets::CPageReviseLTAScalingTargets(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                           std::int64_t adjustmentID, QWidget* pParent)
    : CPageReviseLTABase(pWorkbook, adjustmentID, kTemplateID, pParent) {
  setWindowTitle("Scaling Targets");
  auto* pLayout = new QGridLayout(this);

  // The speed column.
  auto* pSpeedColumn = new QVBoxLayout;
  pSpeedColumn->addWidget(MakeHeading(this, 5152, "Speed correlation"));
  m_pSpeedZeroIntercept = MakeCheckBox(this, kSpeedZeroInterceptID, "Force zero intercept");
  pSpeedColumn->addWidget(m_pSpeedZeroIntercept);
  auto* pCutoffRow = new QHBoxLayout;
  m_pCutoff = MakeCheckBox(this, kCutoffID, "Cutoff wind speed");
  m_pCutoffSpeed = MakeEdit(this, kCutoffSpeedID);
  // The rule attached here is what UpdateControls later checks and describes, under the name
  // given. The field takes 0 to 100.
  SetNumberField(*m_pCutoffSpeed, "Cutoff wind speed", 0.0, kFastestSpeed);
  m_pCutoffUnits = MakeLabel(this, 6624, "m/s");
  pCutoffRow->addWidget(m_pCutoff);
  pCutoffRow->addWidget(m_pCutoffSpeed);
  pCutoffRow->addWidget(m_pCutoffUnits);
  pCutoffRow->addStretch(1);
  pSpeedColumn->addLayout(pCutoffRow);
  m_pSpeedPlot = new plotting::MPlotCurvilinear(this);
  SetControlID(*m_pSpeedPlot, kSpeedPlotID);
  m_pSpeedTable = new CGridFormattedData(this);
  SetControlID(*m_pSpeedTable, kSpeedTableID);
  // The stretch factors 7 and 3 share out the spare height, so of 500 spare pixels the plot gets
  // about 350 and the table about 150. The temperature column uses the same pair, which keeps both
  // columns aligned.
  pSpeedColumn->addWidget(m_pSpeedPlot, 7);
  pSpeedColumn->addWidget(m_pSpeedTable, 3);
  pLayout->addLayout(pSpeedColumn, 0, 0);

  // The temperature column.
  auto* pTemperatureColumn = new QVBoxLayout;
  pTemperatureColumn->addWidget(MakeHeading(this, 5258, "Temperature correlation"));
  m_pTemperatureZeroIntercept = MakeCheckBox(this, kTemperatureZeroInterceptID, "Force zero intercept");
  pTemperatureColumn->addWidget(m_pTemperatureZeroIntercept);
  // Level with the speed column's cutoff row.
  pTemperatureColumn->addSpacing(m_pCutoffSpeed->sizeHint().height());
  m_pTemperaturePlot = new plotting::MPlotCurvilinear(this);
  SetControlID(*m_pTemperaturePlot, kTemperaturePlotID);
  m_pTemperatureTable = new CGridFormattedData(this);
  SetControlID(*m_pTemperatureTable, kTemperatureTableID);
  pTemperatureColumn->addWidget(m_pTemperaturePlot, 7);
  pTemperatureColumn->addWidget(m_pTemperatureTable, 3);
  pLayout->addLayout(pTemperatureColumn, 0, 1);

  // The targets and the adjustment's figures.
  auto* pTargetsColumn = new QVBoxLayout;
  // The first three parameters are references to the member pointers, so the lambda fills in the
  // members themselves. The check box text doubles as the field's name in its number rule.
  const auto addTargetRow = [this, pTargetsColumn](QCheckBox*& pBox, QLineEdit*& pEdit, QLabel*& pUnits, int nBoxID,
                                                   const char* szBox, int nEditID, int nUnitsID, const char* szUnits,
                                                   double fMin, double fMax) {
    auto* pRow = new QHBoxLayout;
    pBox = MakeCheckBox(this, nBoxID, szBox);
    pEdit = MakeEdit(this, nEditID);
    SetNumberField(*pEdit, szBox, fMin, fMax);
    pUnits = MakeLabel(this, nUnitsID, szUnits);
    pRow->addWidget(pBox);
    pRow->addWidget(pEdit);
    pRow->addWidget(pUnits);
    pRow->addStretch(1);
    pTargetsColumn->addLayout(pRow);
  };
  addTargetRow(m_pForceSpeed, m_pTargetSpeed, m_pTargetSpeedUnits, kForceSpeedID, "Force LTA speed to",
               kTargetSpeedID, 5416, "m/s", 0.0, kFastestSpeed);
  addTargetRow(m_pForceTemperature, m_pTargetTemperature, m_pTargetTemperatureUnits, kForceTemperatureID,
               "Force LTA temp to", kTargetTemperatureID, 5424, "\u00B0C", -kWarmestTemperature,
               kWarmestTemperature);
  m_pResultsTable = new CGridFormattedData(this);
  SetControlID(*m_pResultsTable, kResultsTableID);
  pTargetsColumn->addWidget(m_pResultsTable, 1);
  pLayout->addLayout(pTargetsColumn, 0, 2);

  m_pStatus = MakeLabel(this, kStatusID, "");
  m_pStatus->setWordWrap(true);
  pLayout->addWidget(m_pStatus, 1, 0, 1, 3);
  m_pNotReady = MakeLabel(this, kNotReadyID, "");
  m_pNotReady->setWordWrap(true);
  pLayout->addWidget(m_pNotReady, 2, 0, 1, 3);
  for (int nColumn = 0; nColumn < 3; ++nColumn) {
    pLayout->setColumnStretch(nColumn, 1);
  }
  for (plotting::MPlotCurvilinear* pPlot : {m_pSpeedPlot, m_pTemperaturePlot}) {
    pPlot->SetDoubleBuffered(true);
    pPlot->SetAnalysisStyle();
    pPlot->setMinimumSize(200, 160);
  }

  for (QCheckBox* pBox :
       {m_pSpeedZeroIntercept, m_pTemperatureZeroIntercept, m_pCutoff, m_pForceSpeed, m_pForceTemperature}) {
    // Qt emits clicked for user actions but not for setChecked, so LoadSettings can set the boxes
    // without starting a save.
    connect(pBox, &QCheckBox::clicked, this, [this] { OnSettingClicked(); });
  }
  for (QLineEdit* pEdit : {m_pCutoffSpeed, m_pTargetSpeed, m_pTargetTemperature}) {
    // textEdited, unlike textChanged, is not emitted for setText or clear, so filling the fields
    // from the workbook does not count as typing.
    connect(pEdit, &QLineEdit::textEdited, this, [this, pEdit] { OnEdited(*pEdit); });
  }
}

// Defined here, where the formatter classes are complete types: the unique_ptr members need that
// to delete what they hold.
CPageReviseLTAScalingTargets::~CPageReviseLTAScalingTargets() = default;

// Values are loaded before UpdateControls runs, since the check for broken number fields works on
// the texts now in the edits.
bool CPageReviseLTAScalingTargets::OnInitDialog() {
  CPageReviseLTABase::OnInitDialog();
  LoadSettings();
  UpdateControls();
  return false;
}

// Looks the adjustment up by ID and makes sure its fits are run before anyone reads results.
// Although const for the page, it can change the adjustment. It returns null when there is no
// workbook or no such adjustment, and an unfitted adjustment when that one has no pathway inputs,
// so callers that need the inputs must test for both.
CLongTermAdjustment* CPageReviseLTAScalingTargets::GetFittedAdjustment() const {
  CLongTermAdjustment* pAdjustment =
      m_pWorkbook != nullptr ? aeolyx_engine_lib::FindLongTermAdjustment(*m_pWorkbook, m_nAdjustmentID) : nullptr;
  if (pAdjustment == nullptr || pAdjustment->m_pPathwayInputs == nullptr) {
    return pAdjustment;
  }
  // Both do nothing once fitted.
  if (pAdjustment->HasConcurrentData(SpeedType())) {
    pAdjustment->RunZKHWSAlgorithm();
  }
  if (pAdjustment->HasConcurrentData(TemperatureType())) {
    pAdjustment->RunZKTMPAlgorithm();
  }
  return pAdjustment;
}

// Writes all the page's settings, not just the one that changed, and does nothing without an
// adjustment that has pathway inputs.
void CPageReviseLTAScalingTargets::SaveSettings() {
  CLongTermAdjustment* pAdjustment = GetFittedAdjustment();
  if (pAdjustment == nullptr || pAdjustment->m_pPathwayInputs == nullptr) {
    return;
  }
  // Starting from a copy of the stored settings keeps the members this page has no control for,
  // since the changer is handed the whole object.
  CMCPAlgorithmSettingsLinear speed = LinearSettings(*pAdjustment, true);
  speed.m_bForceZeroIntercept = m_pSpeedZeroIntercept->isChecked();
  speed.m_bUseCutoff = m_pCutoff->isChecked();
  // A text that breaks its field's rule keeps the value in force; the
  // status line says why.
  if (speed.m_bUseCutoff) {
    // With the box clear the field is not read, so the stored cutoff speed survives being switched
    // off and on again.
    speed.m_fCutoffSpeed = ReadNumberFieldOr(*m_pCutoffSpeed, speed.m_fCutoffSpeed);
  }
  const aeolyx_engine_lib::CZKPathwayInputs& inputs = *pAdjustment->m_pPathwayInputs;
  // Both targets are read before the changer runs. The fallbacks come from the live inputs, and
  // switching a target on can give it a new value, so reading later could fall back to a different
  // number.
  const float targetSpeed = ReadNumberFieldOr(*m_pTargetSpeed, inputs.m_speedTargetOverride.m_fValue);
  const float targetTemperature = ReadNumberFieldOr(*m_pTargetTemperature, inputs.m_temperatureTargetOverride.m_fValue);
  CMCPAlgorithmSettingsLinear temperature = LinearSettings(*pAdjustment, false);
  temperature.m_bForceZeroIntercept = m_pTemperatureZeroIntercept->isChecked();
  {
    CWorkbookChangerLTA changer(*m_pWorkbook);
    changer.SetZKHWSAlgorithmSettings(m_nAdjustmentID, speed);
    // The switch comes before the value: turning a target on can bring its own starting value,
    // which the number from the field must then replace. With the box clear no value is written,
    // so a number left in the greyed field is not stored.
    changer.SetForceLTASpeed(m_nAdjustmentID, m_pForceSpeed->isChecked());
    if (m_pForceSpeed->isChecked()) {
      changer.SetZKOverrideLTATargetHWSValue(m_nAdjustmentID, targetSpeed);
    }
    changer.SetZKTMPAlgorithmSettings(m_nAdjustmentID, temperature);
    changer.SetZKOverrideLTATargetTMP(m_nAdjustmentID, m_pForceTemperature->isChecked());
    if (m_pForceTemperature->isChecked()) {
      changer.SetZKOverrideLTATargetTMPValue(m_nAdjustmentID, targetTemperature);
    }
    // Called after the last setter, so whatever responds to the change finds the speed and
    // temperature settings complete.
    OnPageChangedAdjustment();
  }
}

// Copies the stored settings into the controls. Without an adjustment the controls stay as they
// were; with an adjustment but no inputs the boxes are unchecked and, if texts are being reloaded,
// the edits are emptied.
void CPageReviseLTAScalingTargets::LoadSettings() {
  m_bLoading = true;
  CLongTermAdjustment* pAdjustment = GetFittedAdjustment();
  const bool bInputs = pAdjustment != nullptr && pAdjustment->m_pPathwayInputs != nullptr;
  if (pAdjustment != nullptr) {
    // Null stands for an adjustment without inputs. Each use below tests it, which also keeps
    // LinearSettings from dereferencing missing inputs.
    const CMCPAlgorithmSettingsLinear* pSpeed = bInputs ? &LinearSettings(*pAdjustment, true) : nullptr;
    const CMCPAlgorithmSettingsLinear* pTemperature = bInputs ? &LinearSettings(*pAdjustment, false) : nullptr;
    m_pSpeedZeroIntercept->setChecked(pSpeed != nullptr && pSpeed->m_bForceZeroIntercept);
    m_pCutoff->setChecked(pSpeed != nullptr && pSpeed->m_bUseCutoff);
    m_pTemperatureZeroIntercept->setChecked(pTemperature != nullptr && pTemperature->m_bForceZeroIntercept);
    m_pForceSpeed->setChecked(bInputs && pAdjustment->m_pPathwayInputs->m_speedTargetOverride.m_bIsSet);
    m_pForceTemperature->setChecked(bInputs && pAdjustment->m_pPathwayInputs->m_temperatureTargetOverride.m_bIsSet);
    // False while OnEdited runs, so none of the three edits is rewritten during typing; the check
    // boxes above are still brought up to date.
    if (m_bReloadEditTexts) {
      if (pSpeed != nullptr) {
        ShowKeptNumber(*m_pCutoffSpeed, pSpeed->m_fCutoffSpeed);
      } else {
        m_pCutoffSpeed->clear();
      }
      // A switched-off target shows, greyed, the one the method would use:
      // the value it carries, else the one it takes when switched on.
      const auto target = [&](bool bSpeed) {
        if (!bInputs) {
          return kMissing;
        }
        const aeolyx_engine_lib::COptionalFloat& stored =
            bSpeed ? pAdjustment->m_pPathwayInputs->m_speedTargetOverride
                   : pAdjustment->m_pPathwayInputs->m_temperatureTargetOverride;
        // A target that is on shows what the adjustment reports as its target, while one that is
        // off falls back to the stored number.
        if (stored.m_bIsSet) {
          return bSpeed ? pAdjustment->GetLTATargetSpeed() : pAdjustment->GetLTATargetTemperature();
        }
        if (stored.m_fValue == kMissing) {
          // The value can be had only while the target is on, so it is switched on, read and
          // switched off again. If the stored number is -999999 and switching on yields 7.4, the
          // field shows a greyed 7.4 and the target ends up off as before. Leaving out the second
          // switch would force a target the user never asked for.
          CWorkbookChangerLTA changer(*m_pWorkbook);
          bSpeed ? changer.SetForceLTASpeed(m_nAdjustmentID, true)
                 : changer.SetZKOverrideLTATargetTMP(m_nAdjustmentID, true);
          const float value = bSpeed ? pAdjustment->GetLTATargetSpeed() : pAdjustment->GetLTATargetTemperature();
          bSpeed ? changer.SetForceLTASpeed(m_nAdjustmentID, false)
                 : changer.SetZKOverrideLTATargetTMP(m_nAdjustmentID, false);
          return value;
        }
        return stored.m_fValue;
      };
      // A target still missing (an adjustment not made) shows none.
      const auto showTarget = [&](QLineEdit& edit, bool bSpeed) {
        const float value = target(bSpeed);
        if (value == kMissing) {
          edit.clear();
        } else {
          ShowKeptNumber(edit, value);
        }
      };
      showTarget(*m_pTargetSpeed, true);
      showTarget(*m_pTargetTemperature, false);
    }
  }
  m_bLoading = false;
}

// Brings the page in line with an adjustment changed elsewhere. The two flags are cleared last,
// once the controls and results are current.
void CPageReviseLTAScalingTargets::UpdateFromAdjustment() {
  platform::CWaitCursor wait;
  LoadSettings();
  RefreshResults();
  m_bUpdateNeeded = false;
  m_bResetNeeded = false;
}

// Saving has to come first, because the later steps read the workbook and would otherwise put the
// old state back into the box just clicked.
void CPageReviseLTAScalingTargets::OnSettingClicked() {
  platform::CWaitCursor wait;
  SaveSettings();
  RefreshResults();
  // The edits show what is now in force: a target switched on shows its
  // value.
  LoadSettings();
  // RefreshResults has already called this, but before LoadSettings rewrote the edits. The second
  // call checks the new texts, so a rule message about a replaced text goes away.
  UpdateControls();
}

// Runs the same cycle as a click, on each keystroke, but leaves the texts alone.
void CPageReviseLTAScalingTargets::OnEdited(QLineEdit& edit) {
  if (m_bLoading) {
    return;
  }
  platform::CWaitCursor wait;
  // Without this, LoadSettings would replace half-typed text such as "7." with the formatted
  // stored number while the user is still typing. It must be set back to true below, or later
  // clicks would no longer refresh the fields.
  m_bReloadEditTexts = false;
  SaveSettings();
  RefreshResults();
  LoadSettings();
  m_bReloadEditTexts = true;
  // Returns the focus to the edited field after the refresh, so typing can go on.
  edit.setFocus();
  UpdateControls();
}

// Takes ownership of the new formatter and stores it in kept, which belongs to the page. A null
// formatter means there is nothing to show and empties the grid.
void CPageReviseLTAScalingTargets::ShowTable(CGridFormattedData& grid, std::unique_ptr<CGridFormatter>& kept,
                                             std::unique_ptr<CGridFormatter> formatter) {
  if (formatter == nullptr) {
    grid.ClearAllCells();
    kept.reset();
    return;
  }
  grid.DisplayFormatter(*formatter, false);
  grid.FitShownColumns(*formatter);
  // Done last: the previous formatter is destroyed only after the grid has been given the new one,
  // so the grid is never left with a formatter that is already gone.
  kept = std::move(formatter);
}

// Redraws both plots and all three tables, then updates the controls. Without an adjustment it
// stops after the plots, which are by then empty, and the tables keep their contents.
void CPageReviseLTAScalingTargets::RefreshResults() {
  UpdatePlot(*m_pSpeedPlot, SpeedType());
  UpdatePlot(*m_pTemperaturePlot, TemperatureType());
  CLongTermAdjustment* pAdjustment = GetFittedAdjustment();
  if (pAdjustment == nullptr) {
    return;
  }
  const auto table = [&](bool bSpeed) -> std::unique_ptr<CGridFormatter> {
    const aeolyx_engine_lib::CMCPAlgorithm& algorithm =
        bSpeed ? pAdjustment->m_zkSpeedAlgorithm : pAdjustment->m_zkTemperatureAlgorithm;
    const CMCPAlgorithmPropertiesLinear* pProperties = LinearProperties(algorithm);
    // Properties that are not linear give null, which makes ShowTable clear that grid instead of
    // leaving an earlier fit on view.
    return pProperties != nullptr ? std::make_unique<CGridFormatterMCPLinear>(algorithm.GetSettings(), *pProperties)
                                  : nullptr;
  };
  ShowTable(*m_pSpeedTable, m_pSpeedFormatter, table(true));
  ShowTable(*m_pTemperatureTable, m_pTemperatureFormatter, table(false));
  ShowTable(*m_pResultsTable, m_pResultsFormatter,
            std::make_unique<CGridFormatterReviseLTAHWSTMP>(*m_pWorkbook, m_nAdjustmentID, false));
  UpdateControls();
}

// Draws onsite values against reference values for one measurement type, with the fitted line on
// top. Any type other than speed is treated as temperature.
void CPageReviseLTAScalingTargets::UpdatePlot(plotting::MPlotCurvilinear& plot, std::int32_t type) {
  // Cleared before the null test, so an adjustment that cannot be found leaves an empty plot and
  // not the previous data.
  plot.RemoveAllSeries();
  CLongTermAdjustment* pAdjustment = GetFittedAdjustment();
  const bool bSpeed = type == SpeedType();
  if (pAdjustment == nullptr) {
    plot.Refresh();
    return;
  }
  const aeolyx_engine_lib::CMCPAlgorithm& algorithm =
      bSpeed ? pAdjustment->m_zkSpeedAlgorithm : pAdjustment->m_zkTemperatureAlgorithm;
  const CMCPAlgorithmPropertiesLinear* pProperties = LinearProperties(algorithm);
  plotting::MPlotRectangularSettings& texts = plot.GetRectangularSettings();
  plot.SetTitle(std::string(bSpeed ? "Onsite vs. Reference Speed" : "Onsite vs. Reference Temperature") + " [" +
                pAdjustment->GetTimeStepText(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME) +
                "]");
  const auto label = [&](std::int32_t side) {
    const aeolyx_engine_lib::CDataColumn* pColumn =
        pAdjustment->GetColumn(side, CLongTermAdjustment::COMPARISON_FRAME, type);
    // A side without a column for this type gives an empty axis title.
    return pColumn != nullptr ? pColumn->GetLabel(false) : std::string();
  };
  texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = label(CLongTermAdjustment::REFERENCE);
  texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = label(CLongTermAdjustment::TARGET);
  if (pProperties != nullptr) {
    // The whole concurrent period, whatever divisions the settings ask for.
    const aeolyx_engine_lib::CMCPDivisionData& data = pProperties->GetOverallData();
    const std::string xUnits = pAdjustment->GetColumnUnitsText(CLongTermAdjustment::REFERENCE, type);
    const std::string yUnits = pAdjustment->GetColumnUnitsText(CLongTermAdjustment::TARGET, type);
    texts.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = xUnits;
    float x1 = 0.0f;
    float x0 = 0.0f;
    // On an empty range minmax_element returns the end iterator, which must not be dereferenced.
    // Without data both ends stay 0.
    if (!data.m_afReference.empty()) {
      const auto [minimum, maximum] = std::minmax_element(data.m_afReference.begin(), data.m_afReference.end());
      // The line starts at 0 or at the lowest reference value if that is negative, so positive
      // data still show where the line meets the vertical axis. Speeds from 3.2 to 14.8 give a
      // line from 0 to 14.8; temperatures from -12 to 25 give one from -12 to 25.
      x0 = std::min(0.0f, *minimum);
      x1 = *maximum;
    }
    const platform::ColorRef color =
        utilities::ShiftLightness(bSpeed ? kSpeedColor : kTemperatureColor, -40);
    plot.AddXYSeries(data.m_afReference, data.m_afTarget, color, "Data", yUnits, true, plotting::STYLE_MARKERS,
                     false);
    // No line, and no equation in the legend, where no relation is made.
    const auto& line = pProperties->GetOverallFit();
    if (line.m_regression.m_bValid && pAdjustment->GetWhyNotFitted(algorithm, type).empty()) {
      // Two points are enough for a straight line. The equation is passed as the series name,
      // which is how it reaches the legend.
      plot.AddXYSeries({x0, x1}, {line.Evaluate(x0), line.Evaluate(x1)}, platform::MakeColorRef(0, 0, 0),
                       pProperties->GetOverallEquationText(), yUnits, true, plotting::STYLE_LINE, false);
    }
    plot.GetCurvilinearSettings().SetAllChannelsMarkerSize(2);
  }
  plot.Refresh();
}

// Collects what keeps the targets from being applied as expected and returns an empty text when
// there is nothing to report. A target that is not a number is returned at once on its own; the
// other conditions are notes that can add up, joined by single spaces.
std::string CPageReviseLTAScalingTargets::GetTargetProblem() const {
  CLongTermAdjustment* pAdjustment = GetFittedAdjustment();
  if (pAdjustment == nullptr || pAdjustment->m_pPathwayInputs == nullptr) {
    return {};
  }
  const aeolyx_engine_lib::CZKPathwayInputs& inputs = *pAdjustment->m_pPathwayInputs;
  const auto noNumber = [](const aeolyx_engine_lib::COptionalFloat& target) {
    // Only a target that is switched on counts, so a NaN left in one that is off raises no
    // message.
    return target.m_bIsSet && std::isnan(target.m_fValue);
  };
  if (noNumber(inputs.m_speedTargetOverride)) {
    return "The long-term target speed holds no number: the adjustment cannot be scaled.";
  }
  if (noNumber(inputs.m_temperatureTargetOverride)) {
    return "The long-term target temperature holds no number: the adjustment cannot be scaled.";
  }
  // Without a fitted line the method has no long-term level to move to: say
  // so, rather than let the unadjusted target pass for a result.
  std::string notes;
  const auto note = [&](bool bSpeed, const char* szQuantity) {
    const aeolyx_engine_lib::COptionalFloat& target =
        bSpeed ? inputs.m_speedTargetOverride : inputs.m_temperatureTargetOverride;
    const aeolyx_engine_lib::SLTAStatsPackage& package = pAdjustment->GetZKLTAStats().m_package;
    // A forced target needs no fitted line, and a quantity without a column has nothing to adjust,
    // so neither gets a note.
    if (target.m_bIsSet || (bSpeed ? package.m_sSpeedColumn : package.m_sTemperatureColumn).empty()) {
      return;
    }
    // A recorded reason goes before the general check further down, and the return keeps speed to
    // one note here. The initializer is evaluated for temperature too, but bSpeed then rejects it.
    if (const std::string& why = pAdjustment->GetZKLTAStats().m_sNotAdjustedKey; bSpeed && !why.empty()) {
      notes += std::string(notes.empty() ? "" : " ") + GetExceptionSentence(callbacks::general_exception(why));
      return;
    }
    // This differs from the last case below: here no long-term temperature exists at all, whereas
    // there the concurrent one stands in for it.
    if (!bSpeed && !pAdjustment->GetZKLTAStats().m_sTemperatureNotAdjustedKey.empty()) {
      notes += std::string(notes.empty() ? "" : " ") + "Too few concurrent time steps for a " + szQuantity +
               " fit: no long-term " + szQuantity + " is made, and the synthesized " + szQuantity +
               "s are not scaled.";
      return;
    }
    const aeolyx_engine_lib::CMCPAlgorithm& algorithm =
        bSpeed ? pAdjustment->m_zkSpeedAlgorithm : pAdjustment->m_zkTemperatureAlgorithm;
    if (!pAdjustment->GetWhyNotFitted(algorithm, bSpeed ? SpeedType() : TemperatureType()).empty() ||
        aeolyx_engine_lib::LacksFittedLine(algorithm)) {
      notes += std::string(notes.empty() ? "" : " ") + "Too few concurrent time steps for a " + szQuantity +
               " fit: the long-term " + szQuantity + " is the concurrent one, not adjusted.";
    }
  };
  note(true, "speed");
  note(false, "temperature");
  // 0 lies within the field's 0 to 100 range, so no number rule is broken and it has to be
  // explained here. With a forced speed of 0 and an unforced temperature that has too few steps,
  // the speed call above adds nothing, the temperature sentence comes first and this one follows
  // after a space.
  if (inputs.m_speedTargetOverride.m_bIsSet && inputs.m_speedTargetOverride.m_fValue == 0.0f) {
    notes += std::string(notes.empty() ? "" : " ") +
             "A long-term target speed of 0 sets no target: the synthesized speeds are not scaled.";
  }
  // Tests for concurrent speeds first, so the message appears only when there are speeds but none
  // of them is counted for the concurrent target.
  if (pAdjustment->HasConcurrentData(SpeedType()) &&
      pAdjustment->GetZKLTAStats().m_package.m_targetConcurrentSpeed.m_nCount == 0) {
    notes += std::string(notes.empty() ? "" : " ") +
             "No concurrent time step in the selected months: there is no long-term speed target, and the "
             "synthesized speeds are not scaled.";
  }
  return notes;
}

// Sets enabled states from the stored settings, so SaveSettings must have run for a click to take
// effect here. Without an adjustment the states stay unchanged, but both message lines are still
// updated.
void CPageReviseLTAScalingTargets::UpdateControls() {
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pAdjustment != nullptr) {
    // A target speed of an adjustment not made would stand for one.
    const bool bSpeed = pAdjustment->GetWhyNotAdjustable().empty();
    const bool bTemperature =
        pAdjustment->GetWhyNotFitted(pAdjustment->m_zkTemperatureAlgorithm, TemperatureType()).empty();
    const bool bInputs = pAdjustment->m_pPathwayInputs != nullptr;
    m_pForceSpeed->setEnabled(bSpeed);
    // The value field needs both a usable adjustment and a target that is on, while the check box
    // above needs only the first; otherwise a target could never be switched on.
    const bool bSpeedTarget = bSpeed && bInputs && pAdjustment->m_pPathwayInputs->m_speedTargetOverride.m_bIsSet;
    m_pTargetSpeed->setEnabled(bSpeedTarget);
    m_pTargetSpeedUnits->setEnabled(bSpeedTarget);
    m_pForceTemperature->setEnabled(bTemperature);
    const bool bTemperatureTarget =
        bTemperature && bInputs && pAdjustment->m_pPathwayInputs->m_temperatureTargetOverride.m_bIsSet;
    m_pTargetTemperature->setEnabled(bTemperatureTarget);
    m_pTargetTemperatureUnits->setEnabled(bTemperatureTarget);
    // Unlike the targets, the cutoff does not depend on a successful fit, so it can still be
    // changed when no fit was made.
    const bool bCutoff = bInputs && pAdjustment->m_pPathwayInputs->m_speedSettings.m_bUseCutoff;
    m_pCutoffSpeed->setEnabled(bCutoff);
    m_pCutoffUnits->setEnabled(bCutoff);
  }
  QString rule;
  // Only the first broken field that has a rule is described; once it is corrected, the next one
  // takes its place in the status line.
  for (QLineEdit* pBroken : FindBrokenNumberFields(*this)) {
    if (const std::optional<SNumberFieldRule> broken = GetNumberFieldRule(*pBroken)) {
      rule = DescribeNumberFieldRule(*broken);
      break;
    }
  }
  m_pStatus->setText(rule);
  // The label is hidden when there is no text, so it takes no space in the layout. The line below
  // it works the same way.
  m_pStatus->setVisible(!rule.isEmpty());
  const std::string problem = GetTargetProblem();
  m_pNotReady->setText(QString::fromStdString(problem));
  m_pNotReady->setVisible(!problem.empty());
}

}  // namespace ui
