#pragma once
// Receivers of the user interface that have no window of their own, and
// the log writer that the receivers of the user interface share.

#include <memory>
#include <string>

#include "engine/foundation/callback_receiver.h"

namespace ui {

// The log text as the receivers of the user interface write it: on a line
// of its own unless it brings its own line break or indentation.
std::string MakeLogLine(const std::string& text);

// Shows nothing: collects errors, writes status texts to its log when one
// is open, and shows a message box when the engine asks for one. Lives for
// one operation; no progress task ever registers with it.
struct SInvisibleLogger final : public callbacks::ICallbackReceiver {
  static std::shared_ptr<SInvisibleLogger> Create();

  void SetStatusText(const std::string& text, bool flag) override;
  std::thread::id GetOwnerThreadId() const override { return {}; }
  void WriteToLog(const std::string& text) override;
  bool ShowMessage(const std::string& text) override;
};

}  // namespace ui
