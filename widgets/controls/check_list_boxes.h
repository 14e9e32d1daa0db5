#pragma once
// Check list boxes that fill themselves from the workbook and answer in
// what their items stand for: datasets (by ID), flags (by ID, with the
// "<Unflagged data>" pseudo-flag) and data columns (by key, with a limit
// on how many different units may be checked at once).

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "widgets/controls/common_check_list_box.h"

namespace aeolyx_engine_lib {
class CColumnExpression;
class CDataFrame;
class CDataFrameSpy;
class CFlag;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CCheckboxListOfDatasets : public CCommonCheckListBox {
 public:
  using CCommonCheckListBox::CCommonCheckListBox;

  // One item per ID, named after its dataset (empty for an unknown ID),
  // all checked.
  void SetDatasets(const aeolyx_engine_lib::CWorkbook& workbook, const std::vector<std::string>& datasetIDs);
  // Checked exactly when listed.
  void CheckDatasets(const std::vector<std::string>& datasetIDs);
  // In item order.
  std::vector<std::string> GetCheckedDatasetIDs() const;

 private:
  std::vector<std::string> m_astrDatasetIDs;
};

class CCheckboxListOfFlags : public CCommonCheckListBox {
 public:
  static constexpr const char* kUnflaggedData = "<Unflagged data>";

  using CCommonCheckListBox::CCommonCheckListBox;

  // The extra text, when not empty, first and checked; then each flag,
  // checked when it counts in calculations.
  void SetFlags(const std::vector<aeolyx_engine_lib::CFlag>& flags, const std::string& extraText);
  // The flags the columns of all datasets carry.
  void SetFlagsOfWorkbook(const aeolyx_engine_lib::CWorkbook& workbook, bool bWithUnflagged);
  void SetFlagsOfDataset(const aeolyx_engine_lib::CWorkbook& workbook, const std::string& datasetID);
  // Items naming a flag of the workbook are checked when it does not count
  // in calculations; others keep their state.
  void CheckExcludedFlags(const aeolyx_engine_lib::CWorkbook& workbook);
  std::set<std::string> GetCheckedFlagIDs() const;
  // Indeterminate items count as unchecked.
  std::set<std::string> GetUncheckedFlagIDs() const;
  void CheckFlagID(const std::string& flagID);
  void CheckFlagIDs(const std::set<std::string>& flagIDs);
  // Exactly the named flags checked, as UncheckAll and CheckFlagIDs leave
  // the list.
  void SetCheckedFlagIDs(const std::set<std::string>& flagIDs);

 private:
  std::vector<std::string> m_astrFlagIDs;
};

class CCheckboxListOfFlagRules : public CCommonCheckListBox {
 public:
  using CCommonCheckListBox::CCommonCheckListBox;

  // The first dataset's rules that flag something in at least one of the
  // datasets, each once, all enabled ones checked.
  void SetFlagRules(const aeolyx_engine_lib::CWorkbook& workbook, const std::vector<std::string>& datasetIDs);
  // In item order; indeterminate items count as unchecked.
  std::vector<std::uint16_t> GetCheckedFlagRuleIDs() const;
  std::vector<std::uint16_t> GetUncheckedFlagRuleIDs() const;

 private:
  std::vector<std::uint16_t> m_anFlagRuleIDs;
};

class CCheckboxListOfColumns : public CCommonCheckListBox {
 public:
  using CCommonCheckListBox::CCommonCheckListBox;

  // -1: no limit.
  void SetMaxUnits(int maxUnits) { m_nMaxUnits = maxUnits; }

  // The active datasets' columns that match the expression, by label (with
  // the frame's name when asked) or by ID.
  void FillFromWorkbook(const aeolyx_engine_lib::CWorkbook& workbook,
                        const aeolyx_engine_lib::CColumnExpression& expression, bool bWithFrameName);
  void FillFromWorkbookByID(const aeolyx_engine_lib::CWorkbook& workbook,
                            const aeolyx_engine_lib::CColumnExpression& expression);
  // Keys whose dataset, revision or column is missing are left out.
  void SetColumns(const aeolyx_engine_lib::CWorkbook& workbook, const std::vector<aeolyx_engine_lib::TriKey>& keys,
                  bool bWithFrameName);
  // Empty unless the three lists are as long.
  void SetItems(const std::vector<aeolyx_engine_lib::TriKey>& keys, const std::vector<std::string>& labels,
                const std::vector<std::string>& units);

  // True when at least one key was found.
  bool CheckColumnKeys(const std::vector<aeolyx_engine_lib::TriKey>& keys, bool bUncheckFirst);
  bool CheckColumnKey(const aeolyx_engine_lib::TriKey& key);
  // Everything but the columns of the meteorological types.
  void CheckNonMeteorologicalColumns(const aeolyx_engine_lib::CWorkbook& workbook);
  std::vector<aeolyx_engine_lib::TriKey> GetCheckedColumnKeys() const;
  // The item's key; an empty key outside the list.
  aeolyx_engine_lib::TriKey GetColumnKey(int index) const {
    return index >= 0 && index < static_cast<int>(m_akColumns.size()) ? m_akColumns[static_cast<std::size_t>(index)]
                                                                        : aeolyx_engine_lib::TriKey();
  }
  // Each once, in item order.
  std::vector<std::string> GetCheckedUnitsTexts() const;
  // Once the limit's number of units is checked, items of other units are
  // disabled and unchecked.
  void ApplyUnitsLimit();

  void OnChecksChanged() override;

 private:
  void FillFromColumns(const aeolyx_engine_lib::CWorkbook& workbook,
                       const aeolyx_engine_lib::CColumnExpression& expression, bool bByID, bool bWithFrameName);

  std::vector<std::string> m_astrUnits;
  std::vector<aeolyx_engine_lib::TriKey> m_akColumns;
  int m_nMaxUnits = -1;
};

// Groups of columns, such as the pairs of heights a shear analysis uses.
class CCheckboxListOfColumnArrays : public CCommonCheckListBox {
 public:
  using CCommonCheckListBox::CCommonCheckListBox;

  // One item per pair of height levels of the meteorological columns among
  // the IDs ("40m & 60m"), holding both levels' column IDs.
  void SetHeightPairs(const aeolyx_engine_lib::CDataFrame& frame, const std::vector<std::string>& columnIDs);
  // One item per combination of the columns of two height levels (every
  // group of one level with every group of another), named by the columns'
  // names joined by " | ".
  void SetColumnPairs(const aeolyx_engine_lib::CDataFrameSpy& spy, const std::vector<std::string>& columnIDs);
  // No items and no arrays.
  void RemoveAllArrays();
  // The arrays of the items, in list order.
  const std::vector<std::vector<std::string>>& GetColumnArrays() const { return m_aastrColumnIDs; }
  std::vector<std::vector<std::string>> GetCheckedColumnArrays() const;
  // Checks the first item of each array that matches one exactly; true when
  // any did.
  bool CheckColumnArrays(const std::vector<std::vector<std::string>>& arrays, bool bUncheckFirst);

 private:
  std::vector<std::vector<std::string>> m_aastrColumnIDs;
};

}  // namespace ui
