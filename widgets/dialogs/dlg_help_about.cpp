#include "widgets/dialogs/dlg_help_about.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/control_ids.h"

namespace ui {

CDlgHelpAbout::CDlgHelpAbout(std::string productName, std::string versionText, std::string buildDateText,
                             QWidget* pParent)
    : CHTMLHelpDialog(IDD_ABOUT, pParent),
      m_strProductName(std::move(productName)),
      m_strVersionText(std::move(versionText)),
      m_strBuildDateText(std::move(buildDateText)) {
  setWindowTitle(QStringLiteral("About Aeolyte"));
  auto* pLayout = new QVBoxLayout(this);
  auto* pHeading = new QHBoxLayout;
  auto* pIcon = new QLabel(this);
  pIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
  pHeading->addWidget(pIcon);
  auto* pNames = new QVBoxLayout;
  m_pProduct = new QLabel(this);
  SetControlID(*m_pProduct, IDC_ABOUT_PRODUCT);
  m_pVersion = new QLabel(this);
  SetControlID(*m_pVersion, IDC_ABOUT_VERSION);
  pNames->addWidget(m_pProduct);
  pNames->addWidget(m_pVersion);
  pHeading->addLayout(pNames, 1);
  pLayout->addLayout(pHeading);
  for (const char* szText :
       {"Aeolyte is a wind data analysis program. It reads a wide variety of data files and allows for "
        "visualization, quality control, and analysis of datasets. Please refer to Help for detailed "
        "information on using Aeolyte.",
        "For technical support and other inquiries, please contact:", "ZK Zuderuveve",
        "through the support address given with your licence,", "or the web site of your distributor."}) {
    auto* pText = new QLabel(QString::fromUtf8(szText), this);
    pText->setWordWrap(true);
    pLayout->addWidget(pText);
  }
  AddOkAndHelpButtons(*pLayout);
}

std::string CDlgHelpAbout::MakeVersionLine(const std::string& versionText, const std::string& buildDateText) {
  return "Version " + versionText + "   (" + buildDateText + ")";
}

bool CDlgHelpAbout::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  m_pProduct->setText(QString::fromStdString(m_strProductName));
  m_pVersion->setText(QString::fromStdString(MakeVersionLine(m_strVersionText, m_strBuildDateText)));
  return false;
}

}  // namespace ui
