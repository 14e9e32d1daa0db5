#pragma once
// "About Aeolyte": what the program is and which version runs.

#include <string>

#include "widgets/dialogs/html_help_dialog.h"

class QLabel;

namespace ui {

inline constexpr int IDD_ABOUT = 568;
inline constexpr int IDC_ABOUT_PRODUCT = 1098;
inline constexpr int IDC_ABOUT_VERSION = 6978;

class CDlgHelpAbout final : public CHTMLHelpDialog {
 public:
  CDlgHelpAbout(std::string productName, std::string versionText, std::string buildDateText,
                QWidget* pParent = nullptr);

  int GetHelpContextID() const override { return IDD_ABOUT; }

  // "Version ", the version, three blanks and the build date in parentheses.
  static std::string MakeVersionLine(const std::string& versionText, const std::string& buildDateText);

 protected:
  bool OnInitDialog() override;

 private:
  std::string m_strProductName;
  std::string m_strVersionText;
  std::string m_strBuildDateText;
  QLabel* m_pProduct;
  QLabel* m_pVersion;
};

}  // namespace ui
