#pragma once
// "Confirm Action": a yes/no question with a switch that stops it from
// being asked again. The caller sets the message and the switch, runs the
// dialog and, after Yes (OK), reads the switch back; No and Escape cancel.

#include <QString>

#include "widgets/dialogs/html_help_dialog.h"

class QCheckBox;
class QLabel;

namespace ui {

inline constexpr int IDD_ALERT_CONFIRM_YES_NO = 502;
inline constexpr int IDC_CONFIRM_MESSAGE = 1164;
inline constexpr int IDC_CONFIRM_ALWAYS_ASK = 1782;
inline constexpr int IDC_CONFIRM_ICON = 6996;

class CDlgAlertConfirmYesNo final : public CHTMLHelpDialog {
 public:
  explicit CDlgAlertConfirmYesNo(QWidget* pParent = nullptr);

  int GetHelpContextID() const override { return IDD_ALERT_CONFIRM_YES_NO; }
  void accept() override;

  QString m_strMessage;
  bool m_bAlwaysAsk = true;
  bool m_bShowAlwaysAsk = true;

 protected:
  bool OnInitDialog() override;

 private:
  QLabel* m_pMessage;
  QLabel* m_pIcon;
  QCheckBox* m_pAlwaysAsk;
};

}  // namespace ui
