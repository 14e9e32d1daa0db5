#pragma once
// The flags of a choice, one row each with its colour and its two
// switches, and the flag rules of a choice, one row each with its flag,
// criteria and columns to flag; the row's picture tells whether the item
// is chosen. The flag and rule dialogs fill them and read the flag IDs back
// from the flag rows' records.

#include <cstdint>
#include <vector>

#include "widgets/controls/smart_list_ctrl.h"

namespace aeolyx_engine_lib {
class CFlag;
class CFlagRuleDefinition;
}  // namespace aeolyx_engine_lib

namespace ui {

// Bit i (word i / 32, bit i % 32) chooses item i.
using ChoiceBits = std::vector<std::uint32_t>;
bool IsChosen(const ChoiceBits& choice, std::size_t index);

class CListCtrlFlagProperties : public CSmartListCtrl {
 public:
  explicit CListCtrlFlagProperties(QWidget* pParent = nullptr) : CSmartListCtrl(pParent) {}

  // The first call decides, from these flags, whether the "In DB" column
  // shows (a flag with a database ID); later calls only put the columns
  // back.
  void InitList(const std::vector<aeolyx_engine_lib::CFlag>& flags);
  // One row per flag, its record holding the flag ID. The choice must hold
  // a bit for every flag.
  void Fill(const std::vector<aeolyx_engine_lib::CFlag>& flags, const ChoiceBits& choice);
  virtual void InsertColumns();

  bool IsShowingInDB() const { return m_bShowInDB; }

  bool m_bFirstInit = true;

 private:
  bool m_bShowInDB = false;
};

class CListCtrlFlagRuleProperties : public CSmartListCtrl {
 public:
  explicit CListCtrlFlagRuleProperties(QWidget* pParent = nullptr) : CSmartListCtrl(pParent) {}

  void InitList();
  // One row per rule, in order; the choice must hold a bit for every rule.
  void Fill(const std::vector<aeolyx_engine_lib::CFlagRuleDefinition>& rules, const ChoiceBits& choice);
  virtual void InsertColumns();

  bool m_bFirstInit = true;
};

}  // namespace ui
