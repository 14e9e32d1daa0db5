#pragma once
// A pane window bound to the workbook, with an optional dataset combo. It
// takes both refresh messages (the workbook changed, the dataset list
// changed) by the same three steps: refill the dataset combo, the window's
// full refresh, enable the combo when the workbook has datasets.

#include <string>
#include <vector>

#include "widgets/panes/dlg_for_dockable_pane_base.h"

class QLabel;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CComboBoxOfDatasets;

// Controls of the dataset choice.
inline constexpr int IDC_DATASET_COMBO = 2760;
inline constexpr int IDC_DATASET_CAPTION = 2766;

class CDlgWorkbookBase : public IDlgForDockablePaneBase {
 public:
  // What the dataset combo shows.
  enum EDatasetSelectionState { NO_COMBO = 0, ONE_DATASET = 1, ALL_DATASETS = 2 };

  CDlgWorkbookBase(aeolyx_engine_lib::CWorkbook* pWorkbook, int nTemplateID, QWidget* pParent);

  virtual void RefillDatasetCombo();
  // The workbook's active datasets in list order by default.
  virtual std::vector<std::string> GetDatasetIDsForCombo() const;
  // Recomputes the selection state by default.
  virtual void OnDatasetSelectionChanged();
  // The dataset the filter works on: the combo's choice by default (empty
  // for the all-datasets entry or no choice).
  virtual std::string GetFilterDatasetID() const;

  // Enabled when the workbook holds a dataset, active or not.
  void EnableDatasetCombo();
  void UpdateDatasetSelectionState();
  // Every active dataset for the all-datasets entry; otherwise the one
  // chosen (an empty ID without a combo).
  std::vector<std::string> GetDatasetIDsToAnalyze() const;

  int GetDatasetSelectionState() const { return m_nDatasetSelectionState; }
  CComboBoxOfDatasets* GetDatasetCombo() const { return m_pcmbDatasets; }

 protected:
  // Makes the "Dataset" caption and the dataset combo as children of the
  // window, for its layout; a window without a dataset choice never calls
  // it.
  void CreateDatasetCombo();

  bool OnInitDialog() override;
  bool event(QEvent* pEvent) override;

  void OnRefreshMessage();
  void OnSelChangeDatasetCombo();

  // A leading entry for all selected datasets, when two or more are offered.
  bool m_bOfferAllDatasetsEntry = false;
  int m_nDatasetSelectionState = NO_COMBO;
  QLabel* m_pDatasetCaption = nullptr;
  CComboBoxOfDatasets* m_pcmbDatasets = nullptr;
  // The document's workbook, never owned.
  aeolyx_engine_lib::CWorkbook* m_pWorkbook;
};

}  // namespace ui
