/*
 * Moves values between the profile, the pages' edits and the types the pages hold. Each read and
 * write looks up the profile application afresh, so one installed later is used from then on. To
 * take a number, the field's range is fetched, the text parsed and the result tested; a failure
 * fills the rejection, which the caller passes to ShowRejection(), and returns nothing.
 */
#include "ui/tools/options_exchange.h"

#include <QLineEdit>
#include <QString>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/foundation/texts/number_text.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/utilities/profile_functions.h"

namespace ui::options {
namespace {

std::string Trimmed(const QLineEdit& edit) { return edit.text().trimmed().toStdString(); }

// A whole number written without anything around it, in the int range.
std::optional<std::int64_t> ParseWholeNumber(const std::string& text) {
  std::int64_t value = 0;
  const char* pEnd = text.data() + text.size();
  // from_chars accepts a minus sign but no plus sign, and stops at the first character that does
  // not fit: "12a" yields 12 without an error, and only the comparison with pEnd refuses it.
  const auto [pStop, error] = std::from_chars(text.data(), pEnd, value);
  if (text.empty() || error != std::errc() || pStop != pEnd) {
    return std::nullopt;
  }
  return value;
}

std::string RangeText(double value) { return DecimalText(value).toStdString(); }

// The range of the edit's number field; every number for an edit that is
// none.
SNumberFieldRule RuleOf(const QLineEdit& edit) {
  // With infinite ends no finite number fails the range tests, so the callers need no separate
  // path for an edit without a rule.
  return GetNumberFieldRule(edit).value_or(SNumberFieldRule{{}, -std::numeric_limits<double>::infinity(),
                                                            std::numeric_limits<double>::infinity()});
}

}  // namespace

std::int32_t ReadInt(const char* section, const char* key, std::int32_t defaultValue) {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  return pApplication != nullptr ? utilities::ReadProfileInt(*pApplication, section, key, defaultValue) : defaultValue;
}

void WriteInt(const char* section, const char* key, std::int32_t value) {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileInt(*pApplication, section, key, value);
  }
}

bool ReadCheck(const char* section, const char* key, bool defaultValue) {
  // The default passes through the same comparison as 1 or 0; a stored 2 reads as unchecked,
  // whatever the default.
  return ReadInt(section, key, defaultValue ? 1 : 0) == 1;
}

void WriteCheck(const char* section, const char* key, bool bChecked) { WriteInt(section, key, bChecked ? 1 : 0); }

std::string ReadText(const char* section, const char* key, const std::string& defaultValue) {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  return pApplication != nullptr ? utilities::ReadProfileString(*pApplication, section, key, defaultValue)
                                 : defaultValue;
}

void WriteText(const char* section, const char* key, const std::string& value) {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileString(*pApplication, section, key, value);
  }
}

void WriteDecimal(const char* section, const char* key, double value) {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    // Narrowed to float, so about seven significant digits survive at most.
    utilities::WriteProfileDouble(*pApplication, section, key, static_cast<float>(value));
  }
}

// 0.1234567 becomes 0.123457, and 1234567 becomes 1.23457e+06.
QString DecimalText(double value) { return QString::number(value, 'g', 6); }

std::optional<std::int32_t> TakeWholeNumber(QLineEdit& edit, SOptionsRejection& rejection) {
  const SNumberFieldRule rule = RuleOf(edit);
  const std::optional<std::int64_t> value = ParseWholeNumber(Trimmed(edit));
  // Tested before the cast at the end: 3000000000 fits 64 bits but not 32, so it is refused here
  // and the cast cannot change a value.
  if (!value || *value > std::numeric_limits<std::int32_t>::max() ||
      *value < std::numeric_limits<std::int32_t>::min()) {
    rejection = {&edit, "Please enter an integer."};
    return std::nullopt;
  }
  // In a field of 0 to 360, -5 stops here and 400 at the next test; 0 and 360 pass.
  if (static_cast<double>(*value) < rule.m_fMin) {
    rejection = {&edit, "Please enter an integer of at least " + RangeText(rule.m_fMin) + "."};
    return std::nullopt;
  }
  if (static_cast<double>(*value) > rule.m_fMax) {
    rejection = {&edit, "Please enter an integer of at most " + RangeText(rule.m_fMax) + "."};
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*value);
}

std::optional<double> TakeDecimal(QLineEdit& edit, SOptionsRejection& rejection) {
  const SNumberFieldRule rule = RuleOf(edit);
  const double least = rule.m_fMin;
  const double most = rule.m_fMax;
  const std::string text = Trimmed(edit);
  // The number parser reads blank text as 0; a blank edit holds no number.
  // A number shown and left untouched is the one shown.
  const std::optional<double> shown = GetKeptEditNumber(edit);
  // The kept number comes first because the text shows it rounded: 0.12345678 displayed as
  // 0.123457 is still taken as 0.12345678. NaN stands for a blank edit, so one finiteness test
  // refuses it together with a parse result that is not finite.
  const double value = shown  ? *shown
                       : text.empty() ? std::numeric_limits<double>::quiet_NaN()
                                      : utilities::StringToDouble(text);
  if (!std::isfinite(value)) {
    rejection = {&edit, "Please enter a number."};
    return std::nullopt;
  }
  if (value < least || value > most) {
    rejection = {&edit, "Please enter a number between " + RangeText(least) + " and " + RangeText(most) + "."};
    return std::nullopt;
  }
  return value;
}

void ShowRejection(QWidget* pParent, const SOptionsRejection& rejection) {
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    pPrompts->ShowMessageBox(
        {pParent, rejection.m_strMessage, {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
  }
  // Done after the message, so that the control has the focus when the user returns to the page.
  // Without installed prompts this is the only sign of the refusal.
  if (rejection.m_pControl != nullptr) {
    rejection.m_pControl->setFocus();
  }
}

std::int32_t SelectedItemData(const CComboBoxOfIntegers& combo) {
  std::int64_t data = -1;
  // An item that itself carries -1 cannot be told from no selection.
  return combo.GetSelectedItemData(data) ? static_cast<std::int32_t>(data) : -1;
}

}  // namespace ui::options
