#pragma once
// The steps at which a target column and a reference column both hold
// valid data on a long-term adjustment's comparison grid, their values
// there and their coefficient of determination. Made once from its inputs;
// an adjustment keeps one per quantity until its inputs change.

#include <memory>
#include <vector>

#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CWorkbook;
class ITimeContext;
class TriKey;

class CConcurrentData {
 public:
  // No chain, no values, r2 0.
  CConcurrentData() = default;
  // The steps of the comparison grid that pass the workbook's filter for
  // both columns (within the workbook's long-term period when either
  // dataset is a long-term reference, and within the restriction when it
  // is set) and where both hold a value, both columns' values there (one
  // pair per step) and r2; directions are paired across north. Columns
  // that are not there leave an empty chain.
  CConcurrentData(const CWorkbook& workbook, const TriKey& target, const TriKey& reference,
                  const ITimeContext& comparisonGrid, COptionalDateRange restriction,
                  std::weak_ptr<callbacks::ICallbackReceiver> receiver);
  CConcurrentData(const CConcurrentData& other);
  CConcurrentData& operator=(const CConcurrentData&) = delete;
  virtual ~CConcurrentData();

  std::unique_ptr<CSegmentChain> m_pChain;
  // One per step of the chain, in its order: the pairs.
  std::vector<float> m_afTarget;
  std::vector<float> m_afReference;
  float m_fR2 = 0.0f;

 private:
  // The filter lets a step through whose value is missing: the chain and
  // the values keep the filtered steps where both columns hold one.
  void KeepPairs(const CSegmentChain& filtered, const std::vector<float>& target, const std::vector<float>& reference);
};

}  // namespace aeolyx_engine_lib
