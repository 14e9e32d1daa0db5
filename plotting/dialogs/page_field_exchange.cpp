/*
 * Parses and formats the number fields of the plot pages, selects radio buttons by value and
 * tracks which texts the user has edited. The readers return an empty optional only after the user
 * has been told, so a caller just has to stop.
 */
#include "plotting/dialogs/page_field_exchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>

#include "platform/user_prompts.h"
#include "widgets/application_services.h"

namespace plotting {

namespace {

// Without application prompts the message is left out, but the field still gets the focus with its
// text selected.
void ReportBadField(QLineEdit& edit, const char* message) {
  if (platform::IUserPrompts* pPrompts = ui::GetApplicationPrompts()) {
    platform::SMessageBoxRequest request;
    request.pParent = edit.window();
    request.strText = message;
    request.eButtons = platform::EMessageBoxButtons::Ok;
    pPrompts->ShowMessageBox(request);
  }
  edit.setFocus();
  edit.selectAll();
}

}  // namespace

void CheckGroupButton(QButtonGroup& group, int nValue) {
  if (QAbstractButton* pButton = group.button(nValue)) {
    pButton->setChecked(true);
  } else if (QAbstractButton* pChecked = group.checkedButton()) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while it is cleared.
    group.setExclusive(false);
    pChecked->setChecked(false);
    group.setExclusive(true);
  }
}

std::optional<int> ReadIntField(QLineEdit& edit) {
  bool bParsed = false;
  // Blanks around the number are accepted; an empty field, "2.5" or a value beyond the range of
  // int is not.
  const int nValue = edit.text().trimmed().toInt(&bParsed);
  if (bParsed) {
    return nValue;
  }
  ReportBadField(edit, "Enter an integer.");
  return std::nullopt;
}

std::optional<float> ReadFloatField(QLineEdit& edit) {
  bool bParsed = false;
  const double dValue = edit.text().trimmed().toDouble(&bParsed);
  if (bParsed) {
    return static_cast<float>(dValue);
  }
  ReportBadField(edit, "Enter a number.");
  return std::nullopt;
}

QString FormatFloatField(float value) { return QString::asprintf("%.*g", 6, static_cast<double>(value)); }

CTextPairField::CTextPairField(QLineEdit& edit) : m_edit(edit) {
  // textEdited is emitted for the user's typing but not for setText, so Load cannot set the mark.
  // The lambda holds this, so the object must stay at its address.
  QObject::connect(&m_edit, &QLineEdit::textEdited, &m_edit, [this] { m_bChanged = true; });
}

void CTextPairField::Load(const std::string& defaultText, const std::string& userText) {
  // The edit shows the records again: nothing of the user's is pending,
  // and an emptied text now showing its default must not be copied.
  m_bChanged = false;
  m_edit.setText(QString::fromStdString(userText.empty() ? defaultText : userText));
}

void CTextPairField::Save(std::string& userText) const {
  // The mark outlives the save: later saves write the text again until the next Load clears it.
  if (m_bChanged) {
    userText = m_edit.text().toStdString();
  }
}

}  // namespace plotting
