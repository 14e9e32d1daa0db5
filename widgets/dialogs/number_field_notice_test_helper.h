#pragma once
// For tests of windows whose number fields explain themselves as typed:
// the notice under a broken field, and the controls it covers.

#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QWidget>

#include <string>
#include <vector>

#include "widgets/control_ids.h"

namespace ui::testing {

// The shown notice of the window; none while every field keeps its rule.
inline const QLabel* FindNumberFieldNotice(const QWidget& window) {
  const auto* pNotice =
      window.findChild<QLabel*>(QStringLiteral("aeolyteNumberFieldNotice"), Qt::FindDirectChildrenOnly);
  return pNotice != nullptr && pNotice->isVisible() ? pNotice : nullptr;
}

// The controls (class and ID) that the shown notice covers, and "outside"
// when it leaves the window.
inline std::vector<std::string> ControlsUnderNumberFieldNotice(const QWidget& window) {
  const QLabel* pNotice = FindNumberFieldNotice(window);
  if (pNotice == nullptr) {
    return {};
  }
  const QRect place = pNotice->geometry();
  std::vector<std::string> covered;
  if (!window.rect().contains(place)) {
    covered.emplace_back("outside");
  }
  for (const QWidget* pChild : window.findChildren<QWidget*>()) {
    if (pChild != pNotice && pChild->focusPolicy() != Qt::NoFocus && pChild->isVisibleTo(&window) &&
        QRect(pChild->mapTo(&window, QPoint(0, 0)), pChild->size()).intersects(place)) {
      covered.push_back(std::string(pChild->metaObject()->className()) + " " + std::to_string(GetControlID(*pChild)));
    }
  }
  return covered;
}

}  // namespace ui::testing
