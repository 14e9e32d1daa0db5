#pragma once
// Revise > Shear Model: the shear-model editor of every dataset with the
// filter of the shear calculation besides ("Require speed above" a speed
// at the sensor nearest a height, and the filter panel). Nothing reaches
// the workbook while it is open; after OK its opener writes every model.

#include <memory>
#include <string>

#include "engine/vocabulary/settings/optional_float.h"
#include "widgets/panes/dlg_workbook_filtered.h"
#include "ui/revise/shear_model_editor.h"

class QCheckBox;
class QScrollArea;
class QShowEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

inline constexpr int IDD_REVISE_SHEAR_MODEL = 614;
inline constexpr int IDC_SHEAR_REQUIRE_SPEED = 1960;
inline constexpr int IDC_SHEAR_SPEED = 5506;
inline constexpr int IDC_SHEAR_SPEED_LABEL = 5512;
inline constexpr int IDC_SHEAR_SPEED_HEIGHT = 5508;
inline constexpr int IDC_SHEAR_SPEED_HEIGHT_UNIT = 5510;
inline constexpr int IDC_SHEAR_SHARE_FILTER = 1582;

class CDlgReviseShearModel final : public CDlgWorkbookFiltered, public IShearModelEditorHost {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-ShearModel";

  CDlgReviseShearModel(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent);
  ~CDlgReviseShearModel() override;

  std::string GetPaneTitle() const override { return "Shear Props"; }
  int GetDialogTemplateID() const override { return IDD_REVISE_SHEAR_MODEL; }
  // A new filter works within each dataset.
  void PrepareNewFilterCriteria(aeolyx_engine_lib::CFilterCriteria& criteria) override;
  void RefreshFromWorkbook() override;
  void OnFilterSettingsChanged() override;
  // The controls are read once more.
  void accept() override;
  void reject() override;

  CShearModelEditor& GetEditor() const { return *m_pEditor; }

  // ---- IShearModelEditorHost ----
  void ReadHostControls() override;
  void WriteHostSettings(aeolyx_engine_lib::CShearModel& model) override;
  void LoadHostControls(const aeolyx_engine_lib::CShearModel* pCurrent) override;
  void RefreshHostForSelection() override;
  void PrepareAnalysisSettings(aeolyx_engine_lib::CVizadivaSettingsWindShear& settings) override;
  void UpdateHostControls() override;
  QPushButton* GetOKButton() const override { return m_pOK; }

 protected:
  bool OnInitDialog() override;
  void showEvent(QShowEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  bool IsFilterShared();
  // The threshold or the filter changed: the display follows.
  void OnFilterEdited(QWidget* pFocus);
  void OnShareFilter();

  // The threshold the display applies, and the models take while their
  // filters are shared.
  aeolyx_engine_lib::COptionalFloat m_threshold;
  float m_fThresholdHeight = 60.0f;
  // Whether the filter was shared when the controls were last read.
  bool m_bFilterShared = true;
  // The threshold edit being typed in keeps its text.
  const QLineEdit* m_pTypingIn = nullptr;
  CShearModelEditor* m_pEditor;
  QScrollArea* m_pScroller = nullptr;
  // Whether the first show fitted the dialog to the editor.
  bool m_bFitted = false;
  QCheckBox* m_pRequire;
  QLineEdit* m_pSpeed;
  QLabel* m_pSpeedLabel;
  QLineEdit* m_pHeight;
  QLabel* m_pHeightUnit;
  QWidget* m_pFilterPlaceholder;
  QPushButton* m_pShareFilter;
  QPushButton* m_pOK;
  QPushButton* m_pCancel;
};

}  // namespace ui
