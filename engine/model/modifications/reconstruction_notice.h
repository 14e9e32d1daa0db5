#pragma once
// What gap filling across datasets tells the user about a dataset beside
// its filled steps.

#include <cstdint>
#include <string>

namespace aeolyx_engine_lib {

// Something the run across datasets tells the user about a dataset; code
// 1: tower-shaded data there were not filled; code
// kNoticeSourceMadeNoRelation: a source column made no relation with the
// dataset's target, so it filled none of its steps: the key says why, the
// value holds the concurrent pairs of the fit, the target column ID the
// column whose gaps stayed.
inline constexpr std::int32_t kNoticeSourceMadeNoRelation = 2;
struct SReconstructionNotice {
  std::int32_t m_iCode = 0;
  std::int32_t m_iValue = 0;
  std::string m_sDatasetID;
  std::string m_sKey = {};
  std::string m_sTargetLabel = {};
  std::string m_sSourceLabel = {};
  std::string m_sTargetColumnID = {};
};

}  // namespace aeolyx_engine_lib
