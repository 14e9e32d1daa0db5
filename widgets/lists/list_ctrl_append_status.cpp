/*
 * Fills the list of appended files from either of two sources: the engine's append results or the
 * summary stored in a workbook. Both fills follow the same path: they clear the list, add one row
 * per file, write its five cells and finally set the wider column widths. InsertColumns has to run
 * first, because the fills write to columns 0 to 4 and create none themselves.
 */
#include "widgets/lists/list_ctrl_append_status.h"

#include <algorithm>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/append/append_result.h"
#include "widgets/lists/append_status_summary.h"

namespace ui {

void CListCtrlAppendStatus::InsertColumns() {
  using platform::EColumnAlignment;
  // These widths serve the empty list; either fill replaces them through SetFilledWidths.
  InsertColumn(0, QStringLiteral("#"), EColumnAlignment::Right, 25);
  InsertColumn(1, QStringLiteral("File Name"), EColumnAlignment::Left, 160);
  InsertColumn(2, QStringLiteral("Status"), EColumnAlignment::Center, 100);
  InsertColumn(3, QStringLiteral("Description"), EColumnAlignment::Left, 250);
  InsertColumn(4, QStringLiteral("Time Steps"), EColumnAlignment::Right, 60);
}

void CListCtrlAppendStatus::SetFilledWidths() {
  AutoSizeColumns(false);
  const int anWidths[] = {28, 230, 160, 350, 80};
  // The smaller count keeps the loop within both the width table and the columns that exist, so a
  // list without columns is left alone.
  for (int nColumn = 0; nColumn < std::min(5, GetColumnCount()); ++nColumn) {
    SetColumnWidth(nColumn, anWidths[nColumn]);
  }
}

void CListCtrlAppendStatus::FillFromAppendResults(const aeolyx_engine_lib::CAppendFileResultList& results) {
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  // Rows are counted from 0 below, so old rows must go first or the new texts would land in them.
  DeleteAllItems();
  int nRow = 0;
  for (const aeolyx_engine_lib::CAppendResult& result : results.m_aFileResults) {
    AddRow({});
    SetCellText(nRow, 0, QString::number(nRow + 1));
    SetCellText(nRow, 1, QString::fromStdString(file_functions::GetFileNameFromPath(result.m_sFileName)));
    SetCellText(nRow, 2, QString::fromStdString(preferences.GetTaskOutcomeName(result.m_eStatus)));
    // The file's first message: its error, else its first warning.
    std::string key = result.m_sErrorKey;
    // A warning is consulted only when there is no error key, so a file with one error and two
    // warnings shows just the error. With neither, the description stays empty.
    if (key.empty() && !result.m_aWarnings.empty()) {
      key = result.m_aWarnings.front().m_sKey;
    }
    SetCellText(nRow, 3, key.empty() ? QString() : QString::fromStdString(preferences.TranslateMessage(key)));
    const bool bAppended = result.m_eStatus == aeolyx_engine_lib::RESULT_STATUS_SUCCESS ||
                           result.m_eStatus == aeolyx_engine_lib::RESULT_STATUS_SUCCESS_WITH_WARNINGS;
    // A failed file shows 0 even if it carries a count, and a negative count of an appended file
    // is raised to 0.
    const std::int32_t nSteps = bAppended ? std::max(0, result.m_nTimeSteps) : 0;
    SetCellText(nRow, 4, QString::fromStdString(utilities::IntToString(nSteps, true, false)));
    ++nRow;
  }
  SetFilledWidths();
}

void CListCtrlAppendStatus::FillFromSummary(const CAppendStatusSummary& summary) {
  DeleteAllItems();
  int nRow = 0;
  for (const CImportResults& result : summary.m_aResults) {
    AddRow({});
    SetCellText(nRow, 0, QString::number(nRow + 1));
    SetCellText(nRow, 1, QString::fromStdString(result.m_strFileName));
    std::string status = result.m_strStatus;
    // No separator is added: a status text "X" at 45 percent reads "X45%", while at 0 or 100 it
    // stays "X".
    if (result.m_nPercent >= 1 && result.m_nPercent <= 99) {
      status += std::to_string(result.m_nPercent) + "%";
    }
    SetCellText(nRow, 2, QString::fromStdString(status));
    SetCellText(nRow, 3, QString::fromStdString(result.m_strDescription));
    // A negative count means not counted and leaves the cell empty, whereas a count of 0 is still
    // written as a number.
    SetCellText(nRow, 4, result.m_nTimeSteps < 0
                             ? QString()
                             : QString::fromStdString(utilities::IntToString(result.m_nTimeSteps, true, true)));
    ++nRow;
  }
  SetFilledWidths();
}

}  // namespace ui
