#pragma once
// The window with the program's name, two status lines, a progress bar and Cancel that
// shows while workbook and measurement files are opened or imported, and
// the receiver of that operation. Only reports made on the thread that
// made it change the screen; it pumps messages at each progress report,
// letting through only its own input (Cancel) and painting.

#include <memory>
#include <string>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/workbookfiles/file_import_wizard_callback.h"
#include "widgets/controls/small_controls.h"

class QProgressBar;
class QPushButton;

class CDlgSplash : public CBDialog, public callbacks::ICallbackReceiver, public callbacks::IFileImportWizardCallback {
 public:
  CDlgSplash();
  ~CDlgSplash() override;

  // Places the window over the parent (on the screen without one), shows
  // it and brings it to the front. While bTaskbarButton the window has a
  // button of its own in the taskbar (a splash of the program's start).
  void CreateOverParent(QWidget* pParent, bool bTaskbarButton);

  void SetStatusText(const std::string& text, bool flag) override;
  std::thread::id GetOwnerThreadId() const override { return GetOwnerThreadID(); }
  void WriteToLog(const std::string& text) override;
  void OnTaskStarted() override;
  void OnTaskFinished(const callbacks::CProgressTask& task) override;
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

  // Whenever the program installed its wizard; it runs only on the
  // splash's own thread.
  bool IsImportWizardAvailable() const override;
  bool RunImportWizard(aeolyx_engine_lib::CImportFileFormatHandler& handler,
                       aeolyx_engine_lib::CTextFileReadSettings& settings,
                       std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile>& file,
                       std::unique_ptr<aeolyx_engine_lib::CTimedScanResults>& scan) override;

  // The controls, for tests.
  CTransparentStatic* GetStatusLine1() const { return m_pStatusLine1; }
  CTransparentStatic* GetStatusLine2() const { return m_pStatusLine2; }
  CTransparentStatic* GetVersionLabel() const { return m_pVersion; }
  CTransparentStatic* GetTitleLabel() const { return m_pTitle; }
  QProgressBar* GetProgressBar() const { return m_pProgress; }
  QPushButton* GetCancelButton() const { return m_pCancel; }

  // The splash's log line: as the other receivers', and texts beginning
  // with ";" also stay on the line they continue.
  static std::string MakeSplashLogLine(const std::string& text);

 protected:
  // Cancel and Escape: the operation is asked to stop; the window stays
  // until its owner drops it.
  void reject() override;

 private:
  QProgressBar* m_pProgress;
  CTransparentStatic* m_pTitle;
  CTransparentStatic* m_pStatusLine1;
  CTransparentStatic* m_pStatusLine2;
  CTransparentStatic* m_pVersion;
  QPushButton* m_pCancel;
};
