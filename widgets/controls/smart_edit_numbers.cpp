/*
 * Reads and writes numbers in an edit through ReadEditNumber, which prefers the kept number to the
 * rounded text.
 */
#include "widgets/controls/smart_edit_numbers.h"

#include <QSignalBlocker>
#include <cmath>
#include <optional>

#include "engine/foundation/texts/number_text.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/smart_edit.h"

namespace ui {

float ReadEditNumber(const QLineEdit& edit) {
  return static_cast<float>(
      ReadKeptNumberOr(edit, [](const QString& text) { return utilities::StringToDouble(text.toStdString()); }));
}

float ReadEditNumberOr(const CSmartEdit& edit, float fKept) {
  const std::optional<SNumberFieldRule> rule = GetNumberFieldRule(edit);
  // An edit without a rule is read as it is, so not-a-number can come back; fKept stands in only
  // for a broken rule.
  return !rule || KeepsNumberFieldRule(edit.text(), *rule) ? ReadEditNumber(edit) : fKept;
}

void ShowEditNumber(CSmartEdit& edit, float fValue) {
  const float fShown = ReadEditNumber(edit);
  // Not-a-number never equals itself; without the second test it would be written again at every
  // call.
  if (!(fShown == fValue) && !(std::isnan(fShown) && std::isnan(fValue))) {
    const QSignalBlocker block(edit);
    edit.SetTextImmediately(QString::number(static_cast<double>(fValue), 'g', 6));
    // Must follow the text, since a change of text ends a keep.
    KeepEditNumber(edit, fValue);
  }
}

}  // namespace ui
