#pragma once
// The bases of the program's drop-down lists: every entry carries an
// integer (its item data) that says what it stands for; subclasses keep
// their own vector of what each entry means and store its index there.

#include <QComboBox>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ui {

class CCommonComboBox : public QComboBox {
 public:
  explicit CCommonComboBox(QWidget* pParent = nullptr) : QComboBox(pParent) {}
};

class CComboBoxOfIntegers : public CCommonComboBox {
 public:
  explicit CComboBoxOfIntegers(QWidget* pParent = nullptr) : CCommonComboBox(pParent) {}

  void AddItem(const std::string& text, std::int64_t itemData);
  // The item data of entry n; 0 outside the list.
  std::int64_t GetItemData(int nIndex) const;
  // The item data of the selected entry, or none.
  bool GetSelectedItemData(std::int64_t& itemData) const;

  // Keeps the selected entry when it has that item data, else selects the
  // first entry with it, and answers true; when none has it, selects the
  // first entry (when there is one) and answers false.
  bool SelectItemData(std::int64_t value);

  // Entries as text and item data, in list order.
  using CItems = std::vector<std::pair<std::string, std::int64_t>>;
  // A list that holds exactly these entries stays as it is, its selection
  // too, and answers false; otherwise it is emptied, takes them, selects
  // nothing and answers true. Lists refilled on every refresh cost nothing
  // while their entries stay the same.
  bool ReplaceItems(const CItems& items);

  // The three fills empty the list first and select nothing.
  // Texts are the values in decimal, without grouping.
  void FillFromIntegers(const std::vector<std::int64_t>& values);
  void FillFromPairs(const std::vector<std::pair<int, std::string>>& pairs);
  // In ascending key order.
  void FillFromMap(const std::map<int, std::string>& entries);

  // A list whose choice the window stores in the workbook as it is taken
  // (a part of an edit, as the long-term window's adjustment properties),
  // not a view of what the workbook holds.
  void SetChoiceIsAnEdit() { m_bChoiceIsAnEdit = true; }
  bool IsChoiceAnEdit() const { return m_bChoiceIsAnEdit; }

 private:
  bool m_bChoiceIsAnEdit = false;
};

}  // namespace ui
