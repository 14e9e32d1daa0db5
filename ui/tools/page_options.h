#pragma once
// The common base of the options sheet's pages. A page shows the stored
// values when it is first shown, and stores in two steps, so that the
// sheet can let every shown page check its values before any page writes:
// TakeValues reads every control (refusing a text that holds no fitting
// value), StoreValues writes what was taken.

#include "widgets/dialogs/smart_property_page.h"
#include "ui/tools/options_exchange.h"

namespace ui {

class CPageOptions : public CSmartPropertyPage {
 public:
  CPageOptions(int nTemplateID, const char* szCaption);

  int GetHelpContextID() const override { return GetTemplateID(); }

  // The page was shown at least once, so its controls hold values.
  bool IsCreated() const { return m_bCreated; }

  // False, with the control and the sentence, when a control's text is
  // refused; the page then keeps nothing of what it took.
  virtual bool TakeValues(SOptionsRejection& rejection) = 0;
  // Writes what the last successful TakeValues took.
  virtual void StoreValues() = 0;

 protected:
  // The base's initialisation, then the stored values into the controls.
  bool OnInitDialog() override;
  virtual void ShowValues() = 0;

 private:
  bool m_bCreated = false;
};

}  // namespace ui
