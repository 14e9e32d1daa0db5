#pragma once
// The user of the window benchmarks: OK to every message, Cancel to every
// file question, and the program's dialogs accepted or cancelled as asked.

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

#include "platform/user_prompts.h"

namespace aeolyx_engine_lib::bench {

class CBenchUserPrompts final : public platform::IUserPrompts {
 public:
  explicit CBenchUserPrompts(bool bAcceptDialogs) : m_bAcceptDialogs(bAcceptDialogs) {}

  std::vector<std::string> ChooseFilesToOpen(const platform::SFileDialogRequest&, bool) override { return {}; }
  std::optional<std::string> ChooseFileToSave(const platform::SFileDialogRequest&) override { return std::nullopt; }
  platform::EPromptAnswer ShowMessageBox(const platform::SMessageBoxRequest&) override {
    return platform::EPromptAnswer::Ok;
  }
  bool ShowPrintSetup(QWidget*) override { return false; }
  // An accepted dialog is shown and then accepted as its OK would.
  bool RunModalDialog(QDialog& dialog) override {
    if (!m_bAcceptDialogs) {
      return false;
    }
    dialog.show();
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  }

 private:
  bool m_bAcceptDialogs;
};

}  // namespace aeolyx_engine_lib::bench
