#pragma once
// The questions the program puts to the user: file dialogs, message boxes,
// the print set-up and the program's own modal dialogs. Windows ask through
// this interface so that tests answer them from a script
// (scripted_user_prompts_test_helper.h) and never open a modal loop.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace platform {

struct SFileDialogRequest {
  QWidget* pParent = nullptr;
  std::string strTitle;
  // Alternating descriptions and pattern lists, each followed by "|"
  // (file_filter.h).
  std::string strFilter;
  // Without a dot ("aeolyx"); added to a typed name that has no extension.
  std::string strDefaultExtension;
  // The proposed file name, or the folder to start in.
  std::string strInitialPath;
};

enum class EMessageBoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class EMessageBoxIcon { None, Information, Warning, Error, Question };
// The numbers of the answers are those of the system the program comes from.
enum class EPromptAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct SMessageBoxRequest {
  QWidget* pParent = nullptr;
  std::string strText;
  // Empty: the application's name.
  std::string strCaption;
  EMessageBoxButtons eButtons = EMessageBoxButtons::Ok;
  EMessageBoxIcon eIcon = EMessageBoxIcon::None;
};

// The colours of a colour choice as 0x00BBGGRR; the sixteen custom colours
// the dialog offers go in and come back as the user left them.
using CustomColors = std::array<std::uint32_t, 16>;

class IUserPrompts {
 public:
  virtual ~IUserPrompts() = default;
  // The chosen existing files (UTF-8 paths, in the dialog's order); empty
  // when the user cancels.
  virtual std::vector<std::string> ChooseFilesToOpen(const SFileDialogRequest& request, bool bMultiple) = 0;
  // The chosen file name to write; none when the user cancels.
  virtual std::optional<std::string> ChooseFileToSave(const SFileDialogRequest& request) = 0;
  virtual EPromptAnswer ShowMessageBox(const SMessageBoxRequest& request) = 0;
  // The chosen colour; none when the user cancels (the custom colours are
  // then left as they came).
  virtual std::optional<std::uint32_t> ChooseColor(QWidget* pParent, std::uint32_t initial,
                                                   CustomColors& customColors) = 0;
  // True when the user confirmed the printer settings.
  virtual bool ShowPrintSetup(QWidget* pParent) = 0;
  // Runs one of the program's dialogs modally; true when the user accepted
  // it (the dialog has then taken its controls' values).
  virtual bool RunModalDialog(QDialog& dialog) = 0;
  // The chosen existing folder (a UTF-8 path); none when the user cancels.
  // An empty initial folder starts where the dialog last was.
  virtual std::optional<std::string> ChooseFolder(QWidget* pParent, const std::string& strTitle,
                                                  const std::string& strInitialFolder) = 0;
  // Shows the folder in the desktop's file manager; false when the desktop
  // could not be asked. Nothing waits for the manager.
  virtual bool OpenFolder(const std::string& strFolder) = 0;
};

// The prompts as Qt's dialogs.
std::unique_ptr<IUserPrompts> CreateQtUserPrompts();

}  // namespace platform
