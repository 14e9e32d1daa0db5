// A dialog shown as a part of another window passes Escape on to it.
#include "widgets/dialogs/embedded_dialog.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace ui {
namespace {

// Escape in the part's edit: without the pass the part hid itself and the
// window stayed; with it, the part stays and the window cancels.
TEST(EmbeddedDialog, EscapeInThePartCancelsTheWindowAroundIt) {
  for (const bool bPassed : {false, true}) {
    SCOPED_TRACE(bPassed ? "passed on" : "kept by the part");
    QDialog window;
    auto* pPart = new QDialog();
    pPart->setParent(&window, Qt::Widget);
    auto* pEdit = new QLineEdit(pPart);
    (new QVBoxLayout(&window))->addWidget(pPart);
    if (bPassed) {
      PassEscapeToHost(*pPart);
      PassEscapeToHost(*pPart);
    }
    window.show();
    QTest::keyClick(pEdit, Qt::Key_Escape);
    EXPECT_EQ(pPart->isVisibleTo(&window), bPassed);
    EXPECT_EQ(window.isVisible(), !bPassed);
    EXPECT_EQ(window.result(), bPassed ? QDialog::Rejected : 0);
  }
}

}  // namespace
}  // namespace ui
