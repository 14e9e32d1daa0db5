#pragma once
// A static text that opens its link target (a web address) when clicked.

#include <QLabel>

#include <string>

namespace ui {

class CHyperLink : public QLabel {
 public:
  explicit CHyperLink(QWidget* pParent = nullptr);

  // Shows the text underlined in the link colour; an empty text shows the
  // target itself.
  void SetLink(const std::string& text, const std::string& target);
  const std::string& GetTarget() const { return m_strTarget; }

 private:
  std::string m_strTarget;
};

}  // namespace ui
