#pragma once
// The page of the dataset configuration dialog that chooses, per column
// type, how the dataset's primary column of that type is found: a rule
// among the visible columns or one given column; with the target height of
// the nearest-height rule and a preview of the columns each type resolves
// to. Every choice is applied to the dataset at once.

#include <memory>

#include "widgets/combos/combo_box_list.h"
#include "ui/dataset/page_config.h"

class QLabel;
class QLineEdit;

namespace aeolyx_engine_lib {
class CPrimaryColumnSettings;
class CVizadivaPrimaryDataColumns;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormattedData;

class CPageConfigPrimaryColumns : public CPageConfig, public IComboBoxListCallBack {
 public:
  static constexpr int kTemplateID = 673;
  static constexpr int kComboListID = 3712;
  static constexpr int kTargetHeightLabelID = 6788;
  static constexpr int kTargetHeightID = 6786;
  static constexpr int kPreviewID = 4566;

  explicit CPageConfigPrimaryColumns(CDlgConfigureDataset& dialog);
  ~CPageConfigPrimaryColumns() override;

  void ReactToDatasetSelection() override;
  // The preview reaches to the page's right edge.
  void ArrangeControls() override;
  void UpdateControlStates() override;
  void OnComboBoxListSelChange(int nRow) override;

  CComboBoxList* GetComboList() const { return m_pComboList; }
  const aeolyx_engine_lib::CVizadivaPrimaryDataColumns& GetPreview() const { return *m_pPreview; }

 protected:
  bool OnInitDialog() override;

 private:
  void FillComboList();
  void LoadControls();
  void RefreshPreview();
  void OnTargetHeightChanged();
  // Applies the pending settings unless they equal the frame's; the
  // preview and the controls follow.
  void ApplyIfChanged();
  // The pending settings, a copy of the frame's before the first change.
  aeolyx_engine_lib::CPrimaryColumnSettings& GetPendingSettings();

  CComboBoxList* m_pComboList;
  QLabel* m_pTargetHeightLabel;
  QLineEdit* m_pTargetHeight;
  CGridFormattedData* m_pGrid;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaPrimaryDataColumns> m_pPreview;
  bool m_bLoading = false;
};

}  // namespace ui
