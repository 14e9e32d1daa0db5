#pragma once
// Revise > Configure Workbook (masters only): the shear-model editor of
// every dataset without the filter section; each model's filter, speed
// threshold and its height stay as they are. After OK its opener writes
// every model.

#include "ui/revise/dlg_revise.h"
#include "ui/revise/shear_model_editor.h"

namespace ui {

inline constexpr int IDD_REVISE_CONFIGURE_WORKBOOK = 778;

class CDlgReviseConfigureWorkbook final : public CDlgRevise, public IShearModelEditorHost {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-ConfigureWorkbook";

  CDlgReviseConfigureWorkbook(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent);
  ~CDlgReviseConfigureWorkbook() override;

  // The editor's refresh for the selected datasets: the template has no
  // dataset combo.
  void RefreshForDataset() override;
  // The controls are read once more.
  void accept() override;

  CShearModelEditor& GetEditor() const { return *m_pEditor; }
  QPushButton* GetOKButton() const override { return m_pOK; }

 protected:
  bool OnInitDialog() override;

 private:
  CShearModelEditor* m_pEditor;
};

}  // namespace ui
