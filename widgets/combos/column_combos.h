#pragma once
// The smaller members of the column combo family: column IDs of one
// dataset (optionally with "<None>"), flag IDs, column types and pairs of
// columns at two heights. Each refill keeps the choice where it can and
// otherwise selects the first entry.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "widgets/combos/combo_box_of_integers.h"

namespace aeolyx_engine_lib {
class CFlag;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfColumnIDs : public CComboBoxOfIntegers {
 public:
  explicit CComboBoxOfColumnIDs(QWidget* pParent = nullptr) : CComboBoxOfIntegers(pParent) {}

  // Selects the ID to select, else the ID chosen before, else the first
  // entry ("<None>" with the switch).
  void Fill(const std::vector<std::string>& columnIDs, const std::string& idToSelect, bool bWithNone);
  // Empty for "<None>" or no selection.
  std::string GetSelectedColumnID() const;

 private:
  std::vector<std::string> m_asColumnIDs;
};

class CComboBoxOfFlags : public CCommonComboBox {
 public:
  explicit CComboBoxOfFlags(QWidget* pParent = nullptr) : CCommonComboBox(pParent) {}

  // The distinct flag IDs of the flags, in ascending byte order.
  void FillFromFlags(const std::vector<aeolyx_engine_lib::CFlag>& flags);
  void FillFromFlagIDs(const std::set<std::string>& flagIDs);
  std::string GetSelectedFlagID() const;
  // The first entry when the ID is not offered (and false).
  bool SelectFlagID(const std::string& flagID);

 private:
  std::vector<std::string> m_asFlagIDs;
};

class CComboBoxOfColumnTypes : public CComboBoxOfIntegers {
 public:
  explicit CComboBoxOfColumnTypes(QWidget* pParent = nullptr) : CComboBoxOfIntegers(pParent) {}

  // The types with a primary column in the workbook's active datasets (0,
  // "<all>", first with the switch); every type without a workbook.
  void FillFromWorkbook(const aeolyx_engine_lib::CWorkbook* pWorkbook, bool bWithAll, int nNameForm);
  void FillWithAllTypes();
  // Code 2 (other) is never offered. Name form 0 abbreviations, 2 long
  // names, otherwise names.
  void FillFromTypes(const std::vector<std::int32_t>& types, int nNameForm);
  // 0 without a valid selection.
  std::int32_t GetSelectedType() const;
  // False, the selection unchanged, when the type is not listed.
  bool SelectType(std::int32_t type);

  // Entries read "primary <name> columns".
  bool m_bPrimaryColumnsWording = false;

 private:
  std::vector<std::int32_t> m_anTypes;
};

class CComboBoxOfColumnArrays : public CComboBoxOfIntegers {
 public:
  explicit CComboBoxOfColumnArrays(QWidget* pParent = nullptr) : CComboBoxOfIntegers(pParent) {}

  // One entry per array whose columns lie at exactly two heights:
  // "<dataset> <h1>m & <h2>m"; empty and repeated arrays are left out.
  void FillFromColumnArrays(const aeolyx_engine_lib::CWorkbook& workbook,
                            const std::vector<std::vector<aeolyx_engine_lib::TriKey>>& arrays);
  std::string GetSelectedDatasetID() const;
  // The IDs of the selected array's keys of its first key's dataset.
  std::vector<std::string> GetSelectedColumnIDs() const;

 private:
  const std::vector<aeolyx_engine_lib::TriKey>* GetSelectedArray() const;

  std::vector<std::vector<aeolyx_engine_lib::TriKey>> m_aArrays;
};

}  // namespace ui
