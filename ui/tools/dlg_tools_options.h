#pragma once
// Tools > Options: one sheet of seven pages of the user's preferences.
// Only pages that were shown store on OK, and only once every shown page
// has accepted its values: a refused value keeps the dialog open on its
// page with the focus on the control, and nothing is stored. The dialog
// reopens on the page last used.

#include <vector>

#include "widgets/dialogs/html_help_dialog.h"

class QLabel;

namespace ui {

class CEmbeddedPropertySheet;
class CPageOptions;
class CPageOptionsAveraging;

class CDlgToolsOptions : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 640;
  static constexpr int kPlaceholderID = 6768;
  static constexpr const char* kPlacementSection = "WindowPlacement-Options";
  static constexpr const char* kTabSection = "DlgOptions";
  static constexpr const char* kTabEntry = "MostRecentTab";

  explicit CDlgToolsOptions(QWidget* pParent);
  ~CDlgToolsOptions() override;

  int GetHelpContextID() const override { return kTemplateID; }

  CEmbeddedPropertySheet& GetSheet() const { return *m_pSheet; }
  const std::vector<CPageOptions*>& GetPages() const { return m_apPages; }
  // After OK: whether the averaging settings changed, so that resampled
  // data must be made again.
  bool IsResamplingChanged() const;

  void accept() override;

 protected:
  bool OnInitDialog() override;
  void done(int nResult) override;

 private:
  // Room for the largest page under the tabs, so that no caption is cut.
  void FitToPages();

  QLabel* m_pPlaceholder;
  CEmbeddedPropertySheet* m_pSheet;
  std::vector<CPageOptions*> m_apPages;
  CPageOptionsAveraging* m_pPageAveraging = nullptr;
};

}  // namespace ui
