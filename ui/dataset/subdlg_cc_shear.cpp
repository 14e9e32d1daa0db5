/*
 * Lets the user take all sensors of one quantity or tick some of them, for subclasses that supply
 * the quantity, the wording and the definition. The pane holds no definition itself: it reads and
 * writes the subclass's one through GetDefinition and the reference returned by UsesAllSensors.
 * OnInitDialog fills the list, loads the state and only then connects the signals, after which
 * each change goes through OnControlChanged.
 */
#include "ui/dataset/subdlg_cc_shear.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include "engine/analysis/calculated/shear/shear_sensor_inputs.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"

namespace ui {

// Grid row 0 is left free for the subclass. The subclass must also call PrepareDefinition, because
// its definition member does not exist yet while this constructor runs.
CSubdlgCCShear::CSubdlgCCShear(aeolyx_engine_lib::CDataFrame* pDataFrame,
                               const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
                               ICallbackSubdlgCC* pHost, QWidget* pParent, int nListID, const SSensorWords& words)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pGrid(new QGridLayout(this)),
      m_pUsing(new QLabel(QString::fromUtf8(words.m_pUsing), this)),
      m_pAll(new QRadioButton(QString::fromUtf8(words.m_pAll), this)),
      m_pSpecific(new QRadioButton(QString::fromUtf8(words.m_pSpecific), this)),
      m_pSensors(new CCheckboxListOfColumns(this)) {
  SetControlID(*m_pAll, kAllSensorsID);
  SetControlID(*m_pSpecific, kSpecificSensorsID);
  SetControlID(*m_pSensors, nListID);
  m_pGrid->addWidget(m_pUsing, 1, 0, Qt::AlignRight);
  m_pGrid->addWidget(m_pAll, 1, 1);
  m_pGrid->addWidget(m_pSpecific, 2, 1);
  m_pGrid->addWidget(m_pSensors, 3, 1);
  m_pGrid->setColumnStretch(1, 1);
  m_pGrid->setRowStretch(3, 1);
}

void CSubdlgCCShear::OnInitDialog() {
  const aeolyx_engine_lib::CDataset* pDataset = m_pDataFrame != nullptr ? m_pDataFrame->GetDataset() : nullptr;
  {
    const QSignalBlocker blocker(m_pSensors);
    if (pDataset != nullptr && pDataset->m_pWorkbook != nullptr) {
      m_pSensors->FillFromWorkbook(
          *pDataset->m_pWorkbook,
          aeolyx_engine_lib::CColumnExpression(
              m_pDataFrame->GetDatasetID(), aeolyx_engine_lib::STypeSubtypeKey{GetSensorType(), GetSensorSubtype()},
              aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE, aeolyx_engine_lib::EColumnOriginFilter::ANY,
              aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER),
          false);
    } else {
      m_pSensors->clear();
    }
    m_pSensors->CheckAllEnabled();
  }
  // Has to precede the connections: currentRowChanged and itemChanged, unlike clicked, also fire
  // for changes made by code.
  LoadControls();
  UpdateControlStates();
  connect(m_pAll, &QRadioButton::clicked, this, [this] { OnControlChanged(); });
  connect(m_pSpecific, &QRadioButton::clicked, this, [this] { OnControlChanged(); });
  connect(m_pSensors, &QListWidget::currentRowChanged, this, [this] { OnControlChanged(); });
  // A tick is stored and validated at once, as a selection change is, so
  // the warning line and OK never lag behind the ticks.
  connect(m_pSensors, &QListWidget::itemChanged, this, [this] { OnControlChanged(); });
}

void CSubdlgCCShear::UpdateControlStates() { m_pSensors->setEnabled(!UsesAllSensors()); }

void CSubdlgCCShear::StoreControls() {
  UsesAllSensors() = m_pAll->isChecked();
  std::vector<std::string> ids;
  // The ticks are stored even when all sensors are used, so switching back to specific sensors
  // finds the earlier selection.
  for (const aeolyx_engine_lib::TriKey& key : m_pSensors->GetCheckedColumnKeys()) {
    ids.push_back(key.m_sColumnID);
  }
  aeolyx_engine_lib::SetSensorColumnIDs(*GetDefinition(), ids);
}

void CSubdlgCCShear::LoadControls() {
  m_pAll->setChecked(UsesAllSensors());
  m_pSpecific->setChecked(!UsesAllSensors());
  // Each tick set here would otherwise emit itemChanged, and the handler would store a half-loaded
  // list over the definition being read.
  const QSignalBlocker blocker(m_pSensors);
  m_pSensors->UncheckAll();
  if (m_pDataFrame != nullptr) {
    // The chosen sensors only: the definition's own answer names every
    // sensor while all are used.
    const aeolyx_engine_lib::CCalculatedColumnDefinition& definition = *GetDefinition();
    // The qualified call bypasses virtual dispatch, so the base class's version runs even where
    // the subclass's definition overrides it.
    for (const aeolyx_engine_lib::CDataColumn* pColumn :
         definition.CCalculatedColumnDefinition::GetInputColumns(*m_pDataFrame)) {
      m_pSensors->CheckColumnKey(pColumn->GetTriKey());
    }
  }
}

}  // namespace ui
