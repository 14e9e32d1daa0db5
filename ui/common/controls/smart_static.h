#pragma once
// The program's static text. In path mode a text too long for the control
// is shortened in its middle, so that both ends of a file path stay
// readable.

#include <string>

#include <QLabel>

class CSmartStatic : public QLabel {
 public:
  explicit CSmartStatic(QWidget* pParent = nullptr);

  // Sets the text, shortened to the control's width in path mode.
  void SetFittedText(const std::string& utf8Text);
  // The text as it was given, before any shortening.
  const std::string& GetFullText() const { return m_strFullText; }

  bool m_bPathText = false;

 private:
  std::string m_strFullText;
};
