/*
 * Moves the caret to the text's end and scrolls to it before the base class handles the focus.
 */
#include "ui/revise/non_select_edit.h"

#include <QTextCursor>

namespace ui {

void CNonSelectEdit::focusInEvent(QFocusEvent* pEvent) {
  QTextCursor cursor = textCursor();
  cursor.movePosition(QTextCursor::End);
  setTextCursor(cursor);
  ensureCursorVisible();
  QPlainTextEdit::focusInEvent(pEvent);
}

}  // namespace ui
