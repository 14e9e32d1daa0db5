#pragma once
// The " Channels" page of the rose's settings dialog: each series' label,
// colours, border, rose style, line width and pattern and markers, each
// style with a box that applies it to every series.

#include "plotting/dialogs/page_button_rows.h"
#include "plotting/dialogs/page_plot_channel_list.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {
class CColorStatic;
}

namespace plotting {

class MPlotRoseSettings;

class CPageMPlotRoseChannels : public CPageMPlotChannelList<CChannelPropertiesMPlotRose> {
 public:
  // The record belongs to the dialog and outlives the page.
  explicit CPageMPlotRoseChannels(MPlotRoseSettings* pRose);

 protected:
  void LoadChannel(const CChannelPropertiesMPlotRose& channel) override;
  void SaveChannel(CChannelPropertiesMPlotRose& channel) override;
  void LoadPlotWide() override;
  void SavePlotWide() override;
  void UpdateControlStates() override;
  // A rose opens with no series chosen unless the plot names one.
  bool OpensOnFirstChannel() const override { return false; }

 private:
  void ChooseBorderColor();

  MPlotRoseSettings* m_pRose;
  // The style and marker type as the last load or save left them.
  int m_nStyle = 2;
  int m_nMarkerType = 0;
  bool m_bBorder = false;

  QCheckBox* m_pBorder;
  ui::CColorStatic* m_pBorderColor;
  QPushButton* m_pBorderColorButton;
  SChannelStyleRows m_rows;
};

}  // namespace plotting
