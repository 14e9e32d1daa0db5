/*
 * Builds the splash's controls once in the constructor, then turns the reports of a running
 * operation into text lines, a bar and log entries. Status texts reach the log from whichever
 * thread reports them, but the widgets change only for reports on the owner thread. The bar
 * follows the task stack: shown at a start, set from the front task at a progress report and
 * hidden when the last task ends. A progress report also pumps messages, which is how a click on
 * Cancel reaches reject() while the operation holds the thread.
 */
#include "widgets/status/splash.h"

#include <QBoxLayout>
#include <QFont>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRect>
#include <thread>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/progress_task.h"
#include "widgets/dialogs/smart_controls.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/status/import_wizard_runner.h"
#include "widgets/status/window_layout.h"

namespace {

constexpr int kSplashTemplateID = 630;

// The splash has no picture: its white texts stand on a dark ground of its
// own, which they contrast with many times over the 4.5 to 1 that texts
// need to be read easily.
const QColor kSplashGround(31, 58, 95);
constexpr int kSplashMarginX = 24;
constexpr int kSplashMarginY = 16;

// A line whose text is fitted to the width the window gives it, never the
// other way round.
void TakeTheGivenWidth(QWidget& line) { line.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed); }

}  // namespace

CDlgSplash::CDlgSplash()
    : CBDialog(kSplashTemplateID),
      m_pProgress(new QProgressBar(this)),
      m_pTitle(new CTransparentStatic(this)),
      m_pStatusLine1(new CTransparentStatic(this)),
      m_pStatusLine2(new CTransparentStatic(this)),
      m_pVersion(new CTransparentStatic(this)),
      m_pCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  QPalette ground = palette();
  ground.setColor(QPalette::Window, kSplashGround);
  setPalette(ground);
  setAutoFillBackground(true);

  QFont titleFont = m_pTitle->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 2);
  titleFont.setBold(true);
  m_pTitle->setFont(titleFont);
  m_pTitle->setText(QString::fromStdString(aeolyx_engine_lib::GetUserPreferences().GetProductName()));
  m_pVersion->SetFittedText("Version " + aeolyx_engine_lib::GetUserPreferences().GetVersionDisplayText());
  m_pVersion->setAlignment(Qt::AlignRight | Qt::AlignBottom);
  m_pStatusLine2->setText(QStringLiteral("Progress:"));
  // A path text that is too long is shortened in its middle, so the file name at its end stays
  // readable.
  m_pStatusLine1->m_bPathText = true;
  m_pStatusLine2->m_bPathText = true;
  // The title is left out: it keeps its natural width, and the version takes the rest of their row
  // through its stretch of 1.
  for (QWidget* pLine : {static_cast<QWidget*>(m_pVersion), static_cast<QWidget*>(m_pStatusLine1),
                         static_cast<QWidget*>(m_pStatusLine2)}) {
    TakeTheGivenWidth(*pLine);
  }
  m_pProgress->setRange(0, 100);
  m_pProgress->setTextVisible(false);
  m_pProgress->setFixedHeight(ui::DialogUnitsToPixels(0, 0, 0, 7).height());
  // The bar comes and goes with the tasks; its place stays, so the window
  // keeps its size.
  QSizePolicy barPolicy = m_pProgress->sizePolicy();
  barPolicy.setRetainSizeWhenHidden(true);
  m_pProgress->setSizePolicy(barPolicy);
  m_pProgress->hide();
  // The click takes the same virtual reject() as Escape, so both only ask for the cancel.
  QObject::connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });

  // Laid out to its texts: the title with the version, the two status
  // lines, the bar and Cancel, top to bottom.
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(kSplashMarginX, kSplashMarginY, kSplashMarginX, kSplashMarginY);
  auto* pHeading = new QHBoxLayout;
  pHeading->addWidget(m_pTitle);
  pHeading->addWidget(m_pVersion, 1);
  pLayout->addLayout(pHeading);
  pLayout->addSpacing(kSplashMarginY / 2);
  pLayout->addWidget(m_pStatusLine1);
  pLayout->addWidget(m_pStatusLine2);
  pLayout->addWidget(m_pProgress);
  pLayout->addWidget(m_pCancel, 0, Qt::AlignHCenter);
  const int nWidth = ui::DialogUnitsToPixels(0, 0, 400, 0).width();
  // heightForWidth answers -1 when nothing in the layout trades height for width; the size hint
  // then gives the height.
  setFixedSize(nWidth, pLayout->heightForWidth(nWidth) > 0 ? pLayout->heightForWidth(nWidth)
                                                           : pLayout->sizeHint().height());
  // Places the controls now instead of at the first show, so the lines have their real widths
  // before a text is fitted to them.
  pLayout->activate();
}

CDlgSplash::~CDlgSplash() = default;

void CDlgSplash::CreateOverParent(QWidget* pParent, bool bTaskbarButton) {
  if (!bTaskbarButton) {
    // Tool windows get no taskbar button. The flag has to come before Create, because changing
    // window flags hides a window already shown.
    setWindowFlag(Qt::Tool, true);
  }
  Create(kSplashTemplateID, pParent);
  ui::CentreWindow(*this, pParent);
  setEnabled(true);
  raise();
  activateWindow();
}

std::string CDlgSplash::MakeSplashLogLine(const std::string& text) {
  // The test for empty comes first, since front() of an empty string is undefined.
  return !text.empty() && text.front() == ';' ? text : ui::MakeLogLine(text);
}

void CDlgSplash::WriteToLog(const std::string& text) {
  // There is no thread test here, so texts from other threads are logged too.
  if (HasLogFile() && !text.empty()) {
    callbacks::ICallbackReceiver::WriteToLog(MakeSplashLogLine(text));
  }
}

void CDlgSplash::SetStatusText(const std::string& text, bool /*flag*/) {
  WriteToLog(text);
  if (!IsOwnerThread()) {
    return;
  }
  // The search is case-sensitive and finds the word anywhere: "Still Opening the workbook" goes to
  // the upper line, "opening" to the lower one.
  CTransparentStatic* pLine = text.find("Opening") != std::string::npos ? m_pStatusLine1 : m_pStatusLine2;
  pLine->SetFittedText(text);
  // The line has no background of its own: the picture under it repaints.
  ui::InvalidateControlArea(*this, pLine);
  // Paints at once, because the operation holds this thread and a queued paint would wait for the
  // next pump.
  repaint();
}

void CDlgSplash::OnTaskStarted() {
  if (IsOwnerThread() && !GetTaskStack().empty()) {
    m_pProgress->show();
    m_pProgress->repaint();
  }
}

void CDlgSplash::OnTaskFinished(const callbacks::CProgressTask& task) {
  // The finishing task must still be on the stack at this call. When an inner task ends the stack
  // holds two or more, so the bar stays for the outer one.
  if (IsOwnerThread() && GetTaskStack().size() == 1 && GetTaskStack().front().m_sTaskName == task.GetTaskName()) {
    m_pProgress->hide();
  }
}

void CDlgSplash::OnProgressChanged() {
  if (!IsOwnerThread() || GetTaskStack().empty()) {
    return;
  }
  // The front task is the outermost, so the bar shows the whole operation. The cast cuts the
  // fraction off: 0.125 gives 12.
  m_pProgress->setValue(static_cast<int>(GetTaskStack().front().GetProgressFraction() * 100.0f));
  ui::PumpForStatusWindow(*this);
}

bool CDlgSplash::IsImportWizardAvailable() const { return ui::IsImportWizardInstalled(); }

bool CDlgSplash::RunImportWizard(aeolyx_engine_lib::CImportFileFormatHandler& handler,
                                 aeolyx_engine_lib::CTextFileReadSettings& settings,
                                 std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile>& file,
                                 std::unique_ptr<aeolyx_engine_lib::CTimedScanResults>& scan) {
  // The wizard is a window and may run only on the owner thread; callers on other threads get
  // false without any question being asked.
  if (std::this_thread::get_id() != GetOwnerThreadId()) {
    return false;
  }
  return ui::AnswerImportWizard(*this, this, handler, settings, file, scan);
}

// The base reject() is not called, as it would hide the dialog while the operation still runs.
void CDlgSplash::reject() { RequestCancel(); }
