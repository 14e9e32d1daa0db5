#pragma once
// The settings of the inflow-angle units: the pairs of horizontal and
// vertical wind-speed sensors to compare, the direction sectors and the
// filter. Held in memory only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/filters/filter_criteria.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CVizadivaSettingsInflowAngle {
 public:
  // One horizontal and one vertical speed column, with what the plots and
  // tables show of them.
  class CSensorPair {
   public:
    CSensorPair() = default;
    CSensorPair(const CSensorPair&) = default;
    CSensorPair& operator=(const CSensorPair&) = default;
    virtual ~CSensorPair();

    // Both IDs, the vertical column's height in metres, both labels and
    // display colours (empty and 0 for a column the frame lacks).
    void SetColumns(const CDataFrame& frame, const std::string& vwsColumnID, const std::string& hwsColumnID);

    std::string m_idHWSColumn;
    std::string m_idVWSColumn;
    float m_fHeightInMetres = -1.0f;  // of the vertical column; -1 before the pair is set
    std::string m_sHWSLabel;
    std::string m_sVWSLabel;
    std::int32_t m_iHWSColor = 0;
    std::int32_t m_iVWSColor = 0;
  };

  // The frame's filter and the preferred sector count; no pairs.
  explicit CVizadivaSettingsInflowAngle(const CDataFrame& frame);
  CVizadivaSettingsInflowAngle(const CVizadivaSettingsInflowAngle&) = default;
  CVizadivaSettingsInflowAngle& operator=(const CVizadivaSettingsInflowAngle&) = default;
  virtual ~CVizadivaSettingsInflowAngle();

  // The frame's primary direction column, carried for the window; the
  // units find each pair's own direction column.
  std::string m_idWDColumn;
  std::uint64_t m_iSectors = 0;
  std::vector<CSensorPair> m_aSensorPairs;  // in list order
  CFilterCriteria m_FilterCriteria;
};

}  // namespace aeolyx_engine_lib
