/*
 * Gives a page its caption and, on initialisation, marks it as created and fills its controls
 * through the derived class's ShowValues().
 */
#include "ui/tools/page_options.h"

#include <QString>

namespace ui {

CPageOptions::CPageOptions(int nTemplateID, const char* szCaption) : CSmartPropertyPage(nTemplateID) {
  setWindowTitle(QString::fromUtf8(szCaption));
}

bool CPageOptions::OnInitDialog() {
  CSmartPropertyPage::OnInitDialog();
  m_bCreated = true;
  ShowValues();
  return true;
}

}  // namespace ui
