/*
 * Turns the append's reports into rows and a status line, and keeps the window answering the user
 * on the thread that does the reporting. Status, task and progress reports from another thread are
 * dropped; the others work on the row whose index is the append task's current step. A status text
 * is first stored, and Pump later shows it and handles the waiting messages, held back by
 * m_pumpInterval except where a method calls it directly. EnterFinishedState sets m_bFinished,
 * which decides whether Escape and a close request destroy the window or leave it open.
 */
#include "ui/exchange/dlg_status_append.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdio>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "platform/message_pump.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/refused_close.h"
#include "widgets/lists/list_ctrl_status.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/exchange/dlg_append_settings.h"

namespace ui {
namespace {

constexpr const char* kWidthsSection = "UserInterface";
constexpr const char* kWidthsEntry = "StatusAppendColumnWidths";

}  // namespace

CDlgStatusAppend::CDlgStatusAppend()
    : CLegacySmartDialog(IDD_STATUS_APPEND),
      m_pList(new CListCtrlStatus(this)),
      m_pStatusText(new QLabel(QStringLiteral("Status text"), this)),
      m_pCancel(MakeButton(this, IDCANCEL, "Cancel")),
      m_pClose(MakeButton(this, IDC_STATUS_APPEND_CLOSE, "Close")),
      m_pExport(MakeButton(this, IDC_STATUS_APPEND_EXPORT, "Export This List...")) {
  setWindowTitle(QStringLiteral("Status"));
  m_strPlacementKey = "WindowPlacement-StatusAppend";
  SetControlID(*m_pList, IDC_STATUS_APPEND_LIST);
  SetControlID(*m_pStatusText, IDC_STATUS_APPEND_TEXT);
  // Default widths by column index: 0 the row number, 1 the file name, 2 the status, 3 the
  // description, 4 the time steps.
  m_pList->m_mapColumnWidths = {{0, 29}, {1, 240}, {2, 120}, {3, 390}, {4, 55}};
  m_pList->InsertColumns();
  m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The widths the user left last time, else the window's own.
  if (m_pList->LoadColumnWidths(kWidthsSection, kWidthsEntry)) {
    // The loaded widths are read back from the columns so that the map agrees with them: with 250
    // stored for column 1, its entry goes from 240 to 250.
    for (int nColumn = 0; nColumn < m_pList->GetColumnCount(); ++nColumn) {
      m_pList->m_mapColumnWidths[nColumn] = m_pList->GetColumnWidth(nColumn);
    }
  } else {
    m_pList->ApplyColumnWidths();
  }
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(6, 6, 6, 6);
  pLayout->addWidget(m_pList, 1);
  auto* pFoot = new QHBoxLayout();
  pFoot->addWidget(m_pStatusText, 1);
  pFoot->addWidget(m_pCancel);
  pFoot->addStretch();
  pFoot->addWidget(m_pExport);
  pFoot->addWidget(m_pClose);
  pLayout->addLayout(pFoot);
  // A twip is 1/1440 inch, so the least size is 3 inches by just under 2.
  setMinimumSize(utilities::TwipsToPixelsX(4320), utilities::TwipsToPixelsY(2850));
  // The running state.
  m_pClose->hide();
  m_pExport->hide();
  connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(m_pClose, &QPushButton::clicked, this, [this] { DestroyWindow(); });
  connect(m_pExport, &QPushButton::clicked, this, [this] { OnExportList(); });
}

// The list still exists here: Qt deletes child widgets in the base destructor, which runs after
// this body.
CDlgStatusAppend::~CDlgStatusAppend() { m_pList->SaveColumnWidths(kWidthsSection, kWidthsEntry); }

std::shared_ptr<CDlgStatusAppend> CDlgStatusAppend::Create(QWidget* pParent) {
  // The constructor is protected, so std::make_shared could not call it.
  std::shared_ptr<CDlgStatusAppend> pWindow(new CDlgStatusAppend());
  pWindow->resize(std::max(pWindow->minimumWidth(), 760), std::max(pWindow->minimumHeight(), 320));
  const QRect area = pParent != nullptr ? pParent->window()->geometry()
                                        : (QApplication::primaryScreen() != nullptr
                                               ? QApplication::primaryScreen()->availableGeometry()
                                               : QRect(0, 0, 1024, 768));
  // The size must be set before this, since the window's own centre is subtracted. With the 1024
  // by 768 fallback and a 760 by 320 window: (511, 383) - (379, 159) puts the corner at (132,
  // 224).
  pWindow->move(area.center() - pWindow->rect().center());
  // Qualified because the static Create of this class hides the base's method of that name.
  pWindow->CLegacySmartDialog::Create(IDD_STATUS_APPEND, pParent);
  pWindow->setEnabled(true);
  pWindow->raise();
  pWindow->activateWindow();
  return pWindow;
}

// The first report is due at once, as no turn has been taken yet. With 100 ms, a report 60 ms
// after the last turn waits and one after 100 ms goes through.
bool CDlgStatusAppend::IsPumpDue() const {
  return !m_tpLastPump || std::chrono::steady_clock::now() - *m_tpLastPump >= m_pumpInterval;
}

// Handling messages can run OnCancel or closeEvent inside this call, so callers bring their state
// up to date first.
void CDlgStatusAppend::Pump() {
  if (m_strPendingStatusText) {
    m_pStatusText->setText(QString::fromStdString(*m_strPendingStatusText));
    m_strPendingStatusText.reset();
    platform::UpdateWindow(*m_pStatusText);
  }
  // Only this window's input (Cancel) and painting while the append runs:
  // a command started from inside it would change the workbook under it.
  const platform::CPumpRestriction onlyThisWindow({this});
  utilities::PumpMessages();
  // Taken after the messages, so the time spent handling them does not count towards the interval.
  m_tpLastPump = std::chrono::steady_clock::now();
}

// No timer stands behind this: a text stored between two turns stays unseen until a later report
// finds the pump due or a method calls Pump directly.
void CDlgStatusAppend::SetStatusText(const std::string& text, bool /*flag*/) {
  if (!IsOwnerThread()) {
    return;
  }
  // The reports of a file come in bursts: the window shows the latest text
  // and answers the user a few times a second, not at every one.
  m_strPendingStatusText = text;
  if (IsPumpDue()) {
    Pump();
  }
}

// While another task lies on top of the append's, this gives null and the callers leave the rows
// alone. The pointer leads into the task stack and holds only as long as its entry stays there.
const callbacks::STaskEntry* CDlgStatusAppend::GetAppendTask() const {
  const std::deque<callbacks::STaskEntry>& tasks = GetTaskStack();
  if (tasks.empty() || tasks.back().m_sTaskName != aeolyx_engine_lib::AppendTaskName) {
    return nullptr;
  }
  return &tasks.back();
}

std::vector<std::string> CDlgStatusAppend::MakeDisplayNames(const std::vector<std::string>& paths) {
  const std::string common = file_functions::GetCommonDirectory(paths);
  // Two characters are no more than a bare drive such as C:, which is too little to count as a
  // shared folder.
  if (common.size() <= 2) {
    return paths;
  }
  std::vector<std::string> names;
  names.reserve(paths.size());
  for (const std::string& path : paths) {
    std::string name = file_functions::GetRelativePath(path, common);
    // A leading dot and separator say nothing to the user, so ".\a.txt" is listed as "a.txt".
    if (name.rfind(".\\", 0) == 0 || name.rfind("./", 0) == 0) {
      name.erase(0, 2);
    }
    names.push_back(std::move(name));
  }
  return names;
}

void CDlgStatusAppend::SetHotItem(std::uint64_t nRow) {
  // A step past the end of the list is ignored. The row that is already current is not selected
  // again, so repeated reports do not scroll the list back to it.
  if (nRow < static_cast<std::uint64_t>(m_pList->GetItemCount()) && m_pList->currentRow() != static_cast<int>(nRow)) {
    m_pList->selectRow(static_cast<int>(nRow));
    m_pList->scrollToItem(m_pList->item(static_cast<int>(nRow), 0));
  }
}

void CDlgStatusAppend::OnTaskStarted() {
  if (!IsOwnerThread()) {
    return;
  }
  if (const callbacks::STaskEntry* pTask = GetAppendTask()) {
    std::vector<std::string> paths;
    for (std::uint64_t step = 0; step < pTask->GetStepCount(); ++step) {
      paths.push_back(pTask->GetStepName(step));
    }
    // std::none_of is true for an empty range, so a task without steps has to be ruled out
    // separately.
    const bool bNamed = !paths.empty() && std::none_of(paths.begin(), paths.end(),
                                                        [](const std::string& path) { return path.empty(); });
    if (bNamed) {
      m_pList->Fill(MakeDisplayNames(paths));
      // Row 0 is the fallback: if the current step lies outside the list, the second call does
      // nothing and the first row stays selected.
      SetHotItem(0);
      SetHotItem(pTask->m_nStep);
      // Not held back by the interval, so the queued files are visible before the work goes on.
      Pump();
      return;
    }
  }
  if (IsPumpDue()) {
    Pump();
  }
}

void CDlgStatusAppend::OnTaskFinished(const callbacks::CProgressTask& task) {
  if (IsOwnerThread() && task.GetTaskName() == aeolyx_engine_lib::AppendTaskName) {
    // Must come before Pump: an Escape or close request handled there looks at m_bFinished.
    EnterFinishedState();
    // The last rows and the finished state show now.
    Pump();
  }
}

void CDlgStatusAppend::ReportItemSummary(const std::vector<std::array<std::string, 3>>& rows) {
  if (!IsOwnerThread()) {
    return;
  }
  if (const callbacks::STaskEntry* pTask = GetAppendTask()) {
    const int nRow = static_cast<int>(pTask->m_nStep);
    if (nRow < m_pList->GetItemCount()) {
      // Just the first reported row counts, as status, message key and time steps. No rows at all
      // give three empty texts.
      const std::array<std::string, 3> texts = rows.empty() ? std::array<std::string, 3>{} : rows.front();
      // A message key shows as its sentence.
      const std::string description =
          texts[1].empty() ? std::string() : aeolyx_engine_lib::GetUserPreferences().TranslateMessage(texts[1]);
      m_pList->SetStatusTexts(nRow, texts[0], description, texts[2]);
      SetHotItem(static_cast<std::uint64_t>(nRow));
    }
  }
  if (IsPumpDue()) {
    Pump();
  }
}

void CDlgStatusAppend::OnProgressChanged() {
  if (!IsOwnerThread()) {
    return;
  }
  if (const callbacks::STaskEntry* pTask = GetAppendTask()) {
    // Named steps were listed by OnTaskStarted, so progress merely moves the selection. Unnamed
    // ones get a percentage in the status column of their row or, without such a row, the task
    // stack's text in the status line.
    bool bNamed = pTask->GetStepCount() > 0;
    for (std::uint64_t step = 0; bNamed && step < pTask->GetStepCount(); ++step) {
      bNamed = !pTask->GetStepName(step).empty();
    }
    if (bNamed) {
      SetHotItem(pTask->m_nStep);
    } else if (pTask->m_nStep < static_cast<std::uint64_t>(m_pList->GetItemCount())) {
      char text[32];
      // A fraction of 0.4567 shows as "45.7%".
      std::snprintf(text, sizeof(text), "%.1f%%", pTask->GetProgressFraction() * 100.0);
      m_pList->SetCellText(static_cast<int>(pTask->m_nStep), 2, QString::fromLatin1(text));
    } else {
      m_strPendingStatusText = GetTaskStackText();
    }
  }
  if (IsPumpDue()) {
    Pump();
    platform::UpdateWindow(*this);
  }
}

int CDlgStatusAppend::AskAboutExternalProgram(const std::string& errorKey, const std::string& text,
                                              std::string& answer) {
  // Brings the latest status text onto the window before the question comes up, whatever the
  // interval says.
  Pump();
  return RequestConverterInput(errorKey, true, text, answer) ? 1 : 0;
}

void CDlgStatusAppend::RememberExternalProgramLocation(const std::string& errorKey, const std::string& text,
                                                       const std::string& location) {
  RememberConverterLocation(errorKey, text, location);
}

int CDlgStatusAppend::ReviewAppendSettings(aeolyx_engine_lib::SAppendSettingsQuery& query) {
  CDlgAppendSettings dialog(query, this);
  dialog.m_strPlacementSection = "WindowPlacement-AppendSettings";
  if (dialog.DoModal() != IDOK) {
    // Skip File and Cancel both end the dialog without IDOK; the dialog's flag tells them apart.
    // The query's two flags below are set on IDOK alone.
    return dialog.m_bSkipRequested ? SKIP_FILE : CANCEL_APPEND;
  }
  query.m_bApplyToRemainingFiles = dialog.m_bApplyToRemaining;
  query.m_bStoreAsDatasetDefaults = dialog.m_bLoadNextTime;
  return RETRY_WITH_SETTINGS;
}

void CDlgStatusAppend::EnterFinishedState() {
  // Nothing sets this back, so one window serves one append.
  m_bFinished = true;
  m_pCancel->setEnabled(false);
  m_pStatusText->hide();
  m_pClose->show();
  m_pExport->show();
}

void CDlgStatusAppend::OnCancel() {
  // The append stops at its next look at the flag; the window stays.
  RequestCancel();
}

// QDialog's own reject would hide the window even while the append runs, so it is not called.
void CDlgStatusAppend::reject() {
  if (m_bFinished) {
    DestroyWindow();
  } else {
    OnCancel();
  }
}

void CDlgStatusAppend::closeEvent(QCloseEvent* pEvent) {
  // The window is the append's: it goes with the append's end.
  if (m_bFinished) {
    DestroyWindow();
  } else {
    SayWhyTheWindowStays(*this, "The append is running: click Cancel to stop it after the file it is reading, "
                                "then close the window.");
  }
  // Ignored in both cases: at the end DestroyWindow has already done the closing, and before it
  // the window has to stay.
  pEvent->ignore();
}

void CDlgStatusAppend::OnExportList() {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  const std::optional<std::string> path =
      pPrompts->ChooseFileToSave({this, "Export This List", "Text Files (*.txt) | *.txt|All Files (*.*) | *.*||", "txt", {}});
  // No value or an empty path means no file was chosen, and nothing is written.
  if (path && !path->empty()) {
    m_pList->ExportToTextFile(*path);
  }
}

}  // namespace ui
