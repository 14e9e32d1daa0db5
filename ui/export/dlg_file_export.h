#pragma once
// The modal dialog from which every file export starts: a dataset list, a
// sheet with one page per export format and the buttons that export the
// active page's settings, or write them to a settings file and read them
// back. The dialog asks for the target file itself; nothing else decides
// where an export goes.

#include <memory>
#include <string>
#include <vector>

#include "engine/io/export/export_settings.h"
#include "widgets/dialogs/embedded_property_sheet.h"

class QLabel;
class QPushButton;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CComboBoxOfDatasets;
class CPageExportBase;

class CDlgFileExport : public CDlgEmbeddedPropertySheet {
 public:
  static constexpr int kTemplateID = 553;
  static constexpr int kSheetPlaceholderID = 6686;
  static constexpr int kDatasetLabelID = 3798;
  static constexpr int kDatasetComboID = 2760;
  static constexpr int kExportID = 1442;
  static constexpr int kWarningIconID = 6996;
  static constexpr int kWarningTextID = 6998;
  static constexpr int kExportSettingsID = 1456;
  static constexpr int kImportSettingsID = 1480;
  static constexpr const char* kPlacementSection = "WindowPlacement-FileExportData";
  // The key of the page last used (under "PropertySheets").
  static constexpr const char* kPageKey = "DlgFileExport";

  // The pages start on the dataset (an unknown ID: the list's first); the
  // workbook's file, when it has one, names the documents that ask for a
  // name; the document's title is the site name of the files that carry
  // one.
  CDlgFileExport(aeolyx_engine_lib::CWorkbook& workbook, const std::string& datasetID, QWidget* pParent,
                 const std::string& workbookPath = {}, const std::string& documentTitle = {});
  ~CDlgFileExport() override;

  int GetHelpContextID() const override { return kTemplateID; }

  aeolyx_engine_lib::CWorkbook& GetWorkbook() const { return m_workbook; }
  const std::string& GetDatasetID() const { return m_strDatasetID; }
  // In tab order.
  const std::vector<CPageExportBase*>& GetPages() const { return m_apPages; }
  CPageExportBase* GetActiveExportPage() const;

  // What the pages drive.
  void EnableDatasetList(bool bEnable);
  // The check's message with the warning icon for an error, the
  // information icon for a warning; hidden otherwise. An error disables
  // "Export...". A number field that breaks its rule takes the line first:
  // it names the field and its range, and "Export..." waits for it.
  void ShowCheckResult(const std::string& message, bool bError, bool bWarning);

  // The command handlers.
  void OnSelChangeDataset();
  void OnExport();
  void OnExportSettings();
  void OnImportSettings();

 protected:
  bool OnInitDialog() override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void ArrangeControls();
  void ShowStatusLine();
  void ShowWarning(const std::string& text);

  aeolyx_engine_lib::CWorkbook& m_workbook;
  std::string m_strDatasetID;
  // Only while settings are imported: the read ones, then the page's former
  // ones.
  aeolyx_engine_lib::SFileExportSettings m_exportSettings;
  QLabel* m_pDatasetLabel;
  CComboBoxOfDatasets* m_pDatasets;
  QPushButton* m_pExport;
  QPushButton* m_pClose;
  QPushButton* m_pExportSettings;
  QPushButton* m_pImportSettings;
  QPushButton* m_pHelp;
  QLabel* m_pWarningIcon;
  QLabel* m_pWarningText;
  // The line's least height; a longer message makes it taller.
  int m_nWarningTextHeight = 0;
  std::vector<CPageExportBase*> m_apPages;
  // The last check result a page showed.
  std::string m_strCheckMessage;
  bool m_bCheckError = false;
  bool m_bCheckWarning = false;
};

// File > Export Data: the dialog on the workbook's first dataset with its
// remembered placement and page; nothing without a dataset.
void RunFileExportDialog(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent,
                         const std::string& workbookPath = {}, const std::string& documentTitle = {});

}  // namespace ui
