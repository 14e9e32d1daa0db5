#pragma once
// A multi-line edit that, on taking the focus, puts the caret after its
// last character instead of selecting its text, so that a click or Tab
// into it continues the text.

#include <QPlainTextEdit>

namespace ui {

class CNonSelectEdit : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void focusInEvent(QFocusEvent* pEvent) override;
};

}  // namespace ui
