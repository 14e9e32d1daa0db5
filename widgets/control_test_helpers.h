#pragma once
// For tests of windows and dialogs: a control of the window by its number,
// failing the test when there is none of that class.

#include <gtest/gtest.h>

#include <QWidget>

#include "widgets/control_ids.h"

namespace ui::testing {

template <class T>
T& Control(const QWidget& window, int nID) {
  T* pControl = FindControlAs<T>(window, nID);
  EXPECT_NE(pControl, nullptr) << nID;
  return *pControl;
}

}  // namespace ui::testing
