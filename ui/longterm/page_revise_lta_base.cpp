/*
 * Keeps a long-term page tied to an adjustment by ID and reloads it lazily: a change only sets
 * m_bUpdateNeeded, and the reload waits for OnSetActive. The window hears of changes through
 * m_fnAdjustmentChanged, called after the marks are set. The registry holds factories sorted by
 * order, from which MakePages builds new pages for one set.
 */
#include "ui/longterm/page_revise_lta_base.h"

#include <algorithm>

#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "platform/wait_cursor.h"

namespace ui {

CPageReviseLTABase::CPageReviseLTABase(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                       int nTemplateID, QWidget* pParent)
    : CSmartPropertyPage(nTemplateID, pParent), m_nAdjustmentID(adjustmentID), m_pWorkbook(pWorkbook) {
  // A click on the page where no control takes the focus (a label, a
  // frame) puts the user on the page: F1 then opens the page's topic.
  setFocusPolicy(Qt::ClickFocus);
}

CPageReviseLTABase::~CPageReviseLTABase() = default;

const aeolyx_engine_lib::CLongTermAdjustment* CPageReviseLTABase::GetAdjustment() const {
  return m_pWorkbook != nullptr ? aeolyx_engine_lib::FindLongTermAdjustment(*m_pWorkbook, m_nAdjustmentID) : nullptr;
}

void CPageReviseLTABase::SetAdjustmentID(std::int64_t adjustmentID) {
  if (adjustmentID == m_nAdjustmentID) {
    return;
  }
  m_nAdjustmentID = adjustmentID;
  // The hook runs before the marks are set, so a reload inside it does not cancel the one due at
  // the next activation.
  OnAdjustmentIDChanged();
  m_bUpdateNeeded = true;
  m_bResetNeeded = false;
  if (m_fnAdjustmentChanged) {
    m_fnAdjustmentChanged(adjustmentID);
  }
}

bool CPageReviseLTABase::OnSetActive() {
  platform::CWaitCursor wait;
  if (m_bUpdateNeeded) {
    UpdateFromAdjustment();
  }
  return CSmartPropertyPage::OnSetActive();
}

void CPageReviseLTABase::OnPageChangedAdjustment() {
  m_bUpdateNeeded = true;
  m_bResetNeeded = false;
  if (m_fnAdjustmentChanged) {
    m_fnAdjustmentChanged(m_nAdjustmentID);
  }
}

void CLongTermPageRegistry::AddPage(ELongTermPageSet set, int nOrder, FMakeLongTermPage make) {
  m_aEntries.push_back({set, nOrder, std::move(make)});
  // The sort is stable, so pages of equal order keep the sequence of their registration: adding
  // orders 10, 20, 10 puts the third page second, behind the first 10.
  std::stable_sort(m_aEntries.begin(), m_aEntries.end(),
                   [](const SEntry& a, const SEntry& b) { return a.m_nOrder < b.m_nOrder; });
}

std::vector<std::unique_ptr<CPageReviseLTABase>> CLongTermPageRegistry::MakePages(
    ELongTermPageSet set, aeolyx_engine_lib::CWorkbook& workbook, std::int64_t adjustmentID) const {
  std::vector<std::unique_ptr<CPageReviseLTABase>> pages;
  for (const SEntry& entry : m_aEntries) {
    if (entry.m_set == set) {
      pages.push_back(entry.m_make(workbook, adjustmentID));
    }
  }
  return pages;
}

std::size_t CLongTermPageRegistry::GetPageCount(ELongTermPageSet set) const {
  return static_cast<std::size_t>(
      std::count_if(m_aEntries.begin(), m_aEntries.end(), [set](const SEntry& entry) { return entry.m_set == set; }));
}

const CLongTermPageRegistry& GetLongTermPages() {
  // Filled on the first call and const from then on, so a page has to be added within
  // RegisterLongTermPages.
  static const CLongTermPageRegistry registry = [] {
    CLongTermPageRegistry pages;
    RegisterLongTermPages(pages);
    return pages;
  }();
  return registry;
}

}  // namespace ui
