#pragma once
// Power Curve Validity: which time steps of a dataset are unfit for
// power-curve work because a secondary variable (temperature, air density,
// turbulence, shear, veer, inflow angle) lies outside its valid range, and
// which flag each variable sets. The pages edit one shared copy of the
// settings; the window checks it and allows OK only for settings that can
// be applied. The window changes no data: its opener applies the settings
// after OK.

#include <string>
#include <vector>

#include "ui/flags/power_curve_validity_helper.h"
#include "ui/revise/dlg_revise.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace ui {

class CEmbeddedPropertySheet;
class CPageFlagPowerCurveValidity;
class CPageFlagPowerCurveValidityFlagging;
class CPageFlagPowerCurveValidityInputs;
class CPageFlagPowerCurveValidityOutputs;

inline constexpr int IDD_FLAG_POWER_CURVE_VALIDITY = 560;

class CDlgFlagPowerCurveValidity final : public CDlgRevise {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-FlagPowerCurveValidity";
  static constexpr const char* kProfileSection = "DlgFlagPowerCurveValidity";
  static constexpr const char* kTabEntry = "MostRecentTab";

  explicit CDlgFlagPowerCurveValidity(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent = nullptr);
  ~CDlgFlagPowerCurveValidity() override;

  void RefreshForDataset() override;
  void accept() override;
  void done(int nResult) override;

  // The pages' controls into the shared settings (and the chosen dataset
  // to the shared state), or the settings into the controls.
  void UpdateData(bool bSave);
  // The settings checked against the dataset's frame: the problem named
  // below the pages and OK disabled while there is one.
  void UpdateWarning();
  // The pages' background computations cancelled and waited for, before
  // anything they read changes.
  void CancelComputations();

  const aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity& GetSettings() const { return m_helper.GetSettings(); }
  CEmbeddedPropertySheet& GetSheet() const { return *m_pSheet; }
  CPageFlagPowerCurveValidityInputs& GetInputsPage() const { return *m_pInputs; }
  CPageFlagPowerCurveValidityOutputs& GetOutputsPage() const { return *m_pOutputs; }
  CPageFlagPowerCurveValidityFlagging& GetFlaggingPage() const { return *m_pFlagging; }
  // Empty when the settings can be applied.
  QString GetWarningText() const;

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* pEvent) override;

 private:
  CPowerCurveValidityHelper m_helper;
  CEmbeddedPropertySheet* m_pSheet;
  CPageFlagPowerCurveValidityInputs* m_pInputs;
  CPageFlagPowerCurveValidityOutputs* m_pOutputs;
  CPageFlagPowerCurveValidityFlagging* m_pFlagging;
  std::vector<CPageFlagPowerCurveValidity*> m_apPages;
  QPushButton* m_pHelp = nullptr;
  QLabel* m_pWarningIcon;
  QLabel* m_pWarningText;
  // Holds the sheet.
  QScrollArea* m_pScroller = nullptr;
};

}  // namespace ui
