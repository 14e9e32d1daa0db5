#pragma once
// The base of the modal dialogs of the Revise menu: the "Dataset" combo of
// the workbook's active datasets, which tells the dialog when the user
// chooses another dataset; Cancel, Escape and the window's close button,
// which all cancel alike; and the default name of a settings file. The dialog reads the workbook only; its opener
// applies the settings the dialog leaves after OK.

#include <string>
#include <vector>

#include "widgets/dialogs/html_help_dialog.h"

class QBoxLayout;
class QLabel;
class QPushButton;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CComboBoxOfDatasets;

inline constexpr int IDC_REVISE_DATASET_COMBO = 2760;
inline constexpr int IDC_REVISE_DATASET_LABEL = 2766;
// The settings-file buttons of the dialogs that offer only XML.
inline constexpr int IDC_EXPORT_XML = 1456;
inline constexpr int IDC_IMPORT_XML = 1480;

class CDlgRevise : public CHTMLHelpDialog {
 public:
  // The workbook is the document's, read only.
  CDlgRevise(aeolyx_engine_lib::CWorkbook* pWorkbook, int nTemplateID, QWidget* pParent);
  ~CDlgRevise() override;

  int GetHelpContextID() const override { return GetTemplateID(); }

  // The dialog refills its lists and controls for the chosen dataset.
  virtual void RefreshForDataset() = 0;
  // The active datasets in workbook order, keeping the choice when it is
  // still listed; remembers the chosen ID and refreshes nothing.
  virtual void FillDatasetCombo();
  // The chosen dataset's nickname, the topic and "Settings", with the
  // extension and made a valid file name.
  virtual std::string MakeDefaultSettingsFileName(const std::string& topic, const std::string& extension) const;

  const std::string& GetDatasetID() const { return m_strDatasetID; }

 protected:
  // The Help button, then the dataset combo; a subclass runs this first.
  bool OnInitDialog() override;

  // The labelled dataset combo as a row of the layout; a dialog without
  // one leaves it out.
  void AddDatasetRow(QBoxLayout& layout);
  // OK (the default button), Cancel and Help at the foot of the layout,
  // with the further buttons before them (the settings-file buttons).
  void AddReviseButtons(QBoxLayout& layout, const std::vector<QPushButton*>& further = {});

  // Null when the dialog has no dataset combo.
  QLabel* m_pDatasetLabel = nullptr;
  CComboBoxOfDatasets* m_pComboDatasets = nullptr;
  QPushButton* m_pOK = nullptr;
  QPushButton* m_pCancel = nullptr;
  // The ID chosen when the combo was last filled or last changed.
  std::string m_strDatasetID;
  aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  // The "Master" switch of the settings profile, for dialogs with a control
  // only masters see.
  bool m_bMaster = false;
  int m_nMarginLeft = 4;
  int m_nMarginTop = 4;
  int m_nMarginRight = 4;
  int m_nMarginBottom = 4;

 private:
  void OnDatasetChosen();
};

}  // namespace ui
