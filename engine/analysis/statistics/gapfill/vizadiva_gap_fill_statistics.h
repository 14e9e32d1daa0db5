#pragma once
// Before gap filling runs: for each column to be filled, the steps of the
// period to be filled that lack data and those flagged to be excluded from
// calculations, with totals. The single-dataset gap-filling window shows
// them.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

class CDataFrame;

struct SColumnGapStatistics {
  std::string m_sLabel;
  std::unique_ptr<CSegmentChain> m_pMissing;
  std::unique_ptr<CSegmentChain> m_pExcluded;
};

class CVizadivaGapFillStatistics {
 public:
  CVizadivaGapFillStatistics() = default;
  virtual ~CVizadivaGapFillStatistics();

  // Keeps the settings and counts again; false, with no entries, when the
  // frame belongs to no dataset or there is no column to fill. A column
  // named twice is counted once; columns the frame lacks are skipped.
  bool Generate(const CDataFrame& frame, const CModSettingsReconstruction& settings);
  // 0 for a column without entry.
  std::int64_t GetMissingSteps(const std::string& columnID) const;
  std::int64_t GetExcludedSteps(const std::string& columnID) const;

  CModSettingsReconstruction m_Settings;
  std::map<std::string, SColumnGapStatistics> m_mapColumns;
  std::int64_t m_nTotalMissing = 0;
  std::int64_t m_nTotalExcluded = 0;
};

}  // namespace aeolyx_engine_lib
