#include "ui/common/controls/smart_static.h"

#include <QFontMetrics>

#include "engine/foundation/string_utilities.h"

CSmartStatic::CSmartStatic(QWidget* pParent) : QLabel(pParent) {}

void CSmartStatic::SetFittedText(const std::string& utf8Text) {
  m_strFullText = utf8Text;
  const QString text = QString::fromStdU16String(utilities::WCharFromUTF8(utf8Text));
  setText(m_bPathText ? fontMetrics().elidedText(text, Qt::ElideMiddle, contentsRect().width()) : text);
}
