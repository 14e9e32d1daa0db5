#pragma once
// The modal dialog in which the user configures the workbook's datasets one
// at a time. The dialog owns the dataset choice and one set of
// configuration-change settings that its pages share. Pages apply every
// edit at once as a step of the visit's session; leaving the dataset (OK,
// Cancel or another dataset in the list) keeps the visit's edits as one
// revision, with a pending rename, or discards them and gives the dataset
// back its unsaved-changes state. A visit without edits leaves no trace.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "widgets/dialogs/embedded_property_sheet.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace aeolyx_engine_lib {
class CDataFrame;
class CDataset;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfDatasets;
class CPageConfig;
struct SInvisibleLogger;

// The warning line at the foot of the dialog: level 0 none, 3 blocks OK.
struct SWarningStatus {
  std::int32_t m_iLevel = 0;
  std::string m_strText;
};

// The text of the support export: the dataset's ID, then the column
// property table of its current frame and of each resampled frame.
std::string DebugExportText(const aeolyx_engine_lib::CDataset& dataset);

class CDlgConfigureDataset : public CDlgEmbeddedPropertySheet, public callbacks::CCallbackTransmitter {
 public:
  static constexpr int kTemplateID = 594;
  static constexpr int kDatasetComboID = 2760;
  static constexpr int kImportingFileID = 4188;
  static constexpr int kDebugExportID = 1452;
  static constexpr int kWarningIconID = 6996;
  static constexpr int kWarningTextID = 6998;
  // Where the openers keep the dialog's placement, and where the dialog
  // keeps its last page.
  static constexpr const char* kPlacementSection = "WindowPlacement-ConfigDataset";
  static constexpr const char* kTabSection = "DlgConfigureDataset";
  static constexpr const char* kTabEntry = "MostRecentTab";
  static constexpr std::int32_t kBlockingWarning = 3;
  // With logging on, the dialog and its pages log into this operation log.
  static constexpr const char* kLogName = "ConfigureDatasetWindow";

  // An empty or unknown ID configures the list's first dataset. The
  // time-stamp position is that of the import being configured (1 start,
  // 2 middle, 3 end), 0 outside an import.
  CDlgConfigureDataset(aeolyx_engine_lib::CWorkbook& workbook, const std::string& datasetID,
                       std::int32_t nTimeStampPosition, QWidget* pParent);
  ~CDlgConfigureDataset() override;

  int GetHelpContextID() const override { return kTemplateID; }

  aeolyx_engine_lib::CWorkbook& GetWorkbook() const { return m_workbook; }
  aeolyx_engine_lib::CModSettingsConfigChange& GetSettings() { return m_settings; }
  const aeolyx_engine_lib::CModSettingsConfigChange& GetSettings() const { return m_settings; }
  std::int32_t GetTimeStampPosition() const { return m_nTimeStampPosition; }
  // The revision of the database interface the dataset was linked with
  // when its visit began; 0 for a dataset without a database link.
  std::int64_t GetDatabaseInterfaceRevision() const { return m_nDatabaseInterfaceRevision; }
  bool IsMaster() const { return m_bMaster; }
  // The column properties of the dataset's frames written to a text file
  // the user names, for support.
  void OnDebugExport();
  const SWarningStatus& GetWarningStatus() const { return m_warning; }
  // The dataset the settings name and its current frame; null when the
  // workbook has no such dataset.
  aeolyx_engine_lib::CDataset* GetDataset() const;
  aeolyx_engine_lib::CDataFrame* GetDataFrame() const;
  CComboBoxOfDatasets* GetDatasetCombo() const { return m_pcmbDatasets; }
  std::vector<CPageConfig*> GetPages() const { return m_apPages; }

  // Starts the visit of the dataset: fresh settings with a new session
  // tag; the active page shows it.
  void SetDataset(const std::string& datasetID);
  // The visit renamed the dataset, or its newest revision holds the
  // visit's edits.
  bool IsConfigurationChanged() const;
  // Applies the settings at their session step through a workbook changer;
  // the first failure is shown. Nothing for a workbook without datasets.
  // With `calculationFollows` the caller calculates the columns next, so
  // the frames left to calculate do not restart their statistics.
  void ApplyConfigChange(bool calculationFollows = false);
  // The settings hold one column rename that the frame refuses, or a
  // blank ID for the edited column.
  bool IsColumnRenameInvalid() const;
  // The warning line, the OK button and the optional controls.
  void UpdateUI();
  // The Escape key of the name field: the dataset keeps its name.
  void RevertDatasetName();

  // OK keeps the visit, Cancel discards it; both close.
  void accept() override;
  void reject() override;

 protected:
  bool OnInitDialog() override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void done(int nResult) override;

 private:
  void OnDatasetChosen();
  // Ends the visit: code 4 keeps, 3 discards; nothing when unchanged.
  void EndVisit(std::int32_t nSessionStep);
  void CommitPageEdits();
  // The dataset row at the top, the pages, the buttons and the warning at
  // the foot.
  void LayOutControls();
  CPageConfig* GetActiveConfigPage() const;

  std::shared_ptr<SInvisibleLogger> m_pLog;
  aeolyx_engine_lib::CWorkbook& m_workbook;
  std::int32_t m_nTimeStampPosition;
  std::int64_t m_nDatabaseInterfaceRevision = 0;
  aeolyx_engine_lib::CModSettingsConfigChange m_settings;
  SWarningStatus m_warning;
  bool m_bMaster = false;

  CComboBoxOfDatasets* m_pcmbDatasets;
  QLabel* m_pDatasetCaption = nullptr;
  QLabel* m_pImportingFile;
  QLabel* m_pWarningIcon;
  QLabel* m_pWarningText;
  QPushButton* m_pHelp;
  QPushButton* m_pOK;
  QPushButton* m_pCancel;
  // Shown only to masters.
  QPushButton* m_pDebugExport = nullptr;
  // Holds the sheet.
  QScrollArea* m_pScroller = nullptr;
  std::vector<CPageConfig*> m_apPages;
};

}  // namespace ui
