#pragma once
// The base of the pages of the long-term adjustments window. A page edits
// one adjustment of the workbook, named by its ID and looked up afresh at
// every use; it changes the adjustment only through the adjustments'
// changer. The window tells a page to reload (m_bUpdateNeeded) and which
// adjustment it shows (SetAdjustmentID); a page tells the window, through
// m_fnAdjustmentChanged, that it changed its adjustment.
//
// The pages of each use of the correlation come from a registry, in their
// order: a new page is a file and one line in RegisterLongTermPages.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "widgets/dialogs/smart_property_page.h"

namespace aeolyx_engine_lib {
class CLongTermAdjustment;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPageReviseLTABase : public CSmartPropertyPage {
 public:
  CPageReviseLTABase(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID, int nTemplateID,
                     QWidget* pParent = nullptr);
  ~CPageReviseLTABase() override;

  int GetHelpContextID() const override { return GetTemplateID(); }

  // Null when the workbook holds no adjustment of the page's ID.
  const aeolyx_engine_lib::CLongTermAdjustment* GetAdjustment() const;
  std::int64_t GetAdjustmentID() const { return m_nAdjustmentID; }
  // Another ID: the hook runs, the page must reload, and the window's
  // callback hears of it. The same ID changes nothing.
  void SetAdjustmentID(std::int64_t adjustmentID);

  // Reloads when marked, under the wait cursor.
  bool OnSetActive() override;
  // What the page shows of its adjustment, loaded again; clears both
  // marks and ends with UpdateControls.
  virtual void UpdateFromAdjustment() = 0;
  // Shows, hides, enables the controls for the adjustment's state.
  virtual void UpdateControls() = 0;

  // Installed by the window; empty until then.
  std::function<void(std::int64_t)> m_fnAdjustmentChanged;
  bool m_bUpdateNeeded = true;
  // The onsite side was replaced (or settings imported): a page that keeps
  // settings derived from the onsite dataset starts them afresh.
  bool m_bResetNeeded = true;

 protected:
  // Run by SetAdjustmentID for a new ID.
  virtual void OnAdjustmentIDChanged() {}
  // After the page changed its adjustment: it reloads on its next
  // activation, and the window hears of it.
  void OnPageChangedAdjustment();

  std::int64_t m_nAdjustmentID;
  aeolyx_engine_lib::CWorkbook* m_pWorkbook;
};

// What the correlation of an adjustment serves: its two sets of pages.
enum class ELongTermPageSet { EXTENSION = 0, SCALING_TARGET = 1 };

using FMakeLongTermPage =
    std::function<std::unique_ptr<CPageReviseLTABase>(aeolyx_engine_lib::CWorkbook& workbook, std::int64_t adjustmentID)>;

class CLongTermPageRegistry {
 public:
  // The page takes its place in the set by its order, lowest first.
  void AddPage(ELongTermPageSet set, int nOrder, FMakeLongTermPage make);
  // New pages of the set, in order, for the adjustment.
  std::vector<std::unique_ptr<CPageReviseLTABase>> MakePages(ELongTermPageSet set,
                                                             aeolyx_engine_lib::CWorkbook& workbook,
                                                             std::int64_t adjustmentID) const;
  std::size_t GetPageCount(ELongTermPageSet set) const;

 private:
  struct SEntry {
    ELongTermPageSet m_set;
    int m_nOrder;
    FMakeLongTermPage m_make;
  };
  std::vector<SEntry> m_aEntries;
};

// The pages of this program (long_term_pages.cpp), registered once.
void RegisterLongTermPages(CLongTermPageRegistry& registry);
const CLongTermPageRegistry& GetLongTermPages();

}  // namespace ui
