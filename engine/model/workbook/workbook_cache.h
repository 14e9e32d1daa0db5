#pragma once
// Results kept for a workbook under the filter criteria they were computed
// for: a slot keyed to the workbook's default filter, a second slot, and
// one result of the whole workbook. A slot's result always belongs to the
// criteria it holds; a new key drops it.

#include <memory>

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CWorkbook;

// Anything a slot may hold; deleted through its virtual destructor.
class ICachedResult {
 public:
  virtual ~ICachedResult() = default;
};

class CWorkbookCache {
 public:
  class CCacheSubset {
   public:
    explicit CCacheSubset(const CWorkbook* workbook);
    CCacheSubset(const CCacheSubset&) = delete;
    CCacheSubset& operator=(const CCacheSubset&) = delete;
    // The result goes before the criteria.
    virtual ~CCacheSubset();

    // Keys the slot with a copy of the criteria and drops its result; false,
    // changing nothing, when the criteria equal the held ones.
    bool SetFilterCriteria(const CFilterCriteria& filter);
    const CFilterCriteria* GetFilterCriteria() const { return m_pFilterCriteria.get(); }
    ICachedResult* GetCachedResult() const { return m_pCachedResult.get(); }
    void SetCachedResult(std::unique_ptr<ICachedResult> result) { m_pCachedResult = std::move(result); }
    void DropCachedResult() { m_pCachedResult.reset(); }

   private:
    const CWorkbook* m_pWorkbook;  // never owned
    std::unique_ptr<CFilterCriteria> m_pFilterCriteria;
    std::unique_ptr<ICachedResult> m_pCachedResult;
  };

  explicit CWorkbookCache(const CWorkbook* workbook);
  CWorkbookCache(const CWorkbookCache&) = delete;
  CWorkbookCache& operator=(const CWorkbookCache&) = delete;
  virtual ~CWorkbookCache();

  // Drops every result and keys the first slot anew with the workbook's
  // default filter; the second slot keeps its key.
  void Reset();

  CCacheSubset& GetWorkbookFilterSubset() { return m_subsetWorkbookFilter; }
  CCacheSubset& GetOtherFilterSubset() { return m_subsetOtherFilter; }
  std::unique_ptr<ICachedResult>& GetWorkbookResult() { return m_pWorkbookResult; }

 private:
  const CWorkbook* m_pWorkbook;  // never owned
  CCacheSubset m_subsetWorkbookFilter;
  CCacheSubset m_subsetOtherFilter;
  std::unique_ptr<ICachedResult> m_pWorkbookResult;
};

}  // namespace aeolyx_engine_lib
