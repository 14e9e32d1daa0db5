#pragma once
// The base of the export dialog's pages. A page owns its own export
// settings, with the export kind fixed at construction, and the controls
// every page shares: the "Include" list of flags with its "Select all", the
// "File preview" divider and the read-only preview. It runs the exporter's
// check of its settings, drives the dialog's status line and "Export..."
// button from it, and previews by a real export in preview mode into a
// folder of its own that no other user can reach.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/export/export_settings.h"
#include "engine/vocabulary/time/date_range.h"
#include "widgets/dialogs/smart_property_page.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;

namespace aeolyx_engine_lib {
class CDataFrame;
class CDataset;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace callbacks {
class ICallbackReceiver;
}

namespace ui {

class CCheckboxListOfColumns;
class CCheckboxListOfFlags;
class CCommonCheckListBox;
class CDlgFileExport;
class cdxCRotBevelLine;

class CPageExportBase : public CSmartPropertyPage {
 public:
  static constexpr int kIncludeLabelID = 4296;
  static constexpr int kFlagListID = 4298;
  static constexpr int kSelectAllFlagsID = 2376;
  static constexpr int kPreviewDividerID = 5196;
  static constexpr int kPreviewID = 5738;

  CPageExportBase(aeolyx_engine_lib::CWorkbook& workbook, aeolyx_engine_lib::EExportKind kind, int nTemplateID,
                  CDlgFileExport& dialog);
  ~CPageExportBase() override;

  int GetHelpContextID() const override { return GetTemplateID(); }

  // What the dialog calls: after a change of dataset on the active page;
  // at the start of an export; to know whether its dataset list applies.
  virtual void ReloadForDataset() {}
  virtual void SaveProfileSettings() {}
  virtual bool ExportsSeveralDatasets() const { return false; }
  // Whether a settings file of the kind belongs on this page.
  virtual bool ExportsKind(aeolyx_engine_lib::EExportKind kind) const { return kind == m_settings.m_eFormat; }

  // Exports the settings in preview mode and shows the file's beginning;
  // an empty preview while the check reports an error.
  virtual void UpdatePreview();
  virtual void UpdateControls();
  // While false the page holds the export back and says why.
  virtual bool HasColumnsToExport() const { return true; }
  // Datasets, columns, speed and direction columns and the period from the
  // current dataset.
  virtual void ResetFromDataset();
  virtual void OnSettingsChanged();
  void OnSelectAllFlags();

  // The controls into the settings, and back.
  virtual void SaveControls();
  virtual void LoadControls();

  bool OnSetActive() override;
  void CheckSettings();
  void FillFlagList();

  aeolyx_engine_lib::SFileExportSettings& GetSettings() { return m_settings; }
  const aeolyx_engine_lib::SFileExportSettings& GetSettings() const { return m_settings; }
  bool HasCheckError() const { return m_bCheckError; }
  bool HasCheckWarning() const { return m_bCheckWarning; }
  const std::string& GetCheckMessage() const { return m_strCheckMessage; }
  // The text the preview shows, as the exporter wrote it.
  const std::string& GetPreviewText() const { return m_strPreviewText; }
  // How many preview exports the page has run.
  int GetPreviewCount() const { return m_nPreviewCount; }
  bool IsInitialised() const { return !m_bInitialising; }

  // Set by the dialog on every page when its dataset changes.
  bool m_bDatasetChanged = true;

 protected:
  bool OnInitDialog() override;

  // The preview file's name, "PageExport" and the format.
  virtual std::string GetPreviewFileName() const = 0;
  // Whether the file is ISO-8859-1 text rather than UTF-8: the preview
  // shows it decoded as it is written.
  virtual bool WritesLatin1() const { return false; }
  // What the status line says while HasColumnsToExport is false.
  virtual std::string GetNoColumnsReason() const { return "Tick at least one column to export"; }
  // Where the page puts its own controls, above the shared ones.
  QGridLayout& GetOptionsLayout() const { return *m_pOptionsLayout; }
  aeolyx_engine_lib::CDataset* GetCurrentDataset() const;
  aeolyx_engine_lib::CDataFrame* GetCurrentFrame() const;
  // Whether the settings were last reset from another dataset than the
  // dialog's: a page first shown after the dialog's dataset changed.
  bool IsResetFromOtherDataset() const;
  // The current dataset's time zone; none without a dataset.
  std::optional<std::int32_t> GetDatasetTimeZone() const;
  // Whether the settings list a column to export (the pages with a column
  // list answer HasColumnsToExport with it).
  bool SettingsListColumns() const;
  // The base's preview with the page's file name; unless asked, none while
  // the check reports an error.
  void RunPreview(bool bEvenWithCheckError = false);
  // The end of a reload for a new dataset once the page's lists are
  // filled: the flags, the controls from the settings, a fresh change.
  void FinishReload();
  // A change of the controls: into the settings, then the preview at once
  // or, with the automatic preview off, an empty one marked pending until
  // the user asks for it.
  void ApplyChange(bool bAutoPreview, bool& bPreviewPending);
  // A page's own condition that blocks the export, shown as the check's.
  void SetCheckError(const std::string& message);
  // For a format that writes a speed with its direction: the export is
  // held back, saying which sensor the dataset lacks, when either column
  // is none (an earlier reason stands).
  void RefuseWithoutSensors(const std::string& speedID, const std::string& directionID);
  // For a format whose site position is numbers only: held back, saying
  // so, when the dataset's location is not known (an earlier reason
  // stands).
  void RefuseWithoutLocation(const std::string& datasetID);
  // Writes the preview into `path` through the receiver and loads it.
  void WritePreview(const std::string& path, const std::shared_ptr<callbacks::ICallbackReceiver>& receiver);
  void SetPreviewText(const std::string& text);
  // Every column of the current dataset, all checked.
  void FillColumnsOfDataset(CCheckboxListOfColumns& list);
  // "Select all" of a check list: all items off when all enabled ones are
  // on, else all enabled ones on; one change of the settings.
  void ToggleAllItems(CCommonCheckListBox& list);
  // The box shows the list's overall state: checked, indeterminate or not.
  static void ShowOverallCheckState(QCheckBox& box, const CCommonCheckListBox& list);

  aeolyx_engine_lib::CWorkbook& m_workbook;
  aeolyx_engine_lib::SFileExportSettings m_settings;
  CDlgFileExport& m_dialog;
  bool m_bUpdating = false;
  bool m_bInitialising = true;
  aeolyx_engine_lib::CDateRange m_drDatasetPeriod;
  // The record the writer of the page's format fills while it previews
  // (the page owns it); null for the formats without one.
  void* m_pPreviewResults = nullptr;

  QLabel* m_pIncludeLabel;
  CCheckboxListOfFlags* m_pFlagList;
  QCheckBox* m_pSelectAllFlags;
  cdxCRotBevelLine* m_pPreviewDivider;
  QPlainTextEdit* m_pPreview;

 private:
  QGridLayout* m_pOptionsLayout;
  // The dataset the settings were last reset from.
  std::string m_strResetDatasetID;
  bool m_bCheckWarning = false;
  bool m_bCheckError = false;
  std::string m_strCheckMessage;
  std::string m_strPreviewText;
  int m_nPreviewCount = 0;
};

}  // namespace ui
