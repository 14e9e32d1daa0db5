#pragma once
// The older dialog base of the status windows: a remembered placement, a
// modeless run over a parent, the thread that made it, and the three status
// messages that engine work posts to it by name.
//
// Unlike CSmartDialog, closing a modeless window only ends the window: the
// object lives on with its owners (the status windows are held by shared
// pointers), and IsWindow() answers false from then on.

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "platform/window_messages.h"

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

// The dialog that configures what an import brought, on the dataset with
// the import's time-stamp position (1 start, 2 middle, 3 end) over the
// parent: IDOK when the user confirmed. The dataset family registers it at
// start-up; without it an import asks nothing.
using FConfigureImportedDataset = std::function<int(aeolyx_engine_lib::CWorkbook& workbook,
                                                    const std::string& datasetID, std::int32_t timeStampPosition,
                                                    QWidget* pParent)>;
void SetImportConfigurationDialog(FConfigureImportedDataset configure);
// The time, in nanoseconds, operations have spent waiting for the user in
// the dialogs they ask on their way (the configuration of an import, a
// converter's location or code), summed since the start: an operation's own
// time is its elapsed time less the growth of this sum.
std::int64_t GetTimeWaitingForUser();

class CLegacySmartDialog : public QDialog {
 public:
  explicit CLegacySmartDialog(int nTemplateID);
  ~CLegacySmartDialog() override;

  // Makes the window modeless over the parent, which owns the window as a
  // window owns another (it stays above it) but never deletes the object;
  // shown unless `bShow` is false.
  bool Create(int nTemplateID, QWidget* pParent, bool bShow = true);
  // Ends the window: its placement is saved and it is hidden for good.
  void DestroyWindow();
  bool IsWindow() const { return !m_bWindowDestroyed; }

  int GetTemplateID() const { return m_nTemplateID; }
  std::thread::id GetOwnerThreadID() const { return m_ownerThreadID; }
  // The window a modeless one was made over; none before Create.
  QWidget* GetModelessParent() const { return m_pModelessParent.data(); }
  bool IsOwnerThread() const { return std::this_thread::get_id() == m_ownerThreadID; }

  void setVisible(bool bVisible) override;

  // The status windows' answers to an import that needs a logger maker's
  // converter (legacy_smart_dialog_converters.cpp). Only on the thread that
  // made the window; elsewhere nothing is shown or stored.
  // Asks for the converter's location or the file's code by the error key
  // ("ERROR_SDR_NOT_FOUND", "ERROR_SYMPHONIE_PRO_NOT_FOUND",
  // "ERROR_SDR_ENCRYPTED_FILE", "ERROR_SYMPHONIE_PRO_ENCRYPTED_FILE"), with
  // the text tried last; true with the answer after OK. `bMoreFiles` turns
  // Cancel into Skip.
  bool RequestConverterInput(const std::string& errorKey, bool bMoreFiles, const std::string& text,
                             std::string& answer);
  // A location the user gave is kept in the settings, where the next import
  // finds it. The code is never kept.
  void RememberConverterLocation(const std::string& errorKey, const std::string& previousLocation,
                                 const std::string& newLocation);

  // The status windows' answer to an import's request to configure what
  // it brought: the registered dialog on the workbook's first dataset;
  // any answer but OK leaves "ERROR_IMPORT_CANCELLED" in `errorKey`. Only
  // on the thread that made the window.
  void ConfigureImportedDatasets(aeolyx_engine_lib::CWorkbook& workbook, std::string& errorKey,
                                 std::int32_t timeStampPosition);

  // The settings section of the placement; empty keeps none.
  std::string m_strPlacementKey;

 protected:
  // The handlers of the three status messages; the base answers 0.
  virtual platform::LRESULT OnPopupStatusMsg(platform::WPARAM wParam, platform::LPARAM lParam);
  virtual platform::LRESULT OnPopupStatusDebug(platform::WPARAM wParam, platform::LPARAM lParam);
  virtual platform::LRESULT OnPopupIncrementMsg(platform::WPARAM wParam, platform::LPARAM lParam);

  bool event(QEvent* pEvent) override;
  void closeEvent(QCloseEvent* pEvent) override;

 private:
  int m_nTemplateID;
  bool m_bPlacementRestored = false;
  bool m_bModeless = false;
  // Gives the window its native window, kept above the owner's.
  void TieToOwnerWindow();

  // The owner window; it never owns the dialog.
  QPointer<QWidget> m_pModelessParent;
  // Whether the native window was tied to the owner's; a window never made
  // modeless has no owner to tie to.
  bool m_bTiedToOwner = true;
  std::thread::id m_ownerThreadID;
  bool m_bWindowDestroyed = false;
};

}  // namespace ui
