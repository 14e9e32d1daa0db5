/*
 * Builds the page's widgets and keeps them in step with one long-term adjustment in the workbook.
 * Heights and gradient are gathered by Save, while the tabs edit m_settings and report through
 * OnSettingsChanged; both routes write to the adjustment through a CWorkbookChangerLTA. In the
 * other direction, ResetFromAdjustment renews m_settings, Load fills the grid and the gradient
 * field, and the Refresh methods redraw tabs, table, note and plot. The adjustment is looked up at
 * each use and may be missing, so its absence is checked before it is read. Widgets exist from the
 * constructor on, but grid and tabs are filled only once OnInitDialog has created them.
 */
#include "ui/longterm/page_revise_lta_extrapolation.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/lta_revision_table.h"
#include "grids/formatters/lta_summary_tables.h"
#include "grids/grid_formatted_data.h"
#include "grids/page_grids.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "ui/longterm/dlg_view_shear_model.h"
#include "ui/plots/plot_wind_shear_profile.h"
#include "ui/revise/dlg_revise_vertical_extrapolation_tab.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/dialogs/html_help_dialog.h"
#include "widgets/dialogs/number_field_guard.h"

namespace ui {

using aeolyx_engine_lib::CLongTermAdjustment;

namespace {

// Bounds the gradient field on both sides, in the unit of its label: -0.98 is accepted, while 101
// breaks the field's rule and is not stored.
constexpr double kSteepestGradient = 100.0;

}  // namespace

CPageReviseLTAExtrapolation::CPageReviseLTAExtrapolation(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                         std::int64_t adjustmentID, QWidget* pParent)
    : CPageReviseLTABase(pWorkbook, adjustmentID, kTemplateID, pParent) {
  setWindowTitle("Extrapolation");
  auto* pLayout = new QHBoxLayout(this);

  auto* pLeft = new QVBoxLayout;
  m_pHeights = new CGridExtrapolationHeightsAndShearParameters(this);
  SetControlID(*m_pHeights, kHeightsID);
  m_pHeights->m_strUnits = QString::fromStdString(aeolyx_engine_lib::GetDomainPreferences().GetUnitsText(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::METRES)));
  m_pHeights->setMinimumSize(150, 200);
  pLeft->addWidget(m_pHeights, 1);
  auto* pGradientRow = new QHBoxLayout;
  auto* pGradientLabel = new QLabel("Temperature gradient (\u00B0C/100m)", this);
  SetControlID(*pGradientLabel, 1102);
  m_pGradient = new QLineEdit(this);
  SetControlID(*m_pGradient, kGradientID);
  m_pGradient->setMaximumWidth(80);
  // A gradient's digits stay whole where the page is at its least width.
  m_pGradient->setMinimumWidth(std::min(80, m_pGradient->fontMetrics().horizontalAdvance(QStringLiteral("-00.000")) + 12));
  SetNumberField(*m_pGradient, "Temperature gradient", -kSteepestGradient, kSteepestGradient);
  pGradientLabel->setBuddy(m_pGradient);
  pGradientRow->addWidget(pGradientLabel);
  pGradientRow->addWidget(m_pGradient);
  pGradientRow->addStretch(1);
  pLeft->addLayout(pGradientRow);
  m_pProfile = new CPlotWindShearProfile;
  m_pProfile->setParent(this);
  SetControlID(*m_pProfile, kProfilePlotID);
  m_pProfile->setMinimumSize(220, 200);
  pLeft->addWidget(m_pProfile, 2);
  auto* pDetailsRow = new QHBoxLayout;
  auto* pDetails = MakeButton(this, kDetailsID, "Details...");
  pDetailsRow->addWidget(pDetails);
  pDetailsRow->addStretch(1);
  pLeft->addLayout(pDetailsRow);
  pLayout->addLayout(pLeft, 3);

  auto* pRight = new QVBoxLayout;
  auto* pButtons = new QHBoxLayout;
  auto* pGroup = new QButtonGroup(this);
  const char* const texts[] = {"Speed", "Speed SD", "Direction", "Temperature"};
  for (std::size_t i = 0; i < m_apTabButtons.size(); ++i) {
    m_apTabButtons[i] = new QRadioButton(texts[i], this);
    SetControlID(*m_apTabButtons[i], kTabButtonIDs[i]);
    // The group id is the button's index, so idClicked hands SelectTab an index into m_apTabs
    // directly. The control IDs cannot serve for that: they are not consecutive, and Direction's
    // is higher than Temperature's.
    pGroup->addButton(m_apTabButtons[i], static_cast<int>(i));
    pButtons->addWidget(m_apTabButtons[i]);
  }
  pButtons->addStretch(1);
  pRight->addLayout(pButtons);
  // The order must match the button texts and kTabButtonIDs. RefreshTabs also casts element 0 to
  // the speed tab without a check, so that one has to stay first.
  m_apTabs = {new CDlgReviseVerticalExtrapolationSpeed(*this, m_settings, this),
              new CDlgReviseVerticalExtrapolationSpeedSD(*this, m_settings, this),
              new CDlgReviseVerticalExtrapolationDirection(*this, m_settings, this),
              new CDlgReviseVerticalExtrapolationTemperature(*this, m_settings, this)};
  for (CDlgReviseVerticalExtrapolationTab* pTab : m_apTabs) {
    // Turns the dialog from a window of its own into a child widget that the layout can hold.
    // Changing the flags hides a widget in Qt, so visibility is set after this.
    pTab->setWindowFlags(Qt::Widget);
    // Inside the page the settings are the page's: F1 gives its topic.
    AddHelpShortcut(*pTab, [this] { ShowHelpTopic(); });
    pRight->addWidget(pTab, 3);
    // One tab shows at a time: before the page's first refresh as well, so
    // that its least size is that of one tab, not of four stacked.
    pTab->setVisible(pTab == m_apTabs.front());
  }
  m_pResults = new CGridFormattedData(this);
  SetControlID(*m_pResults, kResultsTableID);
  pRight->addWidget(m_pResults, 2);
  m_pShearSource = new QLabel(this);
  SetControlID(*m_pShearSource, kShearSourceID);
  m_pShearSource->setWordWrap(true);
  pRight->addWidget(m_pShearSource);
  pLayout->addLayout(pRight, 7);

  connect(pDetails, &QPushButton::clicked, this, [this] { OnDetails(); });
  connect(pGroup, &QButtonGroup::idClicked, this, [this](int nTab) { SelectTab(nTab); });
  // textEdited fires for the user's typing but not for setText, so filling the field from code
  // does not start a save.
  connect(m_pGradient, &QLineEdit::textEdited, this, [this] {
    // A text that breaks a field's rule stores nothing at all (the window's
    // notice says why), not even the page's other settings.
    if (m_bLoading || !FindBrokenNumberFields(*this).empty()) {
      return;
    }
    platform::CWaitCursor wait;
    Save();
    // Load is not called on this path, because it would write to the very field the user is typing
    // in. The table, note and plot are redrawn from what was just stored.
    RefreshShearResults();
    // The page already shows the stored state, so the next OnSetActive need not reload it.
    m_bUpdateNeeded = false;
    m_bResetNeeded = false;
    m_pGradient->setFocus();
  });
  // Comes last because it writes to m_pHeights, which must exist by then. Nothing is drawn yet:
  // this only prepares the settings copy and the list of heights.
  ResetFromAdjustment();
}

// Defined here rather than in the header, where CGridFormatter is only forward declared:
// destroying the unique_ptr to it needs the complete type. The raw widget pointers are not deleted
// here, as Qt deletes the children with their parent.
CPageReviseLTAExtrapolation::~CPageReviseLTAExtrapolation() = default;

// Gives null when the adjustment, its target dataset or that dataset's frame is missing, so
// callers must test the result. The dataset keeps ownership of the frame.
aeolyx_engine_lib::CDataFrame* CPageReviseLTAExtrapolation::GetDataFrame() const {
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  aeolyx_engine_lib::CDataset* pDataset =
      pAdjustment != nullptr ? m_pWorkbook->GetDataset(pAdjustment->GetTargetDatasetID()) : nullptr;
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

std::string CPageReviseLTAExtrapolation::GetHostDatasetID() const {
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  return pAdjustment != nullptr ? pAdjustment->GetTargetDatasetID() : std::string();
}

bool CPageReviseLTAExtrapolation::OnInitDialog() {
  CPageReviseLTABase::OnInitDialog();
  m_pHeights->CreateGrid();
  m_pHeights->SetOwner(this);
  for (CDlgReviseVerticalExtrapolationTab* pTab : m_apTabs) {
    pTab->Create();
  }
  // Must follow the Create calls and precede RefreshTabs, which returns at once while this is
  // false.
  m_bTabsCreated = true;
  // Checking a button from code does not raise idClicked, so SelectTab does not run here; button 0
  // agrees with the initial m_nSelectedTab of 0.
  m_apTabButtons[0]->setChecked(true);
  RefreshTabs();
  Load();
  UpdateControls();
  return false;
}

void CPageReviseLTAExtrapolation::ResetFromAdjustment() {
  // Cleared before any early exit, so that heights of a previous adjustment do not linger when the
  // new one is missing or has no extrapolation settings.
  m_pHeights->m_afHeights.clear();
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pAdjustment == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CZKPathwayInputs* pInputs = pAdjustment->m_pPathwayInputs.get();
  if (pInputs != nullptr && pInputs->m_pVerticalExtrapolation != nullptr) {
    m_settings = *pInputs->m_pVerticalExtrapolation;
    m_pHeights->m_afHeights = m_settings.requested_heights;
  }
  if (aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame()) {
    // Resets only the quantities whose sources the frame lacks: the tabs
    // show what the adjustment runs with, never a fresh set-up of their own.
    m_settings.ReinitializeForDataFrame(*pFrame);
  }
}

void CPageReviseLTAExtrapolation::OnAdjustmentIDChanged() {
  ResetFromAdjustment();
  // Before the tabs are created only the copies are renewed; OnInitDialog then does the first
  // fill.
  if (m_bTabsCreated) {
    platform::CWaitCursor wait;
    Load();
    RefreshShearResults();
    m_bUpdateNeeded = false;
    m_bResetNeeded = false;
    RefreshTabs();
    UpdateControls();
  }
}

bool CPageReviseLTAExtrapolation::OnSetActive() {
  platform::CWaitCursor wait;
  if (m_bUpdateNeeded) {
    const CLongTermAdjustment* pAdjustment = GetAdjustment();
    if (pAdjustment != nullptr && pAdjustment->m_pPathwayInputs != nullptr &&
        pAdjustment->m_pPathwayInputs->m_pVerticalExtrapolation != nullptr) {
      // The adjustment may have been changed elsewhere while the page was inactive. Without a
      // fresh copy, the next edit here would write the old settings back over that change, since
      // m_settings is stored as a whole.
      m_settings = *pAdjustment->m_pPathwayInputs->m_pVerticalExtrapolation;
    }
    UpdateFromAdjustment();
  }
  return CSmartPropertyPage::OnSetActive();
}

void CPageReviseLTAExtrapolation::UpdateFromAdjustment() {
  platform::CWaitCursor wait;
  // The reset has to come before RefreshTabs, because the tabs show m_settings, which it replaces.
  if (m_bResetNeeded) {
    ResetFromAdjustment();
  }
  Load();
  RefreshShearResults();
  m_bUpdateNeeded = false;
  m_bResetNeeded = false;
  RefreshTabs();
  UpdateControls();
}

void CPageReviseLTAExtrapolation::Load() {
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pAdjustment == nullptr) {
    return;
  }
  // Marks the fill as the page's own doing: OnGridCellChanged and the gradient handler return
  // while this is set, so loading does not turn into a save.
  m_bLoading = true;
  const aeolyx_engine_lib::CZKPathwayInputs* pInputs = pAdjustment->m_pPathwayInputs.get();
  ShowKeptNumber(*m_pGradient, pInputs != nullptr ? pInputs->m_fTemperatureGradient : 0.0f);
  m_pHeights->m_afHeights = pInputs != nullptr && pInputs->m_pVerticalExtrapolation != nullptr
                                ? pInputs->m_pVerticalExtrapolation->requested_heights
                                : std::vector<float>();
  // Until the grid has its window only m_afHeights is filled. The argument gives the direction:
  // false writes the heights to the cells, true reads them back, as in Save.
  if (m_pHeights->HasWindow()) {
    m_pHeights->ExchangeHeights(false);
  }
  m_bLoading = false;
}

void CPageReviseLTAExtrapolation::Save() {
  if (GetAdjustment() == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CZKPathwayInputs* pInputs = GetAdjustment()->m_pPathwayInputs.get();
  // Falls back to the gradient in force when the field yields no number, so saving a height does
  // not wipe it.
  const float gradient = ReadNumberFieldOr(*m_pGradient, pInputs != nullptr ? pInputs->m_fTemperatureGradient : 0.0f);
  if (m_pHeights->HasWindow()) {
    m_pHeights->ExchangeHeights(true);
  }
  // Follows the read from the grid, so the settings stored below carry the heights now in the
  // cells.
  m_settings.SetRequestedHeights(m_pHeights->m_afHeights);
  {
    aeolyx_engine_lib::CWorkbookChangerLTA changer(*m_pWorkbook);
    changer.SetZKVerticalExtrapolationSettings(m_nAdjustmentID, m_settings);
    changer.SetZKTemperatureGradient(m_nAdjustmentID, gradient);
    OnPageChangedAdjustment();
  }
}

// The cell's position is ignored because Save reads the whole grid again. The reload then closes
// gaps: 50, 100, blank, 0, 150 and -20 are stored as 50, 100 and 150, and shown in the first three
// rows.
void CPageReviseLTAExtrapolation::OnGridCellChanged(int /*row*/, int /*col*/) {
  if (m_bLoading) {
    return;
  }
  Save();
  UpdateFromAdjustment();
}

void CPageReviseLTAExtrapolation::OnSettingsChanged() {
  // The check covers fields inside the tabs too. With a highest exponent of 1.25, typing 2 as the
  // lowest breaks that field's rule, and the adjustment keeps its former settings.
  if (GetAdjustment() == nullptr || !FindBrokenNumberFields(*this).empty()) {
    return;
  }
  {
    aeolyx_engine_lib::CWorkbookChangerLTA changer(*m_pWorkbook);
    changer.SetZKVerticalExtrapolationSettings(m_nAdjustmentID, m_settings);
  }
  // The anemometers to calculate from may have changed, and their exponent.
  m_pShearSource->setText(GetShearSourceText());
  UpdateControls();
}

void CPageReviseLTAExtrapolation::OnDetails() {
  aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame();
  if (pFrame == nullptr) {
    // Without a prompt service the method returns silently.
    if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
      pPrompts->ShowMessageBox({this, "Aeolyte cannot display the shear model window.", {},
                                platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
    }
    return;
  }
  CDlgViewShearModel dialog(*pFrame, this);
  dialog.m_strPlacementSection = CDlgViewShearModel::kPlacementSection;
  // The profiles are generated before DoModal, which blocks until the window closes; the dialog
  // lives on the stack and works on the frame by reference.
  dialog.GenerateProfiles();
  dialog.DoModal();
}

void CPageReviseLTAExtrapolation::SelectTab(int nTab) {
  // An index outside 0 to 3 selects the speed tab: both -1 and 4 become 0. This also keeps the
  // array access below in range.
  m_nSelectedTab = nTab >= 1 && nTab <= 3 ? nTab : 0;
  m_apTabButtons[static_cast<std::size_t>(m_nSelectedTab)]->setChecked(true);
  RefreshTabs();
  UpdateControls();
}

void CPageReviseLTAExtrapolation::RefreshTabs() {
  if (!m_bTabsCreated) {
    return;
  }
  static_cast<CDlgReviseVerticalExtrapolationSpeed*>(m_apTabs[0])->SetParameterTexts();
  for (CDlgReviseVerticalExtrapolationTab* pTab : m_apTabs) {
    pTab->RefreshForDataset();
    pTab->UpdateControls();
  }
}

QString CPageReviseLTAExtrapolation::GetShearSourceText() const {
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pAdjustment == nullptr || GetDataFrame() == nullptr) {
    return {};
  }
  // The two exponents the user meets: the one the targets take, and the
  // one of the anemometers the speed tab calculates from.
  const QString calculated = QString::number(static_cast<double>(GetMoMMShearExponent(*pAdjustment)), 'f', 3);
  return QStringLiteral(
             "Alpha is the onsite shear model's exponent at each height: the long-term speeds at the extrapolation "
             "heights take it. Change it in Revise > Shear Model (Details... shows the model). The speed tab's "
             "\"Calculate from\" anemometers make the synthesized series only; their own exponent, %1 "
             "(\"Shear Exponent from MoMM Spds\" in LTA Results), sets no target.")
      .arg(calculated);
}

void CPageReviseLTAExtrapolation::RefreshShearResults() {
  if (GetAdjustment() != nullptr) {
    auto formatter = std::make_unique<CGridFormatterReviseLTAHWSTMP>(*m_pWorkbook, m_nAdjustmentID, true);
    // The grid is switched to the new formatter before the move below destroys the previous one.
    // The member then keeps the new one alive for GetResultsFormatter.
    m_pResults->DisplayFormatter(*formatter, false);
    m_pResults->FitShownColumns(*formatter);
    m_pResultsFormatter = std::move(formatter);
  }
  m_pShearSource->setText(GetShearSourceText());
  UpdateShearProfilePlot();
  UpdateControls();
}

void CPageReviseLTAExtrapolation::UpdateShearProfilePlot() {
  // Emptied first, so that without a frame the plot is redrawn blank instead of keeping the last
  // dataset's profile.
  m_pProfile->RemoveAllSeries();
  if (aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame()) {
    aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle caboodle;
    caboodle.GenerateVizadivas(*pFrame);
    m_pProfile->SetData(caboodle, -1);
    m_pProfile->SetTitle("Shear Model");
    plotting::MPlotRectangularSettings& texts = m_pProfile->GetRectangularSettings();
    texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Speed";
    texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Height";
  }
  m_pProfile->Refresh();
}

void CPageReviseLTAExtrapolation::UpdateControls() {
  if (GetAdjustment() == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < m_apTabs.size(); ++i) {
    // Exactly one tab is visible afterwards, since m_nSelectedTab stays within 0 to 3.
    m_apTabs[i]->setVisible(static_cast<int>(i) == m_nSelectedTab);
  }
}

}  // namespace ui
