/*
 * Carries the life cycle shared by the calculated-column panes. A subclass constructor calls
 * PrepareDefinition, then CreateInPlace fills the lists once, and InitializeControls loads the
 * definition into the controls. Only after that does OnControlChanged pass edits on, first into
 * the definition, then to the control states, then to the host.
 */
#include "ui/dataset/subdlg_cc.h"

#include <QRect>

#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"

namespace ui {
namespace {

std::int32_t ClassOfKind(std::int32_t kind) {
  const aeolyx_engine_lib::SCalculatedColumnKind* pKind = aeolyx_engine_lib::FindCalculatedColumnKind(kind);
  return pKind != nullptr ? pKind->m_iClassCode : aeolyx_engine_lib::CALCULATED_CLASS_NONE;
}

}  // namespace

CSubdlgCC::CSubdlgCC(aeolyx_engine_lib::CDataFrame* pDataFrame,
                     const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition, ICallbackSubdlgCC* pHost,
                     QWidget* pParent)
    : QWidget(pParent), m_pDataFrame(pDataFrame), m_pEditedDefinition(pEditedDefinition), m_pHost(pHost) {
  hide();
}

CSubdlgCC::~CSubdlgCC() = default;

bool CSubdlgCC::CreateInPlace(const QRect& rect) {
  if (!m_bCreated) {
    m_bCreated = true;
    OnInitDialog();
  }
  setGeometry(rect);
  return true;
}

void CSubdlgCC::InitializeControls() {
  if (m_bInitialised) {
    return;
  }
  PrepareControls();
  LoadControls();
  UpdateControlStates();
  // Set last, so that change signals raised while the controls are being loaded end in
  // OnControlChanged without storing half-loaded values.
  m_bInitialised = true;
}

void CSubdlgCC::PrepareDefinition() {
  aeolyx_engine_lib::CCalculatedColumnDefinition* pOwn = GetDefinition();
  const std::int32_t ownClass = ClassOfKind(pOwn->m_iTypeCode);
  // An unknown kind gives CALCULATED_CLASS_NONE. Without this test two unknown kinds would count
  // as the same class and be copied.
  if (m_pEditedDefinition != nullptr && ownClass != aeolyx_engine_lib::CALCULATED_CLASS_NONE &&
      ClassOfKind(m_pEditedDefinition->m_iTypeCode) == ownClass) {
    pOwn->CopyFrom(*m_pEditedDefinition);
  } else if (m_pDataFrame != nullptr) {
    pOwn->InitialiseForDataFrame(*m_pDataFrame);
  }
}

void CSubdlgCC::OnControlChanged() {
  if (!m_bInitialised) {
    return;
  }
  StoreControls();
  UpdateControlStates();
  NotifyHost();
}

void CSubdlgCC::NotifyHost() {
  if (m_pHost != nullptr) {
    m_pHost->OnSubdlgChanged();
  }
}

}  // namespace ui
