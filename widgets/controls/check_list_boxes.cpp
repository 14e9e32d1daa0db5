/*
 * Fills check lists from a workbook and translates checked rows back into dataset IDs, flag IDs,
 * rule IDs, column keys or column groups. Each class keeps a vector parallel to its rows, where
 * entry n describes row n, so rows and vector have to be cleared and filled together and in the
 * same order. Readers go through the checked rows and look up that vector, with a bounds test in
 * case the lengths differ. The column list adds a second parallel vector of units, from which it
 * limits the units that can be checked together.
 */
#include "widgets/controls/check_list_boxes.h"

#include <algorithm>
#include <sstream>

#include "engine/editing/flags/flag_rule_instance.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/flags/flag.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;

namespace {

// The flags the columns of the frame carry.
std::set<std::string> FlagIDsInFrame(const aeolyx_engine_lib::CDataFrame& frame) {
  const std::vector<CDataColumn*> columns = frame.GetColumns();
  // A vector of pointers does not convert to a vector of pointers to const, so the pointers are
  // copied into one that the flag manager accepts.
  const std::vector<const CDataColumn*> readOnly(columns.begin(), columns.end());
  return frame.GetFlagManager().GetFlagIDsInColumns(readOnly, false);
}

}  // namespace

void CCheckboxListOfDatasets::SetDatasets(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs) {
  clear();
  m_astrDatasetIDs = datasetIDs;
  for (const std::string& id : datasetIDs) {
    const aeolyx_engine_lib::CDataset* pDataset = workbook.GetDataset(id);
    const bool bNamed = pDataset != nullptr && pDataset->m_pDataFrame != nullptr;
    // A dataset that is unknown or has no frame still gets a row, with blank text. Leaving it out
    // would shift the later rows against m_astrDatasetIDs.
    AddItem(bNamed ? utilities::ToCString(pDataset->m_pDataFrame->GetMetadata().m_sNickname) : QString());
  }
  for (int n = 0; n < count(); ++n) {
    SetCheck(n, 1);
  }
  OnChecksChanged();
}

// Sets every row that has an ID, so earlier checks do not survive. With rows a, b, c and the list
// {c, a}, rows 0 and 2 end up checked and row 1 unchecked; the order of the list does not matter,
// and an empty list unchecks them all.
void CCheckboxListOfDatasets::CheckDatasets(const std::vector<std::string>& datasetIDs) {
  for (int n = 0; n < count() && n < static_cast<int>(m_astrDatasetIDs.size()); ++n) {
    const bool bListed = std::find(datasetIDs.begin(), datasetIDs.end(),
                                   m_astrDatasetIDs[static_cast<std::size_t>(n)]) != datasetIDs.end();
    SetCheck(n, bListed ? 1 : 0);
  }
}

std::vector<std::string> CCheckboxListOfDatasets::GetCheckedDatasetIDs() const {
  std::vector<std::string> ids;
  for (const int index : GetCheckedIndices()) {
    if (index < static_cast<int>(m_astrDatasetIDs.size())) {
      ids.push_back(m_astrDatasetIDs[static_cast<std::size_t>(index)]);
    }
  }
  return ids;
}

// Row 0 is the extra text if there is one, and the flags follow. With an extra text and flags A
// (counts in calculations) and B (does not), first is 1 and rows 0, 1, 2 are set to 1, 1, 0.
void CCheckboxListOfFlags::SetFlags(const std::vector<CFlag>& flags, const std::string& extraText) {
  std::vector<std::string> ids;
  if (!extraText.empty()) {
    ids.push_back(extraText);
  }
  for (const CFlag& flag : flags) {
    ids.push_back(flag.m_sFlagID);
  }
  // The same entries keep their rows (a refresh of an unchanged workbook
  // reaches here): only the checks are set again.
  if (ids != m_astrFlagIDs || count() != static_cast<int>(ids.size())) {
    clear();
    m_astrFlagIDs = std::move(ids);
    for (const std::string& id : m_astrFlagIDs) {
      AddItem(utilities::ToCString(id));
    }
  }
  SetCheck(0, 1);
  // Without an extra text the flags start at row 0, and the loop replaces the check just set there
  // with the first flag's own state.
  const int first = extraText.empty() ? 0 : 1;
  for (std::size_t n = 0; n < flags.size(); ++n) {
    SetCheck(first + static_cast<int>(n), flags[n].m_bIncludeInCalculations ? 1 : 0);
  }
  OnChecksChanged();
}

void CCheckboxListOfFlags::SetFlagsOfWorkbook(const CWorkbook& workbook, bool bWithUnflagged) {
  std::set<std::string> ids;
  for (const aeolyx_engine_lib::CDataset* pDataset : workbook.GetDatasets(workbook.GetDatasetIDs(false))) {
    if (pDataset != nullptr && pDataset->m_pDataFrame != nullptr) {
      // merge() adds only IDs the set does not hold yet, so a flag used in several datasets is
      // asked for once.
      ids.merge(FlagIDsInFrame(*pDataset->m_pDataFrame));
    }
  }
  const aeolyx_engine_lib::CWorkbookSpy spy(&workbook);
  SetFlags(spy.GetFlagsByID(ids), bWithUnflagged ? kUnflaggedData : "");
}

// Rebuilds the rows on each call, unlike SetFlags, and adds no row for unflagged data. A dataset
// that is unknown or has no frame leaves the list empty.
void CCheckboxListOfFlags::SetFlagsOfDataset(const CWorkbook& workbook, const std::string& datasetID) {
  clear();
  m_astrFlagIDs.clear();
  const aeolyx_engine_lib::CDataset* pDataset = workbook.GetDataset(datasetID);
  if (pDataset == nullptr || pDataset->m_pDataFrame == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CDataFrame& frame = *pDataset->m_pDataFrame;
  for (const CFlag& flag : frame.GetFlagManager().GetFlagsByIDs(FlagIDsInFrame(frame))) {
    AddItem(utilities::ToCString(flag.m_sFlagID));
    m_astrFlagIDs.push_back(flag.m_sFlagID);
    // Refers to the row just added, which is the last one.
    SetCheck(count() - 1, flag.m_bIncludeInCalculations ? 1 : 0);
  }
}

// The reverse of the check that SetFlags gives: a flag left out of calculations is checked here
// and a counted one unchecked.
void CCheckboxListOfFlags::CheckExcludedFlags(const CWorkbook& workbook) {
  const aeolyx_engine_lib::CWorkbookSpy spy(&workbook);
  for (int n = 0; n < count() && n < static_cast<int>(m_astrFlagIDs.size()); ++n) {
    const std::vector<CFlag> flags = spy.GetFlagsByID({m_astrFlagIDs[static_cast<std::size_t>(n)]});
    // The IDs are looked up one at a time, so one result means that the row's own flag was found.
    // Otherwise the row is left as it is.
    if (flags.size() == 1) {
      SetCheck(n, flags.front().m_bIncludeInCalculations ? 0 : 1);
    }
  }
}

// The extra text is stored among the IDs like a flag. When its row is checked it is part of the
// result, and a caller that expects only real flags has to take kUnflaggedData out.
std::set<std::string> CCheckboxListOfFlags::GetCheckedFlagIDs() const {
  std::set<std::string> ids;
  for (int n = 0; n < count() && n < static_cast<int>(m_astrFlagIDs.size()); ++n) {
    if (GetCheck(n) == 1) {
      ids.insert(m_astrFlagIDs[static_cast<std::size_t>(n)]);
    }
  }
  return ids;
}

std::set<std::string> CCheckboxListOfFlags::GetUncheckedFlagIDs() const {
  std::set<std::string> ids;
  for (int n = 0; n < count() && n < static_cast<int>(m_astrFlagIDs.size()); ++n) {
    if (GetCheck(n) != 1) {
      ids.insert(m_astrFlagIDs[static_cast<std::size_t>(n)]);
    }
  }
  return ids;
}

// Only adds checks: an ID without a row changes nothing, and no other row is unchecked.
void CCheckboxListOfFlags::CheckFlagID(const std::string& flagID) {
  for (int n = 0; n < count() && n < static_cast<int>(m_astrFlagIDs.size()); ++n) {
    if (m_astrFlagIDs[static_cast<std::size_t>(n)] == flagID) {
      SetCheck(n, 1);
    }
  }
}

void CCheckboxListOfFlags::CheckFlagIDs(const std::set<std::string>& flagIDs) {
  for (const std::string& id : flagIDs) {
    CheckFlagID(id);
  }
}

void CCheckboxListOfFlags::SetCheckedFlagIDs(const std::set<std::string>& flagIDs) {
  if (count() == 0) {
    return;
  }
  // Each item set once to its end state: unchecking all and checking the
  // named ones again told the model twice about every named item.
  for (int n = 0; n < count(); ++n) {
    // A row without an ID counts as not named and is unchecked.
    const bool bNamed =
        n < static_cast<int>(m_astrFlagIDs.size()) && flagIDs.contains(m_astrFlagIDs[static_cast<std::size_t>(n)]);
    SetCheck(n, bNamed ? 1 : 0);
  }
  OnChecksChanged();
}

// Takes the rules from the first dataset that was found but tests them against all the datasets
// found. A rule that exists only in a later dataset does not appear.
void CCheckboxListOfFlagRules::SetFlagRules(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs) {
  clear();
  m_anFlagRuleIDs.clear();
  // Sets aside capacity only; more than 100 rules still fit.
  m_anFlagRuleIDs.reserve(100);
  if (datasetIDs.empty()) {
    return;
  }
  std::vector<const aeolyx_engine_lib::CDataset*> datasets;
  for (const aeolyx_engine_lib::CDataset* pDataset : workbook.GetDatasets(datasetIDs)) {
    if (pDataset != nullptr) {
      datasets.push_back(pDataset);
    }
  }
  if (datasets.empty()) {
    return;
  }
  for (const aeolyx_engine_lib::CFlagRuleDefinition& rule : datasets.front()->m_flagRuleManager.m_aRules) {
    const auto id = static_cast<std::uint16_t>(rule.m_iFamilyID);
    // Stops at the first dataset in which the rule yields an instance; a dataset without a frame
    // cannot qualify a rule.
    const bool bFlagsSomething = std::any_of(datasets.begin(), datasets.end(), [&rule](const auto* pDataset) {
      return pDataset->m_pDataFrame != nullptr && !rule.CreateInstances(*pDataset->m_pDataFrame).empty();
    });
    // The first rule with an ID supplies the row and its name. If the qualifying rules have the
    // IDs 5, 7, 5, the rows are 5 and 7, and the second 5 is dropped. Text and ID are added
    // together to keep the row numbers matched.
    if (bFlagsSomething && std::find(m_anFlagRuleIDs.begin(), m_anFlagRuleIDs.end(), id) == m_anFlagRuleIDs.end()) {
      m_anFlagRuleIDs.push_back(id);
      AddItem(utilities::ToCString(rule.m_sName));
    }
  }
  CheckAllEnabled();
}

std::vector<std::uint16_t> CCheckboxListOfFlagRules::GetCheckedFlagRuleIDs() const {
  std::vector<std::uint16_t> ids;
  for (int n = 0; n < count() && n < static_cast<int>(m_anFlagRuleIDs.size()); ++n) {
    if (GetCheck(n) == 1) {
      ids.push_back(m_anFlagRuleIDs[static_cast<std::size_t>(n)]);
    }
  }
  return ids;
}

std::vector<std::uint16_t> CCheckboxListOfFlagRules::GetUncheckedFlagRuleIDs() const {
  std::vector<std::uint16_t> ids;
  for (int n = 0; n < count() && n < static_cast<int>(m_anFlagRuleIDs.size()); ++n) {
    if (GetCheck(n) != 1) {
      ids.push_back(m_anFlagRuleIDs[static_cast<std::size_t>(n)]);
    }
  }
  return ids;
}

// Does the work for both fills from the workbook. Key, label and units are added once per column,
// which gives SetItems the equal lengths it demands. With bByID set, bWithFrameName has no effect.
void CCheckboxListOfColumns::FillFromColumns(const CWorkbook& workbook,
                                             const aeolyx_engine_lib::CColumnExpression& expression, bool bByID,
                                             bool bWithFrameName) {
  const aeolyx_engine_lib::CColumnFinderWB finder(&workbook);
  std::vector<TriKey> keys;
  std::vector<std::string> labels;
  std::vector<std::string> units;
  for (const CDataColumn* pColumn : finder.FindColumns(expression)) {
    keys.push_back(pColumn->GetTriKey());
    labels.push_back(bByID ? pColumn->GetID() : pColumn->GetLabel(bWithFrameName));
    units.push_back(pColumn->GetUnitsText());
  }
  SetItems(keys, labels, units);
}

void CCheckboxListOfColumns::FillFromWorkbook(const CWorkbook& workbook,
                                              const aeolyx_engine_lib::CColumnExpression& expression,
                                              bool bWithFrameName) {
  FillFromColumns(workbook, expression, false, bWithFrameName);
}

void CCheckboxListOfColumns::FillFromWorkbookByID(const CWorkbook& workbook,
                                                  const aeolyx_engine_lib::CColumnExpression& expression) {
  FillFromColumns(workbook, expression, true, false);
}

void CCheckboxListOfColumns::SetColumns(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                        bool bWithFrameName) {
  std::vector<TriKey> found;
  std::vector<std::string> labels;
  std::vector<std::string> units;
  for (const TriKey& key : keys) {
    // Dataset, revision, that revision's frame, column; an archived frame
    // that cannot be rebuilt yields none instead of throwing out of a fill.
    const CDataColumn* pColumn = workbook.GetDataColumn(key);
    if (pColumn == nullptr) {
      // Skips the key in all three lists, so later rows stay matched: for keys A, missing, C the
      // rows are A and C, numbered 0 and 1.
      continue;
    }
    found.push_back(key);
    labels.push_back(pColumn->GetLabel(bWithFrameName));
    units.push_back(pColumn->GetUnitsText());
  }
  SetItems(found, labels, units);
}

// The old contents are dropped before the lengths are compared, so a mismatch leaves an empty list
// and not the previous one.
void CCheckboxListOfColumns::SetItems(const std::vector<TriKey>& keys, const std::vector<std::string>& labels,
                                      const std::vector<std::string>& units) {
  clear();
  m_akColumns.clear();
  m_astrUnits.clear();
  if (keys.size() != labels.size() || keys.size() != units.size()) {
    return;
  }
  // Painting is held off while the rows are added, so a long list is not redrawn for each of them.
  setUpdatesEnabled(false);
  for (const std::string& label : labels) {
    AddItem(utilities::ToCString(label));
  }
  setUpdatesEnabled(true);
  // Stored after the rows exist. Until then the units are fewer than the rows, and ApplyUnitsLimit
  // returns without touching a partly filled list.
  m_akColumns = keys;
  m_astrUnits = units;
}

bool CCheckboxListOfColumns::CheckColumnKeys(const std::vector<TriKey>& keys, bool bUncheckFirst) {
  if (bUncheckFirst) {
    UncheckAll();
  }
  bool bFound = false;
  for (const TriKey& key : keys) {
    // The call stands before the || on purpose: with the operands swapped, the first key found
    // would short-circuit the rest and leave them unchecked.
    bFound = CheckColumnKey(key) || bFound;
  }
  OnChecksChanged();
  return bFound;
}

bool CCheckboxListOfColumns::CheckColumnKey(const TriKey& key) {
  const auto it = std::find(m_akColumns.begin(), m_akColumns.end(), key);
  if (it == m_akColumns.end()) {
    return false;
  }
  SetCheck(static_cast<int>(it - m_akColumns.begin()), 1);
  return true;
}

// Adds checks and removes none. A column that can no longer be found in the workbook is checked
// too, since its type cannot be tested.
void CCheckboxListOfColumns::CheckNonMeteorologicalColumns(const CWorkbook& workbook) {
  for (int n = 0; n < count() && n < static_cast<int>(m_akColumns.size()); ++n) {
    const CDataColumn* pColumn = workbook.GetDataColumn(m_akColumns[static_cast<std::size_t>(n)]);
    if (pColumn == nullptr || !aeolyx_engine_lib::IsHeightLevelType(pColumn->GetType())) {
      SetCheck(n, 1);
    }
  }
  OnChecksChanged();
}

std::vector<TriKey> CCheckboxListOfColumns::GetCheckedColumnKeys() const {
  std::vector<TriKey> keys;
  for (const int index : GetCheckedIndices()) {
    if (index < static_cast<int>(m_akColumns.size())) {
      keys.push_back(m_akColumns[static_cast<std::size_t>(index)]);
    }
  }
  return keys;
}

// Checked rows in m/s, °C, m/s give {m/s, °C}. This order of first appearance matters to
// ApplyUnitsLimit, which keeps the units at the front.
std::vector<std::string> CCheckboxListOfColumns::GetCheckedUnitsTexts() const {
  std::vector<std::string> units;
  // Without one units text per row the lookup below could run past the vector, so the answer is
  // empty.
  if (static_cast<int>(m_astrUnits.size()) != count()) {
    return units;
  }
  for (const int index : GetCheckedIndices()) {
    const std::string& text = m_astrUnits[static_cast<std::size_t>(index)];
    if (std::find(units.begin(), units.end(), text) == units.end()) {
      units.push_back(text);
    }
  }
  return units;
}

// Example with a limit of 1 and rows in m/s, °C, m/s, °C, of which rows 0 and 1 are checked: the
// checked units are {m/s, °C}, only m/s is allowed, and rows 1 and 3 are disabled and unchecked.
// With a limit of 2 and only m/s checked, the limit is not reached and every row is enabled.
void CCheckboxListOfColumns::ApplyUnitsLimit() {
  if (static_cast<int>(m_astrUnits.size()) != count()) {
    return;
  }
  const std::vector<std::string> units = GetCheckedUnitsTexts();
  // A limit below 1, such as the initial -1, holds nothing back. Reaching the limit is enough, not
  // only passing it, so that a further unit cannot be chosen.
  const bool bLimitReached = m_nMaxUnits >= 1 && static_cast<int>(units.size()) >= m_nMaxUnits;
  const auto allowedEnd = bLimitReached ? units.begin() + m_nMaxUnits : units.end();
  // Keeps this list's signals from reaching handlers while rows are changed, until the function
  // returns.
  const QSignalBlocker blocker(this);
  for (int n = 0; n < count(); ++n) {
    const bool bHeldBack =
        bLimitReached && std::find(units.begin(), allowedEnd, m_astrUnits[static_cast<std::size_t>(n)]) == allowedEnd;
    EnableItem(n, !bHeldBack);
    if (bHeldBack) {
      SetCheck(n, 0);
    }
  }
}

void CCheckboxListOfColumns::OnChecksChanged() {
  // Releases rows held back earlier before the limit is worked out from the present checks. When
  // ApplyUnitsLimit returns early, this leaves all rows enabled.
  EnableAll();
  ApplyUnitsLimit();
}

// Levels at 40, 60 and 80 m give three rows: 40m & 60m, 40m & 80m, 60m & 80m. Fewer than two IDs,
// or columns that form a single level, give none.
void CCheckboxListOfColumnArrays::SetHeightPairs(const aeolyx_engine_lib::CDataFrame& frame,
                                                 const std::vector<std::string>& columnIDs) {
  clear();
  m_aastrColumnIDs.clear();
  if (columnIDs.size() < 2) {
    return;
  }
  const auto levels = aeolyx_engine_lib::GroupColumnsByHeight(frame.FindColumnsByIDs(columnIDs),
                                                               frame.GetMetadata().m_fColocationThreshold, true);
  const auto heightText = [](float metres) {
    std::ostringstream text;
    // Streaming a float drops trailing zeros: 40 gives "40m" and 59.5 gives "59.5m".
    text << metres << "m";
    return text.str();
  };
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Starting at i + 1 avoids pairing a level with itself and listing a pair twice in reverse.
    for (std::size_t j = i + 1; j < levels.size(); ++j) {
      std::vector<std::string> ids;
      // The IDs of level i come before those of level j. CheckColumnArrays compares arrays in
      // order, so this order is part of what it matches.
      for (const auto* pLevel : {&levels[i], &levels[j]}) {
        for (const CDataColumn* pColumn : pLevel->m_apColumns) {
          ids.push_back(pColumn->GetID());
        }
      }
      m_aastrColumnIDs.push_back(std::move(ids));
      AddItem(utilities::ToCString(heightText(levels[i].m_fMeanHeightInMetres) + " & " +
                                   heightText(levels[j].m_fMeanHeightInMetres)));
    }
  }
}

void CCheckboxListOfColumnArrays::SetColumnPairs(const aeolyx_engine_lib::CDataFrameSpy& spy,
                                                 const std::vector<std::string>& columnIDs) {
  clear();
  m_aastrColumnIDs.clear();
  if (columnIDs.size() < 2) {
    return;
  }
  // Too many combinations come back as none: the list stays empty.
  auto pCombinations = spy.GetTwoHeightColumnCombinations(columnIDs);
  // Moved out rather than copied; the local result is not read again. The rows are then made from
  // the member, which keeps both in the same order.
  m_aastrColumnIDs = std::move(*pCombinations);
  for (const auto& ids : m_aastrColumnIDs) {
    AddItem(utilities::ToCString(spy.JoinColumnNames(ids)));
  }
}

void CCheckboxListOfColumnArrays::RemoveAllArrays() {
  clear();
  // Clearing the rows alone would leave GetColumnArrays returning groups that no longer have a
  // row.
  m_aastrColumnIDs.clear();
}

std::vector<std::vector<std::string>> CCheckboxListOfColumnArrays::GetCheckedColumnArrays() const {
  std::vector<std::vector<std::string>> arrays;
  for (const int index : GetCheckedIndices()) {
    if (index < static_cast<int>(m_aastrColumnIDs.size())) {
      arrays.push_back(m_aastrColumnIDs[static_cast<std::size_t>(index)]);
    }
  }
  return arrays;
}

// Arrays match only with the same IDs in the same order: {a, b} does not find {b, a}. Arrays
// without a match are passed over. With bUncheckFirst the old checks are gone even when nothing
// matches and the result is false.
bool CCheckboxListOfColumnArrays::CheckColumnArrays(const std::vector<std::vector<std::string>>& arrays,
                                                    bool bUncheckFirst) {
  if (bUncheckFirst) {
    UncheckAll();
  }
  bool bFound = false;
  for (const auto& array : arrays) {
    const auto it = std::find(m_aastrColumnIDs.begin(), m_aastrColumnIDs.end(), array);
    if (it != m_aastrColumnIDs.end()) {
      SetCheck(static_cast<int>(it - m_aastrColumnIDs.begin()), 1);
      bFound = true;
    }
  }
  return bFound;
}

}  // namespace ui
