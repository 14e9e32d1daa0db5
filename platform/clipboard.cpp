/*
 * Each call checks a flag set once at construction, then hands its data to Qt's one clipboard for
 * the whole application.
 */
#include "platform/clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QString>

namespace platform {

// The cast gives null both without an application object and with a plain QCoreApplication, which
// has no clipboard.
CClipboard::CClipboard() : m_bOpen(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {}

bool CClipboard::SetBitmap(const QImage& image) {
  if (!m_bOpen) {
    return false;
  }
  QGuiApplication::clipboard()->setImage(image);
  return true;
}

bool CClipboard::SetVectorPicture(const std::string& svg, const std::vector<std::uint8_t>& emf) {
  if (!m_bOpen) {
    return false;
  }
  // All forms go into one QMimeData, because each setMimeData replaces the previous contents;
  // separate calls would leave only the last form.
  auto* pData = new QMimeData;
  pData->setData(kSvgMimeType, QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  const QByteArray emfBytes(reinterpret_cast<const char*>(emf.data()), static_cast<qsizetype>(emf.size()));
  pData->setData(kEmfMimeType, emfBytes);
  pData->setData(kEmfLegacyMimeType, emfBytes);
  // The clipboard owns the data from here on.
  QGuiApplication::clipboard()->setMimeData(pData);
  return true;
}

bool CClipboard::SetText(const QString& text) {
  if (!m_bOpen) {
    return false;
  }
  QGuiApplication::clipboard()->setText(text);
  return true;
}

QString CClipboard::GetText() const { return m_bOpen ? QGuiApplication::clipboard()->text() : QString(); }

}  // namespace platform
