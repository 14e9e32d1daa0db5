#pragma once
// The window that shows an append of files onto a dataset while it runs,
// and the append's receiver: a status line, one row per queued file with
// its outcome and time steps, and Cancel, which stops the append between
// files. When a file needs the user's decision it shows the append
// settings dialog and hands the answer back. When the append has ended,
// the window offers Close and Export This List... instead of Cancel.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/editing/modifications/append/append_progress.h"
#include "widgets/legacy_smart_dialog.h"

class QLabel;
class QPushButton;

namespace ui {

class CListCtrlStatus;

inline constexpr int IDD_STATUS_APPEND = 631;
inline constexpr int IDC_STATUS_APPEND_LIST = 5344;
inline constexpr int IDC_STATUS_APPEND_TEXT = 6710;
inline constexpr int IDC_STATUS_APPEND_CLOSE = 1262;
inline constexpr int IDC_STATUS_APPEND_EXPORT = 1442;

class CDlgStatusAppend final : public CLegacySmartDialog, public callbacks::IAppendCallback {
 public:
  // Made over the parent (centred on the screen without one), shown and
  // brought to the front. Drop the pointer on the thread that made it.
  static std::shared_ptr<CDlgStatusAppend> Create(QWidget* pParent);
  ~CDlgStatusAppend() override;

  // Only on the owner thread; shown at the window's next turn of its
  // messages.
  void SetStatusText(const std::string& text, bool flag) override;
  std::thread::id GetOwnerThreadId() const override { return GetOwnerThreadID(); }
  void OnTaskStarted() override;
  void OnTaskFinished(const callbacks::CProgressTask& task) override;
  void OnProgressChanged() override;
  // A file's row: its status, the text of its message key and its time
  // steps.
  void ReportItemSummary(const std::vector<std::array<std::string, 3>>& rows) override;
  int AskAboutExternalProgram(const std::string& errorKey, const std::string& text, std::string& answer) override;
  void RememberExternalProgramLocation(const std::string& errorKey, const std::string& text,
                                       const std::string& location) override;
  // The configuration of what an import brought.
  void ConfigureDataset(aeolyx_engine_lib::CWorkbook& workbook, std::string& errorKey, int page) override {
    ConfigureImportedDatasets(workbook, errorKey, page);
  }
  // The append settings dialog for the file: 1 with the answered settings,
  // 4 after Skip File, 3 after Cancel.
  int ReviewAppendSettings(aeolyx_engine_lib::SAppendSettingsQuery& query) override;

  // Cancel disabled, the status text hidden, Close and Export This List...
  // shown.
  void EnterFinishedState();
  bool IsFinished() const { return m_bFinished; }

  CListCtrlStatus* GetList() const { return m_pList; }
  QLabel* GetStatusLabel() const { return m_pStatusText; }
  QPushButton* GetCancelButton() const { return m_pCancel; }
  QPushButton* GetCloseButton() const { return m_pClose; }
  QPushButton* GetExportButton() const { return m_pExport; }

  // The display names of the queued files: relative to their common
  // folder when it is longer than 2 characters, else the full paths.
  static std::vector<std::string> MakeDisplayNames(const std::vector<std::string>& paths);

  // The least time between two turns of the window's messages while the
  // append reports (0: at every report).
  std::chrono::milliseconds m_pumpInterval{100};

 protected:
  CDlgStatusAppend();
  // Escape: as Cancel while the append runs, as Close once it has ended.
  void reject() override;
  void closeEvent(QCloseEvent* pEvent) override;

 private:
  // The innermost task when it is the append's; null otherwise.
  const callbacks::STaskEntry* GetAppendTask() const;
  void SetHotItem(std::uint64_t nRow);
  void OnCancel();
  void OnExportList();
  // The messages of the window, and what else waits on its thread: when the
  // list is filled and when the append ends, and between those at most
  // every m_pumpInterval.
  void Pump();
  bool IsPumpDue() const;

  CListCtrlStatus* m_pList;
  QLabel* m_pStatusText;
  QPushButton* m_pCancel;
  QPushButton* m_pClose;
  QPushButton* m_pExport;
  bool m_bFinished = false;
  std::optional<std::chrono::steady_clock::time_point> m_tpLastPump;
  // The latest status text, shown at the next turn of the messages.
  std::optional<std::string> m_strPendingStatusText;
};

}  // namespace ui
