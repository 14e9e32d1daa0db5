/*
 * Holds a dialog's applying buttons disabled while a number field breaks its rule, and shows a
 * notice that says why. An event filter on the dialog recomputes everything from the widgets'
 * present state whenever a number field reports a change or the dialog is shown. What must survive
 * between two runs (held buttons, former tooltips, the as-typed choice) is kept as properties on
 * the widgets themselves. The search for broken fields and the notice need no guard, so a plain
 * window can use them directly.
 */
#include "widgets/dialogs/number_field_guard.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/dialogs/smart_property_page.h"

namespace ui {
namespace {

// Looked up among the direct children, these names keep a dialog to one guard and a window to one
// notice.
constexpr const char* kGuardName = "aeolyteNumberFieldGuard";
constexpr const char* kNoticeName = "aeolyteNumberFieldNotice";
// On a button the guard holds disabled. The dialog's own wish stays in the
// button's forced-disabled attribute, which every setEnabled of the dialog
// sets, also when it changes nothing that Qt would tell.
constexpr const char* kHeldProperty = "aeolyteNumberHeld";
// On a button or a field: the tooltip it had before the guard's.
constexpr const char* kToolTipProperty = "aeolyteNumberToolTip";
// On a dialog whose fields are stored as they are typed.
constexpr const char* kAsTypedProperty = "aeolyteNumberAsTyped";

// Enabled state and hiding are judged only below the window, so a window that is itself disabled
// or not yet shown does not make its fields drop out. A hidden page is excused once the field has
// been shown, but a hidden group box inside that page still excludes the field.
bool CountsForTheRule(const QLineEdit& edit, const QWidget& window) {
  if (!edit.isEnabledTo(&window) || edit.isReadOnly()) {
    return false;
  }
  for (const QWidget* pWidget = &edit; pWidget != nullptr && pWidget != &window; pWidget = pWidget->parentWidget()) {
    const bool bPage = dynamic_cast<const CSmartPropertyPage*>(pWidget) != nullptr;
    if (pWidget->isHidden() && (!bPage || !WasNumberFieldShown(edit))) {
      return false;
    }
  }
  return true;
}

// Ampersands mark keyboard mnemonics, so "&Apply" matches; the rest is compared exactly, so "Apply
// all" does not.
bool IsApplyingText(const QString& text) {
  QString plain = text;
  plain.remove(QLatin1Char('&'));
  return plain == QLatin1String("OK") || plain == QLatin1String("Apply");
}

// Only the first call saves the tooltip; a later one would save the guard's own text as the
// original. An empty tooltip is still a valid QVariant, so "had none" differs from "not saved".
void SetGuardToolTip(QWidget& widget, const QString& text) {
  if (!widget.property(kToolTipProperty).isValid()) {
    widget.setProperty(kToolTipProperty, widget.toolTip());
  }
  widget.setToolTip(text);
}

// Setting an invalid QVariant removes the property, so the next break saves the tooltip afresh. A
// widget without a saved tooltip is left untouched.
void RestoreToolTip(QWidget& widget) {
  const QVariant kept = widget.property(kToolTipProperty);
  if (kept.isValid()) {
    widget.setToolTip(kept.toString());
    widget.setProperty(kToolTipProperty, QVariant());
  }
}

class CNumberFieldGuard final : public QObject {
 public:
  explicit CNumberFieldGuard(QDialog& dialog) : QObject(&dialog), m_dialog(dialog) {
    setObjectName(QLatin1String(kGuardName));
    dialog.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pWatched == &m_dialog) {
      if (pEvent->type() == GetNumberFieldEventType()) {
        Update();
        return true;
      }
      if (pEvent->type() == QEvent::Show) {
        Update();
      }
      return false;
    }
    // The dialog (or a parent) enabled a held button: it is held again.
    auto* pButton = dynamic_cast<QAbstractButton*>(pWatched);
    // Enabling a parent also enables a held button whose forced-disabled flag is clear, hence the
    // watch on the button itself. Changes made by Update are ignored through m_bUpdating.
    if (pButton != nullptr && pEvent->type() == QEvent::EnabledChange && !m_bUpdating && pButton->isEnabled() &&
        pButton->property(kHeldProperty).toBool()) {
      Update();
    }
    return false;
  }

 private:
  // Rereads all fields and buttons on each run. The flag stops recursion: setEnabled on a held
  // button sends EnabledChange straight back to the event filter.
  void Update() {
    if (m_bUpdating) {
      return;
    }
    m_bUpdating = true;
    const std::vector<QLineEdit*> broken = FindBrokenNumberFields(m_dialog);
    QString text;
    if (!broken.empty()) {
      // A field is listed as broken only if it has a rule, so the dereference holds. Buttons name
      // just the first broken field, while each field's tooltip names its own rule.
      text = DescribeNumberFieldRule(*GetNumberFieldRule(*broken.front()));
    }
    for (QLineEdit* pField : m_dialog.findChildren<QLineEdit*>()) {
      if (std::find(broken.begin(), broken.end(), pField) != broken.end()) {
        SetGuardToolTip(*pField, DescribeNumberFieldRule(*GetNumberFieldRule(*pField)));
      } else {
        RestoreToolTip(*pField);
      }
    }
    for (QAbstractButton* pButton : GetApplyingButtons(m_dialog)) {
      const bool bHeld = pButton->property(kHeldProperty).toBool();
      // Must be read before setEnabled(false) below, which sets this very attribute.
      const bool bWished = !pButton->testAttribute(Qt::WA_ForceDisabled);
      if (!broken.empty()) {
        if (!bHeld) {
          pButton->installEventFilter(this);
          pButton->setProperty(kHeldProperty, true);
        }
        pButton->setEnabled(false);
        // Puts the dialog's wish back after setEnabled(false) overwrote it. If the dialog then
        // calls setEnabled(false) on the held button, nothing visible changes, but the flag is set
        // and the release leaves the button disabled.
        pButton->setAttribute(Qt::WA_ForceDisabled, !bWished);
        SetGuardToolTip(*pButton, text);
      } else if (bHeld) {
        pButton->setProperty(kHeldProperty, QVariant());
        pButton->removeEventFilter(this);
        pButton->setEnabled(bWished);
        RestoreToolTip(*pButton);
      }
    }
    if (m_dialog.property(kAsTypedProperty).toBool()) {
      NumberFieldsKeepTheirRules(m_dialog);
    }
    m_bUpdating = false;
  }

  QDialog& m_dialog;
  bool m_bUpdating = false;
};

// The controls of the window as it shows them: what the user clicks or
// types into.
std::vector<QRect> GetControlRects(const QWidget& window, const QWidget& notice) {
  // Focus policy decides what is a control, so plain labels may be covered. The notice is left
  // out, or its old place could block its new one.
  std::vector<QRect> rects;
  for (const QWidget* pChild : window.findChildren<QWidget*>()) {
    if (pChild != &notice && !notice.isAncestorOf(pChild) && pChild->focusPolicy() != Qt::NoFocus &&
        pChild->isVisibleTo(&window) && !pChild->isWindow()) {
      rects.emplace_back(pChild->mapTo(&window, QPoint(0, 0)), pChild->size());
    }
  }
  return rects;
}

bool CoversNone(const QRect& place, const std::vector<QRect>& controls) {
  return std::none_of(controls.begin(), controls.end(), [&place](const QRect& control) { return control.intersects(place); });
}

// The notice's place: under the field, else beside it, above it, or, when
// none of these is free, the free place of the window nearest to the
// field; covering no control, inside the window. Under the field when the
// window has no free place at all.
QPoint PlaceNotice(const QWidget& window, const QLineEdit& field, const QLabel& notice) {
  constexpr int kGap = 1;
  constexpr int kStep = 8;
  const QSize size = notice.size();
  const QRect fieldRect(field.mapTo(&window, QPoint(0, 0)), field.size());
  const QRect inside = window.rect();
  const std::vector<QRect> controls = GetControlRects(window, notice);
  const auto fits = [&](const QPoint& at) {
    const QRect place(at, size);
    return inside.contains(place) && CoversNone(place, controls);
  };
  // QRect::bottom() is the last row inside: a field at y 10, 20 high, ends at 29, so the notice
  // starts at 31 with one row free. In a window 300 wide, a notice 200 wide under a field at x 150
  // moves left to 100. The inner max keeps clamp's upper bound from falling below 0 when the
  // notice is wider than the window.
  const QPoint under(std::clamp(fieldRect.left(), 0, std::max(0, inside.width() - size.width())),
                     fieldRect.bottom() + 1 + kGap);
  for (const QPoint& at : {under, QPoint(fieldRect.right() + 1 + kGap, fieldRect.top()),
                           QPoint(under.x(), fieldRect.top() - kGap - size.height()),
                           QPoint(fieldRect.left() - kGap - size.width(), fieldRect.top())}) {
    if (fits(at)) {
      return at;
    }
  }
  std::optional<QPoint> best;
  std::int64_t bestDistance = 0;
  // Tries a grid of 8-pixel steps and compares squared distances, testing the cheap distance
  // before the pass over the controls. With the wanted place at (100, 31), both (96, 32) and (104,
  // 32) give 17, and the strict comparison keeps the first, if it fits. A notice larger than the
  // window never enters the loops.
  for (int y = 0; y + size.height() <= inside.height(); y += kStep) {
    for (int x = 0; x + size.width() <= inside.width(); x += kStep) {
      const std::int64_t dx = x - under.x();
      const std::int64_t dy = y - under.y();
      const std::int64_t distance = dx * dx + dy * dy;
      if ((!best || distance < bestDistance) && fits(QPoint(x, y))) {
        best = QPoint(x, y);
        bestDistance = distance;
      }
    }
  }
  return best.value_or(under);
}

}  // namespace

// Changes no button yet: the first check comes with the next number-field event or when the dialog
// is shown. The dialog owns the guard as its child.
void EnforceNumberFields(QDialog& dialog) {
  if (dialog.findChild<CNumberFieldGuard*>(QLatin1String(kGuardName), Qt::FindDirectChildrenOnly) == nullptr) {
    new CNumberFieldGuard(dialog);
  }
}

// The property is read on each update, so this also works on a dialog that already has its guard.
void ExplainNumberFieldsAsTyped(QDialog& dialog) {
  dialog.setProperty(kAsTypedProperty, true);
  EnforceNumberFields(dialog);
}

// Each field returned has a rule, which callers rely on when they dereference GetNumberFieldRule
// without a check.
std::vector<QLineEdit*> FindBrokenNumberFields(const QWidget& window) {
  std::vector<QLineEdit*> broken;
  for (QLineEdit* pField : window.findChildren<QLineEdit*>()) {
    const std::optional<SNumberFieldRule> rule = GetNumberFieldRule(*pField);
    if (rule && CountsForTheRule(*pField, window) && !KeepsNumberFieldRule(pField->text(), *rule)) {
      broken.push_back(pField);
    }
  }
  return broken;
}

bool NumberFieldsKeepTheirRules(QWidget& window) {
  auto* pNotice = window.findChild<QLabel*>(QLatin1String(kNoticeName), Qt::FindDirectChildrenOnly);
  const std::vector<QLineEdit*> broken = FindBrokenNumberFields(window);
  if (broken.empty()) {
    if (pNotice != nullptr) {
      pNotice->hide();
    }
    return true;
  }
  if (pNotice == nullptr) {
    pNotice = new QLabel(&window);
    pNotice->setObjectName(QLatin1String(kNoticeName));
    pNotice->setFrameShape(QFrame::Box);
    pNotice->setAutoFillBackground(true);
    pNotice->setBackgroundRole(QPalette::ToolTipBase);
    pNotice->setForegroundRole(QPalette::ToolTipText);
    pNotice->setMargin(2);
  }
  const QLineEdit& field = *broken.front();
  pNotice->setText(DescribeNumberFieldRule(*GetNumberFieldRule(field)));
  // The size must be settled before PlaceNotice, which reads it to find a free place.
  pNotice->adjustSize();
  // A click meant for a control never lands on the notice.
  pNotice->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The notice is in no layout, so it is placed again on each failing call and raised above its
  // siblings.
  pNotice->move(PlaceNotice(window, field, *pNotice));
  pNotice->raise();
  pNotice->show();
  return false;
}

// One sign is enough: a button box's Save button counts through its accept role, though its text
// is neither "OK" nor "Apply". The role is asked only when the box is the button's direct parent.
std::vector<QAbstractButton*> GetApplyingButtons(const QDialog& dialog) {
  std::vector<QAbstractButton*> buttons;
  for (QAbstractButton* pButton : dialog.findChildren<QAbstractButton*>()) {
    bool bApplies = GetControlID(*pButton) == IDOK || IsApplyingText(pButton->text());
    if (const auto* pBox = dynamic_cast<const QDialogButtonBox*>(pButton->parentWidget())) {
      const QDialogButtonBox::ButtonRole role = pBox->buttonRole(pButton);
      bApplies = bApplies || role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::ApplyRole;
    }
    if (bApplies) {
      buttons.push_back(pButton);
    }
  }
  return buttons;
}

}  // namespace ui
