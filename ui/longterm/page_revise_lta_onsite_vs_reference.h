#pragma once
// "Onsite vs. Reference", the first page of both sets of the long-term
// adjustments window: how the adjustment's onsite dataset compares with its
// reference and with the workbook's long-term reference datasets. It edits
// the adjustment's "Filter by date range" and its range, and keeps the
// display kind, the concurrent switch and the regression choice of the
// comparison table (remembered in the settings profile).

#include <cstdint>

#include "ui/longterm/page_revise_lta_base.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace plotting {
class CDataCoverage;
}

namespace ui {

class CAeolyxDateCtrl;
class CComboBoxOfIntegers;

class CPageReviseLTAOnsiteVsReference : public CPageReviseLTABase {
 public:
  static constexpr int kTemplateID = 741;
  static constexpr int kDisplayComboID = 2834;
  static constexpr int kConcurrentID = 1878;
  static constexpr int kFilterID = 1948;
  static constexpr int kFilterStartID = 4244;
  static constexpr int kFilterEndID = 4220;
  static constexpr int kNoReferenceNoteID = 6967;
  static constexpr int kWarningID = 6998;
  static constexpr const char* kProfileSection = "DlgLongTermAdjustment";
  static constexpr const char* kRegressionEntry = "ComparisonTableRegressionAlgorithm";

  CPageReviseLTAOnsiteVsReference(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                  QWidget* pParent = nullptr);
  ~CPageReviseLTAOnsiteVsReference() override;

  // The selected kind's number; -1 for none.
  int GetDisplayKind() const;
  bool OnSetActive() override;
  void UpdateFromAdjustment() override;
  void UpdateControls() override;

  bool m_bCompareConcurrentOnly = true;
  bool m_bUseTLS = false;
  // How many times the page rebuilt its views; for the tests of the stale
  // marks.
  int m_nViewUpdates = 0;

 protected:
  bool OnInitDialog() override;

 private:
  void FillDisplayList();
  void UpdateDisplayedViews();
  // Controls to the adjustment through the changer.
  void SaveFilter();
  void LoadFilter();
  void OnFilterChanged();

  CComboBoxOfIntegers* m_pDisplay;
  QCheckBox* m_pConcurrent;
  QCheckBox* m_pFilter;
  CAeolyxDateCtrl* m_pFilterStart;
  QLabel* m_pFilterTo;
  CAeolyxDateCtrl* m_pFilterEnd;
  QLabel* m_pRegressionLabel;
  QRadioButton* m_pLLS;
  QRadioButton* m_pTLS;
  QLabel* m_pWarning;
  QLabel* m_pNoReference;
  plotting::CDataCoverage* m_pCoverage;
  bool m_bLoading = false;
};

}  // namespace ui
