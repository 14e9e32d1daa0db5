#include "widgets/status/popup_status.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <utility>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "platform/window_messages.h"
#include "widgets/registered_messages.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/status/text_progress_ctrl.h"
#include "widgets/status/window_layout.h"
#include "widgets/utilities/profile_functions.h"

namespace {

constexpr int kTemplateID = 588;
// The window's height in dialog units, and with Cancel shown below the bar.
constexpr int kHeight = 42;
constexpr int kHeightWithCancel = 58;
const QString kPopUpPleaseWait = QStringLiteral("Please wait...");
const QString kIdlePopUpKeeperName = QStringLiteral("aeolyte_idle_status_popup");

// A child of the parent that holds the window given back last, so that
// commands run one after another over the parent make one window, and
// the parent's end ends it.
class CIdlePopUpKeeper final : public QObject {
 public:
  explicit CIdlePopUpKeeper(QObject* pParent) : QObject(pParent) { setObjectName(kIdlePopUpKeeperName); }
  ~CIdlePopUpKeeper() override { delete m_pIdle; }

  CDlgPopUpStatus* Take() { return std::exchange(m_pIdle, nullptr); }
  // False when it already holds one.
  bool Keep(CDlgPopUpStatus* pPopup) {
    if (m_pIdle != nullptr) {
      return false;
    }
    m_pIdle = pPopup;
    return true;
  }

 private:
  CDlgPopUpStatus* m_pIdle = nullptr;
};

CIdlePopUpKeeper* FindKeeper(const QWidget* pParent) {
  if (pParent == nullptr || pParent->thread() != QThread::currentThread()) {
    return nullptr;
  }
  // The keeper comes after the parent's controls: searched from the end it
  // is found at once in a window of many children.
  const QObjectList& children = pParent->children();
  for (auto it = children.crbegin(); it != children.crend(); ++it) {
    if ((*it)->objectName() == kIdlePopUpKeeperName) {
      return dynamic_cast<CIdlePopUpKeeper*>(*it);
    }
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<CDlgPopUpStatus> CDlgPopUpStatus::Create(QWidget* pParent, const std::string& logName, bool bShow,
                                                         std::uint64_t incrementIntervalMs) {
  CIdlePopUpKeeper* pKeeper = FindKeeper(pParent);
  CDlgPopUpStatus* pReused = pKeeper != nullptr ? pKeeper->Take() : nullptr;
  QPointer<QWidget> pOwner(pParent);
  // The window belongs to its thread: a last pointer dropped elsewhere
  // leaves the deletion to that thread. On its own thread it goes back to
  // its parent when it ended clean.
  std::shared_ptr<CDlgPopUpStatus> pPopup(
      pReused != nullptr ? pReused : new CDlgPopUpStatus(incrementIntervalMs), [pOwner](CDlgPopUpStatus* p) {
        if (!p->IsOwnerThread()) {
          p->deleteLater();
          return;
        }
        CIdlePopUpKeeper* pKeeper = nullptr;
        if (pOwner != nullptr && p->ResetForReuse()) {
          pKeeper = FindKeeper(pOwner);
          if (pKeeper == nullptr && pOwner->thread() == QThread::currentThread()) {
            pKeeper = new CIdlePopUpKeeper(pOwner);
          }
        }
        if (pKeeper == nullptr || !pKeeper->Keep(p)) {
          delete p;
        }
      });
  if (pReused != nullptr) {
    pReused->m_nIncrementIntervalMs = incrementIntervalMs;
  }
  if (aeolyx_engine_lib::GetUserPreferences().GetLoggingEnabled() && !logName.empty()) {
    const std::string path = GetOperationLogPath(logName);
    if (!path.empty()) {
      pPopup->OpenLogFile(utilities::WCharFromUTF8(path), true);
    }
  }
  if (pReused != nullptr) {
    pReused->PlaceOverParent(pParent, bShow);
  } else {
    pPopup->CreateOverParent(pParent, bShow);
  }
  return pPopup;
}

std::string CDlgPopUpStatus::GetOperationLogPath(const std::string& logName) {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  if (pApplication == nullptr) {
    return {};
  }
  return utilities::GetCommonAppDataFolder(*pApplication) + "/Logs/Aeolyx_" + logName + ".log";
}

CDlgPopUpStatus::CDlgPopUpStatus(std::uint64_t incrementIntervalMs)
    : CLegacySmartDialog(kTemplateID), m_strStatusText(kPopUpPleaseWait), m_nIncrementIntervalMs(incrementIntervalMs) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  const QRect client = ui::DialogUnitsToPixels(0, 0, 319, kHeight);
  setFixedSize(client.width(), client.height());
}

CDlgPopUpStatus::~CDlgPopUpStatus() = default;

void CDlgPopUpStatus::MakeControls() {
  if (m_pStatusText != nullptr) {
    return;
  }
  m_pStatusText = new QLabel(m_strStatusText, this);
  m_pStatusText->setGeometry(ui::DialogUnitsToPixels(6, 10, 305, 17));
  m_pStatusText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // A text longer than the window goes on to a second line, never cut.
  m_pStatusText->setWordWrap(true);
  m_pProgress = new CTextProgressCtrl(this);
  m_pProgress->setGeometry(ui::DialogUnitsToPixels(20, 29, 276, 6));
  m_pProgress->SetRange(0, 100);
  m_pProgress->hide();
  // The debug line and Cancel are there, hidden, as in the window's
  // template (Escape cancels), until an operation asks for Cancel.
  auto* pDebugText = new QLabel(QStringLiteral("Debug"), this);
  pDebugText->setGeometry(ui::DialogUnitsToPixels(6, 0, 305, 10));
  pDebugText->hide();
  m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
  QObject::connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
  PlaceCancel();
}

void CDlgPopUpStatus::PlaceCancel() {
  const QRect client = ui::DialogUnitsToPixels(0, 0, 319, m_bCancelShown ? kHeightWithCancel : kHeight);
  setFixedSize(client.width(), client.height());
  if (m_pCancel == nullptr) {
    return;
  }
  if (!m_bCancelShown) {
    m_pCancel->setGeometry(ui::DialogUnitsToPixels(270, 1, 36, 12));
    m_pCancel->setDefault(false);
    m_pCancel->hide();
    return;
  }
  QRect cancel = ui::DialogUnitsToPixels(139, 40, 40, 14);
  cancel.setWidth(std::max(cancel.width(), m_pCancel->sizeHint().width()));
  cancel.moveLeft((width() - cancel.width()) / 2);
  m_pCancel->setGeometry(cancel);
  m_pCancel->setDefault(true);
  m_pCancel->show();
  if (isVisible()) {
    m_pCancel->setFocus(Qt::OtherFocusReason);
  }
}

void CDlgPopUpStatus::ShowCancel() {
  m_bCancelShown = true;
  MakeControls();
  PlaceCancel();
  ui::CentreWindow(*this, parentWidget());
  if (isVisible() && IsOwnerThread()) {
    ui::PumpForStatusWindow(*this);
  }
}

QLabel* CDlgPopUpStatus::GetStatusLabel() {
  MakeControls();
  return m_pStatusText;
}

CTextProgressCtrl* CDlgPopUpStatus::GetProgressCtrl() {
  MakeControls();
  return m_pProgress;
}

void CDlgPopUpStatus::setVisible(bool bVisible) {
  if (bVisible) {
    MakeControls();
  }
  CLegacySmartDialog::setVisible(bVisible);
  if (bVisible && m_bCancelShown) {
    // The pop-up's focus is on Cancel; the window it covers keeps the
    // keyboard, and its Escape cancels through the filter below.
    m_pCancel->setFocus(Qt::OtherFocusReason);
  }
  if (bVisible && !m_bTakingKeys) {
    qApp->installEventFilter(this);
    m_bTakingKeys = true;
  } else if (!bVisible && m_bTakingKeys) {
    qApp->removeEventFilter(this);
    m_bTakingKeys = false;
  }
}

bool CDlgPopUpStatus::eventFilter(QObject* pWatched, QEvent* pEvent) {
  const QEvent::Type type = pEvent->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
    return false;
  }
  const auto* pWidget = qobject_cast<const QWidget*>(pWatched);
  const QWidget* pOwner = GetModelessParent() != nullptr ? GetModelessParent()->window() : nullptr;
  // Only the window it covers: a question asked during the operation, in a
  // window of its own, takes its keys.
  if (pWidget == nullptr || pOwner == nullptr || pWidget->window() != pOwner) {
    return false;
  }
  // The operation's window answers the keys of the window it covers:
  // Escape cancels, as on the window itself; nothing else reaches the
  // window below while it is busy.
  if (type == QEvent::KeyPress && static_cast<const QKeyEvent*>(pEvent)->matches(QKeySequence::Cancel)) {
    reject();
  }
  return true;
}

void CDlgPopUpStatus::CreateOverParent(QWidget* pParent, bool bShow) {
  // A window that waits for its interval is never shown and hidden at once.
  CLegacySmartDialog::Create(kTemplateID, pParent, bShow);
  PlaceOverParent(pParent, bShow);
}

void CDlgPopUpStatus::PlaceOverParent(QWidget* pParent, bool bShow) {
  ui::CentreWindow(*this, pParent);
  setEnabled(true);
  // Over a window the keyboard stays with that window: the window
  // manager's activation of a window shown for a moment often arrives
  // after it hid, and the keyboard then stayed with a hidden window (the
  // window below took no key, Escape included, until the user went to
  // another application and back). While shown, this window takes the
  // keys meant for the window below (eventFilter). On its own it takes
  // the keyboard, so that Escape reaches it.
  setAttribute(Qt::WA_ShowWithoutActivating, pParent != nullptr);
  if (bShow) {
    show();
    raise();
    if (pParent == nullptr) {
      activateWindow();
    }
  }
}

bool CDlgPopUpStatus::ResetForReuse() {
  if (!IsWindow() || IsCancelRequested() || HasLogFile()) {
    return false;
  }
  {
    const std::lock_guard lock(GetTaskStackMutex());
    if (!GetTaskStack().empty()) {
      return false;
    }
  }
  hide();
  // What the last run posted is not for the next one.
  if (m_bPostedToSelf.exchange(false)) {
    for (const platform::WindowMessage message :
         {ui::UWM_POPUP_STATUS_MSG, ui::UWM_POPUP_INCREMENT_MSG, ui::UWM_POPUP_STATUS_DEBUG}) {
      QCoreApplication::removePostedEvents(this, static_cast<int>(message));
    }
  }
  {
    const std::lock_guard lock(m_mtxPendingTexts);
    m_dqPendingTexts.clear();
  }
  m_tpLastIncrement.reset();
  ClearExceptions();
  if (m_bCancelShown) {
    m_bCancelShown = false;
    PlaceCancel();
  }
  m_strStatusText = kPopUpPleaseWait;
  if (m_pStatusText != nullptr) {
    m_pStatusText->setText(m_strStatusText);
    m_pProgress->SetPos(0);
    m_pProgress->hide();
  }
  return true;
}

void CDlgPopUpStatus::SetStatusText(const std::string& text, bool /*flag*/) {
  WriteToLog(text);
  if (IsOwnerThread()) {
    m_strStatusText = QString::fromStdU16String(utilities::WCharFromUTF8(text));
    if (m_pStatusText != nullptr) {
      m_pStatusText->setText(m_strStatusText);
    }
    return;
  }
  {
    std::lock_guard lock(m_mtxPendingTexts);
    m_dqPendingTexts.push_back(text);
  }
  m_bPostedToSelf = true;
  platform::PostWindowMessage(this, ui::UWM_POPUP_STATUS_MSG);
}

void CDlgPopUpStatus::WriteToLog(const std::string& text) {
  if (HasLogFile() && !text.empty()) {
    callbacks::ICallbackReceiver::WriteToLog(ui::MakeLogLine(text));
  }
}

void CDlgPopUpStatus::OnTaskStarted() {
  if (!GetTaskStack().empty()) {
    m_bPostedToSelf = true;
    platform::PostWindowMessage(this, ui::UWM_POPUP_STATUS_MSG);
  }
}

void CDlgPopUpStatus::OnProgressChanged() {
  if (GetTaskStack().empty()) {
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (m_tpLastIncrement && now - *m_tpLastIncrement < std::chrono::milliseconds(m_nIncrementIntervalMs)) {
    return;
  }
  m_bPostedToSelf = true;
  platform::PostWindowMessage(this, ui::UWM_POPUP_INCREMENT_MSG);
  m_tpLastIncrement = now;
  // An operation on the window's own thread (a save) lets it show, move
  // its bar and keep the program painted; one on another thread leaves
  // that to the event loop.
  if (IsOwnerThread()) {
    ui::PumpForStatusWindow(*this);
  }
}

// Each message paints now only what it changed: the whole window when it
// comes up, else the label for a new text and the bar for a new position.
// A long operation on the window's thread reports every few tens of
// milliseconds, mostly with nothing new to show.
platform::LRESULT CDlgPopUpStatus::OnPopupStatusMsg(platform::WPARAM /*wParam*/, platform::LPARAM /*lParam*/) {
  const bool bComingUp = !isVisible();
  show();
  std::optional<std::string> text;
  {
    std::lock_guard lock(m_mtxPendingTexts);
    if (!m_dqPendingTexts.empty()) {
      text = std::move(m_dqPendingTexts.front());
      m_dqPendingTexts.pop_front();
    }
  }
  bool bNewText = false;
  if (text) {
    QString shown = QString::fromStdU16String(utilities::WCharFromUTF8(*text));
    bNewText = shown != m_strStatusText;
    if (bNewText) {
      m_strStatusText = std::move(shown);
      m_pStatusText->setText(m_strStatusText);
    }
  }
  if (bComingUp) {
    repaint();
  } else if (bNewText) {
    m_pStatusText->repaint();
  }
  return 0;
}

platform::LRESULT CDlgPopUpStatus::OnPopupIncrementMsg(platform::WPARAM /*wParam*/, platform::LPARAM /*lParam*/) {
  const auto& tasks = GetTaskStack();
  if (tasks.empty()) {
    return 0;
  }
  const int nPos = static_cast<int>(tasks.front().GetProgressFraction() * 100.0f);
  MakeControls();
  if (!m_pProgress->isHidden() && m_pProgress->GetPos() == nPos) {
    return 0;
  }
  m_pProgress->show();
  m_pProgress->SetPos(nPos);  // paints the bar at once
  return 0;
}

void CDlgPopUpStatus::reject() { RequestCancel(); }
