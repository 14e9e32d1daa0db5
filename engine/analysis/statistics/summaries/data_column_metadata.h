#pragma once
// The identifiers and placement of every column of one data frame, as the
// dataset configuration's column metadata table lists them.

#include <cstdint>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CDataFrame;

struct SColumnMetadata {
  std::string m_idColumn;
  std::string m_sLabel;  // without the frame's name
  std::int32_t m_eType = 0;
  std::int32_t m_eSubtype = 0;
  bool m_bHasHeight = false;  // a type measured at a height
  float m_fHeight = 0.0f;     // as stored
  // The frame has boom orientations and the type is a speed or direction.
  bool m_bHasBoomOrientation = false;
  float m_fBoomOrientation = 0.0f;  // of the latest calibration record
  std::int32_t m_iColor = 0;        // the type's colour for a mean, else white
  std::uint64_t m_nColumnsOfType = 0;
  std::uint64_t m_nIndexWithinType = 0;
  std::uint64_t m_nCohortSize = 0;  // the columns of its type at its height
  std::uint64_t m_nIndexWithinCohort = 0;
};

class CVizadivaDataColumnMetadata {
 public:
  CVizadivaDataColumnMetadata() = default;
  virtual ~CVizadivaDataColumnMetadata();

  // Every column of the frame, in the column finder's order; always true.
  bool Generate(const CDataFrame& frame);

  std::vector<SColumnMetadata> m_aColumns;
  std::int32_t m_eHeightUnits = 0;  // of the frame
};

}  // namespace aeolyx_engine_lib
