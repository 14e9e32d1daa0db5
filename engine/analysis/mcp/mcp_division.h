#pragma once
// Where one concurrent step of an MCP fit belongs: its direction sector
// (or the division of slow steps), its division of the year and of the
// day, and whether it fell below the cutoff; and the pairs of reference
// and target values that a division, or all data, holds.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace aeolyx_engine_lib {

class CMCPDivision {
 public:
  CMCPDivision() = default;
  CMCPDivision(std::uint64_t sectors, std::int32_t sector, std::int32_t yearDivision, std::int32_t timeOfDayDivision,
               bool belowCutoff)
      : m_nSectors(sectors),
        m_iSector(sector),
        m_iYearDivision(yearDivision),
        m_iTimeOfDayDivision(timeOfDayDivision),
        m_bBelowCutoff(belowCutoff) {}
  virtual ~CMCPDivision();

  // All three indices at 0 or above: one cell of the grid. A division with
  // an index below 0 stands for all data.
  bool IsCell() const { return m_iSector >= 0 && m_iYearDivision >= 0 && m_iTimeOfDayDivision >= 0; }

  std::uint64_t m_nSectors = 0;  // direction sectors of the scheme
  // 0 .. sectors - 1 a direction sector, sectors the division of slow
  // steps, -1 all.
  std::int32_t m_iSector = -1;
  std::int32_t m_iYearDivision = -1;       // -1 all
  std::int32_t m_iTimeOfDayDivision = -1;  // -1 all
  // The step fell below the cutoff, whether or not slow steps have their
  // own division.
  bool m_bBelowCutoff = false;
};

// Element i of both lists is one concurrent step.
class CMCPDivisionData {
 public:
  virtual ~CMCPDivisionData();

  std::size_t GetCount() const { return m_afReference.size(); }
  void Append(float reference, float target) {
    m_afReference.push_back(reference);
    m_afTarget.push_back(target);
  }
  void Clear();

  std::vector<float> m_afReference;
  std::vector<float> m_afTarget;
};

}  // namespace aeolyx_engine_lib
