#pragma once
// For the tests of the MCP test dialogs: the events handled until a
// background test has got somewhere, a shown table against a formatter
// made afresh, and the workbook's refusal of changes meanwhile.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/grid_formatter.h"

namespace ui::testing {

// Events handled until the condition holds; false after three minutes.
inline bool HandleEventsUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  QCoreApplication::processEvents();
  return true;
}

// Every cell of the shown table as the fresh formatter gives it.
inline void ExpectSameTable(const CGridFormatter* pShown, CGridFormatter&& expected) {
  expected.PrepareData();
  ASSERT_NE(pShown, nullptr);
  ASSERT_EQ(pShown->GetNumberOfRows(), expected.GetNumberOfRows());
  ASSERT_EQ(pShown->GetNumberOfColumns(), expected.GetNumberOfColumns());
  for (int row = 0; row < expected.GetNumberOfRows(); ++row) {
    for (int col = 0; col < expected.GetNumberOfColumns(); ++col) {
      EXPECT_EQ(pShown->GetCellText(col, row), expected.GetCellText(col, row)) << col << "," << row;
    }
  }
}

// A change of the adjustment is refused while a test reads the workbook.
inline void ExpectChangesRefused(aeolyx_engine_lib::CWorkbook& workbook, std::int64_t adjustmentID) {
  try {
    aeolyx_engine_lib::CWorkbookChangerLTA changer(workbook);
    changer.ClearTestResultsFromSpeedAlgorithms(adjustmentID);
    ADD_FAILURE() << "a change reached the workbook during the test";
  } catch (const callbacks::general_exception& exception) {
    EXPECT_STREQ(exception.what(), aeolyx_engine_lib::kWorkbookChangeDuringTestKey);
  }
}

}  // namespace ui::testing
