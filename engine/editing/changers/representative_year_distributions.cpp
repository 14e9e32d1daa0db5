// The last stage of a representative year: the generated values of each
// column mapped onto the source's distribution, quantile by quantile.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/gapfill/vizadiva_settings_representative_year.h"
#include "engine/analysis/workhorses/workhorse_downsample.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/threads/parallel_run.h"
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

// A column's source distribution, with the source's extremes it is held to.
struct SSourceDistribution {
  bool m_bUsable = false;
  CStatsDataColumn m_stats;
  CVizadivaFrequencyByBin m_distribution;
};
}  // namespace

void CWorkhorseDownsample::MatchDistributionsToSource(const CDataFrame& source,
                                                      const CVizadivaSettingsRepresentativeYear& settings,
                                                      CDataFrame& target) {
  CDataFrameChangerComplete changer(target);
  const CFilterCriteria sourceDefault(source);
  const std::vector<std::string>& ids = settings.m_aidColumns;
  // The source's side of each column reads the source alone: the columns'
  // distributions are found on every core first. The generated side stays
  // in order, as the settings' filter may read a column matched before.
  std::vector<SSourceDistribution> distributions(ids.size());
  utilities::RunPieces(ids.size(), true, [&](std::size_t k) {
    const CDataColumn* reference = source.FindColumnByID(ids[k]);
    if (reference == nullptr || target.FindColumnByID(ids[k]) == nullptr ||
        (reference->GetType() == ToCode(EMeasurementType::WD) &&
         reference->GetSubtype() == ToCode(EMeasurementSubtype::MEAN))) {
      return;
    }
    SSourceDistribution& found = distributions[k];
    found.m_stats = source.GetSpy().GetColumnStats(ids[k], sourceDefault, false);
    std::vector<float> edges;
    found.m_bUsable =
        CalculateBinEdges(found.m_stats.m_fMin, found.m_stats.m_fMax, kFewestBins, kMostBins, CBinSettings(), edges) &&
        found.m_distribution.CalculateWithEdges(source, ids[k], settings.m_FilterCriteria, 1.0f, edges, true);
  });
  for (std::size_t k = 0; k < ids.size(); ++k) {
    CDataColumn* generated = target.FindColumnByID(ids[k]);
    if (!distributions[k].m_bUsable || generated == nullptr) {
      continue;
    }
    const CStatsDataColumn& stats = distributions[k].m_stats;
    const CSegmentChain steps = GetFilteredSegmentChain(target, {ids[k]}, settings.m_FilterCriteria, GetReceiver());
    std::vector<std::int64_t> indices;
    steps.GetTimeStepIndices(target, indices);
    std::vector<float> values;
    values.reserve(indices.size());
    for (const std::int64_t i : indices) {
      values.push_back(generated->GetValues()[static_cast<std::size_t>(i)]);
    }
    const std::vector<float> mapped = MapQuantiles(values, distributions[k].m_distribution);
    CDataColumnChangerForSettingDataPoints writer(*generated);
    std::vector<float>& written = writer.GetValues();
    // The bins round outwards from the record's extremes; a value mapped
    // into the outer part of an end bin would lie outside what was measured.
    for (std::size_t j = 0; j < indices.size(); ++j) {
      const auto index = static_cast<std::size_t>(indices[j]);
      if (indices[j] >= 0 && index < written.size()) {
        written[index] = std::clamp(mapped[j], stats.m_fMin, stats.m_fMax);
      }
    }
  }
}

}  // namespace aeolyx_engine_lib
