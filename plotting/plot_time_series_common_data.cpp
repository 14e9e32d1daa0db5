/*
 * Answers the plot's data queries from the block handed to the constructor, which is held by
 * reference and so must outlive the pane. The mark-up getters check the index and return null past
 * the end; the value and chain getters index straight in, so callers ask IsValidYValueListIndex or
 * know the count first.
 */
#include "plotting/plot_time_series_common_data.h"

namespace plotting {

MPlotTimeSeriesWithCommonData::MPlotTimeSeriesWithCommonData(STimeSeriesCommonData& data, QWidget* pParent)
    : MPlotTimeSeries(pParent), m_data(data) {}

MPlotTimeSeriesWithCommonData::~MPlotTimeSeriesWithCommonData() = default;

void MPlotTimeSeriesWithCommonData::SetLastSeriesKey(const aeolyx_engine_lib::TriKey& key) {
  if (!m_series.empty()) {
    m_series.back().key = key;
  }
}

void MPlotTimeSeriesWithCommonData::UpdateLayout() {
  if (!m_bLayoutSuspended) {
    MPlotTimeSeries::UpdateLayout();
  }
}

void MPlotTimeSeriesWithCommonData::RemoveAllSeries() {
  // Clearing releases the block's hold on the value arrays; one that another owner still shares
  // lives on. References handed out by the getters before this call are no longer valid.
  m_data.m_aValues.clear();
  m_data.m_aChains.clear();
  m_data.m_aMarkups.clear();
  MPlotTimeSeries::RemoveAllSeries();
}

bool MPlotTimeSeriesWithCommonData::HasYValueLists() const { return !m_data.m_aValues.empty(); }

bool MPlotTimeSeriesWithCommonData::IsValidYValueListIndex(std::size_t i) const { return i < m_data.m_aValues.size(); }

const std::vector<float>& MPlotTimeSeriesWithCommonData::GetYValueList(std::size_t i) const {
  return *m_data.m_aValues[i];
}

std::size_t MPlotTimeSeriesWithCommonData::GetYValueListCount() const { return m_data.m_aValues.size(); }

bool MPlotTimeSeriesWithCommonData::HasColumnMarkup() const { return !m_data.m_aMarkups.empty(); }

ui::CDataColumnMarkup* MPlotTimeSeriesWithCommonData::GetColumnMarkup(std::size_t i) {
  return i < m_data.m_aMarkups.size() ? &m_data.m_aMarkups[i] : nullptr;
}

const ui::CDataColumnMarkup* MPlotTimeSeriesWithCommonData::GetColumnMarkupConst(std::size_t i) const {
  return i < m_data.m_aMarkups.size() ? &m_data.m_aMarkups[i] : nullptr;
}

const aeolyx_engine_lib::CSegmentChain& MPlotTimeSeriesWithCommonData::GetSeriesSegmentChain(std::size_t i) const {
  return m_data.m_aChains[i];
}

}  // namespace plotting
