#pragma once
// "RSD Comparison Test Thresholds": the fourteen thresholds of the
// remote-sensing device's comparison test that the user edits, for
// reference speeds above 2 m/s and between 4 and 16 m/s. The caller puts
// its thresholds in, runs the dialog and takes them back after OK; the
// values without an edit come back as they went in.

#include <vector>

#include "engine/analysis/statistics/comparisons/rsd_comparison_settings.h"
#include "widgets/dialogs/html_help_dialog.h"

class QLineEdit;
class QPushButton;

namespace ui {

inline constexpr int IDD_RSD_TEST_THRESHOLDS = 627;
inline constexpr int IDC_RSD_THRESHOLDS_RESTORE_DEFAULTS = 1546;

class CDlgRSDTestThresholds final : public CHTMLHelpDialog {
 public:
  explicit CDlgRSDTestThresholds(QWidget* pParent = nullptr);
  ~CDlgRSDTestThresholds() override;

  int GetHelpContextID() const override { return IDD_RSD_TEST_THRESHOLDS; }

  aeolyx_engine_lib::SRSDComparisonTestThresholds m_Thresholds;

 protected:
  bool OnInitDialog() override;

 private:
  struct SEdit {
    float aeolyx_engine_lib::SThresholdSet::* m_pValue;
    bool m_bSecondGroup;
    QLineEdit* m_pEdit = nullptr;
  };

  float& ValueOf(const SEdit& edit);
  // The thresholds into the edits, or the edits' numbers (not a number
  // for a text without one) into the thresholds.
  void LoadEdits();
  void SaveEdits();
  // "Restore Defaults" only while a value differs from its default.
  void RefreshButtons();

  std::vector<SEdit> m_aEdits;
  QPushButton* m_pbtnRestoreDefaults = nullptr;
};

}  // namespace ui
