#pragma once
// What one import file contributes as one time series before it becomes
// data columns: per file column, the column record with the metadata read
// from the column's labels.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

// One column of a file section.
struct SColumnDataAndMetaData {
  // The column's label as read; becomes the data column's ID.
  std::string m_sColumnID;
  std::int32_t m_nMeasurementType = 0;
  std::int32_t m_nStatisticSubtype = 0;
  std::int32_t m_nUnits = 0;
  // The unit as written in the file.
  std::string m_sUnits;
  // In m_nHeightUnit.
  float m_fHeight = 0.0f;
  std::int32_t m_nHeightUnit = 0;
  // The text the height was read from.
  std::string m_sHeightText;
  // The column's cell of every label row, in row order.
  std::vector<std::string> m_asHeaderTexts;
};

// A section's columns by their 0-based column number in the file.
using SectionColumnMap = std::map<std::size_t, SColumnDataAndMetaData>;

}  // namespace aeolyx_engine_lib
