#pragma once
// The turbine properties viewer: one turbine shown read-only, its texts,
// ratings, stamps and hub heights, and the editor's four pages
// without their editing controls. The manufacturer's website is a link
// only when it is a web or mail address. The turbine can be exported.

#include <array>
#include <string>
#include <vector>

#include "engine/vocabulary/turbines/turbine_properties.h"
#include "widgets/dialogs/html_help_dialog.h"

class QLabel;
class QTabWidget;

namespace ui {

class CArrayGrid;
class CHyperLink;
class CTurbinePage;

class CDlgTurbinePropertiesView : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 657;
  static constexpr const char* kPlacementSection = "WindowPlacement-TurbinePropertiesView";
  static constexpr int kExportID = 4150;

  CDlgTurbinePropertiesView(const aeolyx_engine_lib::CTurbineProperties& turbine, QWidget* pParent);
  ~CDlgTurbinePropertiesView() override;

  int GetHelpContextID() const override { return kTemplateID; }
  // The text a field of the main page shows, by its control number.
  QString GetFieldText(int nID) const;
  CHyperLink& GetWebsite() const { return *m_pWebsite; }
  QTabWidget& GetTabs() const { return *m_pTabs; }

 protected:
  bool OnInitDialog() override;

 private:
  aeolyx_engine_lib::CTurbineProperties m_turbine;
  std::vector<float> m_afHubHeights;
  CHyperLink* m_pWebsite;
  CArrayGrid* m_pHubHeights;
  QTabWidget* m_pTabs;
  std::array<CTurbinePage*, 4> m_apPages{};
};

// "1,500", "82.0", "0.500", "1,234.54": three significant digits below
// 100, none beyond the units above, and every decimal the number has.
std::string FormatTurbineRating(float value);
// The short date and HH:MM, or "N/A" for a date never set.
std::string FormatTurbineStamp(const aeolyx_engine_lib::SDateTime& stamp);
// Whether a website may be opened: an http, https or mailto address.
bool IsOpenableWebsite(const std::string& address);

// The viewer on the turbine, modally.
void ViewTurbineProperties(QWidget* pParent, const aeolyx_engine_lib::CTurbineProperties& turbine);

}  // namespace ui
