/*
 * Builds and drives the panel in which the user edits an algorithm's abbreviation and its division
 * counts by direction, year and time of day, and picks one division to view. The edits go to a
 * cloned settings object, while the labels of the divisions come from a cloned properties object.
 * A user's edit runs through OnSettingChanged, which saves the controls, updates what is enabled
 * and then tells the callback. SetSettings has to come before CreateSettingsWindow, and
 * SetProperties before the division combos are filled, because both clones are used without a null
 * check.
 */
#include "ui/longterm/dlg_mcp_algorithm_settings.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/analysis/mcp/mcp_division.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/embedded_dialog.h"

namespace ui {

using aeolyx_engine_lib::CMCPDivision;

namespace {

// The item data of the selection; -1 without one.
std::int64_t SelectedData(const CComboBoxOfIntegers& combo) {
  std::int64_t value = -1;
  return combo.GetSelectedItemData(value) ? value : -1;
}

// Refilled with the values; the value selected before stays when positive,
// else 1.
void RefillCounts(CComboBoxOfIntegers& combo, const std::vector<std::int64_t>& values) {
  const std::int64_t selected = SelectedData(combo);
  combo.FillFromIntegers(values);
  combo.SelectItemData(selected > 0 ? selected : 1);
}

aeolyx_engine_lib::SSectorLabelOptions SectorStyle() { return {0, true}; }

}  // namespace

// Creates the controls and their connections only; no setting is read here, so the panel can be
// constructed before SetSettings. The Qt::Widget flag lets it sit inside its parent instead of
// opening as a window of its own.
CDlgMCPAlgorithmSettings::CDlgMCPAlgorithmSettings(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                                   aeolyx_engine_lib::CMCPAlgorithm* pAlgorithm, int nTemplateID,
                                                   QWidget* pParent)
    : QDialog(pParent, Qt::Widget),
      m_pWorkbook(pWorkbook),
      m_pAlgorithm(pAlgorithm),
      m_nAdjustmentID(adjustmentID),
      m_nTemplateID(nTemplateID) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  m_pSettingsGrid = new QGridLayout;
  // Returns the label so that the rows for the counts can keep it: UpdateControls greys a label
  // together with its control.
  const auto addRow = [this](int nRow, int nLabelID, const char* szText, QWidget* pControl, int nControlID) {
    auto* pLabel = new QLabel(szText, this);
    SetControlID(*pLabel, nLabelID);
    SetControlID(*pControl, nControlID);
    pLabel->setBuddy(pControl);
    m_pSettingsGrid->addWidget(pLabel, nRow, 0);
    m_pSettingsGrid->addWidget(pControl, nRow, 1);
    return pLabel;
  };
  m_pAbbreviation = new QLineEdit(this);
  addRow(0, 4004, "Abbreviation", m_pAbbreviation, kAbbreviationID);
  m_pSectorCount = new CComboBoxOfSectors(this);
  m_pSectorCountLabel = addRow(1, 3192, "Direction sectors", m_pSectorCount, kSectorCountID);
  m_pYearCount = new CComboBoxOfIntegers(this);
  m_pYearCountLabel = addRow(2, 3476, "Yearly divisions", m_pYearCount, kYearCountID);
  m_pTimeOfDayCount = new CComboBoxOfIntegers(this);
  m_pTimeOfDayCountLabel = addRow(3, 3316, "Time of day divisions", m_pTimeOfDayCount, kTimeOfDayCountID);
  // Unlike addRow, this leaves the label and combo out of the settings grid. The combo is handed
  // back through the reference, which sets the member.
  const auto makeView = [this](int nLabelID, const char* szText, CComboBoxOfIntegers*& pCombo, int nID) {
    auto* pLabel = new QLabel(szText, this);
    SetControlID(*pLabel, nLabelID);
    pCombo = new CComboBoxOfIntegers(this);
    SetControlID(*pCombo, nID);
    pCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    pLabel->setBuddy(pCombo);
    return pLabel;
  };
  m_pSectorLabel = makeView(3186, "Direction sector", m_pSector, kSectorID);
  m_pYearLabel = makeView(3472, "Yearly division", m_pYear, kYearID);
  m_pTimeOfDayLabel = makeView(3312, "Time of day division", m_pTimeOfDay, kTimeOfDayID);

  // Qt emits textEdited for the user's typing but not for setText, so loading the field in
  // DoDataExchange does not come back here. The focus is set again once the callback has run.
  connect(m_pAbbreviation, &QLineEdit::textEdited, this, [this] {
    OnSettingChanged(false);
    m_pAbbreviation->setFocus();
  });
  // The cast gives the braced list a single element type; without it the loop would not compile,
  // as the sector combo has a derived type.
  for (CComboBoxOfIntegers* pCombo : {static_cast<CComboBoxOfIntegers*>(m_pSectorCount), m_pYearCount,
                                      m_pTimeOfDayCount}) {
    // Qt emits activated only when the user picks an item, so refilling or selecting from code
    // does not count as a changed setting.
    connect(pCombo, QOverload<int>::of(&QComboBox::activated), this, [this, pCombo] {
      OnSettingChanged(false);
      pCombo->setFocus();
    });
  }
}

CDlgMCPAlgorithmSettings::~CDlgMCPAlgorithmSettings() = default;

void CDlgMCPAlgorithmSettings::CreateSettingsWindow(QWidget* pParent) {
  // Qt hides a widget when its parent is set, so the panel has to be shown again after this.
  setParent(pParent, Qt::Widget);
  // A part of its page: Escape cancels the window around it, not the part.
  PassEscapeToHost(*this);
  CreateChildWindows();
  m_bInitialized = true;
  DoDataExchange(false);
  UpdateControls();
}

void CDlgMCPAlgorithmSettings::SetSettings(const aeolyx_engine_lib::CMCPAlgorithmSettings& settings) {
  // Later edits write to this clone and leave the caller's object alone. The controls keep their
  // old values until DoDataExchange(false) runs.
  m_pSettings = settings.Clone();
}

void CDlgMCPAlgorithmSettings::SetProperties(const aeolyx_engine_lib::CMCPAlgorithmProperties& properties) {
  m_pProperties = properties.Clone();
}

// Looks the adjustment up by ID at each call instead of keeping a pointer; callers must handle a
// null result.
const aeolyx_engine_lib::CLongTermAdjustment* CDlgMCPAlgorithmSettings::FindAdjustment() const {
  return m_pWorkbook != nullptr ? aeolyx_engine_lib::FindLongTermAdjustment(*m_pWorkbook, m_nAdjustmentID) : nullptr;
}

void CDlgMCPAlgorithmSettings::DoDataExchange(bool bSave) {
  if (bSave) {
    // A blank abbreviation would leave the algorithm without a name in the
    // list and the tables: the one in force stays.
    if (const QString abbreviation = m_pAbbreviation->text().trimmed(); !abbreviation.isEmpty()) {
      m_pSettings->m_sAbbreviation = abbreviation.toStdString();
    }
    m_pSettings->m_nDirectionSectors = static_cast<std::uint64_t>(m_pSectorCount->GetNumberOfSectors());
    m_pSettings->m_nYearDivisions = static_cast<std::uint64_t>(SelectedData(*m_pYearCount));
    m_pSettings->m_nTimeOfDayDivisions = static_cast<std::uint64_t>(SelectedData(*m_pTimeOfDayCount));
    return;
  }
  // The abbreviation is left alone only while a number edit is being handled and this field has
  // the focus.
  if (!m_bEditingNumber || !m_pAbbreviation->hasFocus()) {
    const QString text = QString::fromStdString(m_pSettings->m_sAbbreviation);
    // Setting the text moves the cursor to the end, so an equal text is not written again.
    if (m_pAbbreviation->text() != text) {
      m_pAbbreviation->setText(text);
    }
  }
  m_pSectorCount->SelectItemData(static_cast<std::int64_t>(m_pSettings->m_nDirectionSectors));
  m_pYearCount->SelectItemData(static_cast<std::int64_t>(m_pSettings->m_nYearDivisions));
  m_pTimeOfDayCount->SelectItemData(static_cast<std::int64_t>(m_pSettings->m_nTimeOfDayDivisions));
}

void CDlgMCPAlgorithmSettings::FillSectorCountCombo() { RefillCounts(*m_pSectorCount, {1, 4, 8, 12, 16, 18, 24, 36}); }

void CDlgMCPAlgorithmSettings::FillYearlyDivisionCountCombo() { RefillCounts(*m_pYearCount, {1, 2, 3, 4, 6, 12}); }

void CDlgMCPAlgorithmSettings::FillTimeOfDayDivisionCountCombo() {
  const aeolyx_engine_lib::CLongTermAdjustment* pAdjustment = FindAdjustment();
  if (pAdjustment == nullptr) {
    return;
  }
  // At least 1, so that the remainder below never divides by zero.
  const std::int64_t minutes = std::max<std::int64_t>(1, pAdjustment->m_nTimeStepOfComparisonMinutes);
  std::vector<std::int64_t> choices{1};
  for (const std::int64_t choice : {2, 3, 4, 6, 8, 12, 24}) {
    // Keeps the counts whose divisions are whole multiples of the time step within the day's 1440
    // minutes. A step of 180 offers 1, 2, 4 and 8: 180 * 8 = 1440 fits, while 180 * 3 = 540 leaves
    // a remainder.
    if (1440 % (minutes * choice) == 0) {
      choices.push_back(choice);
    }
  }
  RefillCounts(*m_pTimeOfDayCount, choices);
}

void CDlgMCPAlgorithmSettings::FillSectorCombo() {
  // Read before clear(), which drops the selection.
  const std::int64_t selected = SelectedData(*m_pSector);
  m_pSector->clear();
  if (OffersAllSectors() && m_pSettings->m_nDirectionSectors > 1) {
    // The value -1 is also what SelectedData returns without a selection, so a first fill ends on
    // this entry when it is offered.
    m_pSector->AddItem("<all sectors>", -1);
  }
  const std::uint64_t entries = m_pProperties->GetNumberOfSectorDivisions();
  for (std::uint64_t i = 0; i < entries; ++i) {
    m_pSector->AddItem(m_pProperties->GetSectorDivisionLabel(static_cast<std::int32_t>(i), SectorStyle()),
                       static_cast<std::int64_t>(i));
  }
  m_pSector->SelectItemData(selected);
}

// The selection is kept by index, not by label: index 1 stays index 1 when two divisions become
// four, though it then covers another part of the year.
void CDlgMCPAlgorithmSettings::FillYearlyDivisionCombo() {
  const std::int64_t selected = SelectedData(*m_pYear);
  m_pYear->clear();
  for (std::uint64_t i = 0; i < m_pProperties->GetNumberOfYearDivisions(); ++i) {
    m_pYear->AddItem(m_pProperties->GetYearDivisionLabel(static_cast<std::int32_t>(i)), static_cast<std::int64_t>(i));
  }
  m_pYear->SelectItemData(selected);
}

void CDlgMCPAlgorithmSettings::FillTimeOfDayDivisionCombo() {
  const std::int64_t selected = SelectedData(*m_pTimeOfDay);
  m_pTimeOfDay->clear();
  for (std::uint64_t i = 0; i < m_pProperties->GetNumberOfTimeOfDayDivisions(); ++i) {
    m_pTimeOfDay->AddItem(m_pProperties->GetTimeOfDayDivisionLabel(static_cast<std::int32_t>(i)),
                          static_cast<std::int64_t>(i));
  }
  m_pTimeOfDay->SelectItemData(selected);
}

// The count controls depend on the adjustment's concurrent data, and without an adjustment they
// are all disabled. The view combos depend on the counts in m_pSettings, so the controls must be
// saved or loaded first.
void CDlgMCPAlgorithmSettings::UpdateControls() {
  const aeolyx_engine_lib::CLongTermAdjustment* pAdjustment = FindAdjustment();
  using aeolyx_engine_lib::EMeasurementType;
  const bool bSpeed = pAdjustment != nullptr &&
                      pAdjustment->HasConcurrentData(aeolyx_engine_lib::ToCode(EMeasurementType::HWS));
  const bool bDirection = pAdjustment != nullptr &&
                          pAdjustment->HasConcurrentData(aeolyx_engine_lib::ToCode(EMeasurementType::WD));
  m_pSectorCountLabel->setEnabled(bSpeed && bDirection);
  m_pSectorCount->setEnabled(bSpeed && bDirection);
  m_pYearCountLabel->setEnabled(bSpeed);
  m_pYearCount->setEnabled(bSpeed);
  // A list holding only the choice 1 leaves nothing to choose, as with a time step of 1440
  // minutes.
  const bool bTimes = bSpeed && m_pTimeOfDayCount->count() > 1;
  m_pTimeOfDayCountLabel->setEnabled(bTimes);
  m_pTimeOfDayCount->setEnabled(bTimes);
  // A cutoff keeps the sector combo usable even with a single direction sector.
  m_pSector->setEnabled(m_pSettings->m_nDirectionSectors > 1 || m_pSettings->m_bUseCutoff);
  m_pYear->setEnabled(m_pSettings->m_nYearDivisions > 1);
  m_pTimeOfDay->setEnabled(m_pSettings->m_nTimeOfDayDivisions > 1);
}

// Returns -1 both for "<all sectors>" and for no selection.
int CDlgMCPAlgorithmSettings::GetSelectedSector() const {
  return static_cast<int>(SelectedData(*m_pSector));
}

// A negative index stands for the whole range. With 12 sector entries, sector 3 and year division
// -1, the text is the label of sector 3 followed by ", All Months". The time of day is not part of
// the text.
std::string CDlgMCPAlgorithmSettings::GetDivisionText(const CMCPDivision& division) const {
  const std::uint64_t entries = m_pProperties->GetNumberOfSectorDivisions();
  std::string text = entries < 2 || division.m_iSector < 0
                         ? std::string("All Directions")
                         : m_pProperties->GetSectorDivisionLabel(division.m_iSector, SectorStyle());
  text += ", ";
  text += entries == 0 || m_pProperties->GetNumberOfYearDivisions() < 2 || division.m_iYearDivision < 0
              ? std::string("All Months")
              : m_pProperties->GetYearDivisionLabel(division.m_iYearDivision);
  return text;
}

// The order matters: UpdateControls reads the settings that the save has just written, and the
// callback comes last so that it finds both up to date. The editing flag stays set during the
// callback, so a reload started there respects it, and is cleared afterwards.
void CDlgMCPAlgorithmSettings::OnSettingChanged(bool bNumberEdit) {
  if (bNumberEdit) {
    m_bEditingNumber = true;
  }
  DoDataExchange(true);
  UpdateControls();
  if (m_pCallback != nullptr) {
    m_pCallback->OnAlgorithmSettingsChanged();
  }
  m_bEditingNumber = false;
}

}  // namespace ui
