/*
 * Lets the user pick a measured wind speed and type a target air density, and keeps both in the
 * pane's definition. Opening fills the combo box, loads the definition into the controls and only
 * then connects the signals, so the first load does not count as an edit. Later edits go through
 * OnControlChanged, and StoreControls passes the controls' values to the definition. Without a
 * data frame only the target is loaded and stored.
 */
#include "ui/dataset/subdlg_cc_daws.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "ui/dataset/subdlg_cc_column_choice.h"
#include "ui/dataset/subdlg_cc_fields.h"

namespace ui {

CSubdlgCCDAWS::CSubdlgCCDAWS(aeolyx_engine_lib::CDataFrame* pDataFrame,
                             const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited, ICallbackSubdlgCC* pHost,
                             QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pSpeedLabel(new QLabel(QStringLiteral("Measured wind speed"), this)),
      m_pcmbSpeed(new CComboBoxOfColumns(this)),
      m_pTarget(new QLineEdit(this)) {
  SetControlID(*m_pSpeedLabel, kSpeedLabelID);
  SetControlID(*m_pcmbSpeed, kSpeedComboID);
  SetControlID(*m_pTarget, kTargetEditID);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(m_pSpeedLabel, 0, 0);
  pGrid->addWidget(m_pcmbSpeed, 0, 1);
  pGrid->addWidget(new QLabel(QStringLiteral("Target air density (kg/m³)"), this), 1, 0);
  pGrid->addWidget(m_pTarget, 1, 1);
  pGrid->setColumnStretch(1, 1);
  pGrid->setRowStretch(2, 1);
  PrepareDefinition();
}

void CSubdlgCCDAWS::OnInitDialog() {
  if (m_pDataFrame != nullptr) {
    // The static and user-made mean speeds, in display order.
    const aeolyx_engine_lib::CColumnExpression query(
        std::string(), aeolyx_engine_lib::STypeSubtypeKey{3, 1}, aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
        aeolyx_engine_lib::EColumnOriginFilter::STATIC_OR_USER_GENERATED, aeolyx_engine_lib::EColumnSortOrder::NONE);
    // Two searches are made: the first selects the columns by type and origin without sorting, the
    // second takes just their keys and puts them in display order.
    const aeolyx_engine_lib::CColumnFinderDF finder(m_pDataFrame);
    std::vector<aeolyx_engine_lib::TriKey> keys;
    for (const aeolyx_engine_lib::CDataColumn* pColumn : finder.FindColumns(query)) {
      keys.push_back(pColumn->GetTriKey());
    }
    aeolyx_engine_lib::CColumnExpression ordered(keys);
    ordered.m_eSortOrder = aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER;
    // With no key found, an empty list is passed directly, so the finder is never asked with an
    // expression that names no column.
    m_pcmbSpeed->FillFromDataColumns(*m_pDataFrame,
                                     keys.empty() ? std::vector<aeolyx_engine_lib::CDataColumn*>()
                                                  : finder.FindColumns(ordered));
  }
  LoadControls();
  UpdateControlStates();
  connect(m_pcmbSpeed, &QComboBox::activated, this, [this] { OnControlChanged(); });
  // A target that is no number keeps OK off as it is typed.
  connect(m_pTarget, &QLineEdit::textChanged, this, [this] { OnControlChanged(); });
}

// A frame without a matching speed leaves the combo box empty, and it is greyed with its label;
// the target stays editable.
void CSubdlgCCDAWS::UpdateControlStates() {
  const bool bAny = m_pcmbSpeed->count() > 0;
  m_pSpeedLabel->setEnabled(bAny);
  m_pcmbSpeed->setEnabled(bAny);
}

void CSubdlgCCDAWS::StoreControls() {
  // A text without a digit gives NaN, which survives the cast to float and so reaches the
  // definition as NaN.
  const auto target = static_cast<float>(ReadNumberField(*m_pTarget));
  if (m_pDataFrame != nullptr) {
    // The frame goes along with the speed's ID because the definition also looks up its air
    // density there.
    m_definition.SetInputsFromSpeedColumnID(*m_pDataFrame, m_pcmbSpeed->GetSelectedColumnKey().m_sColumnID);
  }
  m_definition.m_fTargetAirDensity = target;
}

void CSubdlgCCDAWS::LoadControls() {
  // The float widens to double here: 1.225 becomes about 1.22500002, which the field's seven
  // significant digits still show as 1.225.
  WriteNumberField(*m_pTarget, m_definition.m_fTargetAirDensity);
  if (m_pDataFrame != nullptr) {
    SelectInputColumn(*m_pcmbSpeed, *m_pDataFrame, m_definition.GetFirstSourceColumn(*m_pDataFrame), false);
  }
}

}  // namespace ui
