#pragma once
// The window of the single-dataset gap filling's "Test..." button: laid
// out for a cross-validation test of the settings (folds and iterations,
// start and stop, progress and two status lines, the results by type, by
// data column or for one column). Only its fields, its progress and its
// status lines act; its commands run nothing, and the gap-filling dialog
// keeps the button hidden.

#include <cstdint>

#include "widgets/dialogs/html_help_dialog.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace aeolyx_engine_lib {
class CModSettingsReconstruction;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfColumns;

inline constexpr int IDD_REVISE_RECONSTRUCT_SINGLE_DATASET_UNCERTAINTY = 612;
inline constexpr int IDC_UNCERTAINTY_FOLDS = 4318;
inline constexpr int IDC_UNCERTAINTY_ITERATIONS = 4890;
inline constexpr int IDC_UNCERTAINTY_START = 1608;
inline constexpr int IDC_UNCERTAINTY_STOP = 1612;
inline constexpr int IDC_UNCERTAINTY_PROGRESS = 5748;
inline constexpr int IDC_UNCERTAINTY_STATUS1 = 6710;
inline constexpr int IDC_UNCERTAINTY_STATUS2 = 3848;
inline constexpr int IDC_UNCERTAINTY_BY_TYPE = 6188;
inline constexpr int IDC_UNCERTAINTY_BY_COLUMN = 6184;
inline constexpr int IDC_UNCERTAINTY_ONE_COLUMN = 6182;
inline constexpr int IDC_UNCERTAINTY_COLUMN = 2748;
inline constexpr int IDC_UNCERTAINTY_RESULTS_TEXT = 3836;

class CDlgReviseReconstructSingleDatasetUncertainty final : public CHTMLHelpDialog {
 public:
  static constexpr const char* kPlacementSection = "DlgReviseReconstructSingleDatasetUncertainty";

  // Both are borrowed from the opening dialog.
  CDlgReviseReconstructSingleDatasetUncertainty(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                const aeolyx_engine_lib::CModSettingsReconstruction& settings,
                                                QWidget* pParent);
  ~CDlgReviseReconstructSingleDatasetUncertainty() override;

  int GetHelpContextID() const override { return GetTemplateID(); }

  // 0 to 100; the window is painted at once.
  void SetProgress(float fPercent);
  void SetStatus1(const QString& text);
  void SetStatus2(const QString& text);
  // The fields read, then shown again.
  void Refresh();

  std::int64_t GetFolds() const { return m_nFolds; }
  std::int64_t GetIterations() const { return m_nIterations; }
  // 0 by type, 1 by data column, 2 for one data column.
  int GetResultsView() const { return m_nResultsView; }

 protected:
  bool OnInitDialog() override;

 private:
  void UpdateData(bool bSave);

  aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  const aeolyx_engine_lib::CModSettingsReconstruction* m_pSettings;
  std::int64_t m_nFolds = 10;
  std::int64_t m_nIterations = 1;
  int m_nResultsView = 0;
  QLineEdit* m_pFolds;
  QLineEdit* m_pIterations;
  QProgressBar* m_pProgress;
  QLabel* m_pStatus1;
  QLabel* m_pStatus2;
  QRadioButton* m_apViews[3]{};
  CComboBoxOfColumns* m_pColumn;
};

}  // namespace ui
