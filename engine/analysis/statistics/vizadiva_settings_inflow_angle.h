#pragma once
// The settings of the inflow-angle analysis: the pairs of wind-speed
// sensors to compare, the direction sectors and the filter. Held in memory
// only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/filter_criteria.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CVizadivaSettingsInflowAngle {
 public:
  // One pair of sensors, with what the plots show of them.
  class CSensorPair {
   public:
    CSensorPair() = default;
    CSensorPair(const CSensorPair&) = default;
    CSensorPair& operator=(const CSensorPair&) = default;
    virtual ~CSensorPair();

    // Both IDs, the paired column's height in metres, both labels and
    // display colours (empty and 0 for a column the frame lacks).
    void Set(const CDataFrame& frame, const std::string& pairedColumnID, const std::string& columnID);

    std::string m_idColumn;
    std::string m_idPairedColumn;
    float m_fPairedHeightM = -1.0f;
    std::string m_sColumnLabel;
    std::string m_sPairedColumnLabel;
    std::int32_t m_iColumnColor = 0;
    std::int32_t m_iPairedColumnColor = 0;
  };

  // The frame's filter and the preferred sectors; no dataset, no pairs.
  explicit CVizadivaSettingsInflowAngle(const CDataFrame& frame);
  CVizadivaSettingsInflowAngle(const CVizadivaSettingsInflowAngle&) = default;
  CVizadivaSettingsInflowAngle& operator=(const CVizadivaSettingsInflowAngle&) = default;
  virtual ~CVizadivaSettingsInflowAngle();

  std::string m_idDataset;
  std::int64_t m_iSectors = 0;
  std::vector<CSensorPair> m_aSensorPairs;
  CFilterCriteria m_FilterCriteria;
};

}  // namespace aeolyx_engine_lib
