#pragma once
// The program's windows and dialogs by the command or template that opens
// them. Each window family registers its members once at start-up through
// its own registration function; the main frame asks this factory, so the
// application shell names no window class, and a command is enabled
// exactly when its window or dialog is registered here.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class IDlgForDockablePaneBase;

// What a command's dialog is opened with: the document's workbook and the
// window it is shown over (the workbook explorer's view).
struct SCommandContext {
  aeolyx_engine_lib::CWorkbook& m_workbook;
  QWidget* m_pParent;
  // The workbook's file (UTF-8); empty for one never saved.
  std::string m_strWorkbookPath = {};
  // The document's title, as the main window's caption shows it.
  std::string m_strDocumentTitle = {};
};

// When a registered command may run.
enum class ECommandAvailability {
  ALWAYS,
  // The workbook holds at least one dataset.
  WITH_DATASET,
  // At least one of the workbook's datasets is active.
  WITH_ACTIVE_DATASET,
  // At least two of the workbook's datasets are active: a comparison.
  WITH_TWO_ACTIVE_DATASETS,
  // A dataset, and the "Master" switch of the settings profile is on.
  WITH_DATASET_IN_MASTER_MODE,
};

class CAnalysisWindowFactory {
 public:
  // Makes a pane's window over the document's workbook; the parent is the
  // frame.
  using FMakeWindow =
      std::function<std::unique_ptr<IDlgForDockablePaneBase>(aeolyx_engine_lib::CWorkbook&, QWidget* pParent)>;
  // Runs a menu command's dialog (modal) to its end; the dialog tells the
  // windows itself when it changed the workbook.
  using FRunDialog = std::function<void(const SCommandContext&)>;

  // Pane windows by their template. A second registration of a template
  // replaces the first.
  void Add(int nDialogID, FMakeWindow makeWindow);
  bool Knows(int nDialogID) const;
  // The registered templates, in increasing number.
  std::vector<int> GetWindows() const;
  // Null for a template the factory does not know and for a window whose
  // construction failed.
  std::unique_ptr<IDlgForDockablePaneBase> MakeWindow(int nDialogID, aeolyx_engine_lib::CWorkbook& workbook,
                                                      QWidget* pParent) const;

  // Dialogs of the Flag, Revise, Tools and other menus by their command,
  // with the template of the dialog the command shows where one names the
  // figures of another window (a report's table) by it.
  void AddCommandDialog(int nCommandID, ECommandAvailability availability, FRunDialog runDialog,
                        int nTemplateID = 0);
  // The registered commands, in increasing number.
  std::vector<int> GetCommandDialogs() const;
  // The command registered with the template; 0 when none is.
  int GetCommandOfTemplate(int nTemplateID) const;
  // False for a command the factory does not know.
  bool IsCommandAvailable(int nCommandID, const aeolyx_engine_lib::CWorkbook& workbook) const;
  // Does nothing for a command the factory does not know. What the dialog
  // throws reaches the caller, which tells the user.
  void RunCommandDialog(int nCommandID, const SCommandContext& context) const;

  // What a family keeps of a workbook between two openings of its dialogs
  // (a remembered dataset, columns, span) is forgotten through these when
  // the document's workbook is replaced: File > New, File > Open and the
  // workbook reopened at start. What the user chose for every workbook
  // (a preference) stays.
  using FForgetWorkbook = std::function<void()>;
  void AddWorkbookForgetter(FForgetWorkbook forget);
  void ForgetWorkbook() const;

 private:
  struct SCommandDialog {
    ECommandAvailability m_eAvailability;
    FRunDialog m_runDialog;
    int m_nTemplateID;
  };
  std::map<int, FMakeWindow> m_makers;
  std::map<int, SCommandDialog> m_commandDialogs;
  std::vector<FForgetWorkbook> m_forgetters;
};

// The program's factory, filled by the families' registration functions
// at start-up before the main window exists, and only read afterwards.
CAnalysisWindowFactory& GetProgramWindowFactory();

}  // namespace ui
