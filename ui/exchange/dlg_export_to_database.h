#pragma once
// File > Export to Database: the workbook's datasets with what an export to
// the chosen saved connection would do to each; the ticked ones are
// exported one after the other with the engine's reports in the log pane,
// and the run stops at a dataset that fails. The dialog also manages the
// saved connections and tests the chosen one.

#include <memory>
#include <string>
#include <vector>

#include "engine/io/database/dataset_parameters.h"
#include "engine/vocabulary/import/reached_database.h"
#include "ui/exchange/db_interaction_callback.h"
#include "widgets/dialogs/html_help_dialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CComboBoxOfDBconnections;
class CListCtrlDatasetsExport;
class CSavedConnectionButtons;

class CDlgExportToDatabase : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 540;
  static constexpr int kConnectionsID = 2730;
  static constexpr int kEditID = 1432;
  static constexpr int kAddID = 1498;
  static constexpr int kRemoveID = 1418;
  static constexpr int kTestID = 1656;
  static constexpr int kDescriptionID = 3820;
  static constexpr int kListID = 5362;
  static constexpr int kLogID = 6872;
  static constexpr int kIconID = 6996;
  static constexpr int kMessageID = 4960;

  CDlgExportToDatabase(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent);
  ~CDlgExportToDatabase() override;

  int GetHelpContextID() const override { return kTemplateID; }

  // Lists the workbook against the chosen connection's database again.
  void OnConnectionChanged(bool clearLog);
  void OnTestConnection();
  void OnExport();
  // True when no ticked dataset needs an export.
  bool AllTickedUpToDate() const;
  QString GetMessage() const;
  std::string GetLogText() const { return m_log.GetText(); }
  CListCtrlDatasetsExport& GetList() const { return *m_pList; }

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* pEvent) override;

 private:
  void UpdateControls();
  void ShowLog();
  void ClearLog();

  aeolyx_engine_lib::CWorkbook& m_workbook;
  std::string m_strFolder;
  std::string m_strError;
  std::string m_strDBUserName;
  // What the driver reported it reached when the list was read; nothing
  // known where it was not.
  aeolyx_engine_lib::SReachedDatabase m_reachedDatabase;
  std::vector<aeolyx_engine_lib::SDatasetParameters> m_aDatabaseDatasets;
  bool m_bBusy = false;
  bool m_bShowLog = false;
  CDialogLogText m_log;
  std::shared_ptr<SDBInteractionCallback> m_pCallback;

  CComboBoxOfDBconnections* m_pConnections;
  CSavedConnectionButtons* m_pButtons;
  QPushButton* m_pTest;
  QPlainTextEdit* m_pDescription;
  QLabel* m_pListLabel;
  CListCtrlDatasetsExport* m_pList;
  QPlainTextEdit* m_pLog;
  QLabel* m_pIcon;
  QLabel* m_pMessage;
  QPushButton* m_pExport;
  QPushButton* m_pClose;
};

}  // namespace ui
