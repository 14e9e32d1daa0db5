// The last stage of a representative year: the generated values of each
// column mapped onto the source's distribution, quantile by quantile.

#include <algorithm>
#include <vector>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/gapfill/vizadiva_settings_representative_year.h"
#include "engine/analysis/workhorses/workhorse_downsample.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {
constexpr std::uint64_t kFewestBins = 25;
constexpr std::uint64_t kMostBins = 50;
}  // namespace

void CWorkhorseDownsample::MatchDistributionsToSource(const CDataFrame& source,
                                                      const CVizadivaSettingsRepresentativeYear& settings,
                                                      CDataFrame& target) {
  CDataFrameChangerComplete changer(target);
  const CFilterCriteria sourceDefault(source);
  for (const std::string& id : settings.m_aidColumns) {
    const CDataColumn* reference = source.FindColumnByID(id);
    CDataColumn* generated = target.FindColumnByID(id);
    if (reference == nullptr || generated == nullptr ||
        (reference->GetType() == ToCode(EMeasurementType::WD) &&
         reference->GetSubtype() == ToCode(EMeasurementSubtype::MEAN))) {
      continue;
    }
    const CStatsDataColumn stats = source.GetSpy().GetColumnStats(id, sourceDefault, false);
    std::vector<float> edges;
    if (!CalculateBinEdges(stats.m_fMin, stats.m_fMax, kFewestBins, kMostBins, CBinSettings(), edges)) {
      continue;
    }
    CVizadivaFrequencyByBin distribution;
    if (!distribution.CalculateWithEdges(source, id, settings.m_FilterCriteria, 1.0f, edges, true)) {
      continue;
    }
    const CSegmentChain steps = GetFilteredSegmentChain(target, {id}, settings.m_FilterCriteria, GetReceiver());
    std::vector<std::int64_t> indices;
    steps.GetTimeStepIndices(target, indices);
    std::vector<float> values;
    values.reserve(indices.size());
    for (const std::int64_t i : indices) {
      values.push_back(generated->GetValues()[static_cast<std::size_t>(i)]);
    }
    const std::vector<float> mapped = MapQuantiles(values, distribution);
    CDataColumnChangerForSettingDataPoints writer(*generated);
    std::vector<float>& written = writer.GetValues();
    // The bins round outwards from the record's extremes; a value mapped
    // into the outer part of an end bin would lie outside what was measured.
    for (std::size_t k = 0; k < indices.size(); ++k) {
      const auto index = static_cast<std::size_t>(indices[k]);
      if (indices[k] >= 0 && index < written.size()) {
        written[index] = std::clamp(mapped[k], stats.m_fMin, stats.m_fMax);
      }
    }
  }
}

}  // namespace aeolyx_engine_lib
