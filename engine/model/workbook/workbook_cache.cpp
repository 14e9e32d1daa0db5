#include "engine/model/workbook/workbook_cache.h"

#include "engine/model/filters/filter_criteria.h"

namespace aeolyx_engine_lib {

CWorkbookCache::CCacheSubset::CCacheSubset(const CWorkbook* workbook) : m_pWorkbook(workbook) {}

CWorkbookCache::CCacheSubset::~CCacheSubset() { m_pCachedResult.reset(); }

bool CWorkbookCache::CCacheSubset::SetFilterCriteria(const CFilterCriteria& filter) {
  if (m_pFilterCriteria != nullptr && *m_pFilterCriteria == filter) {
    return false;
  }
  m_pFilterCriteria = std::make_unique<CFilterCriteria>(filter);
  m_pCachedResult.reset();
  return true;
}

// The default filter is not keyed here: the workbook is still being built
// when its cache is. The first Reset keys it.
CWorkbookCache::CWorkbookCache(const CWorkbook* workbook)
    : m_pWorkbook(workbook), m_subsetWorkbookFilter(workbook), m_subsetOtherFilter(workbook) {}

CWorkbookCache::~CWorkbookCache() { m_pWorkbookResult.reset(); }

void CWorkbookCache::Reset() {
  m_subsetWorkbookFilter.DropCachedResult();
  m_subsetOtherFilter.DropCachedResult();
  m_subsetWorkbookFilter.SetFilterCriteria(CFilterCriteria(*m_pWorkbook));
  m_pWorkbookResult.reset();
}

}  // namespace aeolyx_engine_lib
