/*
 * Shortens a label's text to the control's width. Setting a text and resizing both lead to
 * ShowFittedText, which starts from the full text, picks the plain or the path form and remembers
 * what it showed. That memory lets a resize tell its own text from one set directly on the label.
 */
#include "widgets/controls/smart_static.h"

#include <QFontMetrics>

#include "engine/foundation/texts/string_utilities.h"
#include "widgets/utilities/ui_utilities.h"

namespace {

// The room a text leaves to the control's edge.
constexpr int kMargin = 5;
const QString kEllipsis = QStringLiteral("...");
// Paths are shown with the separator of the system the program runs on,
// whichever separators they were written with.
const QString kSeparator = QStringLiteral("/");

}  // namespace

CSmartStatic::CSmartStatic(QWidget* pParent) : QLabel(pParent) {}

void CSmartStatic::SetFittedText(const std::string& utf8Text) {
  m_strFullText = utf8Text;
  ShowFittedText();
}

void CSmartStatic::resizeEvent(QResizeEvent* pEvent) {
  QLabel::resizeEvent(pEvent);
  if (text() == m_strShown) {
    ShowFittedText();
  }
}

void CSmartStatic::ShowFittedText() {
  const QString text = utilities::ToCString(m_strFullText);
  // The flag is read only here, so a change of it shows at the next fit: set it before the text.
  m_strShown = m_bPathText ? FitPath(text) : FitPlainText(text);
  setText(m_strShown);
}

bool CSmartStatic::Fits(const QString& candidate) const {
  return fontMetrics().horizontalAdvance(candidate) <= width() - kMargin;
}

QString CSmartStatic::FitPlainText(const QString& text) const {
  if (Fits(text)) {
    return text;
  }
  // Longest cut first, so the first that fits keeps the most.
  for (qsizetype length = text.size() - 1; length > 0; --length) {
    const QString candidate = text.left(length) + kEllipsis;
    if (Fits(candidate)) {
      return candidate;
    }
  }
  return kEllipsis;
}

QString CSmartStatic::FitPath(const QString& text) const {
  utilities::StringList pieces;
  utilities::SplitString(utilities::ToUTF8(text), pieces, "/\\", false);
  const std::size_t count = pieces.size();
  // A bare file name has no folder to drop and is returned whole, even when it is too wide.
  if (count < 2) {
    return text;
  }
  const QString first = utilities::ToCString(pieces.front());
  const QString last = utilities::ToCString(pieces.back());
  if (count == 2) {
    return first + kSeparator + last;
  }
  // The folders after the first piece, the last of them dropped first.
  QString candidate;
  // With five pieces, kept runs 3, 2, 1, 0: all folders first, then the dots stand for those
  // dropped. At 0 the loop returns whether or not the text fits, before the unsigned count could
  // wrap.
  for (std::size_t kept = count - 2;; --kept) {
    candidate = first;
    for (std::size_t n = 1; n <= kept; ++n) {
      candidate += kSeparator + utilities::ToCString(pieces[n]);
    }
    candidate += kSeparator + (kept < count - 2 ? kEllipsis + kSeparator : QString()) + last;
    if (Fits(candidate) || kept == 0) {
      return candidate;
    }
  }
}
