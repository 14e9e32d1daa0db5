#pragma once
// The "Legend" page of the plot settings dialogs: whether the legend is
// shown, when, and where.

#include <QButtonGroup>

#include "widgets/dialogs/smart_property_page.h"

class QCheckBox;

namespace plotting {

class MPlotSettings;

class CPageMPlotLegend : public ui::CSmartPropertyPage {
 public:
  // The tab's text.
  static constexpr const char* kTitle = "Legend";

  // The record belongs to the dialog and outlives the page.
  explicit CPageMPlotLegend(MPlotSettings* pSettings);

  int GetHelpContextID() const override { return 714; }
  bool OnKillActive() override;

  // Loads the controls from the record, or saves them into it. While the
  // legend is off its when-to-show value is kept as it was.
  bool DoDataExchange(bool bSave);

 protected:
  bool OnInitDialog() override;

 private:
  void EnableRadioButtons();
  void OnShowLegendClicked();
  void OnRadioClicked();

  MPlotSettings* m_pSettings;
  bool m_bShowLegend = false;
  QCheckBox* m_pShowLegend;
  QButtonGroup m_modeGroup;
  QButtonGroup m_placementGroup;
};

}  // namespace plotting
