#pragma once
// The base of the " Channels" pages of the hodograph, the box plot and the
// rose, over their lists of display records: the channels in a list, one
// channel's label and colour at a time, and what a page adds through its
// hooks. A label or colour is written into the channel
// only when the user changed it since the channel was loaded, so that
// the plot's own names and colours keep showing.

#include <cstddef>
#include <vector>

#include "plotting/channel_properties.h"
#include "widgets/dialogs/smart_property_page.h"

class QGridLayout;
class QLineEdit;
class QListWidget;

namespace ui {
class CColorStatic;
}

namespace plotting {

// The channel a channels page opens on: the smallest preselected one (at
// most the last), the first without any, -1 without channels.
int FirstChannelShown(int nCount, const std::vector<std::size_t>& preselected);

template <class TChannel>
class CPageMPlotChannelList : public ui::CSmartPropertyPage {
 public:
  bool OnKillActive() override;

  bool DoDataExchange(bool bSave);
  void FillChannelList();
  int GetCurrentIndex() const { return m_nCurrent; }
  int GetHelpContextID() const override { return GetTemplateID(); }

  // Set by the dialog before the page is shown: the page opens on the
  // smallest of them, or on the first channel.
  std::vector<std::size_t> preselectedChannels;

 protected:
  // The vector belongs to the dialog and outlives the page. The page's
  // own rows go into the layout from row 3, columns 2 to 7.
  CPageMPlotChannelList(int nTemplateID, std::vector<TChannel>* pChannels);

  bool OnInitDialog() override;

  // The page's own controls: the working channel's values and the values
  // of the whole plot.
  virtual void LoadChannel(const TChannel& channel) = 0;
  virtual void SaveChannel(TChannel& channel) = 0;
  virtual void LoadPlotWide() {}
  virtual void SavePlotWide() {}
  virtual void UpdateControlStates() {}
  // Without preselected channels the first is shown, or none.
  virtual bool OpensOnFirstChannel() const { return true; }
  // Save, then the control states.
  void OnControlClicked();

  QGridLayout& Layout() const;
  std::vector<TChannel>& Channels() const { return *m_pChannels; }

 private:
  void OnSelectionChanged();
  void OnLabelEdited();
  void ChooseColor();

  std::vector<TChannel>* m_pChannels;
  TChannel m_working;
  int m_nCurrent = -1;
  bool m_bLabelEdited = false;
  bool m_bColorChosen = false;

  QListWidget* m_pList;
  QLineEdit* m_pLabel;
  ui::CColorStatic* m_pColor;
};

extern template class CPageMPlotChannelList<CChannelProperties>;
extern template class CPageMPlotChannelList<CChannelPropertiesMPlotRose>;

}  // namespace plotting
