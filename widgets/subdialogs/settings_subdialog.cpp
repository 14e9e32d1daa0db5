/*
 * Builds a settings panel in two stages: the constructor sizes it and remembers its host, and
 * CreateSubdialog later puts it inside the host, loads its controls and sets their states. Loads
 * write edits with their signals blocked, so they don't pass for typing. Number fields check their
 * rules twice, at each keystroke and before a change is passed on.
 */
#include "widgets/subdialogs/settings_subdialog.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include "engine/foundation/texts/number_text.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/dialogs/embedded_dialog.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/status/window_layout.h"

namespace ui {

CSettingsSubdialog::CSettingsSubdialog(int nTemplateID, int cx, int cy, QWidget* pHost)
    : QDialog(nullptr), m_bEnabled(true), m_pHost(pHost), m_nTemplateID(nTemplateID) {
  resize(DialogUnitsToPixels(0, 0, cx, cy).size());
  PassEscapeToHost(*this);
}

bool CSettingsSubdialog::CreateSubdialog() {
  if (m_bCreated) {
    return false;
  }
  // Qt::Widget clears the dialog's window flag; otherwise the panel would open as a window of its
  // own.
  setParent(m_pHost, Qt::Widget);
  // Set before the virtual calls below, so that a second call made from one of them returns false.
  m_bCreated = true;
  UpdateData(false);
  OnInitDialog();
  UpdateControlStates();
  return true;
}

void CSettingsSubdialog::UpdateData(bool bSave) {
  if (bSave) {
    SaveControls();
  } else {
    LoadControls();
  }
}

void CSettingsSubdialog::SetEditText(QLineEdit& edit, const QString& text) {
  // Loads after every computation mostly bring the text the edit shows:
  // setting it again only reset the edit's cursor and undo history.
  if (edit.text() == text) {
    return;
  }
  const QSignalBlocker blocker(edit);
  edit.setText(text);
}

void CSettingsSubdialog::SetEditNumber(CSmartEdit& edit, float value) {
  SetEditText(edit, FloatToEditText(value));
  // Needed even when the text was already equal: two numbers can share six digits, as 0.12345678
  // and 0.1234568 both show 0.123457.
  KeepEditNumber(edit, value);
}

void CSettingsSubdialog::SetNumberEdit(CSmartEdit& edit, const QString& strName, double fMin, double fMax,
                                       std::function<void()> onChange) {
  SetNumberField(edit, strName, fMin, fMax);
  // The notice stands in the host, where there is room for it.
  QWidget& notices = m_pHost != nullptr ? *m_pHost : *this;
  // textEdited comes from the user's typing and not from setText, so a load raises no notice here.
  connect(&edit, &QLineEdit::textEdited, this, [&notices] { NumberFieldsKeepTheirRules(notices); });
  edit.SetChangeHandler([&notices, onChange = std::move(onChange)] {
    if (NumberFieldsKeepTheirRules(notices)) {
      onChange();
    }
  });
}

bool CSettingsSubdialog::NumbersKeepTheirRules() const { return FindBrokenNumberFields(*this).empty(); }

void CSettingsSubdialog::AllowDigitsOnly(QLineEdit& edit) {
  edit.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &edit));
}

QString FloatToEditText(float value) { return QString::number(value, 'g', 6); }

float EditTextToFloat(const QString& text) {
  return static_cast<float>(utilities::StringToDouble(text.toStdString()));
}

}  // namespace ui
