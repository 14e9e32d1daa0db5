#pragma once
// What the extension method of a long-term adjustment produces: the
// extended dataset that continues the target over the requested period,
// its statistics, the target before and after the extension and, per
// column type, the text of the fitted relation that filled it. Any change
// to what the synthesis depends on makes the outputs stale and drops the
// dataset; the next synthesis makes them anew.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/analysis/statistics/longterm/data_frame_stats.h"
#include "engine/editing/mcp_algorithms/mcp_dataset_before_after.h"
#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CDataset;
class CDateRange;
class CLongTermAdjustment;
class CSegmentChain;

class CMCPOutputs : public callbacks::CCallbackTransmitter {
 public:
  CMCPOutputs();
  CMCPOutputs(const CMCPOutputs&) = delete;
  CMCPOutputs& operator=(const CMCPOutputs&) = delete;
  ~CMCPOutputs() override;

  // Stale, and without the extended dataset.
  void Invalidate();

  // A new extended dataset replaces the old one: the target frame's
  // settings (no columns) over the range on the target's grid, the target
  // dataset's flag rules, and one column of missing values for each
  // quantity the adjustment can synthesise (speed only with an algorithm
  // at the chosen index, fitted first when there are concurrent data). A
  // direction or temperature of whose pairs no relation is made gets no
  // column (its measured steps alone would read as an extended record):
  // m_mapNotExtendedKeys says why.
  void CreateExtendedDataset(const CDataFrame& target, const CDateRange& range, CLongTermAdjustment& adjustment);
  // A mean column of missing values with the units and height of the
  // target's own column of the type; the ID it got, empty when nothing was
  // added (no extended dataset, no target dataset or column).
  std::string AddExtendedColumn(const CLongTermAdjustment& adjustment, std::int32_t type, const std::string& name);
  // The source column's values at the chain's steps go into the extended
  // column of the type; nothing for an empty chain or a missing column.
  void CopyMeasuredValues(std::int32_t type, const CDataFrame& source, const std::string& sourceColumnID,
                          const CSegmentChain& chain);
  // The mean column of the type nearest the extended frame's greatest
  // height; empty without one.
  std::string GetExtendedColumnID(std::int32_t type) const;
  // The extended dataset's summary and the comparison with the target;
  // nothing without the dataset.
  void UpdateStatistics(const CLongTermAdjustment& adjustment);

  bool m_bStatisticsOutOfDate = true;
  std::unique_ptr<CDataset> m_pExtendedDataset;
  CDataFrameStats m_statsExtended;
  CVizadivaMCPDatasetBeforeAfter m_beforeAfter;
  std::map<std::int32_t, std::string> m_mapAlgorithmDescriptions;  // by column type
  // By column type: why the target's quantity has no extended column (the
  // message key of the relation not made).
  std::map<std::int32_t, std::string> m_mapNotExtendedKeys;
};

}  // namespace aeolyx_engine_lib
