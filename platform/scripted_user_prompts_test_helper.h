#pragma once
// Prompts answered from a script, for tests: the test queues the answers in
// the order the code under test must ask; every question is recorded; a
// question that comes unexpected, or of another kind than the next answer,
// or a box without the text its answer expects, fails the test and is
// answered as a cancel; answers left over when the script ends fail it too.

#include <gtest/gtest.h>

#include <QDialog>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/file_filter.h"
#include "platform/user_prompts.h"

namespace platform {

class CScriptedUserPrompts final : public IUserPrompts {
 public:
  enum class EKind { OpenFiles, SaveFile, MessageBox, PrintSetup, Dialog, Color, Folder };

  // Plays the user of a modal dialog, which shows (not modally) while it
  // runs: works its controls and answers whether it accepts the dialog.
  // The dialog's own result is what the code under test gets: a dialog
  // that the user's controls ended (its buttons, Escape, its close) ended
  // as the dialog itself decided, and the test fails when that is not the
  // answer; one left open is ended by the answer, through the dialog's own
  // accept or reject.
  using FDialogUser = std::function<bool(QDialog&)>;

  struct SQuestion {
    EKind eKind;
    std::string strTitle;  // the dialog's title or the box's caption
    std::string strText;   // the box's text
    std::string strFilter;
    std::string strInitialPath;
    EMessageBoxButtons eButtons = EMessageBoxButtons::Ok;
    EMessageBoxIcon eIcon = EMessageBoxIcon::None;
    bool bMultiple = false;
    // A colour choice: the initial colour and the custom colours offered.
    std::uint32_t nInitialColor = 0;
    CustomColors aCustomColors{};
  };

  // The user's colour choice: the colour picked (none cancels) and, when
  // given, the custom colours the user left behind.
  struct SColorAnswer {
    std::optional<std::uint32_t> chosen;
    std::optional<CustomColors> customColors;
  };

  ~CScriptedUserPrompts() override {
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted answer(s) never asked for";
  }

  void AnswerOpenFiles(std::vector<std::string> paths) { m_answers.push_back({EKind::OpenFiles, std::move(paths)}); }
  void AnswerSaveFile(std::optional<std::string> path) { m_answers.push_back({EKind::SaveFile, std::move(path)}); }
  // The user types the path and picks the dialog's file type at the index,
  // as Qt's dialog takes them: a name without extension gets the type's.
  void AnswerSaveFileOfType(std::string typedPath, int typeIndex) {
    m_answers.push_back({EKind::SaveFile, SSaveAsType{std::move(typedPath), typeIndex}});
  }
  void AnswerMessageBox(EPromptAnswer answer) { m_answers.push_back({EKind::MessageBox, answer}); }
  // The answer to a box whose text holds `text`.
  void AnswerMessageBoxSaying(std::string text, EPromptAnswer answer) {
    m_answers.push_back({EKind::MessageBox, answer, std::move(text)});
  }
  void AnswerPrintSetup(bool bConfirmed) { m_answers.push_back({EKind::PrintSetup, bConfirmed}); }
  void AnswerDialog(FDialogUser user) { m_answers.push_back({EKind::Dialog, std::move(user)}); }
  void AnswerColor(SColorAnswer answer) { m_answers.push_back({EKind::Color, std::move(answer)}); }
  // None cancels the picker.
  void AnswerFolder(std::optional<std::string> folder) {
    m_answers.push_back({EKind::Folder, std::move(folder)});
  }

  const std::vector<SQuestion>& GetQuestions() const { return m_questions; }
  // Every folder the code asked the desktop to show, in order; opening is
  // no question, so it needs no script and is always granted.
  const std::vector<std::string>& GetOpenedFolders() const { return m_openedFolders; }

  std::vector<std::string> ChooseFilesToOpen(const SFileDialogRequest& request, bool bMultiple) override {
    SQuestion question = FileQuestion(EKind::OpenFiles, request);
    question.bMultiple = bMultiple;
    auto answer = Take(std::move(question));
    return answer ? std::get<std::vector<std::string>>(*answer) : std::vector<std::string>{};
  }

  std::optional<std::string> ChooseFileToSave(const SFileDialogRequest& request) override {
    auto answer = Take(FileQuestion(EKind::SaveFile, request));
    if (!answer) {
      return std::nullopt;
    }
    if (const auto* typed = std::get_if<SSaveAsType>(&*answer)) {
      return WithFileTypeExtension(typed->strPath, request.strFilter, typed->nTypeIndex, request.strDefaultExtension);
    }
    return std::get<std::optional<std::string>>(*answer);
  }

  EPromptAnswer ShowMessageBox(const SMessageBoxRequest& request) override {
    SQuestion question{EKind::MessageBox, request.strCaption, request.strText, {}, {}, request.eButtons,
                       request.eIcon};
    auto answer = Take(std::move(question));
    return answer ? std::get<EPromptAnswer>(*answer) : EPromptAnswer::Cancel;
  }

  std::optional<std::uint32_t> ChooseColor(QWidget*, std::uint32_t initial, CustomColors& customColors) override {
    SQuestion question{EKind::Color, {}, {}, {}, {}};
    question.nInitialColor = initial;
    question.aCustomColors = customColors;
    auto answer = Take(std::move(question));
    if (!answer) {
      return std::nullopt;
    }
    const auto& color = std::get<SColorAnswer>(*answer);
    if (color.chosen && color.customColors) {
      customColors = *color.customColors;
    }
    return color.chosen;
  }

  bool ShowPrintSetup(QWidget*) override {
    auto answer = Take({EKind::PrintSetup, {}, {}, {}, {}});
    return answer && std::get<bool>(*answer);
  }

  // The dialog's title is recorded; an unscripted dialog is cancelled.
  bool RunModalDialog(QDialog& dialog) override {
    const std::string strTitle = dialog.windowTitle().toStdString();
    auto answer = Take({EKind::Dialog, strTitle, {}, {}, {}});
    // As a modal run begins: no result of an earlier run is left.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    const bool bAccept = answer && std::get<FDialogUser>(*answer)(dialog);
    if (dialog.isVisible()) {
      if (bAccept) {
        dialog.accept();
      } else {
        dialog.reject();
      }
    } else if (answer && bAccept != (dialog.result() == QDialog::Accepted)) {
      ADD_FAILURE() << "the dialog \"" << strTitle << "\" ended " << (bAccept ? "rejected" : "accepted")
                    << " where the script answered it " << (bAccept ? "accepted" : "rejected");
    }
    return dialog.result() == QDialog::Accepted;
  }

  std::optional<std::string> ChooseFolder(QWidget*, const std::string& strTitle,
                                          const std::string& strInitialFolder) override {
    auto answer = Take({EKind::Folder, strTitle, {}, {}, strInitialFolder});
    return answer ? std::get<std::optional<std::string>>(*answer) : std::nullopt;
  }

  bool OpenFolder(const std::string& strFolder) override {
    m_openedFolders.push_back(strFolder);
    return true;
  }

 private:
  struct SSaveAsType {
    std::string strPath;
    int nTypeIndex = 0;
  };
  using Value = std::variant<std::vector<std::string>, std::optional<std::string>, EPromptAnswer, bool, FDialogUser,
                             SColorAnswer, SSaveAsType>;
  struct SAnswer {
    EKind eKind;
    Value value;
    std::string strExpectedText{};  // empty: any text
  };

  static SQuestion FileQuestion(EKind eKind, const SFileDialogRequest& request) {
    return {eKind, request.strTitle, {}, request.strFilter, request.strInitialPath};
  }

  std::optional<Value> Take(SQuestion question) {
    const EKind eKind = question.eKind;
    const std::string strWhat = question.strTitle + " " + question.strText;
    const bool bSays =
        m_answers.empty() || question.strText.find(m_answers.front().strExpectedText) != std::string::npos;
    m_questions.push_back(std::move(question));
    if (m_answers.empty()) {
      ADD_FAILURE() << "unexpected prompt: " << strWhat;
      return std::nullopt;
    }
    if (m_answers.front().eKind != eKind) {
      ADD_FAILURE() << "prompt of another kind than scripted: " << strWhat;
      return std::nullopt;
    }
    if (!bSays) {
      ADD_FAILURE() << "box without the scripted text \"" << m_answers.front().strExpectedText << "\": " << strWhat;
      return std::nullopt;
    }
    Value value = std::move(m_answers.front().value);
    m_answers.pop_front();
    return value;
  }

  std::deque<SAnswer> m_answers;
  std::vector<SQuestion> m_questions;
  std::vector<std::string> m_openedFolders;
};

}  // namespace platform
