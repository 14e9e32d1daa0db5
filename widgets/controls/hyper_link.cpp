/*
 * Shows a label holding a single rich-text link and hands its target to the desktop when it is
 * activated by mouse or keyboard.
 */
#include "widgets/controls/hyper_link.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {

CHyperLink::CHyperLink(QWidget* pParent) : QLabel(pParent) {
  setTextFormat(Qt::RichText);
  setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  setCursor(Qt::PointingHandCursor);
  // The address goes to the desktop's browser; nothing else is run.
  connect(this, &QLabel::linkActivated, this, [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
}

void CHyperLink::SetLink(const std::string& text, const std::string& target) {
  m_strTarget = target;
  const QString shown = QString::fromStdString(text.empty() ? target : text).toHtmlEscaped();
  // Both values are filled in by one call, so a "%2" inside the target is not taken for a
  // placeholder.
  setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(QString::fromStdString(target).toHtmlEscaped(), shown));
}

}  // namespace ui
