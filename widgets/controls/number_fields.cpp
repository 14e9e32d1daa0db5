#include "widgets/controls/number_fields.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QVariant>

#include <cmath>
#include <limits>

namespace ui {
namespace {

constexpr const char* kNameProperty = "aeolyteNumberName";
constexpr const char* kMinProperty = "aeolyteNumberMin";
constexpr const char* kMaxProperty = "aeolyteNumberMax";
constexpr const char* kBlankProperty = "aeolyteNumberBlankAllowed";
constexpr const char* kShownProperty = "aeolyteNumberShown";

// Tells the edit's window whenever the field may have changed for the rule:
// its text, and its being shown or enabled (a page or a choice that hides
// it).
class CNumberFieldWatcher final : public QObject {
 public:
  explicit CNumberFieldWatcher(QLineEdit& edit) : QObject(&edit), m_edit(edit) {
    edit.installEventFilter(this);
    connect(&edit, &QLineEdit::textChanged, this, [this] { TellWindow(); });
  }

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    const QEvent::Type type = pEvent->type();
    if (pWatched == &m_edit && type == QEvent::Show) {
      m_edit.setProperty(kShownProperty, true);
    }
    if (pWatched == &m_edit && (type == QEvent::Show || type == QEvent::Hide || type == QEvent::EnabledChange ||
                                type == QEvent::ReadOnlyChange || type == QEvent::ParentChange)) {
      TellWindow();
    }
    return false;
  }

 private:
  void TellWindow() {
    QWidget* pWindow = m_edit.window();
    if (pWindow != nullptr && pWindow != &m_edit) {
      QEvent event(static_cast<QEvent::Type>(GetNumberFieldEventType()));
      QCoreApplication::sendEvent(pWindow, &event);
    }
  }

  QLineEdit& m_edit;
};

QString NumberText(double fValue) { return QString::number(fValue, 'g', 10); }

}  // namespace

int GetNumberFieldEventType() {
  static const int type = QEvent::registerEventType();
  return type;
}

void SetNumberField(QLineEdit& edit, const QString& strName, double fMin, double fMax, bool bBlankAllowed) {
  const bool bNew = !edit.property(kNameProperty).isValid();
  edit.setProperty(kNameProperty, strName);
  edit.setProperty(kMinProperty, fMin);
  edit.setProperty(kMaxProperty, fMax);
  edit.setProperty(kBlankProperty, bBlankAllowed);
  if (bNew) {
    new CNumberFieldWatcher(edit);
  }
  QEvent event(static_cast<QEvent::Type>(GetNumberFieldEventType()));
  if (QWidget* pWindow = edit.window(); pWindow != nullptr && pWindow != &edit) {
    QCoreApplication::sendEvent(pWindow, &event);
  }
}

std::optional<SNumberFieldRule> GetNumberFieldRule(const QLineEdit& edit) {
  const QVariant name = edit.property(kNameProperty);
  if (!name.isValid()) {
    return std::nullopt;
  }
  return SNumberFieldRule{name.toString(), edit.property(kMinProperty).toDouble(),
                          edit.property(kMaxProperty).toDouble(), edit.property(kBlankProperty).toBool()};
}

bool WasNumberFieldShown(const QLineEdit& edit) { return edit.property(kShownProperty).toBool(); }

std::optional<double> ReadFiniteNumber(const QString& text) {
  bool bNumber = false;
  const double fValue = text.trimmed().toDouble(&bNumber);
  if (!bNumber || !std::isfinite(fValue)) {
    return std::nullopt;
  }
  return fValue;
}

bool KeepsNumberFieldRule(const QString& text, const SNumberFieldRule& rule) {
  if (text.trimmed().isEmpty()) {
    return rule.m_bBlankAllowed;
  }
  const std::optional<double> value = ReadFiniteNumber(text);
  return value.has_value() && *value >= rule.m_fMin && *value <= rule.m_fMax;
}

float ReadNumberFieldOr(const QLineEdit& edit, float fKept) {
  const QString text = edit.text();
  if (const std::optional<SNumberFieldRule> rule = GetNumberFieldRule(edit); rule && !KeepsNumberFieldRule(text, *rule)) {
    return fKept;
  }
  const std::optional<double> value = ReadFiniteNumber(text);
  return value ? static_cast<float>(*value) : std::numeric_limits<float>::quiet_NaN();
}

QString DescribeNumberFieldRule(const SNumberFieldRule& rule) {
  return QStringLiteral("%1 must be a number from %2 to %3%4.")
      .arg(rule.m_strName, NumberText(rule.m_fMin), NumberText(rule.m_fMax),
           rule.m_bBlankAllowed ? QStringLiteral(", or blank") : QString());
}

}  // namespace ui
