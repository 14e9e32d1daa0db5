#pragma once
// "Data Destination": where the data of the files being imported go, asked
// when several files (or a request that always asks) are put into the
// workbook. The caller reads the choice after OK: one new dataset per file
// (0), one new dataset for all of them (1), or the chosen existing dataset
// (2, with the dataset's ID; no dataset chosen cancels the import).

#include <string>
#include <vector>

#include "widgets/dialogs/html_help_dialog.h"

class QLabel;
class QRadioButton;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CComboBoxOfDatasets;

inline constexpr int IDD_ALERT_DATA_DESTINATION = 503;
inline constexpr int IDC_DESTINATION_QUESTION = 5770;
inline constexpr int IDC_DESTINATION_NEW_PER_FILE = 5906;
inline constexpr int IDC_DESTINATION_SINGLE_NEW = 5904;
inline constexpr int IDC_DESTINATION_EXISTING = 5902;
inline constexpr int IDC_DESTINATION_DATASET = 2760;

class CDlgAlertDataDestination final : public CHTMLHelpDialog {
 public:
  enum EDestination { NEW_DATASET_PER_FILE = 0, SINGLE_NEW_DATASET = 1, EXISTING_DATASET = 2 };
  // The import mode of a request that opens the files as a new workbook:
  // there is no existing dataset to offer.
  static constexpr int kModeOpen = 2;

  // Neither the workbook nor the paths are owned; both outlive the dialog.
  // The preselected destination: the first for one file or when a workbook
  // file is among them; otherwise the existing dataset when the workbook
  // has exactly one and the files do not replace it, else one new dataset.
  CDlgAlertDataDestination(const aeolyx_engine_lib::CWorkbook* pWorkbook, int nImportMode,
                           const std::vector<std::string>* pFilePaths, QWidget* pParent);

  int GetHelpContextID() const override { return IDD_ALERT_DATA_DESTINATION; }

  void accept() override;

  int m_iDestination = NEW_DATASET_PER_FILE;
  std::string m_strSelectedDatasetID;

 protected:
  bool OnInitDialog() override;

 private:
  // Controls to destination and dataset, and the controls shown and
  // enabled for them.
  void SaveData();
  void UpdateControls();

  const aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  const std::vector<std::string>* m_pFilePaths;
  bool m_bSeveralFiles;
  bool m_bOfferExisting;
  bool m_bActiveOnly = false;
  QLabel* m_pQuestion;
  QRadioButton* m_pNewPerFile;
  QRadioButton* m_pSingleNew;
  QRadioButton* m_pExisting;
  CComboBoxOfDatasets* m_pDatasets;
};

}  // namespace ui
