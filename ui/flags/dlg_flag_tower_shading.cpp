/*
 * Lets the user flag wind speed data that falls in a tower's shadow, with the sectors taken either
 * from boom orientations or from the ratio between paired sensors. The choices live in m_settings,
 * while the detail fields show just the selected sensor and pair. UpdateData moves values between
 * the two: true stores the fields, false loads them. RefreshViews then redraws the rules, plots
 * and control states from m_settings, not from the fields. When a dataset is chosen its settings
 * are generated afresh, so the fields have to be loaded before the next save, or their old text
 * would overwrite the new values.
 */
#include "ui/flags/dlg_flag_tower_shading.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QIcon>
#include <QPixmap>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <tuple>

#include "engine/editing/flags/flag_rule_texts.h"
#include "engine/editing/flags/tower_shading_rules.h"
#include "engine/editing/modifications/flags/tower_shading_sectors.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/wait_cursor.h"
#include "plotting/diagrams/shaded_sector_diagrams.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_polar_scatter.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/controls/number_fields.h"
#include "widgets/program_icons.h"
#include "widgets/status/window_layout.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/flags/flag_dialog_controls.h"
#include "ui/plots/plot_ratio_by_sector.h"
#include "ui/plots/plot_ratio_by_sector_rose.h"
#include "ui/revise/revise_settings_files.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsFlagTowerShading;

const SReviseSettingsFileKind kTowerShadingFile{"FlagTowerShading", true};
// Limits both direction combos to WD columns of the MEAN subtype, through MeanDirectionsOf.
constexpr aeolyx_engine_lib::STypeSubtypeKey kTowerShadingDirection{
    aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::WD),
    aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN)};
// Fixed heights in pixels for the rules list; RepositionControls picks one by mode, so the list is
// twice as tall in boom orientation mode. The minimum window sizes below are in twips and are
// converted before use.
constexpr int kRulesHeightPairs = 120;
constexpr int kRulesHeightSensors = 240;
constexpr int kTowerShadingMinimumWidthTwips = 15500;
constexpr int kTowerShadingMinimumHeightTwips = 9500;

// Maps an angle in degrees into the range from 0 up to but not including 360. fmod keeps the sign
// of its input, so -15 stays -15 and becomes 345 after the addition.
float NormaliseDirection(float degrees) {
  float value = std::fmod(degrees, 360.0f);
  if (value < 0.0f) {
    value += 360.0f;
  }
  // Adding 360 to a tiny negative value such as -0.000001 rounds to exactly 360 in float, so that
  // case is folded to 0 to keep the upper bound exclusive.
  return value >= 360.0f ? 0.0f : value;
}

// The validator limits what the user types to digits, or nothing at all. Qt does not apply it to
// setText, so UpdateData can still show a centre such as 123.4568 or -1.
QLineEdit* MakeDigitsEdit(QWidget* pParent, int nID) {
  auto* pEdit = new QLineEdit(pParent);
  pEdit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), pEdit));
  pEdit->setMaximumWidth(60);
  SetControlID(*pEdit, nID);
  return pEdit;
}

// A centre field left empty stores not a number, which no sector takes.
float ParseShadedSectorCentre(const QString& text) {
  // The empty case is handled before parsing so that a blank centre stays distinct from a centre
  // of 0, which is due north and a valid direction. No range is applied here.
  return text.trimmed().isEmpty() ? std::numeric_limits<float>::quiet_NaN()
                                  : static_cast<float>(utilities::StringToDouble(text.toStdString()));
}

QString WholeNumberText(std::int32_t value) { return QString::number(value); }

// A centre the engine found none for (-1) or an empty field (not a
// number) shows as typed: nothing for not a number.
QString CentreText(float value) {
  // Seven significant digits turn 123.45678 into "123.4568". RefreshAll saves this text back into
  // the settings, so a load followed by a save can change a centre in its last digits.
  return std::isnan(value) ? QString() : QString::number(static_cast<double>(value), 'g', 7);
}

aeolyx_engine_lib::CColumnExpression MeanDirectionsOf(const std::string& datasetID) {
  return aeolyx_engine_lib::CColumnExpression(
      datasetID, kTowerShadingDirection, aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
      aeolyx_engine_lib::EColumnOriginFilter::ANY, aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
}

// Gives an empty label when the frame has no column with this ID, for instance when no direction
// column is selected.
std::string ColumnLabelOf(const aeolyx_engine_lib::CDataFrame& frame, const std::string& columnID) {
  const aeolyx_engine_lib::CDataColumn* pColumn = frame.FindColumnByID(columnID);
  return pColumn != nullptr ? pColumn->GetLabel(false) : std::string();
}

// Selects a row without emitting currentRowChanged. Otherwise OnSensorSelChange would run while
// the caller is still setting up the lists and fields.
void SetSelectedRow(QListWidget& list, int nRow) {
  const QSignalBlocker blocker(list);
  list.setCurrentRow(nRow);
}

}  // namespace

// Turns typed text into a whole width from 0 to 180 degrees. Text that is not a number, and
// anything that rounds below 1, gives 0; "0.4" gives 0, "22.5" gives 23 and "200" gives 180.
std::int32_t ParseShadedSectorWidth(const std::string& text) {
  const double value = utilities::StringToDouble(text);
  if (std::isnan(value)) {
    return 0;
  }
  const double rounded = std::round(value);
  if (rounded < 1.0) {
    return 0;
  }
  // The cap is applied to the double before the cast, because converting a double too large for
  // int32 is undefined behaviour.
  return rounded > 180.0 ? 180 : static_cast<std::int32_t>(rounded);
}

// Splits a sector into bands that each run upwards from start to end, since a sector crossing
// north cannot be drawn as one range on a 0 to 360 axis. Centre 90 with width 30 gives 75 to 105.
// Centre 10 with width 30 starts at -5, which becomes 355, and ends at 25, so the result is 355 to
// 360 and 0 to 25.
std::vector<SDirectionBand> GetShadedSectorBands(float centre, std::int32_t width) {
  const float start = NormaliseDirection(centre - static_cast<float>(width) / 2.0f);
  const float end = NormaliseDirection(start + static_cast<float>(width));
  // A width of 0 makes start equal end and gives one band without extent. A sector ending exactly
  // at 360 has its end folded to 0, so it takes this branch and adds an empty band from 0 to 0.
  if (start > end) {
    return {{start, 360.0f}, {0.0f, end}};
  }
  return {{start, end}};
}

// Builds the controls for both modes and all six plots at once; UpdateControlStates later shows
// the ones that fit the current mode and format. No data is read here: the lists and fields are
// filled from OnInitDialog.
CDlgFlagTowerShading::CDlgFlagTowerShading(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgRevise(pWorkbook, IDD_FLAG_TOWER_SHADING, pParent) {
  setWindowTitle("Flag Tower Shading");
  // Any stored value other than POLAR falls back to CARTESIAN, so the member holds one of the two
  // formats the rest of the code tests for.
  m_nDisplayFormat = ReadFlagWindowInt(kProfileSection, kDisplayFormatEntry, CARTESIAN) == POLAR ? POLAR : CARTESIAN;
  auto* pLayout = new QVBoxLayout(this);
  AddDatasetRow(*pLayout);

  auto* pModeRow = new QHBoxLayout;
  pModeRow->addWidget(new QLabel("Flag tower shading based on", this));
  auto* pModes = new QButtonGroup(this);
  m_pModeSensors = new QRadioButton("boom orientation", this);
  SetControlID(*m_pModeSensors, IDC_SHADING_MODE_SENSORS);
  m_pModePairs = new QRadioButton("detected shading pattern", this);
  SetControlID(*m_pModePairs, IDC_SHADING_MODE_PAIRS);
  pModes->addButton(m_pModeSensors);
  pModes->addButton(m_pModePairs);
  pModeRow->addWidget(m_pModeSensors);
  pModeRow->addWidget(m_pModePairs);
  pModeRow->addStretch(1);
  pModeRow->addWidget(new QLabel("Plot", this));
  auto* pFormats = new QButtonGroup(this);
  m_pCartesian = new QRadioButton(this);
  SetControlID(*m_pCartesian, IDC_SHADING_CARTESIAN);
  m_pPolar = new QRadioButton(this);
  SetControlID(*m_pPolar, IDC_SHADING_POLAR);
  for (const auto& [pButton, nIcon, szText] :
       {std::tuple{m_pCartesian, IDI_CORRELATION_SHAPE, "C"}, std::tuple{m_pPolar, IDI_CORRELATION_POINTS, "P"}}) {
    pButton->setText(szText);
    pButton->setIcon(QIcon(LoadProgramIcon(nIcon)));
    pFormats->addButton(pButton);
    pModeRow->addWidget(pButton);
  }
  pLayout->addLayout(pModeRow);

  auto* pBody = new QHBoxLayout;
  pLayout->addLayout(pBody, 1);
  auto* pLeft = new QVBoxLayout;
  pBody->addLayout(pLeft);

  // Each mode's panel: its entries, then the details of the selected one.
  const auto makePanel = [this](QWidget*& pPanel, QListWidget*& pList, QCheckBox*& pGenerate,
                                CComboBoxOfColumns*& pDirection, QLabel*& pDirectionLabel, int nSpan,
                                const char* szEntries, int nListID, const char* szDetails, const char* szGenerate,
                                int nGenerateID, int nDirectionID) {
    // The panel, list, check box, combo and label are handed back through reference parameters,
    // which lets one lambda fill the members of either mode. Rows 0 to 4 are used here, and the
    // returned grid lets the caller go on from row 5.
    pPanel = new QWidget(this);
    auto* pGrid = new QGridLayout(pPanel);
    pGrid->setContentsMargins(0, 0, 0, 0);
    pGrid->addWidget(new QLabel(szEntries, pPanel), 0, 0, 1, nSpan);
    pList = new QListWidget(pPanel);
    SetControlID(*pList, nListID);
    pGrid->addWidget(pList, 1, 0, 1, nSpan);
    pGrid->addWidget(new QLabel(szDetails, pPanel), 2, 0, 1, nSpan);
    pGenerate = new QCheckBox(szGenerate, pPanel);
    SetControlID(*pGenerate, nGenerateID);
    pGrid->addWidget(pGenerate, 3, 0, 1, nSpan);
    pDirectionLabel = new QLabel("Direction sensor to use in flag rules", pPanel);
    pDirection = new CComboBoxOfColumns(pPanel);
    SetControlID(*pDirection, nDirectionID);
    // The label and the combo each take half the columns, so nSpan has to be even: 8 gives 4 and 4
    // for pairs, 2 gives 1 and 1 for sensors.
    pGrid->addWidget(pDirectionLabel, 4, 0, 1, nSpan / 2);
    pGrid->addWidget(pDirection, 4, nSpan / 2, 1, nSpan / 2);
    return pGrid;
  };

  // Pattern mode: the pairs and the two sectors of the selected one.
  QLabel* pPairDirectionLabel = nullptr;
  QGridLayout* pPairLayout =
      makePanel(m_pPairControls, m_pPairs, m_pPairGenerate, m_pPairDirection, pPairDirectionLabel, 8,
                "Wind speed sensor pairs", IDC_SHADING_PAIRS, "Details of sensor pair",
                "Generate flag rules for this sensor pair", IDC_SHADING_PAIR_GENERATE, IDC_SHADING_PAIR_DIRECTION);
  auto* pWithin = new QLabel("When wind direction is within the sector:", m_pPairControls);
  pPairLayout->addWidget(pWithin, 5, 0, 1, 8);
  // This assignment replaces the whole vector, so it must come before the addSectorLine calls,
  // which append their own widgets to it. UpdateControlStates enables or disables everything in
  // the vector together.
  m_apPairDetails = {pPairDirectionLabel, m_pPairDirection, pWithin};
  const auto addSectorLine = [&](int nRow, int nCentreID, int nWidthID, QLineEdit*& pCentre, QLineEdit*& pWidth,
                                 CColorStatic*& pLabel, int nLabelID, const char* szLabel, platform::ColorRef color) {
    pCentre = MakeDigitsEdit(m_pPairControls, nCentreID);
    pWidth = MakeDigitsEdit(m_pPairControls, nWidthID);
    // A blank centre is one the engine found none for.
    SetNumberField(*pCentre, QStringLiteral("Centre of the sector of ") + szLabel, 0.0, 360.0, true);
    SetNumberField(*pWidth, QStringLiteral("Width of the sector of ") + szLabel, 0.0, 360.0);
    pLabel = new CColorStatic(m_pPairControls);
    pLabel->setText(szLabel);
    // The label's background is the colour that UpdatePlots uses for the same sector's bands, so
    // the label doubles as a legend for the plots.
    pLabel->SetBackgroundColor(color);
    SetControlID(*pLabel, nLabelID);
    QWidget* const line[] = {
        new QLabel("\u2022 centered at", m_pPairControls), pCentre, new QLabel("\u00ba", m_pPairControls),
        new QLabel("with width of", m_pPairControls),      pWidth,  new QLabel("\u00ba", m_pPairControls),
        new QLabel(", apply flag to", m_pPairControls),    pLabel};
    // The loop bound must match both the length of the line array and the span of 8 passed to
    // makePanel: one widget per grid column.
    for (int nCol = 0; nCol < 8; ++nCol) {
      pPairLayout->addWidget(line[nCol], nRow, nCol);
      m_apPairDetails.push_back(line[nCol]);
    }
  };
  addSectorLine(6, IDC_SHADING_CENTRE_A, IDC_SHADING_WIDTH_A, m_pCentreA, m_pWidthA, m_pLabelA, IDC_SHADING_LABEL_A,
                "speed sensor 1", kShadedSectorColorA);
  addSectorLine(7, IDC_SHADING_CENTRE_B, IDC_SHADING_WIDTH_B, m_pCentreB, m_pWidthB, m_pLabelB, IDC_SHADING_LABEL_B,
                "speed sensor 2", kShadedSectorColorB);
  pLeft->addWidget(m_pPairControls, 1);

  // Boom-orientation mode: the sensors and the selected one's sector.
  QLabel* pSensorDirectionLabel = nullptr;
  QGridLayout* pSensorLayout =
      makePanel(m_pSensorControls, m_pSensors, m_pSensorGenerate, m_pSensorDirection, pSensorDirectionLabel, 2,
                "Speed sensors", IDC_SHADING_SENSORS, "Details of sensor", "Generate flag rule(s) for this sensor",
                IDC_SHADING_SENSOR_GENERATE, IDC_SHADING_SENSOR_DIRECTION);
  auto* pWidthLabel = new QLabel("Shaded sector width (\u00b0)", m_pSensorControls);
  m_pSensorWidth = MakeDigitsEdit(m_pSensorControls, IDC_SHADING_SENSOR_WIDTH);
  SetNumberField(*m_pSensorWidth, QStringLiteral("Width of the shaded sector"), 0.0, 360.0);
  pSensorLayout->addWidget(pWidthLabel, 5, 0);
  pSensorLayout->addWidget(m_pSensorWidth, 5, 1);
  m_apSensorDetails = {pSensorDirectionLabel, m_pSensorDirection, pWidthLabel, m_pSensorWidth};
  pLeft->addWidget(m_pSensorControls, 1);

  // The plots inside this area are not put in a layout. RepositionControls sets their geometry, so
  // a plot added here needs a place there too.
  m_pPlotArea = new QWidget(this);
  m_pPlotArea->setMinimumSize(360, 260);
  pBody->addWidget(m_pPlotArea, 1);
  // The two ratio plots take no parent here; OnInitDialog passes them the plot area through
  // Create. The other four get it in their constructors.
  m_pRatioCartesian = new CPlotRatioBySector();
  SetControlID(*m_pRatioCartesian, IDC_SHADING_RATIO_CARTESIAN);
  m_pPointsCartesian = new plotting::MPlotCurvilinear(m_pPlotArea);
  SetControlID(*m_pPointsCartesian, IDC_SHADING_POINTS_CARTESIAN);
  m_pRatioPolar = new CPlotRatioBySectorRose();
  SetControlID(*m_pRatioPolar, IDC_SHADING_RATIO_POLAR);
  m_pPointsPolar = new plotting::MPlotPolarScatterplot(m_pPlotArea);
  SetControlID(*m_pPointsPolar, IDC_SHADING_POINTS_POLAR);
  m_pDiagramCartesian = new plotting::CDiagramShadedSectorCartesian(m_pPlotArea);
  SetControlID(*m_pDiagramCartesian, IDC_SHADING_DIAGRAM_CARTESIAN);
  m_pDiagramPolar = new plotting::CDiagramShadedSectorPolar(m_pPlotArea);
  SetControlID(*m_pDiagramPolar, IDC_SHADING_DIAGRAM_POLAR);
  // Pins the direction axis to the full circle, so the scatter keeps the same scale whatever
  // directions the data covers and the shaded bands, which lie within 0 to 360, always fit.
  plotting::MPlotRectangularSettings& points = m_pPointsCartesian->GetRectangularSettings();
  points.xAxis.fixedMinimum = true;
  points.xAxis.minimum = 0.0f;
  points.xAxis.fixedMaximum = true;
  points.xAxis.maximum = 360.0f;

  auto* pFlagRow = new QHBoxLayout;
  pFlagRow->addWidget(new QLabel("Generated flag rules", this));
  pFlagRow->addStretch(1);
  auto* pFlagLabel = new QLabel("Flag to apply:", this);
  m_pFlags = new CComboBoxOfFlags(this);
  SetControlID(*m_pFlags, IDC_SHADING_FLAG);
  pFlagRow->addWidget(pFlagLabel);
  pFlagRow->addWidget(m_pFlags);
  pLayout->addLayout(pFlagRow);
  m_pRules = new QListWidget(this);
  m_pRules->setSelectionMode(QAbstractItemView::NoSelection);
  SetControlID(*m_pRules, IDC_SHADING_RULES);
  pLayout->addWidget(m_pRules);

  QPushButton* pImport = MakeButton(this, IDC_SHADING_IMPORT, "Import Settings...");
  QPushButton* pExport = MakeButton(this, IDC_SHADING_EXPORT, "Export Settings...");
  AddReviseButtons(*pLayout, {pImport, pExport});
  m_pOK->setText("Execute Flag Rules");
  SetDesignMinimumSize(*this, QSize(utilities::TwipsToPixelsX(kTowerShadingMinimumWidthTwips),
                                   utilities::TwipsToPixelsY(kTowerShadingMinimumHeightTwips)));

  m_ToolTip.AddTool(m_pModeSensors, "Use this mode if you have entered boom orientations in the Calibration window");
  m_ToolTip.AddTool(m_pModePairs, "Aeolyte deduces shaded sectors by comparing the output of colocated anememeters");
  m_ToolTip.AddTool(pWidthLabel, "Set the default shaded sector width in Tools > Options > Advanced");
  m_ToolTip.AddTool(m_pSensorWidth, "Set the default shaded sector width in Tools > Options > Advanced");
  m_ToolTip.AddTool(pFlagLabel, "Set default in the 'special purpose flags' section of Flag > Define Flags window");
  m_ToolTip.AddTool(m_pFlags, "Set default in the 'special purpose flags' section of Flag > Define Flags window");

  // The signals used here for buttons, combos and text fields (clicked, activated and textEdited)
  // are emitted by Qt for user actions only, not for setChecked, setCurrentIndex or setText.
  // Loading the fields in UpdateData therefore does not start another save. Switching to toggled
  // or textChanged would make these handlers depend on m_bLoading alone.
  for (QAbstractButton* pButton : std::initializer_list<QAbstractButton*>{
           m_pModeSensors, m_pModePairs, m_pSensorGenerate, m_pPairGenerate, m_pCartesian, m_pPolar}) {
    connect(pButton, &QAbstractButton::clicked, this, [this] { OnSettingChanged(); });
  }
  connect(m_pFlags, QOverload<int>::of(&QComboBox::activated), this, [this] { OnSettingChanged(); });
  connect(m_pSensorDirection, QOverload<int>::of(&QComboBox::activated), this, [this] { OnSettingChanged(); });
  // A new direction column can cause the pair to be calculated again, so this handler uses
  // RefreshAll, which also loads the fields from the pair afterwards. OnSettingChanged would leave
  // the earlier text in them.
  connect(m_pPairDirection, QOverload<int>::of(&QComboBox::activated), this, [this] { RefreshAll(); });
  for (QLineEdit* pEdit : {m_pSensorWidth, m_pCentreA, m_pWidthA, m_pCentreB, m_pWidthB}) {
    connect(pEdit, &QLineEdit::textEdited, this, [this] { OnSettingChanged(); });
  }
  for (QListWidget* pList : {m_pSensors, m_pPairs}) {
    // Unlike the signals above, currentRowChanged is also emitted when code changes the row, which
    // is why code that fills or selects in these lists blocks signals first.
    connect(pList, &QListWidget::currentRowChanged, this, [this] { OnSensorSelChange(); });
  }
  connect(pExport, &QPushButton::clicked, this, [this] { OnExportSettings(); });
  connect(pImport, &QPushButton::clicked, this, [this] { OnImportSettings(); });
}

CDlgFlagTowerShading::~CDlgFlagTowerShading() = default;

// Looks the frame up by dataset ID on every call rather than keeping a pointer. The result is null
// without a workbook, when the dataset is not found or when it has no frame, so callers must test
// it. The dataset keeps ownership.
aeolyx_engine_lib::CDataFrame* CDlgFlagTowerShading::GetFrame() const {
  aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook != nullptr ? m_pWorkbook->FindDataset(m_strDatasetID) : nullptr;
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

// Gives an index into m_aSensors, or -1. The size check matters because an empty list still shows
// one line of explanatory text: selecting that line gives row 0 with no sensor behind it. It also
// covers the moment when the settings have been replaced but the list has not yet been refilled.
int CDlgFlagTowerShading::SelectedSensor() const {
  const int nRow = m_pSensors->currentRow();
  return nRow >= 0 && nRow < static_cast<int>(m_settings.m_aSensors.size()) ? nRow : -1;
}

int CDlgFlagTowerShading::SelectedPair() const {
  const int nRow = m_pPairs->currentRow();
  return nRow >= 0 && nRow < static_cast<int>(m_settings.m_apSensorPairs.size()) ? nRow : -1;
}

bool CDlgFlagTowerShading::OnInitDialog() {
  CDlgRevise::OnInitDialog();
  // A provisional size; RepositionControls sets the real geometry. Both plots are created before
  // RefreshForDataset, because that refresh already passes data to them.
  const platform::SPixelRect start{0, 0, 400, 300};
  m_pRatioCartesian->Create(m_pPlotArea, start);
  m_pRatioPolar->Create(m_pPlotArea, start);
  RefreshForDataset();
  return false;
}

// Rebuilds the settings for the current dataset and brings the whole window in line with them.
// Without a frame it empties the lists, the rules and the controls and stops before any field is
// saved.
void CDlgFlagTowerShading::RefreshForDataset() {
  aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (pFrame != nullptr) {
    const platform::CWaitCursor wait;
    m_settings.m_idDataset = pFrame->GetDatasetID();
    m_settings.m_idFlag = pFrame->GetFlagManager().GetSpecialPurposeFlagIDs().m_idTowerShading;
    m_settings.GenerateSensors(*pFrame);
    m_settings.GenerateSensorPairs(*pFrame);
    // The condition groups as (orientations or no pairs). Pattern mode is therefore chosen only
    // when the dataset has no boom orientations and at least one pair, which is why the pairs must
    // be generated first.
    m_settings.m_iMode = pFrame->GetSpy().HasBoomOrientations() || m_settings.m_apSensorPairs.empty()
                             ? CModSettingsFlagTowerShading::SENSORS
                             : CModSettingsFlagTowerShading::SENSOR_PAIRS;
  }
  {
    const QSignalBlocker blocker(m_pFlags);
    if (pFrame != nullptr) {
      const std::set<std::string> ids = pFrame->GetFlagManager().GetFlagIDs(false, false);
      m_pFlags->FillFromFlagIDs(ids);
      // The flag ID from the settings may differ in case from the one in the set. The combo is
      // given the spelling found in the set, so that its selection refers to an ID it was filled
      // with.
      const auto same = std::find_if(ids.begin(), ids.end(), [this](const std::string& id) {
        return utilities::AreEqualIgnoringCase(id, m_settings.m_idFlag);
      });
      m_pFlags->SelectFlagID(same != ids.end() ? *same : std::string());
    } else {
      m_pFlags->FillFromFlagIDs({});
    }
  }
  // Emptied before FillSensorLists runs, so that the lists show their explanatory lines instead of
  // sensors from the previous dataset.
  if (pFrame == nullptr) {
    m_settings.m_aSensors.clear();
    m_settings.m_apSensorPairs.clear();
  }
  FillSensorLists();
  if (pFrame == nullptr) {
    FillGeneratedRulesList();
    UpdateControlStates();
    return;
  }
  // These three steps must keep their order. FillSensorLists leaves no row selected,
  // UpdateData(false) loads only the selected entries, and RefreshAll begins by saving the fields.
  // Without the load in between, leftover field text would be written over the newly generated
  // sensor and pair.
  SetSelectedRow(*m_pPairs, m_settings.m_apSensorPairs.empty() ? -1 : 0);
  SetSelectedRow(*m_pSensors, m_settings.m_aSensors.empty() ? -1 : 0);
  UpdateData(false);
  RefreshAll();
}

// Refills both lists and both direction combos from m_settings and the frame, and leaves no row
// selected. A caller that wants an entry shown has to select it afterwards.
void CDlgFlagTowerShading::FillSensorLists() {
  // Clearing a list can change its current row. The blockers last until the end of the method, so
  // OnSensorSelChange does not run against half-filled lists, nor for the resets to -1 at the end.
  const QSignalBlocker sensorsBlocker(m_pSensors);
  const QSignalBlocker pairsBlocker(m_pPairs);
  if (const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame()) {
    m_pSensorDirection->FillFromDataFrame(*pFrame, MeanDirectionsOf(m_strDatasetID));
    m_pPairDirection->FillFromDataFrame(*pFrame, MeanDirectionsOf(m_strDatasetID));
  }
  m_pSensors->clear();
  for (const CModSettingsFlagTowerShading::CSensorData& sensor : m_settings.m_aSensors) {
    m_pSensors->addItem(QString::fromStdString(sensor.m_sSpeedColumnLabel));
  }
  if (m_settings.m_aSensors.empty()) {
    m_pSensors->addItem("Dataset contains no wind speed sensors");
  }
  m_pPairs->clear();
  for (const auto& pPair : m_settings.m_apSensorPairs) {
    m_pPairs->addItem(QString::fromStdString(pPair->m_sSpeedColumnALabel + " | " + pPair->m_sSpeedColumnBLabel));
  }
  if (m_settings.m_apSensorPairs.empty()) {
    m_pPairs->addItem("Dataset contains no co-located pairs of sensors");
  }
  m_pSensors->setCurrentRow(-1);
  m_pPairs->setCurrentRow(-1);
}

// Moves the mode, the plot format and the details of the selected sensor and pair, in the
// direction given by bSave. Entries that are not selected keep their values, so an edit has to be
// saved before the selection moves on; OnSettingChanged does this on each edit.
void CDlgFlagTowerShading::UpdateData(bool bSave) {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  const int nSensor = SelectedSensor();
  const int nPair = SelectedPair();
  if (!bSave) {
    // Makes OnSettingChanged return at once if a control reports a change while it is being
    // loaded, when the fields still hold a mixture of old and new values.
    m_bLoading = true;
    m_pModeSensors->setChecked(m_settings.m_iMode == CModSettingsFlagTowerShading::SENSORS);
    m_pModePairs->setChecked(m_settings.m_iMode == CModSettingsFlagTowerShading::SENSOR_PAIRS);
    m_pCartesian->setChecked(m_nDisplayFormat == CARTESIAN);
    m_pPolar->setChecked(m_nDisplayFormat == POLAR);
    if (nSensor >= 0) {
      const CModSettingsFlagTowerShading::CSensorData& sensor =
          m_settings.m_aSensors[static_cast<std::size_t>(nSensor)];
      m_pSensorGenerate->setChecked(sensor.m_bGenerateFlagRules);
      if (pFrame != nullptr) {
        m_pSensorDirection->SelectDataColumn(*pFrame, sensor.m_idDirectionColumn);
      }
      m_pSensorWidth->setText(WholeNumberText(sensor.m_iShadedSectorWidth));
    }
    if (nPair >= 0) {
      const CModSettingsFlagTowerShading::CSensorPairData& pair =
          *m_settings.m_apSensorPairs[static_cast<std::size_t>(nPair)];
      m_pPairGenerate->setChecked(pair.m_bGenerateFlagRules);
      if (pFrame != nullptr) {
        m_pPairDirection->SelectDataColumn(*pFrame, pair.m_idDirectionColumn);
      }
      m_pCentreA->setText(CentreText(pair.m_fSensorAShadedSectorCenter));
      m_pCentreB->setText(CentreText(pair.m_fSensorBShadedSectorCenter));
      m_pWidthA->setText(WholeNumberText(pair.m_iSensorAShadedSectorWidth));
      m_pWidthB->setText(WholeNumberText(pair.m_iSensorBShadedSectorWidth));
      m_pLabelA->setText(QString::fromStdString(pair.m_sSpeedColumnALabel));
      m_pLabelB->setText(QString::fromStdString(pair.m_sSpeedColumnBLabel));
    }
    m_bLoading = false;
    return;
  }
  m_settings.m_iMode =
      m_pModePairs->isChecked() ? CModSettingsFlagTowerShading::SENSOR_PAIRS : CModSettingsFlagTowerShading::SENSORS;
  m_nDisplayFormat = m_pPolar->isChecked() ? POLAR : CARTESIAN;
  // The flag is stored on every save, whether or not a sensor or pair is selected, so the combo
  // needs its selection before the first save.
  m_settings.m_idFlag = m_pFlags->GetSelectedFlagID();
  if (nSensor >= 0) {
    CModSettingsFlagTowerShading::CSensorData& sensor = m_settings.m_aSensors[static_cast<std::size_t>(nSensor)];
    sensor.m_bGenerateFlagRules = m_pSensorGenerate->isChecked();
    if (pFrame != nullptr) {
      sensor.m_idDirectionColumn = m_pSensorDirection->GetSelectedColumnKey().m_sColumnID;
      sensor.m_sDirectionColumnLabel = ColumnLabelOf(*pFrame, sensor.m_idDirectionColumn);
    }
    sensor.m_iShadedSectorWidth = ParseShadedSectorWidth(m_pSensorWidth->text().toStdString());
  }
  if (nPair >= 0) {
    CModSettingsFlagTowerShading::CSensorPairData& pair = *m_settings.m_apSensorPairs[static_cast<std::size_t>(nPair)];
    pair.m_bGenerateFlagRules = m_pPairGenerate->isChecked();
    if (pFrame != nullptr) {
      pair.SetDirectionColumn(m_pPairDirection->GetSelectedColumnKey().m_sColumnID);
      pair.m_sDirectionColumnLabel = ColumnLabelOf(*pFrame, pair.m_idDirectionColumn);
    }
    pair.m_fSensorAShadedSectorCenter = ParseShadedSectorCentre(m_pCentreA->text());
    pair.m_fSensorBShadedSectorCenter = ParseShadedSectorCentre(m_pCentreB->text());
    pair.m_iSensorAShadedSectorWidth = ParseShadedSectorWidth(m_pWidthA->text().toStdString());
    pair.m_iSensorBShadedSectorWidth = ParseShadedSectorWidth(m_pWidthB->text().toStdString());
    // Runs after the fields are stored, so whatever Calculate writes to the pair is not
    // overwritten by older field text. The loop covers every pair, not just the selected one,
    // because the rules are built from the whole of m_settings. Pairs already marked as calculated
    // are skipped, which keeps repeated saves cheap.
    if (pFrame != nullptr) {
      for (const auto& pEach : m_settings.m_apSensorPairs) {
        if (!pEach->m_bCalculated) {
          pEach->Calculate(*pFrame);
        }
      }
    }
  }
}

// Redraws from m_settings and m_nDisplayFormat without reading the edit fields. After a change in
// the fields, UpdateData(true) has to come first.
void CDlgFlagTowerShading::RefreshViews() {
  RepositionControls();
  FillGeneratedRulesList();
  UpdatePlots();
  UpdateControlStates();
}

// Saves, redraws and then loads the fields again, so they show the values as stored. It needs
// fields that already match the selected entries, since the save comes first.
void CDlgFlagTowerShading::RefreshAll() {
  const platform::CWaitCursor wait;
  UpdateData(true);
  RefreshViews();
  UpdateData(false);
}

void CDlgFlagTowerShading::OnSettingChanged() {
  if (m_bLoading) {
    return;
  }
  // The fields are not loaded again here, because that would rewrite the text under the user's
  // cursor. A width typed as 200 is stored as 180 but still reads 200 until the next load, and an
  // emptied width is stored as 0 without a 0 appearing.
  const platform::CWaitCursor wait;
  UpdateData(true);
  RefreshViews();
}

// The list has already moved to the new row while the fields still show the previous entry. Saving
// here would copy the old entry's values into the new one, so this method only redraws and loads.
void CDlgFlagTowerShading::OnSensorSelChange() {
  RefreshViews();
  UpdateData(false);
}

void CDlgFlagTowerShading::FillGeneratedRulesList() {
  m_pRules->clear();
  aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (pFrame == nullptr) {
    return;
  }
  // Rules are created from the complete settings rather than from the selected entry alone, so the
  // list does not depend on which row is selected.
  for (const aeolyx_engine_lib::STowerShadingRuleInstance& rule :
       aeolyx_engine_lib::CreateTowerShadingRuleInstances(*pFrame, m_settings)) {
    m_pRules->addItem(QString::fromStdU16String(
        aeolyx_engine_lib::modification_texts::DescribeFlagRuleInstance(*pFrame, rule.m_instance, rule.m_dateRange)));
  }
}

// Passes the selected pair's sectors and ratios, and the selected sensor's boom periods, to the
// plots. It runs on each edit, so bands and series from the previous call must be cleared before
// new ones are added.
void CDlgFlagTowerShading::UpdatePlots() {
  m_aPairBands.clear();
  std::vector<plotting::SShadedSector> polarSectors;
  if (const int nPair = SelectedPair(); nPair >= 0) {
    const CModSettingsFlagTowerShading::CSensorPairData& pair =
        *m_settings.m_apSensorPairs[static_cast<std::size_t>(nPair)];
    for (const auto& [fCentre, iWidth, crColor] :
         {std::tuple{pair.m_fSensorAShadedSectorCenter, pair.m_iSensorAShadedSectorWidth, kShadedSectorColorA},
          std::tuple{pair.m_fSensorBShadedSectorCenter, pair.m_iSensorBShadedSectorWidth, kShadedSectorColorB}}) {
      // As the rules: no band where no sector was found or none typed.
      if (!aeolyx_engine_lib::IsShadedSectorCentre(fCentre)) {
        continue;
      }
      // A sector across north gives two bands here, both in the same colour. Each band is stored
      // in two forms, one for the Cartesian plots and one for the polar ones, so both formats
      // shade the same directions.
      for (const SDirectionBand& band : GetShadedSectorBands(fCentre, iWidth)) {
        plotting::SHighlightBand shaded;
        shaded.bXRange = true;
        shaded.fXFrom = band.m_fFrom;
        shaded.fXTo = band.m_fTo;
        shaded.crColor = crColor;
        m_aPairBands.push_back(shaded);
        polarSectors.push_back({true, band.m_fFrom, band.m_fTo, 0.0f, 0.0f, crColor});
      }
    }
    const std::string title = "Ratio of " + pair.m_RatioBySector.GetComparisonText();
    const platform::ColorRef color = pair.m_iColor;
    // Only the pair plots of the current format are given data. A change of format must therefore
    // pass through this method before the other plots are shown, which OnSettingChanged ensures
    // through RefreshViews.
    if (m_nDisplayFormat == POLAR) {
      m_pRatioPolar->SetRatioData(pair.m_RatioBySector, color, false);
      plotting::MPlotPolarSettings& rose = m_pRatioPolar->GetRose().GetPolarSettings();
      rose.m_bShadeSectors = true;
      rose.m_shadedSectors = polarSectors;
      // The argument order differs between the formats: the polar plot takes ratios and then
      // directions, while the scatter below takes directions as x and ratios as y.
      m_pPointsPolar->SetData(pair.m_afRatios, pair.m_afDirections, color, "");
      plotting::MPlotPolarSettings& points = m_pPointsPolar->GetPolarSettings();
      points.m_strTitle = title;
      points.m_bShadeSectors = true;
      points.m_shadedSectors = polarSectors;
    } else {
      m_pRatioCartesian->SetData(pair.m_RatioBySector, color, false);
      plotting::MPlotCurvilinear& ratio = m_pRatioCartesian->GetCurvilinearPlot();
      ratio.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Median Ratio";
      ratio.ClearShadedBands();
      ratio.AddShadedBands(m_aPairBands);
      // Without this each edit would add one more scatter series on top of the earlier ones.
      m_pPointsCartesian->RemoveAllSeries();
      m_pPointsCartesian->AddScatterSeries(pair.m_afDirections, pair.m_afRatios, color, "Ratio", "");
      m_pPointsCartesian->SetTitle(title);
      plotting::MPlotRectangularSettings& texts = m_pPointsCartesian->GetRectangularSettings();
      texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Direction";
      texts.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = "\u00b0";
      texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Ratio";
      m_pPointsCartesian->ClearShadedBands();
      m_pPointsCartesian->AddShadedBands(m_aPairBands);
      m_pPointsCartesian->Refresh();
    }
  }
  if (const int nSensor = SelectedSensor(); nSensor >= 0) {
    const CModSettingsFlagTowerShading::CSensorData& sensor = m_settings.m_aSensors[static_cast<std::size_t>(nSensor)];
    // One sensor can have several boom orientations, each valid for its own date range, so the
    // diagrams receive a list of periods with one common width. Both diagrams are filled whatever
    // the format.
    std::vector<plotting::SShadedSectorPeriod> periods;
    for (const aeolyx_engine_lib::SBoomOrientationAndDateRange& boom : sensor.m_aBoomOrientations) {
      periods.push_back({boom.m_fBoomOrientation, boom.m_dateRange});
    }
    const auto width = static_cast<float>(sensor.m_iShadedSectorWidth);
    m_pDiagramCartesian->m_fSectorWidth = width;
    m_pDiagramCartesian->m_aPeriods = periods;
    m_pDiagramPolar->m_fSectorWidth = width;
    m_pDiagramPolar->m_aPeriods = periods;
    m_pDiagramCartesian->RecalcLayout();
    m_pDiagramPolar->RecalcLayout();
  }
  for (QWidget* pPlot : std::initializer_list<QWidget*>{m_pRatioCartesian, m_pPointsCartesian, m_pRatioPolar,
                                                        m_pPointsPolar, m_pDiagramCartesian, m_pDiagramPolar}) {
    pPlot->update();
  }
  m_pRatioCartesian->GetPlot().update();
  m_pRatioPolar->GetPlot().update();
}

// Shows one diagram in boom orientation mode, or a ratio plot with its scatter in pattern mode,
// each in the current format. A mode button is disabled when the dataset has no entries for that
// mode.
void CDlgFlagTowerShading::UpdateControlStates() {
  const bool bPairsMode = m_settings.m_iMode == CModSettingsFlagTowerShading::SENSOR_PAIRS;
  m_pSensorControls->setVisible(!bPairsMode);
  m_pPairControls->setVisible(bPairsMode);
  const bool bPolar = m_nDisplayFormat == POLAR;
  m_pDiagramCartesian->setVisible(!bPairsMode && !bPolar);
  m_pDiagramPolar->setVisible(!bPairsMode && bPolar);
  m_pRatioCartesian->setVisible(bPairsMode && !bPolar);
  m_pPointsCartesian->setVisible(bPairsMode && !bPolar);
  m_pRatioPolar->setVisible(bPairsMode && bPolar);
  m_pPointsPolar->setVisible(bPairsMode && bPolar);
  m_pModeSensors->setEnabled(!m_settings.m_aSensors.empty());
  m_pModePairs->setEnabled(!m_settings.m_apSensorPairs.empty());
  m_pPairs->setEnabled(!m_settings.m_apSensorPairs.empty());
  const int nPair = SelectedPair();
  const bool bPairDetails =
      nPair >= 0 && m_settings.m_apSensorPairs[static_cast<std::size_t>(nPair)]->m_bGenerateFlagRules;
  // The check box depends only on there being a selection, not on its own state. Were it disabled
  // along with the details, a user who cleared it could not tick it again.
  m_pPairGenerate->setEnabled(nPair >= 0);
  for (QWidget* pControl : m_apPairDetails) {
    pControl->setEnabled(bPairDetails);
  }
  const int nSensor = SelectedSensor();
  const bool bSensorDetails =
      nSensor >= 0 && m_settings.m_aSensors[static_cast<std::size_t>(nSensor)].m_bGenerateFlagRules;
  m_pSensorGenerate->setEnabled(nSensor >= 0);
  for (QWidget* pControl : m_apSensorDetails) {
    pControl->setEnabled(bSensorDetails);
  }
}

// Places the plots by hand within the plot area: side by side for polar, one above the other for
// Cartesian.
void CDlgFlagTowerShading::RepositionControls() {
  const bool bPairsMode = m_settings.m_iMode == CModSettingsFlagTowerShading::SENSOR_PAIRS;
  m_pRules->setFixedHeight(bPairsMode ? kRulesHeightPairs : kRulesHeightSensors);
  const QRect area = m_pPlotArea->rect();
  if (m_nDisplayFormat == POLAR) {
    const int nHalf = area.width() / 2;
    m_pRatioPolar->setGeometry(0, 0, nHalf, area.height());
    // The second plot takes what is left after integer division, so an odd size leaves no gap: a
    // width of 401 gives 200 and 201.
    m_pPointsPolar->setGeometry(nHalf, 0, area.width() - nHalf, area.height());
  } else {
    const int nHalf = area.height() / 2;
    m_pRatioCartesian->setGeometry(0, 0, area.width(), nHalf);
    m_pPointsCartesian->setGeometry(0, nHalf, area.width(), area.height() - nHalf);
  }
  m_pDiagramCartesian->setGeometry(area);
  m_pDiagramPolar->setGeometry(area);
}

void CDlgFlagTowerShading::resizeEvent(QResizeEvent* pEvent) {
  CDlgRevise::resizeEvent(pEvent);
  // No layout manages the plots, so they would keep their old geometry if this call were missing.
  RepositionControls();
}

void CDlgFlagTowerShading::accept() {
  // The base class gets control only after the last field values are in m_settings.
  UpdateData(true);
  CDlgRevise::accept();
}

void CDlgFlagTowerShading::done(int nResult) {
  // Qt's own accept and reject both end in done, so the plot format is remembered after a cancel
  // as well.
  WriteFlagWindowInt(kProfileSection, kDisplayFormatEntry, m_nDisplayFormat);
  CDlgRevise::done(nResult);
}

void CDlgFlagTowerShading::OnExportSettings() {
  // Stores the fields first, so the exported file matches what the window shows.
  UpdateData(true);
  ExportTextArchiveSettings(*this, kTowerShadingFile, m_settings);
}

void CDlgFlagTowerShading::OnImportSettings() {
  // A fresh object: a failed read leaves the window's settings whole.
  std::optional<CModSettingsFlagTowerShading> loaded =
      ImportTextArchiveSettings<CModSettingsFlagTowerShading>(*this, kTowerShadingFile);
  if (!loaded) {
    return;
  }
  // The dataset ID is carried over the assignment, so imported settings apply to the dataset open
  // in this window and not to the one they were saved from.
  const std::string datasetID = m_settings.m_idDataset;
  m_settings = *loaded;
  m_settings.m_idDataset = datasetID;
  // The lists still hold rows from the earlier settings at this point, and the range checks in
  // SelectedSensor and SelectedPair cover the case where fewer entries were imported.
  // FillSensorLists then drops the selection, so the details stay disabled until the user picks an
  // entry.
  UpdateData(false);
  FillSensorLists();
  RefreshViews();
}

}  // namespace ui
