#pragma once
// The base of nearly every dialog and pane window: a remembered placement
// in the settings profile, a minimise box, self-destruction when a
// modeless dialog is closed, and the number-field rule (OK and Apply stay
// disabled while a number field is no number in its range,
// number_field_guard.h) with Enter in such a field kept to the field
// (enter_in_number_fields.h).
//
// A dialog builds its controls in its constructor; OnInitDialog runs once,
// just before the window is shown for the first time, and the placement is
// restored right after it. A modeless dialog (shown with a parent, not run
// modally) is deleted when the user closes it, so it must live on the heap.

#include <QDialog>

#include <string>

namespace ui {

class CSmartDialog : public QDialog {
 public:
  CSmartDialog(int nTemplateID, QWidget* pParent);
  ~CSmartDialog() override;

  int GetTemplateID() const { return m_nTemplateID; }

  // Runs the dialog modally, through the application's prompts when they
  // are installed: IDOK, IDCANCEL (control_ids.h) or the number a button
  // ended it with (EndDialog).
  int DoModal();
  // Ends the modal run with the number: IDOK accepts, any other ends it
  // as DoModal's answer.
  void EndDialog(int nResult);

  // Repaints the part of the dialog that the control covers, the control
  // included; nothing for a null control.
  void InvalidateControl(QWidget* pControl);

  void setVisible(bool bVisible) override;

  // The settings section of the placement, "WindowPlacement-" and the
  // dialog's name; empty keeps no placement. Set before the first showing.
  std::string m_strPlacementSection;
  bool m_bPlacementRestored = false;

 protected:
  // Once, before the first showing; true when it set the focus itself.
  virtual bool OnInitDialog() { return false; }

  void closeEvent(QCloseEvent* pEvent) override;

 private:
  int m_nTemplateID;
  int m_nEndCode = 0;
};

}  // namespace ui
