#pragma once
// Reading and showing the fields of the plot settings pages: a field that
// does not hold a number is reported, gets the focus, and fails the page's
// save so that nothing of the page is written; a text pair is written only
// after the user edited its field.

#include <QString>

#include <optional>
#include <string>

#include "widgets/control_ids.h"

class QButtonGroup;
class QLineEdit;

namespace plotting {

// Where every plot page keeps the colour dialog's custom colours, so that
// they are shared by all plot pages and kept between runs.
inline constexpr const char* kPlotColorSection = "Colors";
inline constexpr const char* kPlotColorEntry = "Graphs";

// The control, given its template number (none for 0).
template <class TControl>
TControl* Numbered(TControl* pControl, int nID) {
  if (nID != 0) {
    ui::SetControlID(*pControl, nID);
  }
  return pControl;
}

// Checks the group's button of the value; a value no button stands for
// leaves no button checked.
void CheckGroupButton(QButtonGroup& group, int nValue);

// The whole number in the field, or none after telling the user
// "Enter an integer." and putting the focus there.
std::optional<int> ReadIntField(QLineEdit& edit);
// The number in the field, or none after "Enter a number.".
std::optional<float> ReadFloatField(QLineEdit& edit);
// Six significant digits in the shortest form: -1, 0.1, 1.23457e+06.
QString FormatFloatField(float value);

// A text the plot fills and the user may replace: the edit shows the
// user text, or the default while that is empty. Only an edit by the user
// marks it, so a generated text is never copied into the user text.
class CTextPairField {
 public:
  // Watches the edit's user changes; the edit outlives the field.
  explicit CTextPairField(QLineEdit& edit);

  void Load(const std::string& defaultText, const std::string& userText);
  // The edit into the user text when the user changed it (an emptied
  // edit empties it, so the default shows again).
  void Save(std::string& userText) const;
  bool IsChanged() const { return m_bChanged; }

 private:
  QLineEdit& m_edit;
  bool m_bChanged = false;
};

}  // namespace plotting
