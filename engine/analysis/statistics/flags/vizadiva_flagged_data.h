#pragma once
// How many of the filtered time steps of each visible column of a data
// frame carry each flag that occurs in those columns, and how many carry
// none ("<Unflagged data>"). Each count uses the whole filter with only its
// flag part replaced by the one flag, so a row adds up to more than the
// filtered steps where steps carry several flags.

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/foundation/numbers/int_matrix.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;

class CVizadivaFlaggedData : public CVizadivaDiscerning {
 public:
  CVizadivaFlaggedData() = default;
  ~CVizadivaFlaggedData() override;

  // The current frame of the settings' dataset, its calculated columns
  // included; false when the dataset is missing.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  // Each count replaces the filter's flag part itself.
  bool UsesFlagFilter() const override { return false; }
  // The frame's visible columns (static ones only unless asked), counted.
  bool Calculate(const CDataFrame& frame, const CFilterCriteria& filter, bool includeCalculated);
  // False, leaving the results as they were, for no column; otherwise fills
  // the labels, the flag IDs (the unflagged pseudo-flag first, then the
  // frame's flags carried by the columns in the flag manager's order) and
  // the counts, and clears the dirty flag.
  bool CountFlaggedTimeSteps(const CDataFrame& frame, const CFilterCriteria& filter,
                             const std::vector<CDataColumn*>& columns);

  std::vector<std::string> m_asColumnLabels;  // without the frame's name
  std::vector<std::string> m_asFlagIDs;
  CIntMatrix m_Counts;  // one row per column, one entry per flag
};

}  // namespace aeolyx_engine_lib
