#pragma once
// A page of the remote-sensing comparison window. The host asks the
// visible page which of its own controls matter for it; the page reports
// the progress of its units through the status pop-up the host hands it.

#include "engine/foundation/threads/callback_transmitter.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"

namespace ui {

class CDlgAnalyzeVMRRSDComparison;

class CDlgAnalyzeRSDtab : public IDlgForDockablePaneBase, public callbacks::CCallbackTransmitter {
 public:
  CDlgAnalyzeRSDtab(int nTemplateID, CDlgAnalyzeVMRRSDComparison* pHost);
  ~CDlgAnalyzeRSDtab() override;

  virtual bool EnableSpeedSelection() const = 0;
  virtual bool EnableRSDDirection() const = 0;
  virtual bool EnableReferenceDirection() const = 0;
  virtual bool ShowSpeedColumnsOfInterest() const = 0;
  virtual bool ShowHeightPairs() const = 0;
  virtual bool ShowConcurrencyOption() const = 0;
  virtual bool OfferConcurrencyWithinDataset() const = 0;
  virtual bool OfferConcurrencyAcrossDatasets() const = 0;
  virtual bool UsesShearBySector() const = 0;
  virtual bool ShowsShear() const = 0;
  // The most height levels a dataset's columns of interest may stand at;
  // 0 for no limit.
  virtual int GetMaximumHeights() const = 0;

 protected:
  CDlgAnalyzeVMRRSDComparison* m_pHost;  // not owned
};

}  // namespace ui
