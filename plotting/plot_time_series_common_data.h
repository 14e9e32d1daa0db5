#pragma once
// A time-series pane whose value arrays, flag mark-ups and drawable steps
// live once, in a block that the three panes of the triple plot share,
// instead of once per pane. A pane reads the block through the plot's data
// operations; emptying a pane empties the block.

#include <memory>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "plotting/plot_time_series.h"

namespace plotting {

// Parallel lists, one entry per channel.
struct STimeSeriesCommonData {
  std::vector<ui::CDataColumnMarkup> m_aMarkups;
  std::vector<aeolyx_engine_lib::CSegmentChain> m_aChains;
  // -999999 is a missing value. Never null; shared with the columns
  // shown, read-only.
  std::vector<std::shared_ptr<const std::vector<float>>> m_aValues;
};

class MPlotTimeSeriesWithCommonData : public MPlotTimeSeries {
 public:
  explicit MPlotTimeSeriesWithCommonData(STimeSeriesCommonData& data, QWidget* pParent = nullptr);
  ~MPlotTimeSeriesWithCommonData() override;

  // The column the last series added stands for.
  void SetLastSeriesKey(const aeolyx_engine_lib::TriKey& key);

  // Empties the block, then the pane's own series.
  void RemoveAllSeries() override;
  bool HasYValueLists() const override;
  bool IsValidYValueListIndex(std::size_t i) const override;
  const std::vector<float>& GetYValueList(std::size_t i) const override;
  std::size_t GetYValueListCount() const override;
  bool HasColumnMarkup() const override;
  ui::CDataColumnMarkup* GetColumnMarkup(std::size_t i) override;
  const ui::CDataColumnMarkup* GetColumnMarkupConst(std::size_t i) const override;
  const aeolyx_engine_lib::CSegmentChain& GetSeriesSegmentChain(std::size_t i) const override;

  // While suspended, layouts asked for are passed over: a loading applies
  // the kept settings, then refreshes and sizes the pane, which lays it out.
  void SuspendLayout(bool suspended) { m_bLayoutSuspended = suspended; }
  void UpdateLayout() override;

 private:
  STimeSeriesCommonData& m_data;  // the panel's
  bool m_bLayoutSuspended = false;
};

}  // namespace plotting
