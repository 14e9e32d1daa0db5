#pragma once
// The " Channels" page of the hodograph's settings dialog: each vector's
// label, colour and line width, the width with a box that applies it to
// every vector.

#include <QButtonGroup>

#include "plotting/dialogs/page_plot_channel_list.h"

class QCheckBox;
class QLabel;

namespace plotting {

class MPlotHodographSettings;

class CPageMPlotHodographChannels : public CPageMPlotChannelList<CChannelProperties> {
 public:
  // The record belongs to the dialog and outlives the page.
  explicit CPageMPlotHodographChannels(MPlotHodographSettings* pHodograph);

 protected:
  void UpdateControlStates() override;
  void LoadChannel(const CChannelProperties& channel) override;
  void SaveChannel(CChannelProperties& channel) override;
  void LoadPlotWide() override;
  void SavePlotWide() override;

 private:
  QLabel* m_pWidthLabel;
  QButtonGroup m_widthGroup;
  QCheckBox* m_pWidthAll;
};

}  // namespace plotting
