#include "ui/common/status/splash.h"

#include <QProgressBar>
#include <QPushButton>
#include <QRect>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/progress_task.h"
#include "ui/common/dialogs/smart_controls.h"
#include "ui/common/status/callback_receivers.h"
#include "ui/common/status/window_layout.h"

namespace {

constexpr int kSplashTemplateID = 630;

}  // namespace

CDlgSplash::CDlgSplash()
    : CBDialog(kSplashTemplateID),
      m_pProgress(new QProgressBar(this)),
      m_pStatusLine1(new CTransparentStatic(this)),
      m_pStatusLine2(new CTransparentStatic(this)),
      m_pVersion(new CTransparentStatic(this)),
      m_pCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  const QRect client = ui::DialogUnitsToPixels(0, 0, 400, 184);
  setFixedSize(client.width(), client.height());
  m_pVersion->setGeometry(ui::DialogUnitsToPixels(225, 1, 171, 10));
  m_pVersion->SetFittedText("Version " + aeolyx_engine_lib::GetUserPreferences().GetVersionDisplayText());
  m_pStatusLine1->setGeometry(ui::DialogUnitsToPixels(35, 108, 364, 10));
  m_pStatusLine2->setGeometry(ui::DialogUnitsToPixels(35, 119, 364, 10));
  m_pStatusLine2->setText(QStringLiteral("Progress:"));
  m_pStatusLine1->m_bPathText = true;
  m_pStatusLine2->m_bPathText = true;
  m_pProgress->setGeometry(ui::DialogUnitsToPixels(70, 132, 259, 7));
  m_pProgress->setRange(0, 100);
  m_pProgress->setTextVisible(false);
  m_pProgress->hide();
  m_pCancel->setGeometry(ui::DialogUnitsToPixels(181, 141, 36, 12));
  QObject::connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
}

CDlgSplash::~CDlgSplash() = default;

void CDlgSplash::CreateOverParent(QWidget* pParent, bool bTaskbarButton) {
  if (!bTaskbarButton) {
    setWindowFlag(Qt::Tool, true);
  }
  Create(kSplashTemplateID, pParent);
  ui::CentreWindow(*this, pParent);
  setEnabled(true);
  raise();
  activateWindow();
}

std::string CDlgSplash::MakeSplashLogLine(const std::string& text) {
  return !text.empty() && text.front() == ';' ? text : ui::MakeLogLine(text);
}

void CDlgSplash::WriteToLog(const std::string& text) {
  if (HasLogFile() && !text.empty()) {
    callbacks::ICallbackReceiver::WriteToLog(MakeSplashLogLine(text));
  }
}

void CDlgSplash::SetStatusText(const std::string& text, bool /*flag*/) {
  WriteToLog(text);
  if (!IsOwnerThread()) {
    return;
  }
  CTransparentStatic* pLine = text.find("Opening") != std::string::npos ? m_pStatusLine1 : m_pStatusLine2;
  pLine->SetFittedText(text);
  // The line has no background of its own: the picture under it repaints.
  ui::InvalidateControlArea(*this, pLine);
  repaint();
}

void CDlgSplash::OnTaskStarted() {
  if (IsOwnerThread() && !GetTaskStack().empty()) {
    m_pProgress->show();
    m_pProgress->repaint();
  }
}

void CDlgSplash::OnTaskFinished(const callbacks::CProgressTask& task) {
  if (IsOwnerThread() && GetTaskStack().size() == 1 && GetTaskStack().front().m_sTaskName == task.GetTaskName()) {
    m_pProgress->hide();
  }
}

void CDlgSplash::OnProgressChanged() {
  if (!IsOwnerThread() || GetTaskStack().empty()) {
    return;
  }
  m_pProgress->setValue(static_cast<int>(GetTaskStack().front().GetProgressFraction() * 100.0f));
  ui::PumpForStatusWindow(*this);
}

bool CDlgSplash::RunImportWizard(aeolyx_engine_lib::CImportFileFormatHandler& /*handler*/,
                                 aeolyx_engine_lib::CTextFileReadSettings& /*settings*/,
                                 std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile>& /*file*/,
                                 std::unique_ptr<aeolyx_engine_lib::CTimedScanResults>& /*scan*/) {
  return false;
}

void CDlgSplash::reject() { RequestCancel(); }
