#pragma once
// The flags of a choice, one row each with its colour and its two
// switches; the row's picture tells whether the flag is chosen. The flag
// definition and favourite dialogs fill it and read the flag IDs back from
// the rows' records.

#include <cstdint>
#include <vector>

#include "ui/common/controls/smart_list_ctrl.h"

namespace aeolyx_engine_lib {
class CFlag;
}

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

}  // namespace ui
