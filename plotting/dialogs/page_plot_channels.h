#pragma once
// The " Channels" page of the curvilinear and time-series plot settings
// dialogs: the series in a list, one series' label, colours and line and
// marker style at a time, each style with a box that applies it to every
// series, and the area stacking and (curvilinear) colour scheme of the
// plot.

#include <cstddef>
#include <string>
#include <vector>

#include "plotting/channel_properties.h"
#include "plotting/dialogs/page_button_rows.h"
#include "widgets/dialogs/smart_property_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class CColorStatic;
}

namespace plotting {

class MPlotCurvilinearSettings;
class MPlotSettings;

class CPageMPlotChannels : public ui::CSmartPropertyPage {
 public:
  // The tab's text.
  static constexpr const char* kTitle = " Channels";

  // The records belong to the dialog and outlive the page.
  CPageMPlotChannels(MPlotCurvilinearSettings* pCurvilinear, MPlotSettings* pGeneral);
  // The time-series page: steps among the styles, no colour scheme.
  explicit CPageMPlotChannels(MPlotCurvilinearSettings* pCurvilinear);

  int GetHelpContextID() const override { return GetTemplateID(); }
  bool OnKillActive() override;

  bool DoDataExchange(bool bSave);
  void UpdateControlStates();
  void FillChannelList();
  int GetCurrentIndex() const { return m_nCurrent; }

  // Set by the dialog before the page is shown: the plot's selected
  // series (the page opens on the first of them), the scheme names in
  // scheme order, and whether a series is drawn in the scheme.
  std::vector<std::size_t> preselectedChannels;
  std::vector<std::string> colorSchemeNames;
  bool colorSchemeUsed = false;

 protected:
  bool OnInitDialog() override;

 private:
  void OnSelectionChanged();
  void OnLabelEdited();
  void OnStyleClicked();
  void ChooseColor(bool bBorder);

  MPlotCurvilinearSettings* m_pCurvilinear;
  MPlotSettings* m_pGeneral;  // null on the time-series page
  CChannelPropertiesMPlot m_working;
  int m_nCurrent = -1;
  // The user typed in the label edit since the channel was loaded.
  bool m_bLabelEdited = false;

  QListWidget* m_pList;
  QLineEdit* m_pLabel;
  ui::CColorStatic* m_pColor;
  QCheckBox* m_pBorder;
  ui::CColorStatic* m_pBorderColor;
  QPushButton* m_pBorderColorButton;
  SChannelStyleRows m_rows;
  QCheckBox* m_pStack;
  QLabel* m_pSchemeLabel;
  QComboBox* m_pScheme;
  QCheckBox* m_pInvert;
};

}  // namespace plotting
