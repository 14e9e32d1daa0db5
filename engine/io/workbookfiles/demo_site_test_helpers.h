#pragma once
// For the demo site's tests (the engine's and the window walk's): a
// column's values counted and averaged, and the steps a flag marks on it.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib::testing {

struct SColumnFigures {
  std::size_t m_nValues = 0;
  double m_fMean = 0.0;
};

// Every value of the column, flagged or not; a failure without it.
inline SColumnFigures Figures(const CDataFrame& frame, const std::string& columnID) {
  SColumnFigures figures;
  const CDataColumn* column = frame.FindColumnByID(columnID);
  if (column == nullptr) {
    ADD_FAILURE() << "no column " << columnID;
    return figures;
  }
  double sum = 0.0;
  for (const float value : column->GetValues()) {
    if (value != MissingValue) {
      ++figures.m_nValues;
      sum += value;
    }
  }
  figures.m_fMean = figures.m_nValues == 0 ? 0.0 : sum / static_cast<double>(figures.m_nValues);
  return figures;
}

inline std::int64_t FlaggedSteps(const CDataFrame& frame, const std::string& columnID, const std::string& flagID) {
  const CSegmentChain* chain = frame.FindColumnByID(columnID)->GetFlaggedSegments().FindChain(flagID);
  return chain != nullptr ? chain->GetNumberOfTimeSteps() : 0;
}

}  // namespace aeolyx_engine_lib::testing
