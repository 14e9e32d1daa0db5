#pragma once
// "Select Dataset": the user picks one dataset of a workbook from a list of
// their names. The caller reads the chosen ID after the dialog; it is empty
// when the dialog was cancelled (Cancel or Escape).

#include <string>
#include <vector>

#include "widgets/dialogs/html_help_dialog.h"

class QLabel;
class QListWidget;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

inline constexpr int IDD_SELECT_DATASET = 628;
inline constexpr int IDC_SELECT_DATASET_PROMPT = 1164;
inline constexpr int IDC_SELECT_DATASET_LIST = 5332;

class CDlgSelectDataset final : public CHTMLHelpDialog {
 public:
  // Takes the workbook's dataset IDs, all of them in workbook order, now.
  CDlgSelectDataset(const aeolyx_engine_lib::CWorkbook* pWorkbook, const std::string& prompt, QWidget* pParent);

  int GetHelpContextID() const override { return IDD_SELECT_DATASET; }
  const std::string& GetSelectedDatasetID() const { return m_strSelectedDatasetID; }

  void accept() override;

 protected:
  bool OnInitDialog() override;

 private:
  std::string m_strPrompt;
  const aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  std::vector<std::string> m_asDatasetIDs;
  std::string m_strSelectedDatasetID;
  QLabel* m_pPrompt;
  QListWidget* m_pList;
};

}  // namespace ui
