/*
 * Shows and edits the relation that turns reference directions into target directions: a constant
 * offset, the mean veer, for each reference sector. FitRelation looks up the adjustment, runs the
 * fit when concurrent directions exist and hands out its results, and GetSectorOffset decides for
 * the table and the plots alike which offset a sector takes. A changed setting goes through
 * SaveSettings and then RefreshViews, which updates figures, table, plots and control states.
 * UpdatePlots computes m_afVeer before it draws, and the veer plot and the rose check its length
 * first. UpdateControls leaves at most one plot visible.
 */
#include "ui/longterm/page_revise_lta_correlate_wd.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedLayout>

#include <cmath>
#include <cstdio>

#include "engine/analysis/mcp/mcp_algorithm_properties_methods.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/analysis/mcp/mcp_division.h"
#include "engine/analysis/statistics/longterm/concurrent_data.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "plotting/curvilinear_settings.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_polar_rose.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"

namespace ui {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CMCPAlgorithmPropertiesConstantOffset;
using aeolyx_engine_lib::CMCPAlgorithmSettingsConstantOffset;
using aeolyx_engine_lib::CMCPDivision;

namespace {

// Upper end of the range given to the cutoff field, in the m/s written beside it.
constexpr double kMaxCutoffSpeed = 100.0;
// RGB(101, 170, 119) darkened by 40 in lightness.
constexpr platform::ColorRef kDataColour = 0x00'3F'7F'4C;

std::int32_t DirectionType() { return aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::WD); }

QString NumberText(float value) {
  // The longest finite float has 39 digits before the point and takes 44 characters with sign,
  // point and decimals, so it fits the buffer.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%5.3f", static_cast<double>(value));
  std::string text = buffer;
  // Three decimals fill at least five characters, as in 0.000, so padding appears only for a
  // shorter text such as nan.
  while (!text.empty() && text.front() == ' ') {
    text.erase(text.begin());
  }
  utilities::InsertDigitGrouping(text);
  return QString::fromStdString(text);
}

QString CountText(std::uint64_t count) { return QString::fromStdString(utilities::UInt64ToString(count, true)); }

// Sector 0 is centred on 0 degrees, not started there: of 8 sectors, sector 3 lies at 3 * 360 / 8
// = 135. A single sector gives 0.
float SectorCentre(std::int32_t sector, std::int32_t sectors) {
  return sectors < 2 ? 0.0f : static_cast<float>(sector) * 360.0f / static_cast<float>(sectors);
}

// The mean veer of each reference sector, then all data.
class CGridFormatterVeerBySector final : public CGridFormatterBasic {
 public:
  // The rows are worked out once, here, but the reference to the properties is read again for the
  // All row and the test for no data, so the properties have to outlive the formatter.
  CGridFormatterVeerBySector(const CMCPAlgorithmPropertiesConstantOffset& properties,
                             const CMCPAlgorithmSettingsConstantOffset& settings)
      : m_properties(properties), m_nSectors(static_cast<std::int32_t>(settings.m_nDirectionSectors)) {
    for (std::int32_t i = 0; i < m_nSectors; ++i) {
      const CMCPDivision division(static_cast<std::uint64_t>(m_nSectors), i, 0, 0, false);
      m_aRows.push_back({properties.GetSectorDivisionLabel(i, {1, true}), properties.GetDivisionData(division).GetCount(),
                         CPageReviseLTACorrelateWD::GetSectorOffset(properties, settings, i),
                         SectorCentre(i, m_nSectors)});
    }
  }
  int GetNumberOfColumns() const override { return 3; }
  int GetNumberOfRows() const override { return m_nSectors + 1; }
  int GetNumberOfHeadingRows() const override { return 2; }
  // A negative col stands for the column of row headings, which has its title in the lower heading
  // row only. The texts go through fromUtf8 because of the degree sign.
  QString GetColumnHeadingText(int col, int headingRow) const override {
    static const char* const kTexts[3][2] = {{"Data", "Points"}, {"Mean", "Veer (°)"}, {"Mean", "Direction (°)"}};
    if (col < 0) {
      return headingRow == 1 ? QString("Sector") : QString();
    }
    return QString::fromUtf8(kTexts[col][headingRow]);
  }
  QString GetRowHeadingText(int row, int /*headingCol*/) const override {
    return row < m_nSectors ? QString::fromStdString(m_aRows[static_cast<std::size_t>(row)].m_sLabel) : QString("All");
  }
  int GetColumnWidth(int col) const override { return col < 0 ? 90 : (col == 2 ? 90 : 70); }
  // Column 0 is the number of points, column 1 the veer and column 2 the sector's centre with the
  // veer added. For sector 2 of 8, centred on 90, a veer of -5.25 gives -5.250 and 84.750.
  QString GetCellText(int col, int row) const override {
    // Sector and the other indexes at -1 address all data rather than one division.
    const CMCPDivision all(static_cast<std::uint64_t>(m_nSectors), -1, -1, -1, false);
    const std::uint64_t allPoints = m_properties.GetDivisionData(all).GetCount();
    // Without a concurrent point there is no veer, overall or by sector.
    if (col > 0 && allPoints == 0) {
      return {};
    }
    if (row == m_nSectors) {
      // All data has no single sector centre to add the veer to, so its third cell stays blank.
      return col == 0   ? CountText(allPoints)
             : col == 1 ? NumberText(m_properties.GetOverallFit().m_fOffset)
                        : QString();
    }
    const SRow& r = m_aRows[static_cast<std::size_t>(row)];
    return col == 0 ? CountText(r.m_nPoints) : NumberText(col == 1 ? r.m_fVeer : r.m_fVeer + r.m_fCentre);
  }

 private:
  struct SRow {
    std::string m_sLabel;
    std::uint64_t m_nPoints;
    // Taken from GetSectorOffset, so a sector without a relation of its own holds the overall
    // offset here.
    float m_fVeer;
    float m_fCentre;
  };
  const CMCPAlgorithmPropertiesConstantOffset& m_properties;
  std::int32_t m_nSectors;
  std::vector<SRow> m_aRows;
};

// Both axes are fixed, so parts of a series outside the given range do not stretch the plot;
// UpdateDirectionPlot relies on this for the copies of its line shifted by 360.
void StyleCurvilinear(plotting::MPlotCurvilinear& plot, const char* szTitle, float yMin, float yMax) {
  plot.SetAnalysisStyle();
  plot.SetDoubleBuffered(true);
  plot.SetTitle(szTitle);
  auto& settings = plot.GetRectangularSettings();
  settings.xAxis.fixedMinimum = true;
  settings.xAxis.minimum = 0.0f;
  settings.xAxis.fixedMaximum = true;
  settings.xAxis.maximum = 360.0f;
  settings.yAxis.fixedMinimum = true;
  settings.yAxis.minimum = yMin;
  settings.yAxis.fixedMaximum = true;
  settings.yAxis.maximum = yMax;
}

}  // namespace

// The one place that chooses between a sector's own offset and the overall one. A sector below 0,
// or one that does not hold its own relation under the minimum number of time steps, gets the
// offset of all data, so the table, both plots and the rose agree.
float CPageReviseLTACorrelateWD::GetSectorOffset(const CMCPAlgorithmPropertiesConstantOffset& properties,
                                                 const CMCPAlgorithmSettingsConstantOffset& settings,
                                                 std::int32_t sector) {
  const CMCPDivision division(settings.m_nDirectionSectors, sector, 0, 0, false);
  if (sector >= 0 && properties.HoldsOwnRelation(division, aeolyx_engine_lib::EMCPAlgorithm::CONSTANT_OFFSET,
                                                    settings.m_nMinimumTimeStepsPerDivision)) {
    return properties.GetFitFor(division).m_fOffset;
  }
  return properties.GetOverallFit().m_fOffset;
}

CPageReviseLTACorrelateWD::CPageReviseLTACorrelateWD(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                     std::int64_t adjustmentID, QWidget* pParent)
    : CPageReviseLTABase(pWorkbook, adjustmentID, kTemplateID, pParent) {
  setWindowTitle("Correlate Direction");
  auto* pLayout = new QHBoxLayout(this);
  auto* pLeft = new QVBoxLayout;
  auto* pSettings = new QGridLayout;
  m_pSectorsLabel = new QLabel("Direction sectors", this);
  SetControlID(*m_pSectorsLabel, 3192);
  m_pSectors = new CComboBoxOfSectors(this);
  SetControlID(*m_pSectors, kSectorsID);
  m_pSectors->Fill(36, true);
  m_pSectors->SelectItemData(1);
  m_pSectorsLabel->setBuddy(m_pSectors);
  const QString sectorsTip = "Aeolyte calculates mean veer in each direction sector";
  m_pSectorsLabel->setToolTip(sectorsTip);
  m_pSectors->setToolTip(sectorsTip);
  pSettings->addWidget(m_pSectorsLabel, 0, 0);
  pSettings->addWidget(m_pSectors, 0, 1);
  m_pUseCutoff = new QCheckBox("Cutoff wind speed", this);
  SetControlID(*m_pUseCutoff, kUseCutoffID);
  m_pCutoff = new QLineEdit(this);
  SetControlID(*m_pCutoff, kCutoffID);
  m_pCutoff->setMaximumWidth(60);
  // The range set here is the rule that the textEdited handler below asks for before it saves.
  SetNumberField(*m_pCutoff, "Cutoff wind speed", 0.0, kMaxCutoffSpeed);
  m_pCutoffUnit = new QLabel("m/s", this);
  SetControlID(*m_pCutoffUnit, 6624);
  const QString cutoffTip =
      "Direction correlation calculations will exclude time steps with wind speed (reference or target) below this "
      "value";
  for (QWidget* pControl : {static_cast<QWidget*>(m_pUseCutoff), static_cast<QWidget*>(m_pCutoff),
                            static_cast<QWidget*>(m_pCutoffUnit)}) {
    pControl->setToolTip(cutoffTip);
  }
  pSettings->addWidget(m_pUseCutoff, 1, 0);
  pSettings->addWidget(m_pCutoff, 1, 1);
  pSettings->addWidget(m_pCutoffUnit, 1, 2);
  m_pR2Label = new QLabel("Overall R2:", this);
  SetControlID(*m_pR2Label, 4982);
  m_pR2 = new QLabel(this);
  SetControlID(*m_pR2, kR2ID);
  m_pR2Label->setToolTip("Coefficient of determination");
  m_pR2->setToolTip("Coefficient of determination");
  pSettings->addWidget(m_pR2Label, 2, 0);
  pSettings->addWidget(m_pR2, 2, 1);
  m_pPoints = new QLabel(this);
  SetControlID(*m_pPoints, kPointsID);
  pSettings->addWidget(m_pPoints, 3, 0, 1, 3);
  pSettings->setColumnStretch(3, 1);
  pLeft->addLayout(pSettings);
  m_pTable = new CGridFormattedData(this);
  SetControlID(*m_pTable, kTableID);
  m_pTable->setMinimumSize(300, 150);
  pLeft->addWidget(m_pTable, 1);
  pLayout->addLayout(pLeft);

  auto* pRight = new QVBoxLayout;
  auto* pChoices = new QHBoxLayout;
  m_pPlotTypeLabel = new QLabel("Plot type", this);
  SetControlID(*m_pPlotTypeLabel, 3094);
  m_pPlotType = new CComboBoxOfIntegers(this);
  SetControlID(*m_pPlotType, kPlotTypeID);
  // UpdateControls compares the item data: 0 shows the direction plot, 1 one of the two veer
  // views.
  m_pPlotType->FillFromPairs({{0, "Direction vs. Direction"}, {1, "Veer vs. Direction"}});
  m_pPlotType->SelectItemData(0);
  m_pPlotTypeLabel->setBuddy(m_pPlotType);
  m_pPolar = new QRadioButton("P", this);
  SetControlID(*m_pPolar, kPolarID);
  m_pPolar->setToolTip("Polar");
  m_pCartesian = new QRadioButton("C", this);
  SetControlID(*m_pCartesian, kCartesianID);
  m_pCartesian->setToolTip("Cartesian");
  m_pCartesian->setChecked(true);
  // The group's ids become m_nVeerPlotKind: 0 for the rose, 1 for the Cartesian veer plot.
  auto* pKinds = new QButtonGroup(this);
  pKinds->addButton(m_pPolar, 0);
  pKinds->addButton(m_pCartesian, 1);
  for (QWidget* pControl : {static_cast<QWidget*>(m_pPlotTypeLabel), static_cast<QWidget*>(m_pPlotType),
                            static_cast<QWidget*>(m_pPolar), static_cast<QWidget*>(m_pCartesian)}) {
    pChoices->addWidget(pControl);
  }
  pChoices->addStretch(1);
  pRight->addLayout(pChoices);
  m_pDirectionPlot = new plotting::MPlotCurvilinear(this);
  SetControlID(*m_pDirectionPlot, kDirectionPlotID);
  StyleCurvilinear(*m_pDirectionPlot, "Onsite vs. Reference Direction", 0.0f, 360.0f);
  m_pVeerPlot = new plotting::MPlotCurvilinear(this);
  SetControlID(*m_pVeerPlot, kVeerPlotID);
  StyleCurvilinear(*m_pVeerPlot, "Veer (from Reference to Onsite) vs. Reference Direction", -180.0f, 180.0f);
  m_pVeerPlot->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Veer";
  m_pVeerRose = new plotting::MPlotRose(this);
  SetControlID(*m_pVeerRose, kVeerRoseID);
  m_pVeerRose->GetPolarSettings().m_strTitle = "Veer (from Reference to Onsite) vs. Reference Direction";
  for (QWidget* pPlot : {static_cast<QWidget*>(m_pDirectionPlot), static_cast<QWidget*>(m_pVeerPlot),
                         static_cast<QWidget*>(m_pVeerRose)}) {
    pPlot->setMinimumSize(300, 250);
    pRight->addWidget(pPlot, 1);
    // One plot shows at a time: before the page's first refresh as well, so
    // that its least size is that of one plot, not of three stacked.
    pPlot->setVisible(pPlot == m_pDirectionPlot);
  }
  pLayout->addLayout(pRight, 1);

  connect(m_pSectors, QOverload<int>::of(&QComboBox::activated), this, [this] {
    platform::CWaitCursor wait;
    SaveSettings();
    RefreshViews();
    m_pSectors->setFocus();
  });
  // clicked comes from the user's action, unlike toggled, which setChecked in LoadSettings would
  // also set off.
  connect(m_pUseCutoff, &QCheckBox::clicked, this, [this] {
    platform::CWaitCursor wait;
    SaveSettings();
    RefreshViews();
  });
  // Runs at each edit by the user, and not for text set in code, so a cutoff takes effect while it
  // is typed. Text that breaks the field's rule is passed over, and the last stored speed stays in
  // force.
  connect(m_pCutoff, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (const std::optional<SNumberFieldRule> rule = GetNumberFieldRule(*m_pCutoff);
        rule && !KeepsNumberFieldRule(text, *rule)) {
      return;
    }
    platform::CWaitCursor wait;
    SaveSettings();
    RefreshViews();
    m_pCutoff->setFocus();
  });
  // RefreshViews has already filled the three plots, so a change of type or kind needs only their
  // visibility updated.
  connect(m_pPlotType, QOverload<int>::of(&QComboBox::activated), this, [this] {
    UpdateControls();
    m_pPlotType->setFocus();
  });
  connect(pKinds, &QButtonGroup::idClicked, this, [this](int nKind) {
    m_nVeerPlotKind = nKind;
    UpdateControls();
  });
}

CPageReviseLTACorrelateWD::~CPageReviseLTACorrelateWD() = default;

bool CPageReviseLTACorrelateWD::OnInitDialog() {
  CPageReviseLTABase::OnInitDialog();
  LoadSettings();
  return true;
}

// -1 without a selection matches no plot type, so UpdateControls then hides all three plots.
int CPageReviseLTACorrelateWD::GetSelectedPlotType() const {
  std::int64_t value = -1;
  return m_pPlotType->GetSelectedItemData(value) ? static_cast<int>(value) : -1;
}

// Runs the algorithm of the workbook's adjustment although the method is const, and returns
// pointers that the adjustment owns. The settings and the properties are looked up separately, so
// one can be null without the other; callers that need both test both. On the early return
// *ppSettings is not written, so it has to be initialised by the caller.
const CMCPAlgorithmPropertiesConstantOffset* CPageReviseLTACorrelateWD::FitRelation(
    const CMCPAlgorithmSettingsConstantOffset** ppSettings) const {
  CLongTermAdjustment* pAdjustment =
      m_pWorkbook != nullptr ? aeolyx_engine_lib::FindLongTermAdjustment(*m_pWorkbook, m_nAdjustmentID) : nullptr;
  if (pAdjustment == nullptr || pAdjustment->m_pDirectionAlgorithm == nullptr) {
    return nullptr;
  }
  if (pAdjustment->HasConcurrentData(DirectionType())) {
    pAdjustment->RunDirectionAlgorithm();
  }
  if (ppSettings != nullptr) {
    *ppSettings = pAdjustment->GetDirectionAlgorithmSettings();
  }
  return dynamic_cast<const CMCPAlgorithmPropertiesConstantOffset*>(
      &pAdjustment->m_pDirectionAlgorithm->GetProperties());
}

void CPageReviseLTACorrelateWD::LoadSettings() {
  const CMCPAlgorithmSettingsConstantOffset* pSettings = nullptr;
  FitRelation(&pSettings);
  // A named object, since settings below may refer to it until the end of the method. It fills the
  // controls when the adjustment has no constant offset settings.
  const CMCPAlgorithmSettingsConstantOffset defaults;
  const CMCPAlgorithmSettingsConstantOffset& settings = pSettings != nullptr ? *pSettings : defaults;
  // While this is set SaveSettings does nothing, so controls that are only partly loaded are not
  // stored.
  m_bLoading = true;
  m_pSectors->SelectItemData(static_cast<std::int64_t>(settings.m_nDirectionSectors));
  m_pUseCutoff->setChecked(settings.m_bUseMinimumSpeed);
  // A field being typed in keeps its text; rewriting it would replace a half-entered number under
  // the user's hands.
  if (!m_pCutoff->hasFocus()) {
    ShowKeptNumber(*m_pCutoff, settings.m_fMinimumSpeed);
  }
  m_bLoading = false;
}

// Copies the current settings over the defaults where there are any, so that fields without a
// control here, such as the minimum number of time steps, survive the save.
void CPageReviseLTACorrelateWD::SaveSettings() {
  if (m_bLoading || GetAdjustment() == nullptr) {
    return;
  }
  const CMCPAlgorithmSettingsConstantOffset* pCurrent = nullptr;
  FitRelation(&pCurrent);
  CMCPAlgorithmSettingsConstantOffset settings;
  if (pCurrent != nullptr) {
    settings = *pCurrent;
  }
  settings.m_nDirectionSectors = static_cast<std::uint64_t>(m_pSectors->GetNumberOfSectors());
  settings.m_bUseMinimumSpeed = m_pUseCutoff->isChecked();
  // Passes the stored speed as the value to fall back on when the field gives none.
  settings.m_fMinimumSpeed = ReadNumberFieldOr(*m_pCutoff, settings.m_fMinimumSpeed);
  bool bChanged = false;
  {
    // The changer is destroyed at the end of this block, before the page reports the change.
    aeolyx_engine_lib::CWorkbookChangerLTA changer(*m_pWorkbook);
    bChanged = changer.SetWDAlgorithmSettings(m_nAdjustmentID, settings);
  }
  if (bChanged) {
    OnPageChangedAdjustment();
    // RefreshViews follows in the handlers that call this, so the page has no update outstanding
    // for its own change.
    m_bUpdateNeeded = false;
  }
}

void CPageReviseLTACorrelateWD::UpdateFromAdjustment() {
  platform::CWaitCursor wait;
  LoadSettings();
  RefreshViews();
  m_bUpdateNeeded = false;
  m_bResetNeeded = false;
  UpdateControls();
}

void CPageReviseLTACorrelateWD::RefreshViews() {
  UpdateOverallFit();
  FillVeerTable();
  UpdatePlots();
  UpdateControls();
}

void CPageReviseLTACorrelateWD::UpdateOverallFit() {
  // Without a relation both labels keep their previous text.
  if (const CMCPAlgorithmPropertiesConstantOffset* pProperties = FitRelation(nullptr)) {
    m_pPoints->setText(QString("(calculated from %1 points)").arg(CountText(pProperties->GetOverallData().GetCount())));
    // An R2 of fewer than two pairs correlates nothing: the label is blank.
    const aeolyx_engine_lib::EMCPAlgorithm method = GetAdjustment()->m_pDirectionAlgorithm->GetAlgorithmType();
    m_pR2->setText(
        GetFigureText(pProperties->GetOverallData().GetFitOutcome(
                          method, GetAdjustment()->m_pDirectionAlgorithm->GetSettings().m_nMinimumTimeStepsPerDivision),
                      pProperties->GetOverallFit().m_fR2, 3));
  }
}

void CPageReviseLTACorrelateWD::FillVeerTable() {
  const CMCPAlgorithmSettingsConstantOffset* pSettings = nullptr;
  const CMCPAlgorithmPropertiesConstantOffset* pProperties = FitRelation(&pSettings);
  if (pProperties == nullptr || pSettings == nullptr) {
    return;
  }
  m_pFormatter = std::make_unique<CGridFormatterVeerBySector>(*pProperties, *pSettings);
  m_pTable->DisplayFormatter(*m_pFormatter, false);
}

// The veers are computed here once for both veer views, so UpdateVeerPlot and UpdateVeerRose must
// not be called ahead of it.
void CPageReviseLTACorrelateWD::UpdatePlots() {
  const CMCPAlgorithmPropertiesConstantOffset* pProperties = FitRelation(nullptr);
  if (pProperties == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CMCPDivisionData& data = pProperties->GetOverallData();
  m_afVeer.resize(data.m_afReference.size());
  for (std::size_t k = 0; k < m_afVeer.size(); ++k) {
    // Adding 180 before the wrap and taking it off after brings the difference to the shorter way
    // round. Target 10 and reference 350 give -340 + 180 = -160, wrapped to 200, and so a veer of
    // 20 rather than -340.
    m_afVeer[k] = utilities::NormalizeDirection(data.m_afTarget[k] - data.m_afReference[k] + 180.0f) - 180.0f;
  }
  UpdateDirectionPlot();
  UpdateVeerPlot();
  UpdateVeerRose();
}

void CPageReviseLTACorrelateWD::UpdateDirectionPlot() {
  m_pDirectionPlot->RemoveAllSeries();
  const CMCPAlgorithmSettingsConstantOffset* pSettings = nullptr;
  const CMCPAlgorithmPropertiesConstantOffset* pProperties = FitRelation(&pSettings);
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pProperties == nullptr || pSettings == nullptr || pAdjustment == nullptr) {
    m_pDirectionPlot->Refresh();
    return;
  }
  const std::string units = pAdjustment->GetColumnUnitsText(CLongTermAdjustment::TARGET, DirectionType());
  const aeolyx_engine_lib::CMCPDivisionData& data = pProperties->GetOverallData();
  m_pDirectionPlot->AddXYSeries(data.m_afReference, data.m_afTarget, kDataColour, "Data", units, true,
                                plotting::STYLE_MARKERS, false);
  // No line of a relation the adjustment does not make of the pairs.
  if (!pAdjustment->GetWhyNotFitted(*pAdjustment->m_pDirectionAlgorithm, DirectionType()).empty()) {
    m_pDirectionPlot->Refresh();
    return;
  }
  // At least 1, since l % n below would otherwise divide by zero.
  const auto n = static_cast<std::int32_t>(std::max<std::uint64_t>(1, pSettings->m_nDirectionSectors));
  std::vector<float> x;
  std::vector<float> y;
  // Runs one step past the last sector to close the line at 360 with the offset of sector 0. Four
  // sectors give x = 0, 90, 180, 270, 360; a single one gives 0 and 360, a straight line.
  for (std::int32_t l = 0; l <= n; ++l) {
    const std::int32_t sector = l % n;
    const float centre = SectorCentre(sector, n) + (l == n ? 360.0f : 0.0f);
    x.push_back(centre);
    y.push_back(centre + GetSectorOffset(*pProperties, *pSettings, sector));
  }
  m_pDirectionPlot->AddXYSeries(x, y, 0, "Best Fit Line", units, true, plotting::STYLE_LINE_AND_MARKERS, false);
  // An offset can carry the line past the fixed range of 0 to 360. With a veer of 20 the line at x
  // = 350 lies at 370, outside the plot, and the copy shifted by -360 brings it in at 10.
  for (const float shift : {-360.0f, 360.0f}) {
    std::vector<float> shifted = y;
    for (float& value : shifted) {
      value += shift;
    }
    m_pDirectionPlot->AddXYSeries(x, shifted, 0, "", units, true, plotting::STYLE_LINE_AND_MARKERS, false);
  }
  auto& channels = m_pDirectionPlot->GetCurvilinearSettings().m_channels;
  // Channel 0 is the data, added first, and gets the smaller markers; the line and its copies
  // follow.
  for (std::size_t i = 0; i < channels.size(); ++i) {
    channels[i].m_iMarkerSize = i == 0 ? 2 : 4;
  }
  auto& texts = m_pDirectionPlot->GetRectangularSettings().m_astrDefaultTexts;
  texts[plotting::TEXT_X_TITLE] = pAdjustment->GetColumnLabelWithTimeStep(
      CLongTermAdjustment::REFERENCE, CLongTermAdjustment::COMPARISON_FRAME, DirectionType());
  texts[plotting::TEXT_X_UNITS] = units;
  texts[plotting::TEXT_Y_TITLE] = pAdjustment->GetColumnLabelWithTimeStep(
      CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME, DirectionType());
  m_pDirectionPlot->Refresh();
}

void CPageReviseLTACorrelateWD::UpdateVeerPlot() {
  m_pVeerPlot->RemoveAllSeries();
  const CMCPAlgorithmSettingsConstantOffset* pSettings = nullptr;
  const CMCPAlgorithmPropertiesConstantOffset* pProperties = FitRelation(&pSettings);
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  // The length test catches veers left from an earlier fit of another size, which would no longer
  // pair up with the references.
  if (pProperties == nullptr || pSettings == nullptr || pAdjustment == nullptr ||
      !pAdjustment->HasConcurrentData(DirectionType()) ||
      m_afVeer.size() != pProperties->GetOverallData().m_afTarget.size()) {
    m_pVeerPlot->Refresh();
    return;
  }
  const std::string units = pAdjustment->GetColumnUnitsText(CLongTermAdjustment::TARGET, DirectionType());
  m_pVeerPlot->AddXYSeries(pProperties->GetOverallData().m_afReference, m_afVeer, kDataColour, "Data", units, true,
                           plotting::STYLE_MARKERS, false);
  // No line of a relation the adjustment does not make of the pairs.
  if (pAdjustment->GetWhyNotFitted(*pAdjustment->m_pDirectionAlgorithm, DirectionType()).empty()) {
    const auto n = static_cast<std::int32_t>(std::max<std::uint64_t>(1, pSettings->m_nDirectionSectors));
    std::vector<float> x;
    std::vector<float> y;
    // The y value is the offset itself, with the centre left out, and the first sector is repeated
    // at 360 as in the direction plot.
    for (std::int32_t l = 0; l <= n; ++l) {
      x.push_back(SectorCentre(l % n, n) + (l == n ? 360.0f : 0.0f));
      y.push_back(GetSectorOffset(*pProperties, *pSettings, l % n));
    }
    m_pVeerPlot->AddXYSeries(x, y, 0, "Best Fit Line", units, true, plotting::STYLE_LINE_AND_MARKERS, false);
  }
  auto& channels = m_pVeerPlot->GetCurvilinearSettings().m_channels;
  for (std::size_t i = 0; i < channels.size(); ++i) {
    channels[i].m_iMarkerSize = i == 0 ? 2 : 4;
  }
  // The y title is not set here: the constructor gave it once, as it does not depend on the
  // adjustment.
  auto& texts = m_pVeerPlot->GetRectangularSettings().m_astrDefaultTexts;
  texts[plotting::TEXT_X_TITLE] = pAdjustment->GetColumnLabelWithTimeStep(
      CLongTermAdjustment::REFERENCE, CLongTermAdjustment::COMPARISON_FRAME, DirectionType());
  texts[plotting::TEXT_X_UNITS] = units;
  m_pVeerPlot->Refresh();
}

// Draws one value per sector from GetSectorOffset and no concurrent points. m_afVeer only serves
// as a check here, that its length fits the present data.
void CPageReviseLTACorrelateWD::UpdateVeerRose() {
  m_pVeerRose->ClearData();
  const CMCPAlgorithmSettingsConstantOffset* pSettings = nullptr;
  const CMCPAlgorithmPropertiesConstantOffset* pProperties = FitRelation(&pSettings);
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pProperties == nullptr || pSettings == nullptr || pAdjustment == nullptr ||
      !pAdjustment->HasConcurrentData(DirectionType()) ||
      m_afVeer.size() != pAdjustment->GetFigures(false).GetConcurrentData(*pAdjustment, DirectionType()).m_afTarget.size() ||
      // The rose is the relation's line alone: none the adjustment does not
      // make of the pairs.
      !pAdjustment->GetWhyNotFitted(*pAdjustment->m_pDirectionAlgorithm, DirectionType()).empty()) {
    m_pVeerRose->Refresh();
    return;
  }
  std::vector<float> offsets;
  // Each sector appears once; unlike in the plots, the first is not repeated at the end.
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(pSettings->m_nDirectionSectors); ++i) {
    offsets.push_back(GetSectorOffset(*pProperties, *pSettings, i));
  }
  m_pVeerRose->AddSeries(offsets, 0, "Best Fit Line", true);
  m_pVeerRose->Refresh();
}

void CPageReviseLTACorrelateWD::UpdateControls() {
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  const bool bHas = pAdjustment != nullptr && pAdjustment->HasConcurrentData(DirectionType());
  const bool bApply = bHas && m_pUseCutoff->isChecked();
  // Without concurrent directions the table and the plots are hidden, while the settings are only
  // disabled.
  m_pTable->setVisible(bHas);
  for (QWidget* pControl :
       {static_cast<QWidget*>(m_pSectorsLabel), static_cast<QWidget*>(m_pSectors), static_cast<QWidget*>(m_pUseCutoff),
        static_cast<QWidget*>(m_pR2Label), static_cast<QWidget*>(m_pR2), static_cast<QWidget*>(m_pPoints),
        static_cast<QWidget*>(m_pPlotTypeLabel), static_cast<QWidget*>(m_pPlotType)}) {
    pControl->setEnabled(bHas);
  }
  // The speed field follows its check box as well as the data.
  m_pCutoff->setEnabled(bApply);
  m_pCutoffUnit->setEnabled(bApply);
  const int t = GetSelectedPlotType();
  // The three conditions exclude each other, so at most one plot is visible and the column's
  // height goes to it alone.
  m_pDirectionPlot->setVisible(bHas && t == 0);
  m_pVeerPlot->setVisible(bHas && t == 1 && m_nVeerPlotKind == 1);
  m_pVeerRose->setVisible(bHas && t == 1 && m_nVeerPlotKind == 0);
  // Polar or Cartesian matters to the veer views only.
  m_pPolar->setEnabled(bHas && t == 1);
  m_pCartesian->setEnabled(bHas && t == 1);
}

}  // namespace ui
