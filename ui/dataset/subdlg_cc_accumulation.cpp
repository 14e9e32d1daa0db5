/*
 * Connects the accumulation's source, period, week start and scale factor controls with the
 * definition the pane holds. OnInitDialog fills the lists before the handlers are connected, and
 * the base class later loads the definition and marks the pane initialised. From then on an edit
 * stores all four values together, and the enabled state of the week start follows from the stored
 * period.
 */
#include "ui/dataset/subdlg_cc_accumulation.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "engine/model/frame/data_frame.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "ui/dataset/subdlg_cc_column_choice.h"
#include "ui/dataset/subdlg_cc_fields.h"

namespace ui {
namespace {

using CAccumulation = aeolyx_engine_lib::CCalculatedColumnDefinitionAccumulation;

}  // namespace

CSubdlgCCAccumulation::CSubdlgCCAccumulation(aeolyx_engine_lib::CDataFrame* pDataFrame,
                                             const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
                                             ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pcmbSource(new CComboBoxOfColumns(this)),
      m_pcmbPeriod(new CComboBoxOfIntegers(this)),
      m_pWeekStartLabel(new QLabel(QStringLiteral("Week begins on"), this)),
      m_pcmbWeekStart(new CComboBoxOfIntegers(this)),
      m_pScaleFactor(new QLineEdit(this)) {
  SetControlID(*m_pcmbSource, kSourceComboID);
  SetControlID(*m_pcmbPeriod, kPeriodComboID);
  SetControlID(*m_pWeekStartLabel, kWeekStartLabelID);
  SetControlID(*m_pcmbWeekStart, kWeekStartComboID);
  SetControlID(*m_pScaleFactor, kScaleFactorID);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(new QLabel(QStringLiteral("Original data column"), this), 0, 0);
  pGrid->addWidget(m_pcmbSource, 0, 1);
  pGrid->addWidget(new QLabel(QStringLiteral("Accumulation period"), this), 1, 0);
  pGrid->addWidget(m_pcmbPeriod, 1, 1);
  pGrid->addWidget(m_pWeekStartLabel, 2, 0);
  pGrid->addWidget(m_pcmbWeekStart, 2, 1);
  pGrid->addWidget(new QLabel(QStringLiteral("Scale factor"), this), 3, 0);
  pGrid->addWidget(m_pScaleFactor, 3, 1);
  pGrid->setColumnStretch(1, 1);
  pGrid->setRowStretch(4, 1);
  // Runs in the constructor body because m_definition exists by then and GetDefinition already
  // resolves to this class.
  PrepareDefinition();
}

void CSubdlgCCAccumulation::OnInitDialog() {
  if (m_pDataFrame != nullptr) {
    FillWithUserColumns(*m_pcmbSource, *m_pDataFrame);
  }
  FillPeriodList();
  FillWeekStartList(*m_pcmbWeekStart);
  UpdateControlStates();
  // activated fires only when the user picks an item, so SelectItemData causes no store.
  // textChanged below also fires when the program sets the text; during the first load
  // OnControlChanged ignores it because the pane is not yet initialised.
  connect(m_pcmbSource, &QComboBox::activated, this, [this] { OnControlChanged(); });
  connect(m_pcmbPeriod, &QComboBox::activated, this, [this] { OnControlChanged(); });
  connect(m_pcmbWeekStart, &QComboBox::activated, this, [this] { OnControlChanged(); });
  connect(m_pScaleFactor, &QLineEdit::textChanged, this, [this] { OnControlChanged(); });
}

void CSubdlgCCAccumulation::FillPeriodList() {
  m_pcmbPeriod->clear();
  // The item data are the definition's own period codes, so StoreControls and LoadControls
  // exchange them without a translation table.
  m_pcmbPeriod->FillFromPairs({{CAccumulation::HOURLY, "hourly"},
                               {CAccumulation::DAILY, "daily"},
                               {CAccumulation::WEEKLY, "weekly"},
                               {CAccumulation::MONTHLY, "monthly"},
                               {CAccumulation::YEARLY, "yearly"}});
  m_pcmbPeriod->SelectItemData(CAccumulation::DAILY);
}

void CSubdlgCCAccumulation::UpdateControlStates() {
  // Reads the definition and not the combo, so after a change StoreControls has to run first. With
  // WEEKLY stored the week start and its label are enabled; with DAILY both are greyed but keep
  // their selection.
  const bool bWeekly = m_definition.m_ePeriod == CAccumulation::WEEKLY;
  m_pWeekStartLabel->setEnabled(bWeekly);
  m_pcmbWeekStart->setEnabled(bWeekly);
}

void CSubdlgCCAccumulation::StoreControls() {
  // Before the first showing the controls hold only the lists' defaults.
  if (!m_bInitialised) {
    return;
  }
  m_definition.m_fScaleFactor = static_cast<float>(ReadNumberField(*m_pScaleFactor));
  m_definition.SetFirstSourceColumnID(m_pcmbSource->GetSelectedColumnKey().m_sColumnID);
  // A list without a selection stores -1 for the period, and the same holds for the week start
  // below. The variable is set back to -1 between the two reads so that the period's code is not
  // carried over.
  std::int64_t code = -1;
  m_definition.m_ePeriod = m_pcmbPeriod->GetSelectedItemData(code) ? static_cast<std::int32_t>(code) : -1;
  code = -1;
  m_definition.m_iWeekStart = m_pcmbWeekStart->GetSelectedItemData(code) ? code : -1;
}

void CSubdlgCCAccumulation::LoadControls() {
  WriteNumberField(*m_pScaleFactor, m_definition.m_fScaleFactor);
  // Without a dataset the source list was never filled, so there is nothing to select; the other
  // controls are loaded all the same.
  if (m_pDataFrame != nullptr) {
    SelectInputColumn(*m_pcmbSource, *m_pDataFrame, m_definition.GetFirstSourceColumn(*m_pDataFrame), false);
  }
  m_pcmbPeriod->SelectItemData(m_definition.m_ePeriod);
  m_pcmbWeekStart->SelectItemData(m_definition.m_iWeekStart);
}

}  // namespace ui
