#include "widgets/controls/smart_edit_numbers.h"

#include <QSignalBlocker>
#include <cmath>
#include <optional>

#include "engine/foundation/texts/number_text.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/smart_edit.h"

namespace ui {

float ReadEditNumber(const CSmartEdit& edit) {
  if (const std::optional<double> kept = edit.GetKeptNumber()) {
    return static_cast<float>(*kept);
  }
  return static_cast<float>(utilities::StringToDouble(edit.text().toStdString()));
}

float ReadEditNumberOr(const CSmartEdit& edit, float fKept) {
  const std::optional<SNumberFieldRule> rule = GetNumberFieldRule(edit);
  return !rule || KeepsNumberFieldRule(edit.text(), *rule) ? ReadEditNumber(edit) : fKept;
}

void ShowEditNumber(CSmartEdit& edit, float fValue) {
  const float fShown = ReadEditNumber(edit);
  if (!(fShown == fValue) && !(std::isnan(fShown) && std::isnan(fValue))) {
    const QSignalBlocker block(edit);
    edit.SetTextImmediately(QString::number(static_cast<double>(fValue), 'g', 6));
    edit.KeepNumber(fValue);
  }
}

}  // namespace ui
