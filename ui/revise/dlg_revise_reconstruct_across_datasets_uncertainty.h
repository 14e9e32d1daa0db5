#pragma once
// How well the gap-filling settings would reconstruct their columns: the
// engine's cross-validation test with a number of folds and iterations,
// run in the background, summarised by column type, by dataset or by data
// column, or in detail for one column. The workbook is not changed.

#include <memory>

#include "engine/editing/changers/reconstruction/workhorse_reconstruction_uncertainty.h"
#include "engine/model/modifications/reconstruction_uncertainty_outputs.h"
#include "widgets/dialogs/html_help_dialog.h"

class CDlgPopUpStatus;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace ui {

class CComboBoxOfColumns;
class CComboBoxOfDatasets;
class CGridFormattedData;

inline constexpr int IDD_REVISE_RECONSTRUCT_ACROSS_DATASETS_UNCERTAINTY = 610;
inline constexpr int IDC_TEST_FOLDS = 4318;
inline constexpr int IDC_TEST_ITERATIONS = 4890;
inline constexpr int IDC_TEST_START = 1608;
inline constexpr int IDC_TEST_STOP = 1612;
inline constexpr int IDC_TEST_PROGRESS = 5748;
inline constexpr int IDC_TEST_VIEW_FIRST = 6188;  // four radios in a row of IDs
inline constexpr int IDC_TEST_DATASET = 2760;
inline constexpr int IDC_TEST_COLUMN = 2748;
inline constexpr int IDC_TEST_GRID_FIRST = 4600;  // the grids of views 0 to 3
inline constexpr int IDC_TEST_REFUSED_ICON = 1127;
inline constexpr int IDC_TEST_REFUSED_TEXT = 1128;

class CDlgReviseReconstructAcrossDatasetsUncertainty final : public CHTMLHelpDialog {
 public:
  static constexpr const char* kPlacementSection = "DlgReconstructAcrossDatasetsUncertainty";

  CDlgReviseReconstructAcrossDatasetsUncertainty(const aeolyx_engine_lib::CWorkbook& workbook,
                                                 const aeolyx_engine_lib::CWorkbookSettingsReconstruction& settings,
                                                 QWidget* pParent);
  ~CDlgReviseReconstructAcrossDatasetsUncertainty() override;

  int GetHelpContextID() const override { return GetTemplateID(); }
  // Only while no test runs.
  void accept() override;
  void reject() override;

  // The test in the background until it ends; the dialog stays responsive.
  void StartTest();
  void StopTest();
  bool IsRunning() const { return m_workhorse.IsRunning(); }
  // The fields into the inputs (a change of either discards the outputs),
  // or the inputs into the fields.
  void UpdateData(bool bSave);

  const aeolyx_engine_lib::CReconstructionUncertaintyTestInputs& GetInputs() const { return m_inputs; }
  const aeolyx_engine_lib::CReconstructionUncertaintyTestOutputs& GetOutputs() const { return m_outputs; }

 protected:
  bool OnInitDialog() override;

 private:
  bool HasResults() const;
  void UpdateControls();
  void ShowResults();
  void FillDatasetList();
  void FillColumnList();

  const aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  aeolyx_engine_lib::CReconstructionUncertaintyTestInputs m_inputs;
  aeolyx_engine_lib::CReconstructionUncertaintyTestOutputs m_outputs;
  aeolyx_engine_lib::CWorkhorseReconstructionUncertainty m_workhorse;
  std::shared_ptr<CDlgPopUpStatus> m_pStatus;
  int m_nView = 0;
  QLineEdit* m_pFolds;
  QLineEdit* m_pIterations;
  QPushButton* m_pStart;
  QPushButton* m_pStop;
  QProgressBar* m_pProgress;
  QLabel* m_pStatus1;
  std::vector<QWidget*> m_apResultControls;
  QLabel* m_pShowLabel;
  QRadioButton* m_apViews[4]{};
  QLabel* m_pDatasetLabel;
  CComboBoxOfDatasets* m_pDataset;
  QLabel* m_pColumnLabel;
  CComboBoxOfColumns* m_pColumn;
  CGridFormattedData* m_apGrids[4]{};
  // The references that filled nothing in some fold, and why.
  QLabel* m_pRefusedIcon;
  QLabel* m_pRefusedText;
  QPushButton* m_pOK = nullptr;
  QPushButton* m_pCancel = nullptr;
};

}  // namespace ui
