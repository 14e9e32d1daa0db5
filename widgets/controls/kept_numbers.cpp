/*
 * Stores a number, the text that shows it and a watched flag as dynamic properties of the edit. A
 * kept number is valid while its value property is set and the stored text equals the present one.
 * Typing clears the value, and a text set by the program is caught by the comparison.
 */
#include "widgets/controls/kept_numbers.h"

#include <QLineEdit>
#include <QVariant>

#include <limits>

namespace ui {
namespace {

constexpr const char* kTextProperty = "aeolyteKeptNumberText";
constexpr const char* kValueProperty = "aeolyteKeptNumberValue";
constexpr const char* kWatchedProperty = "aeolyteKeptNumberWatched";

}  // namespace

void ShowKeptNumber(QLineEdit& edit, const QString& text, double fValue) {
  edit.setText(text);
  // Must follow setText, because the edit's present text is stored with the number.
  KeepEditNumber(edit, fValue);
}

void ShowKeptNumber(QLineEdit& edit, double fValue) { ShowKeptNumber(edit, QString::number(fValue, 'g', 6), fValue); }

void KeepEditNumber(QLineEdit& edit, double fValue) {
  if (!edit.property(kWatchedProperty).toBool()) {
    edit.setProperty(kWatchedProperty, true);
    // textEdited is sent for the user's changes but not for setText. The flag keeps it to one
    // connection per edit, however often a number is kept.
    QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit] { edit.setProperty(kValueProperty, QVariant()); });
  }
  edit.setProperty(kTextProperty, edit.text());
  edit.setProperty(kValueProperty, fValue);
}

std::optional<double> GetKeptEditNumber(const QLineEdit& edit) {
  const QVariant value = edit.property(kValueProperty);
  if (value.isValid() && edit.property(kTextProperty).toString() == edit.text()) {
    return value.toDouble();
  }
  return std::nullopt;
}

double ReadKeptNumberOr(const QLineEdit& edit, const std::function<double(const QString&)>& read) {
  const std::optional<double> kept = GetKeptEditNumber(edit);
  return kept ? *kept : read(edit.text());
}

float ReadNumberOrNaN(const QLineEdit& edit) {
  return static_cast<float>(ReadKeptNumberOr(edit, [](const QString& text) {
    bool bOk = false;
    const float value = text.trimmed().toFloat(&bOk);
    return bOk ? static_cast<double>(value) : std::numeric_limits<double>::quiet_NaN();
  }));
}

}  // namespace ui
