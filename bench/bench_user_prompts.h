#pragma once
// The user of the window benchmarks: OK to every message, Cancel to every
// file question, the set folder to a folder question, and the program's
// dialogs accepted or cancelled as asked.

#include <QDialog>

#include <chrono>
#include <cstdint>
#include <functional>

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
  std::optional<std::uint32_t> ChooseColor(QWidget*, std::uint32_t, platform::CustomColors&) override {
    return std::nullopt;
  }
  bool ShowPrintSetup(QWidget*) override { return false; }
  // An accepted dialog is shown and then accepted as its OK would.
  bool RunModalDialog(QDialog& dialog) override {
    if (!m_bAcceptDialogs) {
      return false;
    }
    const auto start = std::chrono::steady_clock::now();
    dialog.show();
    if (m_workDialog) {
      m_workDialog(dialog);
    }
    const auto closing = std::chrono::steady_clock::now();
    dialog.accept();
    m_dClosingMilliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - closing).count();
    m_dDialogMilliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return dialog.result() == QDialog::Accepted;
  }

  std::optional<std::string> ChooseFolder(QWidget*, const std::string&, const std::string&) override {
    return m_folder;
  }
  // The desktop is left alone: a benchmark opens no file manager.
  bool OpenFolder(const std::string&) override { return true; }

  // The answer to every folder question; none cancels.
  std::optional<std::string> m_folder;
  // The time the accepted dialogs took to show and close, in all.
  double m_dDialogMilliseconds = 0.0;
  // The part of it their OK took to close them.
  double m_dClosingMilliseconds = 0.0;
  // What the user does in an accepted dialog before its OK; none: nothing.
  std::function<void(QDialog&)> m_workDialog;

 private:
  bool m_bAcceptDialogs;
};

}  // namespace aeolyx_engine_lib::bench
