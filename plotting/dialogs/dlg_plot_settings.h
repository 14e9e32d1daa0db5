#pragma once
// The base of the plot settings dialogs: a property sheet over copies of
// the plot's settings parts, with OK and Cancel under it. OK keeps the
// dialog open while the page in front does not pass its checks; a dialog
// given a page key reopens on the page last used, whichever way it closed.

#include <string>

#include "widgets/dialogs/embedded_property_sheet.h"

namespace plotting {

class CDlgMPlotSettings : public ui::CDlgEmbeddedPropertySheet {
 public:
  // The template's number is also the help topic; `nWidth` in dialog
  // units (the sheet above the buttons is 243 high).
  CDlgMPlotSettings(int nTemplateID, int nWidth, QWidget* pParent);

  int GetHelpContextID() const override { return GetTemplateID(); }
  // Empty remembers no page.
  void SetRememberedPageKey(const std::string& key);

  void accept() override;
};

}  // namespace plotting
