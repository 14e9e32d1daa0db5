#pragma once
// The base of the " Channels" pages whose channels are plain display
// records (the hodograph's vectors, the box plot's series): the channels
// in a list, one channel's label and colour at a time, and what a page
// adds through its hooks. A label or colour is written into the channel
// only when the user changed it since the channel was loaded, so that
// the plot's own names and colours keep showing.

#include <cstddef>
#include <vector>

#include "plotting/channel_properties.h"
#include "ui/common/dialogs/smart_property_page.h"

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
  CPageMPlotChannelList(int nTemplateID, std::vector<CChannelProperties>* pChannels);

  bool OnInitDialog() override;

  // The page's own controls: the working channel's values and the values
  // of the whole plot.
  virtual void LoadChannel(const CChannelProperties& channel) = 0;
  virtual void SaveChannel(CChannelProperties& channel) = 0;
  virtual void LoadPlotWide() {}
  virtual void SavePlotWide() {}
  virtual void UpdateControlStates() {}
  // Save, then the control states.
  void OnControlClicked();

  QGridLayout& Layout() const;
  std::vector<CChannelProperties>& Channels() const { return *m_pChannels; }

 private:
  void OnSelectionChanged();
  void OnLabelEdited();
  void ChooseColor();

  std::vector<CChannelProperties>* m_pChannels;
  CChannelProperties m_working;
  int m_nCurrent = -1;
  bool m_bLabelEdited = false;
  bool m_bColorChosen = false;

  QListWidget* m_pList;
  QLineEdit* m_pLabel;
  ui::CColorStatic* m_pColor;
};

}  // namespace plotting
