#pragma once
// The " Channels" page of the box plot's settings dialog: each series'
// label, colour and border colour, and the boxes' thickness.

#include "plotting/dialogs/page_plot_channel_list.h"

class QSlider;

namespace ui {
class CColorStatic;
}

namespace plotting {

class MPlotBoxplotSettings;

class CPageMPlotBoxplotChannels : public CPageMPlotChannelList<CChannelProperties> {
 public:
  // The record belongs to the dialog and outlives the page.
  explicit CPageMPlotBoxplotChannels(MPlotBoxplotSettings* pBoxplot);

 protected:
  void LoadChannel(const CChannelProperties& channel) override;
  void SaveChannel(CChannelProperties& channel) override;
  void LoadPlotWide() override;
  void SavePlotWide() override;

 private:
  void ChooseBorderColor();

  MPlotBoxplotSettings* m_pBoxplot;
  ui::CColorStatic* m_pBorderColor;
  QSlider* m_pThickness;
};

}  // namespace plotting
