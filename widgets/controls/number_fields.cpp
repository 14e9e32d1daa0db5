/*
 * Stores the rule of a numeric line edit in dynamic properties on the edit itself, and reads,
 * checks and words its text by that rule. The Set functions write the properties, and
 * GetNumberFieldRule gathers them into a plain struct, adding what the smaller coordinate parts
 * hold at that moment. A struct is therefore a snapshot, to be taken again after a change. A
 * watcher living on each declared edit sends its window an event that names no field, so the
 * receiver has to look the rules up itself.
 */
#include "widgets/controls/number_fields.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QVariant>

#include <cmath>
#include <limits>
#include <string>

#include "engine/vocabulary/site/coordinate_grammar.h"
#include "widgets/controls/kept_numbers.h"

namespace ui {
namespace {

// This property marks an edit as declared: SetNumberField looks for it to create the watcher only
// once, and GetNumberFieldRule returns nothing without it.
constexpr const char* kNameProperty = "aeolyteNumberName";
constexpr const char* kMinProperty = "aeolyteNumberMin";
constexpr const char* kMaxProperty = "aeolyteNumberMax";
constexpr const char* kBlankProperty = "aeolyteNumberBlankAllowed";
constexpr const char* kShownProperty = "aeolyteNumberShown";
constexpr const char* kCoordinateProperty = "aeolyteNumberCoordinate";
constexpr const char* kBelowMaxProperty = "aeolyteNumberBelowMax";
// A list of the smaller parts, the nearest first, since the place in the list gives a part its
// scale. It holds plain pointers, so those edits must live as long as this edit's rule is read.
constexpr const char* kLaterPartsProperty = "aeolyteNumberLaterParts";
constexpr const char* kLaterPartsNameProperty = "aeolyteNumberLaterPartsName";

// Tells the edit's window whenever the field may have changed for the rule:
// its text, and its being shown or enabled (a page or a choice that hides
// it).
class CNumberFieldWatcher final : public QObject {
 public:
  // The edit is the parent and deletes the watcher, so nobody else has to keep or free it.
  explicit CNumberFieldWatcher(QLineEdit& edit) : QObject(&edit), m_edit(edit) {
    edit.installEventFilter(this);
    connect(&edit, &QLineEdit::textChanged, this, [this] { TellWindow(); });
  }

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    const QEvent::Type type = pEvent->type();
    // Marked before the window is told, so that a handler calling WasNumberFieldShown already gets
    // true. Hiding does not clear the mark. Setting the property sends the edit another event
    // through this filter, but of a type not listed below, so nothing loops.
    if (pWatched == &m_edit && type == QEvent::Show) {
      m_edit.setProperty(kShownProperty, true);
    }
    if (pWatched == &m_edit && (type == QEvent::Show || type == QEvent::Hide || type == QEvent::EnabledChange ||
                                type == QEvent::ReadOnlyChange || type == QEvent::ParentChange)) {
      TellWindow();
    }
    // The event is only observed; the edit must still handle it.
    return false;
  }

 private:
  void TellWindow() {
    QWidget* pWindow = m_edit.window();
    // An edit without a parent is its own window and has nobody to tell. Once it is put into a
    // dialog, ParentChange brings it here again with the new window.
    if (pWindow != nullptr && pWindow != &m_edit) {
      QEvent event(static_cast<QEvent::Type>(GetNumberFieldEventType()));
      QCoreApplication::sendEvent(pWindow, &event);
    }
  }

  QLineEdit& m_edit;
};

// Ten significant digits keep a limit such as 1000000 from being written as "1e+06", which six
// digits would give; 90.0 becomes "90".
QString NumberText(double fValue) { return QString::number(fValue, 'g', 10); }

}  // namespace

int GetNumberFieldEventType() {
  // Each registration hands out a new number, so it is done once and shared by senders and
  // receivers.
  static const int type = QEvent::registerEventType();
  return type;
}

void SetNumberField(QLineEdit& edit, const QString& strName, double fMin, double fMax, bool bBlankAllowed) {
  // Read before the name is written below, or every edit would look already declared and get no
  // watcher. A second watcher would send each event twice.
  const bool bNew = !edit.property(kNameProperty).isValid();
  edit.setProperty(kNameProperty, strName);
  edit.setProperty(kMinProperty, fMin);
  edit.setProperty(kMaxProperty, fMax);
  edit.setProperty(kBlankProperty, bBlankAllowed);
  if (bNew) {
    new CNumberFieldWatcher(edit);
  }
  // Declaring again may change the range while the text stays the same, which the watcher would
  // not notice, so the window is told here.
  QEvent event(static_cast<QEvent::Type>(GetNumberFieldEventType()));
  if (QWidget* pWindow = edit.window(); pWindow != nullptr && pWindow != &edit) {
    QCoreApplication::sendEvent(pWindow, &event);
  }
}

void SetCoordinateField(QLineEdit& edit, const QString& strName, bool bLatitude, bool bBlankAllowed) {
  // Set before SetNumberField, whose event is handled before it returns: a handler would otherwise
  // read the field as a plain number. On a plain field the property is missing and reads as 0.
  edit.setProperty(kCoordinateProperty, QVariant::fromValue(static_cast<int>(bLatitude ? 'N' : 'E')));
  const double fMost = bLatitude ? 90.0 : 180.0;
  SetNumberField(edit, strName, -fMost, fMost, bBlankAllowed);
}

void SetCoordinateParts(QLineEdit& degrees, QLineEdit& minutes, QLineEdit& seconds) {
  for (QLineEdit* pPart : {&minutes, &seconds}) {
    pPart->setProperty(kBelowMaxProperty, true);
  }
  degrees.setProperty(kLaterPartsProperty, QVariant::fromValue(QObjectList{&minutes, &seconds}));
  degrees.setProperty(kLaterPartsNameProperty, QStringLiteral("minutes or seconds"));
  minutes.setProperty(kLaterPartsProperty, QVariant::fromValue(QObjectList{&seconds}));
  minutes.setProperty(kLaterPartsNameProperty, QStringLiteral("seconds"));
}

std::optional<SNumberFieldRule> GetNumberFieldRule(const QLineEdit& edit) {
  const QVariant name = edit.property(kNameProperty);
  if (!name.isValid()) {
    return std::nullopt;
  }
  SNumberFieldRule rule{name.toString(), edit.property(kMinProperty).toDouble(),
                        edit.property(kMaxProperty).toDouble(), edit.property(kBlankProperty).toBool(),
                        static_cast<char>(edit.property(kCoordinateProperty).toInt()),
                        edit.property(kBelowMaxProperty).toBool()};
  // The later parts as they stand now: each is 60 of the one after it.
  double fScale = 1.0;
  bool bLaterGiven = false;
  for (const QObject* pObject : edit.property(kLaterPartsProperty).value<QObjectList>()) {
    // Scaled before a blank part is skipped, so the next one keeps its unit: with blank minutes
    // and 36 seconds, the degrees get 36 / 3600 = 0.01.
    fScale /= 60.0;
    const auto* pPart = qobject_cast<const QLineEdit*>(pObject);
    if (pPart == nullptr || pPart->text().trimmed().isEmpty()) {
      continue;
    }
    bLaterGiven = true;
    // A part that holds no number adds 0 but still counts as given, so the larger part must be
    // whole meanwhile.
    rule.m_fLaterParts += ReadFiniteNumber(pPart->text()).value_or(0.0) * fScale;
  }
  if (bLaterGiven) {
    rule.m_strWholeWhile = edit.property(kLaterPartsNameProperty).toString();
  }
  return rule;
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

std::optional<double> ReadRuleNumber(const QString& text, const SNumberFieldRule& rule) {
  if (rule.m_cCoordinate == 0) {
    return ReadFiniteNumber(text);
  }
  const std::optional<aeolyx_engine_lib::SCoordinateText> read =
      aeolyx_engine_lib::ReadCoordinateText(text.toStdString(), rule.m_cCoordinate == 'N');
  if (!read) {
    return std::nullopt;
  }
  return read->SignedDegrees();
}

bool KeepsNumberFieldRule(const QString& text, const SNumberFieldRule& rule) {
  if (text.trimmed().isEmpty()) {
    return rule.m_bBlankAllowed;
  }
  const std::optional<double> value = ReadRuleNumber(text, rule);
  if (!value) {
    return false;
  }
  // The grammar's result is used unchecked below because ReadRuleNumber has just read the same
  // text. "33 30" fails here for having two parts, "33.5" for its fraction.
  if (!rule.m_strWholeWhile.isEmpty()) {
    // Whole degrees are one number of the grammar, not degrees and minutes.
    const bool bOnePart = rule.m_cCoordinate == 0 ||
                          aeolyx_engine_lib::ReadCoordinateText(text.toStdString(), rule.m_cCoordinate == 'N')->m_iParts == 1;
    if (!bOnePart || std::trunc(*value) != *value) {
      return false;
    }
  }
  // The later parts lie on the side of the sign ("-0" 30' is -0.5).
  const double fWhole = *value + (std::signbit(*value) ? -rule.m_fLaterParts : rule.m_fLaterParts);
  // With 30 in the minutes, 90 degrees make 90.5 and fail, though 90 alone is allowed.
  return fWhole >= rule.m_fMin && (rule.m_bBelowMax ? fWhole < rule.m_fMax : fWhole <= rule.m_fMax);
}

float ReadNumberFieldOr(const QLineEdit& edit, float fKept) {
  // Asked before the rule, so a kept number is returned without its text being checked.
  if (const std::optional<double> shown = GetKeptEditNumber(edit)) {
    return static_cast<float>(*shown);
  }
  const QString text = edit.text();
  const std::optional<SNumberFieldRule> rule = GetNumberFieldRule(edit);
  if (rule && !KeepsNumberFieldRule(text, *rule)) {
    return fKept;
  }
  // The smaller parts count in the check above but not in the result: 33 degrees with 30 minutes
  // give 33.
  const std::optional<double> value = rule ? ReadRuleNumber(text, *rule) : ReadFiniteNumber(text);
  return value ? static_cast<float>(*value) : std::numeric_limits<float>::quiet_NaN();
}

QString DescribeNumberFieldRule(const SNumberFieldRule& rule) {
  const QString blank = rule.m_bBlankAllowed ? QStringLiteral(", or blank") : QString();
  const bool bWhole = !rule.m_strWholeWhile.isEmpty();
  if (rule.m_cCoordinate != 0 && bWhole) {
    // All arguments are put in by one call, so a "%2" inside a field's name is not replaced in
    // turn.
    return QStringLiteral("%1 must be whole while %2 are given, and with them from %3 to %4 (such as %5)%6.")
        .arg(rule.m_strName, rule.m_strWholeWhile, NumberText(rule.m_fMin), NumberText(rule.m_fMax),
             rule.m_cCoordinate == 'N' ? QStringLiteral("-33 or 33 S") : QStringLiteral("-73 or 73 W"), blank);
  }
  if (rule.m_cCoordinate != 0) {
    const bool bLatitude = rule.m_cCoordinate == 'N';
    return QStringLiteral("%1 must be a %2 from %3 to %4 (such as %5)%6.")
        .arg(rule.m_strName, bLatitude ? QStringLiteral("latitude") : QStringLiteral("longitude"),
             NumberText(rule.m_fMin), NumberText(rule.m_fMax),
             bLatitude ? QStringLiteral("-33.925, 33 55 30 S or 33:55.5S")
                       : QStringLiteral("-73.2, 73 12 0 W or 73:12W"),
             blank);
  }
  // For a field "Minutes" from 0 to below 60 with seconds given: "Minutes must be a whole number
  // from 0 to below 60 while seconds are given."
  return QStringLiteral("%1 must be %2 from %3 to %4%5%6%7.")
      .arg(rule.m_strName, bWhole ? QStringLiteral("a whole number") : QStringLiteral("a number"),
           NumberText(rule.m_fMin), rule.m_bBelowMax ? QStringLiteral("below ") : QString(), NumberText(rule.m_fMax),
           bWhole ? QStringLiteral(" while ") + rule.m_strWholeWhile + QStringLiteral(" are given") : QString(), blank);
}

}  // namespace ui
