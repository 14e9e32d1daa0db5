#pragma once
// The small borderless window that shows "Please wait..." and the progress
// of an engine operation a command started. It is also the operation's
// receiver: reports on the thread that made it change it at once, reports
// from other threads are queued and handled as posted messages on its own
// thread. Progress shows only for tasks of that thread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <QString>

#include "engine/foundation/threads/callback_receiver.h"
#include "widgets/legacy_smart_dialog.h"

class QLabel;
class QPushButton;
class CTextProgressCtrl;

class CDlgPopUpStatus : public ui::CLegacySmartDialog, public callbacks::ICallbackReceiver {
 public:
  // Makes the window over the parent (centred on the screen without one),
  // hidden unless bShow; the parent, when given, keeps it above itself.
  // A parent keeps the last window it was given back, if that ended clean
  // (nothing cancelled, no task or log left), and the next call over the
  // same parent gets it again as new: hidden, "Please wait...", no
  // progress, no reports, and none of its earlier posted messages. With the logging preference on and a log name,
  // the operation's log (GetOperationLogPath) is continued; a log that does
  // not open leaves the window without one. Drop the pointer on the thread
  // that made it (elsewhere the window goes on that thread's next turn).
  static std::shared_ptr<CDlgPopUpStatus> Create(QWidget* pParent, const std::string& logName, bool bShow,
                                                 std::uint64_t incrementIntervalMs);

  // "<data folder>/Logs/Aeolyx_<log name>.log"; empty without an installed
  // application.
  static std::string GetOperationLogPath(const std::string& logName);

  ~CDlgPopUpStatus() override;

  void SetStatusText(const std::string& text, bool flag) override;
  std::thread::id GetOwnerThreadId() const override { return GetOwnerThreadID(); }
  void WriteToLog(const std::string& text) override;
  void OnTaskStarted() override;
  void OnProgressChanged() override;
  // The converter questions of an import (no further files to skip to).
  int AskAboutExternalProgram(const std::string& errorKey, const std::string& text, std::string& answer) override {
    return RequestConverterInput(errorKey, false, text, answer) ? 1 : 0;
  }
  void RememberExternalProgramLocation(const std::string& errorKey, const std::string& text,
                                       const std::string& location) override {
    RememberConverterLocation(errorKey, text, location);
  }
  // The configuration of what an import brought.
  void ConfigureDataset(aeolyx_engine_lib::CWorkbook& workbook, std::string& errorKey, int page) override {
    ConfigureImportedDatasets(workbook, errorKey, page);
  }

  // The controls, for the command that runs the operation and for tests;
  // made here if the window has not shown yet.
  QLabel* GetStatusLabel();
  CTextProgressCtrl* GetProgressCtrl();

  // Makes the controls first, when the window shows.
  void setVisible(bool bVisible) override;
  // For an operation that answers a cancel: Cancel shows below the bar and
  // holds the keyboard whenever the window is on screen, so that Escape
  // (or Enter) cancels without a click first. Until the window is given
  // out again. A window on screen is drawn with it at once, on its thread:
  // the operation takes the thread next and gives the window its first turn
  // only with its first report, a tenth of a second on (a short run never).
  void ShowCancel();
  // Null until the controls are made.
  QPushButton* GetCancelButton() const { return m_pCancel; }

 protected:
  explicit CDlgPopUpStatus(std::uint64_t incrementIntervalMs);
  void CreateOverParent(QWidget* pParent, bool bShow);
  // Places the window over the parent again and shows it when bShow.
  void PlaceOverParent(QWidget* pParent, bool bShow);
  // Whether the window ended clean enough to be given out again; if so it
  // is hidden and made as new.
  bool ResetForReuse();

  platform::LRESULT OnPopupStatusMsg(platform::WPARAM wParam, platform::LPARAM lParam) override;
  platform::LRESULT OnPopupIncrementMsg(platform::WPARAM wParam, platform::LPARAM lParam) override;
  // Escape: cancels the operation; the window stays until its owner drops
  // it.
  void reject() override;
  // While shown: the keys of the window it covers.
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  // Most windows are made to wait for their interval and never show: their
  // controls are made when they first show or are asked for.
  void MakeControls();

  // Places Cancel as ShowCancel asks, and the window's height with it.
  void PlaceCancel();

  CTextProgressCtrl* m_pProgress = nullptr;
  QLabel* m_pStatusText = nullptr;
  QPushButton* m_pCancel = nullptr;
  bool m_bCancelShown = false;
  // The text the label shows, kept while there is no label.
  QString m_strStatusText;
  std::deque<std::string> m_dqPendingTexts;
  std::mutex m_mtxPendingTexts;
  std::uint64_t m_nIncrementIntervalMs;
  bool m_bTakingKeys = false;
  std::optional<std::chrono::steady_clock::time_point> m_tpLastIncrement;
  // Set before each message the window posts to itself: a reuse looks for
  // posted messages to drop only then, as the search runs through every
  // event posted on the thread.
  std::atomic<bool> m_bPostedToSelf{false};
};
