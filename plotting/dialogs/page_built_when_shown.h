#pragma once
// A sheet's page whose controls are made the first time its tab is
// chosen, so that a dialog of several pages opens after building only the
// page it shows. A page never made writes nothing, as a page never shown.

#include <functional>

#include <QString>

#include "widgets/dialogs/smart_property_page.h"

namespace plotting {

class CPageBuiltWhenShown : public ui::CSmartPropertyPage {
 public:
  // `make` gives the page, which this one then holds; `made` is told once
  // it was made on being shown (its dialog fits it).
  CPageBuiltWhenShown(const QString& title, std::function<ui::CSmartPropertyPage*()> make,
                      std::function<void()> made);

  // The page, made now if it was not yet.
  ui::CSmartPropertyPage& GetBuiltPage();
  bool IsBuilt() const { return m_pPage != nullptr; }

  // The page's own topic; 0 before it is made.
  int GetHelpContextID() const override;
  bool OnSetActive() override;
  bool OnKillActive() override;

 protected:
  bool OnInitDialog() override;

 private:
  std::function<ui::CSmartPropertyPage*()> m_make;
  std::function<void()> m_made;
  // A child of this page.
  ui::CSmartPropertyPage* m_pPage = nullptr;
};

}  // namespace plotting
