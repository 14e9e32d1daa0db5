#pragma once
// The base of the small settings panels that analysis windows embed: a
// child window over its host that Escape never closes, an enabled switch,
// controls placed in dialog units, and a load and save of its controls
// that never reaches the change handlers.

#include <QDialog>
#include <QRect>
#include <QString>
#include <functional>

#include "widgets/control_ids.h"
#include "widgets/status/window_layout.h"

class CSmartEdit;
class QLineEdit;

namespace ui {

class CSettingsSubdialog : public QDialog {
 public:
  // The template's number and its size in dialog units.
  CSettingsSubdialog(int nTemplateID, int cx, int cy, QWidget* pHost);

  int GetTemplateID() const { return m_nTemplateID; }

  // Makes the panel a child window of its host, loads its controls and
  // brings them into their states; false when it had been made before.
  bool CreateSubdialog();
  bool IsCreated() const { return m_bCreated; }

  // Loads the controls from the settings, or saves them into the settings.
  void UpdateData(bool bSave);
  virtual void UpdateControlStates() = 0;

  // Off: every control is disabled, whatever the settings.
  bool m_bEnabled;

 protected:
  virtual void LoadControls() = 0;
  virtual void SaveControls() = 0;
  // After the first load; fills lists before UpdateControlStates runs.
  virtual void OnInitDialog() {}

  // A child panel: Escape is its host's, which cancels the host dialog.
  void reject() override {}

  // One control of the template, numbered, placed in dialog units and,
  // when it shows text, captioned.
  template <class TControl>
  TControl* MakeControl(int nID, int x, int y, int cx, int cy, const QString& text = {});

  // A text of the program's edits, without the delayed change notice.
  static void SetEditText(QLineEdit& edit, const QString& text);
  // A setting's number, shown rounded (FloatToEditText) and read back
  // whole (ReadEditNumber) until the user changes it.
  static void SetEditNumber(CSmartEdit& edit, float value);
  // Accepts digits only.
  static void AllowDigitsOnly(QLineEdit& edit);
  // Declares the edit a number field (widgets/controls/number_fields.h):
  // while its text is no number in the range, the host shows a notice
  // under it and the held-back change reaches no one; onChange gets the
  // changes of a text that keeps the rule.
  void SetNumberEdit(CSmartEdit& edit, const QString& strName, double fMin, double fMax,
                     std::function<void()> onChange);
  // Whether every number field of the panel keeps its rule: a save reads
  // its numbers only then, and keeps those computed with otherwise.
  bool NumbersKeepTheirRules() const;

 private:
  QWidget* m_pHost;
  int m_nTemplateID;
  bool m_bCreated = false;
};

// A float as an edit shows it, with 6 significant digits.
QString FloatToEditText(float value);
// The number in an edit's text; not-a-number when it holds none.
float EditTextToFloat(const QString& text);

template <class TControl>
TControl* CSettingsSubdialog::MakeControl(int nID, int x, int y, int cx, int cy, const QString& text) {
  auto* pControl = new TControl(this);
  SetControlID(*pControl, nID);
  pControl->setGeometry(DialogUnitsToPixels(x, y, cx, cy));
  if constexpr (requires { pControl->setText(text); }) {
    pControl->setText(text);
  }
  return pControl;
}

}  // namespace ui
