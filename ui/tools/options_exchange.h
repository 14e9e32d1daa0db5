#pragma once
// How the pages of the options sheet keep their values in the user's
// profile (check boxes as 1 and 0, decimals as text, list choices as the
// integer their item carries, -1 for none) and how they take numbers from
// their edits: a text that holds no number, or one outside the range the
// value has a meaning in, is refused with a sentence for the user.

#include <cstdint>
#include <optional>
#include <string>

class QLineEdit;
class QString;
class QWidget;

namespace ui {

class CComboBoxOfIntegers;

// The control that refused its text and what the user is told.
struct SOptionsRejection {
  QWidget* m_pControl = nullptr;
  std::string m_strMessage;
};

namespace options {

inline constexpr const char* kSettings = "Settings";
inline constexpr const char* kFolders = "Folders";

// Without an installed profile reads give the default and writes do
// nothing.
std::int32_t ReadInt(const char* section, const char* key, std::int32_t defaultValue);
void WriteInt(const char* section, const char* key, std::int32_t value);
// Checked only when the stored integer is 1.
bool ReadCheck(const char* section, const char* key, bool defaultValue);
void WriteCheck(const char* section, const char* key, bool bChecked);
std::string ReadText(const char* section, const char* key, const std::string& defaultValue);
void WriteText(const char* section, const char* key, const std::string& value);
// As "%6.4e" text.
void WriteDecimal(const char* section, const char* key, double value);

// Six significant digits, as a decimal edit shows its value (written with
// ShowKeptNumber, kept_numbers.h, so that TakeDecimal reads a value left
// untouched whole).
QString DecimalText(double value);
// The edit's whole number within the range of its number field
// (MakeNumberEdit); none, with the rejection, for a text that is no whole
// number, one below the least, or one too large.
std::optional<std::int32_t> TakeWholeNumber(QLineEdit& edit, SOptionsRejection& rejection);
// The edit's number within the range of its number field; none, with the
// rejection, for a text without a number (blank text included) or one
// outside the range.
std::optional<double> TakeDecimal(QLineEdit& edit, SOptionsRejection& rejection);
// Tells the user why the text was refused and puts the focus on its
// control.
void ShowRejection(QWidget* pParent, const SOptionsRejection& rejection);
// The integer the selected item carries; -1 when nothing is selected.
std::int32_t SelectedItemData(const CComboBoxOfIntegers& combo);

}  // namespace options
}  // namespace ui
