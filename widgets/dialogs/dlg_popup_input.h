#pragma once
// A small modal dialog that asks for one name and refuses, while the user
// types, a name its opener says it cannot take (a name already in use, or
// a blank one): the reason shows beside a warning icon and OK stays
// disabled.

#include <functional>
#include <string>

#include "widgets/dialogs/smart_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class CDlgPopupInput : public CSmartDialog {
 public:
  static constexpr int kTemplateID = 589;
  static constexpr int kLabelID = 4886;
  static constexpr int kValueID = 4048;
  static constexpr int kWarningIconID = 6996;
  static constexpr int kWarningTextID = 6998;

  // Why a typed value cannot be taken (UTF-8); empty when it can.
  using RefusalFunction = std::function<std::string(const std::string& value)>;

  CDlgPopupInput(const std::string& title, const std::string& label, const std::string& value,
                 RefusalFunction refusal, QWidget* pParent = nullptr);
  ~CDlgPopupInput() override;

  // The typed value (UTF-8).
  std::string GetValue() const;
  // The refusal of the typed value; empty when OK is enabled.
  std::string GetWarning() const;

 protected:
  bool OnInitDialog() override;

 private:
  void Validate();

  RefusalFunction m_refusal;
  QLineEdit* m_pValue;
  QLabel* m_pWarningIcon;
  QLabel* m_pWarningText;
  QPushButton* m_pOK;
};

}  // namespace ui
