#pragma once
// The receiver of the database dialogs: every status text the engine
// reports is logged, appended to the dialog's log text and announced to the
// dialog with UWM_DATABASE_IO_STATUS_MSG, whose handler shows the text.
// Reports may come from a worker task: the text is guarded by its mutex and
// the window is never touched from another thread.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <QPointer>
#include <QWidget>

#include "engine/foundation/threads/callback_receiver.h"

namespace ui {

// The log text a dialog shows, written by its receiver from any thread.
class CDialogLogText {
 public:
  // A new line first unless the text begins with a line feed or a blank.
  void Append(const std::string& text);
  void Clear();
  std::string GetText() const;

 private:
  mutable std::mutex m_mutex;
  std::string m_strText;
};

struct SDBInteractionCallback final : public callbacks::ICallbackReceiver {
  // Owned by the thread that makes it; the text and the dialog stay the
  // dialog's.
  static std::shared_ptr<SDBInteractionCallback> Create(CDialogLogText& log, QWidget* pDialog);
  SDBInteractionCallback(CDialogLogText& log, QWidget* pDialog);

  // Opens "<data folder>/Logs/<name>" afresh, readable by its owner alone.
  bool OpenDialogLog(const std::string& fileName);

  void SetStatusText(const std::string& text, bool flag) override;
  std::thread::id GetOwnerThreadId() const override { return m_ownerThread; }
  void WriteToLog(const std::string& text) override;

  // Told, on the owner thread, the fraction done of the outermost task and
  // the name of the innermost one as work on that thread moves on; the
  // dialog is kept painted and answers its buttons meanwhile.
  using ProgressHandler = std::function<void(float fraction, const std::string& task)>;
  void SetProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }
  void OnProgressChanged() override;

 private:
  std::thread::id m_ownerThread;
  ProgressHandler m_progress;
  CDialogLogText& m_log;
  QPointer<QWidget> m_pDialog;
};

// The log file's path of the data folder's "Logs".
std::string GetDialogLogPath(const std::string& fileName);

}  // namespace ui
