/*
 * Runs the modal editor of a calculated column, with one pane per class stacked in a shared area
 * and a class list that decides which pane shows. A change in a pane, the ID field or the class
 * list first stores the controls (DoDataExchange) and then revalidates (UpdateDialogState), which
 * sets the warning line, the units field and the OK button. OK stores the selected pane once more,
 * validates again and closes only when nothing is wrong. The result getters read what the last
 * store saved rather than the controls. Change reports that arrive during set-up are ignored.
 */
#include "ui/dataset/dlg_calculated_column_definition.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/column_units.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "ui/dataset/subdlg_cc_accumulation.h"
#include "ui/dataset/subdlg_cc_combine_by_boom_orientation.h"
#include "ui/dataset/subdlg_cc_air_density.h"
#include "ui/dataset/subdlg_cc_combine_columns.h"
#include "ui/dataset/subdlg_cc_date_time.h"
#include "ui/dataset/subdlg_cc_daws.h"
#include "ui/dataset/subdlg_cc_dew_point.h"
#include "ui/dataset/subdlg_cc_displacement_height.h"
#include "ui/dataset/subdlg_cc_ew_air_density.h"
#include "ui/dataset/subdlg_cc_first_difference.h"
#include "ui/dataset/subdlg_cc_inflow_angle.h"
#include "ui/dataset/subdlg_cc_moving_average.h"
#include "ui/dataset/subdlg_cc_piecewise_linear_function.h"
#include "ui/dataset/subdlg_cc_polynomial_function.h"
#include "ui/dataset/subdlg_cc_reconstruct_and_average.h"
#include "ui/dataset/subdlg_cc_reconstruct_and_average_sd_max.h"
#include "ui/dataset/subdlg_cc_rews.h"
#include "ui/dataset/subdlg_cc_shear_direction.h"
#include "ui/dataset/subdlg_cc_shear_speed.h"
#include "ui/dataset/subdlg_cc_shear_speed_sd.h"
#include "ui/dataset/subdlg_cc_shear_temperature.h"
#include "ui/dataset/subdlg_cc_solar_variables.h"
#include "ui/dataset/subdlg_cc_ti.h"

namespace ui {
namespace {

// The validation codes of the column ID.
constexpr std::int32_t kStatusInvalidDefinition = 2;
// These codes share one number space with those CheckInputs reports, because UpdateDialogState
// passes whichever it ends up with to GetInputStatusMessage.
constexpr std::int32_t kStatusNoColumnID = 3;
constexpr std::int32_t kStatusColumnIDTaken = 4;

// "Column " and one more than the static and user-made calculated columns.
std::string ProposeColumnID(const aeolyx_engine_lib::CDataFrame& frame) {
  const aeolyx_engine_lib::CColumnExpression query(std::string(), aeolyx_engine_lib::STypeSubtypeKey{},
                                                   aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
                                                   aeolyx_engine_lib::EColumnOriginFilter::STATIC_OR_USER_GENERATED,
                                                   aeolyx_engine_lib::EColumnSortOrder::NONE);
  // With 12 matching columns the proposal is "Column 13". Whether that ID is free is decided
  // later, by UpdateDialogState.
  return "Column " + std::to_string(frame.FindColumns(query).size() + 1);
}

}  // namespace

// Members are initialised in declaration order, and the combination pane is built with m_pSpacer,
// so m_pSpacer must stay declared before m_pCombineColumns. The frame may be null: the column
// lookup and the ID proposal are then skipped.
CDlgCalculatedColumnDefinition::CDlgCalculatedColumnDefinition(
    aeolyx_engine_lib::CDataFrame* pDataFrame, const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition,
    const std::string& columnID, QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_pDataFrame(pDataFrame),
      m_pEditedDefinition(pEditedDefinition),
      m_strGivenColumnID(columnID),
      m_pClassLabel(new QLabel(QStringLiteral("Class"), this)),
      m_pcmbClass(new CComboBoxOfIntegers(this)),
      m_pColumnID(new QLineEdit(this)),
      m_pUnitsLabel(new QLabel(QStringLiteral("Units"), this)),
      m_pUnits(new QLineEdit(this)),
      m_pSpacer(new QWidget(this)),
      m_pWarningIcon(new QLabel(this)),
      m_pWarningText(new QLabel(QStringLiteral("Warning message"), this)),
      m_pOK(nullptr),
      m_pCombineColumns(new CSubdlgCCCombineColumns(pDataFrame, pEditedDefinition, this, m_pSpacer)) {
  setWindowTitle(QStringLiteral("Calculated Column Definition"));
  SetControlID(*m_pClassLabel, kClassLabelID);
  SetControlID(*m_pcmbClass, kClassComboID);
  SetControlID(*m_pColumnID, kColumnIDEditID);
  SetControlID(*m_pUnitsLabel, kUnitsLabelID);
  SetControlID(*m_pUnits, kUnitsEditID);
  SetControlID(*m_pWarningIcon, kWarningIconID);
  SetControlID(*m_pWarningText, kWarningTextID);
  // In the order the panes are made, loaded and stored.
  m_aSubdlgs = {
      {aeolyx_engine_lib::CALCULATED_CLASS_COMBINE_COLUMNS, m_pCombineColumns},
      {aeolyx_engine_lib::CALCULATED_CLASS_DATE_TIME,
       new CSubdlgCCDateTime(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_AIR_DENSITY,
       new CSubdlgCCAirDensity(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_SHEAR_SPEED,
       new CSubdlgCCShearSpeed(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_SHEAR_SPEED_SD,
       new CSubdlgCCShearSpeedSD(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_SHEAR_DIRECTION,
       new CSubdlgCCShearDirection(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_SHEAR_TEMPERATURE,
       new CSubdlgCCShearTemperature(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_MOVING_AVERAGE,
       new CSubdlgCCMovingAverage(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_ACCUMULATION,
       new CSubdlgCCAccumulation(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_POLYNOMIAL_FUNCTION,
       new CSubdlgCCPolynomialFunction(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_PIECEWISE_LINEAR_FUNCTION,
       new CSubdlgCCPiecewiseLinearFunction(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_SOLAR_VARIABLES,
       new CSubdlgCCSolarVariables(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_REWS, new CSubdlgCCREWS(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_DAWS, new CSubdlgCCDAWS(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_RECONSTRUCT_AND_AVERAGE,
       new CSubdlgCCReconstructAndAverage(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_RECONSTRUCT_AND_AVERAGE_SD_MAX,
       new CSubdlgCCReconstructAndAverageSDMax(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_COMBINE_BY_BOOM_ORIENTATION,
       new CSubdlgCCCombineByBoomOrientation(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_INFLOW_ANGLE,
       new CSubdlgCCInflowAngle(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_DEW_POINT,
       new CSubdlgCCDewPoint(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_FIRST_DIFFERENCE,
       new CSubdlgCCFirstDifference(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_EW_AIR_DENSITY,
       new CSubdlgCCEWAirDensity(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_TI, new CSubdlgCCTI(pDataFrame, pEditedDefinition, this, m_pSpacer)},
      {aeolyx_engine_lib::CALCULATED_CLASS_DISPLACEMENT_HEIGHT,
       new CSubdlgCCDisplacementHeight(pDataFrame, pEditedDefinition, this, m_pSpacer)},
  };
  auto* pLayout = new QVBoxLayout(this);
  auto* pGrid = new QGridLayout;
  pGrid->addWidget(m_pClassLabel, 0, 0);
  pGrid->addWidget(m_pcmbClass, 0, 1);
  pGrid->addWidget(new QLabel(QStringLiteral("Column ID"), this), 1, 0);
  pGrid->addWidget(m_pColumnID, 1, 1);
  pGrid->addWidget(m_pUnitsLabel, 2, 0);
  pGrid->addWidget(m_pUnits, 2, 1);
  pGrid->setColumnStretch(1, 1);
  pLayout->addLayout(pGrid);
  auto* pSeparator = new cdxCRotBevelLine(this);
  pSeparator->setText(QStringLiteral("Properties"));
  pLayout->addWidget(pSeparator);
  m_pSpacer->setMinimumSize(612, 432);
  auto* pArea = new QGridLayout(m_pSpacer);
  pArea->setContentsMargins(0, 0, 0, 0);
  // All panes share cell (0, 0) and so lie on top of one another; UpdateDialogState shows one and
  // hides the others.
  for (const auto& [classCode, pSubdlg] : m_aSubdlgs) {
    pArea->addWidget(pSubdlg, 0, 0);
  }
  pLayout->addWidget(m_pSpacer, 1);
  auto* pWarning = new QHBoxLayout;
  const int nIcon = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
  m_pWarningIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(nIcon, nIcon));
  m_pWarningIcon->hide();
  m_pWarningText->hide();
  pWarning->addWidget(m_pWarningIcon);
  pWarning->addWidget(m_pWarningText, 1);
  pLayout->addLayout(pWarning);
  AddOkAndHelpButtons(*pLayout, true);
  // Until this lookup m_pOK is null, and UpdateDialogState dereferences it, so no validation may
  // run earlier.
  m_pOK = FindControlAs<QPushButton>(*this, IDOK);
  m_pColumnID->setToolTip(QStringLiteral("This ID uniquely identifies the data column in this dataset"));
  m_pUnits->setToolTip(QStringLiteral("Specify the units of the data column"));
  const aeolyx_engine_lib::CDataColumn* pColumn =
      m_pDataFrame != nullptr ? m_pDataFrame->FindColumnByID(columnID) : nullptr;
  // Whether the column is new depends on the frame knowing the ID, not on pEditedDefinition. For a
  // known column the units are kept twice: m_strUnits follows the field, m_strGivenUnits stays as
  // it was.
  if (pColumn != nullptr) {
    m_strColumnID = pColumn->GetID();
    m_strUnits = pColumn->GetUnitsText();
    m_strGivenUnits = m_strUnits;
    m_bNewColumn = false;
  } else if (m_pDataFrame != nullptr) {
    m_strColumnID = ProposeColumnID(*m_pDataFrame);
  }
}

CDlgCalculatedColumnDefinition::~CDlgCalculatedColumnDefinition() = default;

// The order matters: the class list is filled before a current pane is asked for, that pane is
// initialised before everything is loaded, and the controls are read back so that the saved class
// and texts match the screen before the first validation.
bool CDlgCalculatedColumnDefinition::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  for (const auto& [classCode, pSubdlg] : m_aSubdlgs) {
    pSubdlg->CreateInPlace(m_pSpacer->rect());
  }
  FillClassCombo();
  GetCurrentSubdlg().InitializeControls();
  DoDataExchange(false);
  DoDataExchange(true);
  UpdateDialogState();
  // Connected only after the controls are filled, so the loading above runs none of these
  // handlers.
  connect(m_pcmbClass, &QComboBox::activated, this, [this] { OnSelchangeClass(); });
  connect(m_pColumnID, &QLineEdit::textChanged, this, [this] { OnChangeColumnID(); });
  // Until now a pane that reported a change through OnSubdlgChanged was ignored.
  m_bInitialising = false;
  return false;
}

// A class closed to new columns is still listed when the edited definition belongs to it;
// otherwise such a column could not show its own class.
void CDlgCalculatedColumnDefinition::FillClassCombo() {
  const QSignalBlocker blocker(m_pcmbClass);
  m_pcmbClass->clear();
  for (const auto& entry : m_types.GetClasses()) {
    if (entry.m_bOfferedForNew ||
        (m_pEditedDefinition != nullptr && m_pEditedDefinition->BelongsToClass(entry.m_iClass))) {
      m_pcmbClass->AddItem(entry.m_strName, entry.m_iClass);
    }
  }
  // A kind the type collection does not know selects item data 0. For a new column nothing is
  // selected yet; DoDataExchange(false) makes the first choice.
  if (m_pEditedDefinition != nullptr) {
    const auto* pType = m_types.FindKind(m_pEditedDefinition->m_iTypeCode);
    m_pcmbClass->SelectItemData(pType != nullptr ? pType->m_iClass : 0);
  } else {
    m_pcmbClass->setCurrentIndex(-1);
  }
}

std::int32_t CDlgCalculatedColumnDefinition::GetSelectedClass() const {
  std::int64_t classCode = -1;
  return m_pcmbClass->GetSelectedItemData(classCode) ? static_cast<std::int32_t>(classCode) : -1;
}

CSubdlgCC* CDlgCalculatedColumnDefinition::FindSubdlg(std::int32_t classCode) const {
  for (const auto& [code, pSubdlg] : m_aSubdlgs) {
    if (code == classCode) {
      return pSubdlg;
    }
  }
  return nullptr;
}

// The result is a reference, so callers need no null check. OnInitDialog relies on the fallback
// for a new column, when the list has no selection yet.
CSubdlgCC& CDlgCalculatedColumnDefinition::GetCurrentSubdlg() const {
  CSubdlgCC* pSubdlg = FindSubdlg(GetSelectedClass());
  return pSubdlg != nullptr ? *pSubdlg : *m_pCombineColumns;
}

aeolyx_engine_lib::CCalculatedColumnDefinition* CDlgCalculatedColumnDefinition::GetCurrentDefinition() const {
  return GetCurrentSubdlg().GetDefinition();
}

// True copies the controls into the definitions and members, false goes the other way. A load sets
// the class list last, from the kind of the current pane's definition.
void CDlgCalculatedColumnDefinition::DoDataExchange(bool bSave) {
  if (bSave) {
    for (const auto& [classCode, pSubdlg] : m_aSubdlgs) {
      pSubdlg->StoreControls();
    }
    StoreOwnControls();
    return;
  }
  {
    // setText emits textChanged, whose handler would store controls that are only half loaded.
    const QSignalBlocker blockID(m_pColumnID);
    m_pColumnID->setText(QString::fromStdString(m_strColumnID));
  }
  m_pUnits->setText(QString::fromStdString(m_strUnits));
  for (const auto& [classCode, pSubdlg] : m_aSubdlgs) {
    pSubdlg->LoadControls();
  }
  // For a new column this is the combination pane's definition, so its class becomes the initial
  // choice.
  const aeolyx_engine_lib::CCalculatedColumnDefinition* pDefinition = GetCurrentDefinition();
  const auto* pType = pDefinition != nullptr ? m_types.FindKind(pDefinition->m_iTypeCode) : nullptr;
  const QSignalBlocker blockClass(m_pcmbClass);
  m_pcmbClass->SelectItemData(pType != nullptr ? pType->m_iClass : 0);
}

// GetSavedSubdlg, GetResultColumnID and GetUnitsText all answer from the three members set here.
void CDlgCalculatedColumnDefinition::StoreOwnControls() {
  m_strColumnID = m_pColumnID->text().toStdString();
  m_strUnits = m_pUnits->text().toStdString();
  m_iSavedClass = GetSelectedClass();
}

// Apart from the ID and the selected class, which are read from their controls, this works on the
// panes' definitions. A change in a pane therefore has to be stored before it is called.
void CDlgCalculatedColumnDefinition::UpdateDialogState() {
  const std::int32_t selected = GetSelectedClass();
  for (const auto& [classCode, pSubdlg] : m_aSubdlgs) {
    pSubdlg->setVisible(classCode == selected);
  }
  const aeolyx_engine_lib::CCalculatedColumnDefinition* pDefinition = GetCurrentDefinition();
  // The class list is locked when the class of the current kind is not offered for new columns, so
  // such a column cannot be moved to another class.
  const auto* pClass = m_types.FindClassOfKind(pDefinition->m_iTypeCode);
  const bool bClassOpen = pClass != nullptr && pClass->m_bOfferedForNew;
  m_pClassLabel->setEnabled(bClassOpen);
  m_pcmbClass->setEnabled(bClassOpen);
  // The inputs' units are the ones a ratio compares its inputs with: two
  // speeds in m/s divide into a pure number.
  aeolyx_engine_lib::SUnits units;
  if (m_pDataFrame != nullptr) {
    const std::vector<aeolyx_engine_lib::CDataColumn*> inputs = pDefinition->GetInputColumns(*m_pDataFrame);
    if (!inputs.empty()) {
      units = inputs.front()->GetUnits();
    }
  }
  // The units variable goes in as the first input's units, or default ones without inputs, and
  // comes back as the result's units when the kind fixes them. The field is then closed to typing.
  const bool bFixedUnits = m_pDataFrame != nullptr && pDefinition->GetOutputUnits(*m_pDataFrame, units);
  m_pUnitsLabel->setEnabled(!bFixedUnits);
  m_pUnits->setEnabled(!bFixedUnits);
  // A nonzero unit code is turned into its text; with code 0 the free text in m_sUnits is shown.
  if (bFixedUnits) {
    m_pUnits->setText(QString::fromStdString(units.m_iUnits != 0 ? utilities::GetUnitText(units.m_iUnits)
                                                                 : units.m_sUnits));
  } else if (m_bUnitsFromKind) {
    // The last kind's units are not this kind's: a ratio of two speeds is
    // no speed.
    m_pUnits->setText(QString::fromStdString(m_strGivenUnits));
  }
  // Remembered for the next call, because only the step from fixed to free units restores the
  // given text. Units the user types while they stay free survive later validations.
  m_bUnitsFromKind = bFixedUnits;
  // Each later check overwrites the status, so an ID problem hides a missing pane, and a missing
  // pane hides an input problem. With an empty ID and bad inputs the warning is about the ID.
  std::int32_t status = 0;
  bool bValid = m_pDataFrame != nullptr && pDefinition->CheckInputs(*m_pDataFrame, status);
  if (FindSubdlg(selected) == nullptr) {
    // No pane edits this class: OK would keep the fallback's definition.
    bValid = false;
    status = kStatusInvalidDefinition;
  }
  const std::string typed = m_pColumnID->text().toStdString();
  // An edited column may keep its own ID although the frame already uses it. A new column, or an
  // edited one whose ID was changed, needs a free ID.
  if (typed.empty()) {
    bValid = false;
    status = kStatusNoColumnID;
  } else if (m_pDataFrame != nullptr && (m_bNewColumn || typed != m_strGivenColumnID) &&
             !m_pDataFrame->IsColumnIDAvailable(typed)) {
    bValid = false;
    status = kStatusColumnIDTaken;
  }
  m_bValid = bValid;
  m_pWarningText->setText(QString::fromStdString(aeolyx_engine_lib::GetInputStatusMessage(status)));
  m_pWarningText->setVisible(!bValid);
  m_pWarningIcon->setVisible(!bValid);
  m_pOK->setEnabled(bValid);
}

// Two rounds are needed: the first stores the old state and shows the chosen pane, then
// InitializeControls may fill that pane, and the second takes in what it filled.
void CDlgCalculatedColumnDefinition::OnSelchangeClass() {
  if (!m_bInitialising) {
    DoDataExchange(true);
    UpdateDialogState();
  }
  GetCurrentSubdlg().InitializeControls();
  // The first showing of a pane loads it: validate what it now holds.
  DoDataExchange(true);
  UpdateDialogState();
  m_pcmbClass->setFocus();
}

void CDlgCalculatedColumnDefinition::OnChangeColumnID() {
  if (!m_bInitialising) {
    DoDataExchange(true);
    UpdateDialogState();
  }
}

void CDlgCalculatedColumnDefinition::OnSubdlgChanged() {
  if (!m_bInitialising) {
    DoDataExchange(true);
    UpdateDialogState();
  }
}

void CDlgCalculatedColumnDefinition::accept() {
  // Only the selected pane is kept, and a hidden pane's controls are as the
  // last exchange stored them: every change of a pane or of the class
  // stores all panes, and a hidden pane takes no input.
  StoreOwnControls();
  GetSavedSubdlg().StoreControls();
  // What OK keeps is validated again, whatever the panes last reported.
  UpdateDialogState();
  // If the fresh validation fails, the dialog stays open with the warning that UpdateDialogState
  // has just set.
  if (m_bValid) {
    CHTMLHelpDialog::accept();
  }
}

// Goes by the class saved at the last store, not by the list, with the same fallback as
// GetCurrentSubdlg.
CSubdlgCC& CDlgCalculatedColumnDefinition::GetSavedSubdlg() const {
  CSubdlgCC* pSubdlg = FindSubdlg(m_iSavedClass);
  return pSubdlg != nullptr ? *pSubdlg : *m_pCombineColumns;
}

const aeolyx_engine_lib::CCalculatedColumnDefinition* CDlgCalculatedColumnDefinition::GetResultDefinition() {
  return GetSavedSubdlg().GetDefinition();
}

// Tries the typed ID first, accepting it if it is the given one or is free, then the definition's
// default name if that is free, and last a unique ID made by the frame. Without a frame a typed ID
// is returned unchecked, and an empty one gives an empty result.
std::string CDlgCalculatedColumnDefinition::GetResultColumnID() const {
  if (!m_strColumnID.empty()) {
    if (m_strColumnID == m_strGivenColumnID) {
      return m_strGivenColumnID;
    }
    if (m_pDataFrame == nullptr || m_pDataFrame->IsColumnIDAvailable(m_strColumnID)) {
      return m_strColumnID;
    }
  }
  if (m_pDataFrame == nullptr) {
    return std::string();
  }
  std::string proposal;
  if (GetSavedSubdlg().GetDefinition()->GetDefaultName(*m_pDataFrame, proposal) && !proposal.empty() &&
      m_pDataFrame->IsColumnIDAvailable(proposal)) {
    return proposal;
  }
  return m_pDataFrame->MakeUniqueColumnID(std::string());
}

}  // namespace ui
