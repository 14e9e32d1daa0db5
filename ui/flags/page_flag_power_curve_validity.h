#pragma once
// The base of the Power Curve Validity window's pages: the workbook, the
// window's shared state (whose settings every page reads and edits), the
// window itself, and the page's own statistics unit, which caches the
// page's last computation.

#include <memory>

#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity.h"
#include "platform/window_messages.h"
#include "widgets/dialogs/smart_property_page.h"

namespace aeolyx_engine_lib {
class CDataFrame;
class CFilterCriteria;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace callbacks {
class ICallbackReceiver;
}

namespace ui {

class CDlgFlagPowerCurveValidity;
class CPowerCurveValidityHelper;

// Posted by the pages to their window, which checks the settings again.
inline constexpr platform::WindowMessage WMU_PCV_CHECK_SETTINGS = platform::WM_USER + 1991;

class CPageFlagPowerCurveValidity : public CSmartPropertyPage {
 public:
  CPageFlagPowerCurveValidity(aeolyx_engine_lib::CWorkbook& workbook, CPowerCurveValidityHelper& helper,
                              int nTemplateID, CDlgFlagPowerCurveValidity& parent);
  ~CPageFlagPowerCurveValidity() override;

  int GetHelpContextID() const override { return GetTemplateID(); }
  // The page shown again for the shared dataset and settings.
  virtual void UpdatePage() = 0;
  // The controls into the shared settings, or the settings into the
  // controls.
  virtual void UpdateData(bool bSave) = 0;

  const aeolyx_engine_lib::CVizadivaPowerCurveValidity& GetUnit() const { return m_vizadiva; }

 protected:
  // The results of a background run of the unit.
  static constexpr unsigned kUnitComputed = 1;
  static constexpr unsigned kUnitNotComputed = 0;
  static constexpr unsigned kUnitMissingInputs = 2;

  // The frame of the shared settings' dataset; null without one.
  const aeolyx_engine_lib::CDataFrame* GetFrame() const;
  // Copies of the shared settings and of the filter for the next
  // background run; taken on this thread while no run reads them.
  void TakeRunCopies(const aeolyx_engine_lib::CFilterCriteria* pFilter);
  // On the worker: the unit over the copies, reporting to the receiver.
  unsigned RunUnit(const std::shared_ptr<callbacks::ICallbackReceiver>& spReceiver);

  aeolyx_engine_lib::CWorkbook& m_workbook;
  CPowerCurveValidityHelper& m_helper;
  aeolyx_engine_lib::CVizadivaPowerCurveValidity m_vizadiva;
  CDlgFlagPowerCurveValidity& m_parentDlg;

 private:
  aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity m_runSettings;
  std::unique_ptr<aeolyx_engine_lib::CFilterCriteria> m_pRunFilter;
};

}  // namespace ui
