#pragma once
// The revisions of a dataset, newest first, limited to the categories the
// user picked: ID, user, date and time, whether it can be undone or
// trimmed, its stored size and its description. Row i stands for entry i
// of the row records.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/common/lists/colored_mediocre_list_ctrl.h"

namespace aeolyx_engine_lib {
class CRevision;
}

namespace ui {

class CListCtrlRevisionStack : public CTTMediocreListCtrl {
 public:
  struct SRowRevision {
    std::string m_idRevision;
    bool m_bTrimmable = false;
  };

  explicit CListCtrlRevisionStack(QWidget* pParent = nullptr);

  void InsertColumns();
  // The revisions come oldest first; a revision shows when its category
  // (0 for a kind without one) is among the categories.
  void Fill(const std::vector<aeolyx_engine_lib::CRevision>& revisions, const std::vector<std::int32_t>& categories);

  std::vector<SRowRevision> m_aRowRevisions;

 private:
  void FillRow(int nRow, const aeolyx_engine_lib::CRevision& revision);
};

// "1,953.1" for 2,000,000 bytes: one decimal, grouped.
std::string RevisionSizeText(float fSizeInKB);

}  // namespace ui
