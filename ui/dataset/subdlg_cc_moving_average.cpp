/*
 * Edits a moving average definition through two combo boxes and two number edits, and shows the
 * window's length as a duration. OnInitDialog fills the lists, copies the definition into the
 * controls and only then connects the signals. After that a user's change goes to
 * OnControlChanged, StoreControls copies the controls into m_definition, and UpdateControlStates
 * derives the duration label from the definition. The label therefore follows an edit only when
 * storing comes before updating.
 */
#include "ui/dataset/subdlg_cc_moving_average.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "ui/dataset/subdlg_cc_column_choice.h"
#include "ui/dataset/subdlg_cc_fields.h"

namespace ui {
namespace {

using aeolyx_engine_lib::kMicrosecondsPerMinute;
using aeolyx_engine_lib::kNanosecondsPerMicrosecond;

}  // namespace

std::string DescribeWindowDuration(std::int64_t timeStepMicroseconds, std::int32_t windowSize) {
  // Integer division cuts toward zero, so the remainder decides the rounding. A step of 90 seconds
  // gives 1 minute and 30 seconds over, which rounds up to 2; a window of 5 such steps is then
  // shown as 10 minutes.
  std::int64_t minutes = timeStepMicroseconds / kMicrosecondsPerMinute;
  const std::int64_t remainder = timeStepMicroseconds % kMicrosecondsPerMinute;
  if (remainder >= kMicrosecondsPerMinute / 2) {
    // A negative step leaves a negative remainder, and exactly half a minute is not rounded down:
    // -90 seconds stays at -1 minute, while -100 seconds becomes -2.
    ++minutes;
  } else if (remainder < -kMicrosecondsPerMinute / 2) {
    --minutes;
  }
  // The product is 64-bit throughout, because minutes is the leftmost factor and already has that
  // width. The last two factors turn whole minutes into the nanoseconds passed to FormatDuration.
  const std::string duration = aeolyx_engine_lib::GetUserPreferences().FormatDuration(
      minutes * windowSize * kMicrosecondsPerMinute * kNanosecondsPerMicrosecond, '\0', false);
  return "(" + duration + ")";
}

CSubdlgCCMovingAverage::CSubdlgCCMovingAverage(aeolyx_engine_lib::CDataFrame* pDataFrame,
                                               const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
                                               ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pcmbMode(new CCommonComboBox(this)),
      m_pcmbSource(new CComboBoxOfColumns(this)),
      m_pWindow(new QLineEdit(this)),
      m_pDuration(new QLabel(QStringLiteral("(90 minutes)"), this)),
      m_pRecovery(new QLineEdit(this)) {
  SetControlID(*m_pcmbMode, kModeComboID);
  SetControlID(*m_pcmbSource, kSourceComboID);
  SetControlID(*m_pWindow, kWindowEditID);
  SetControlID(*m_pDuration, kDurationID);
  SetControlID(*m_pRecovery, kRecoveryEditID);
  // The validator restrains typing only; setText in LoadControls is not checked against it. Its
  // upper bound fits a 32-bit int, so a complete entry converts without overflow.
  m_pWindow->setValidator(new QIntValidator(0, 1'000'000'000, m_pWindow));
  m_pWindow->setAlignment(Qt::AlignRight);
  m_pRecovery->setAlignment(Qt::AlignRight);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(new QLabel(QStringLiteral("Calculate"), this), 0, 0);
  pGrid->addWidget(m_pcmbMode, 0, 1, 1, 2);
  pGrid->addWidget(new QLabel(QStringLiteral("of"), this), 1, 0);
  pGrid->addWidget(m_pcmbSource, 1, 1, 1, 2);
  pGrid->addWidget(new QLabel(QStringLiteral("Size of averaging window (time steps)"), this), 2, 0);
  pGrid->addWidget(m_pWindow, 2, 1);
  pGrid->addWidget(m_pDuration, 2, 2);
  pGrid->addWidget(new QLabel(QStringLiteral("Minimum data recovery in window (%)"), this), 3, 0);
  pGrid->addWidget(m_pRecovery, 3, 1);
  pGrid->setColumnStretch(1, 1);
  pGrid->setRowStretch(4, 1);
  // Called from this constructor, not the base one: there m_definition would not exist yet and
  // virtual calls would not reach this class's overrides.
  PrepareDefinition();
}

void CSubdlgCCMovingAverage::OnInitDialog() {
  FillLists();
  LoadControls();
  UpdateControlStates();
  // The combo boxes use activated, which fires for a user's choice only, whereas textChanged also
  // fires when code sets the text. Connecting after the first load keeps that load from being
  // taken for an edit.
  connect(m_pcmbMode, &QComboBox::activated, this, [this] { OnControlChanged(); });
  connect(m_pcmbSource, &QComboBox::activated, this, [this] { OnControlChanged(); });
  connect(m_pWindow, &QLineEdit::textChanged, this, [this] { OnControlChanged(); });
  connect(m_pRecovery, &QLineEdit::textChanged, this, [this] { OnControlChanged(); });
}

void CSubdlgCCMovingAverage::FillLists() {
  if (m_pDataFrame != nullptr) {
    // Masters may average the program's own columns too.
    const aeolyx_engine_lib::CColumnExpression query(
        std::string(), aeolyx_engine_lib::STypeSubtypeKey{}, aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
        aeolyx_engine_lib::GetUserPreferences().GetMaster()
            ? aeolyx_engine_lib::EColumnOriginFilter::ANY
            : aeolyx_engine_lib::EColumnOriginFilter::STATIC_OR_USER_GENERATED,
        aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
    m_pcmbSource->FillFromDataColumns(*m_pDataFrame,
                                      aeolyx_engine_lib::CColumnFinderDF(m_pDataFrame).FindColumns(query));
  }
  m_pcmbMode->clear();
  // The position of an entry is the alignment value itself, 0 for trailing and 1 for central,
  // since StoreControls writes the index straight into m_eAlignment. The two entries must keep
  // this order.
  m_pcmbMode->addItem(QStringLiteral("trailing moving average"));
  m_pcmbMode->addItem(QStringLiteral("central moving average"));
  m_pcmbMode->setCurrentIndex(m_definition.m_eAlignment);
}

void CSubdlgCCMovingAverage::UpdateControlStates() {
  if (m_pDataFrame != nullptr) {
    // Reads the window from the definition, not from the edit, so an emptied edit leaves the
    // duration of the last stored window on show. Without a data frame the label keeps its initial
    // text.
    m_pDuration->setText(
        QString::fromStdString(DescribeWindowDuration(m_pDataFrame->GetTimeStep(), m_definition.m_iWindowSize)));
  }
}

void CSubdlgCCMovingAverage::StoreControls() {
  const double recovery = ReadNumberField(*m_pRecovery);
  m_definition.m_eAlignment = m_pcmbMode->currentIndex();
  m_definition.SetFirstSourceColumnID(m_pcmbSource->GetSelectedColumnKey().m_sColumnID);
  // A window that is no integer (an emptied edit) keeps the stored one.
  bool bInteger = false;
  const int nWindow = m_pWindow->text().toInt(&bInteger);
  if (bInteger) {
    m_definition.m_iWindowSize = nWindow;
  }
  m_definition.m_fMinimumRecovery = static_cast<float>(recovery);
}

void CSubdlgCCMovingAverage::LoadControls() {
  {
    // Setting the text would raise textChanged and so reach OnControlChanged while the mode,
    // recovery and source controls still show their old values. The blocker's scope ends straight
    // after, so later typing is noticed again.
    const QSignalBlocker blocker(m_pWindow);
    m_pWindow->setText(QString::number(m_definition.m_iWindowSize));
  }
  m_pcmbMode->setCurrentIndex(m_definition.m_eAlignment);
  WriteNumberField(*m_pRecovery, m_definition.m_fMinimumRecovery);
  if (m_pDataFrame != nullptr) {
    SelectInputColumn(*m_pcmbSource, *m_pDataFrame, m_definition.GetFirstSourceColumn(*m_pDataFrame), false);
  }
}

}  // namespace ui
