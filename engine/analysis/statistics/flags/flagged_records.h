#pragma once
// How many time steps of each data column carry each flag, and how many
// hold a value and carry none ("<Unflagged data>"): the flagged-records
// matrix of the flag inspect-and-remove window and of the flagging pages.
// The counts read the columns' own flag chains, not a filter.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/foundation/numbers/int_matrix.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;

class CVizadivaFlaggedRecords : public CVizadivaDiscerning {
 public:
  // One matrix row.
  struct SColumnInfo {
    std::string m_sLabel;  // without the frame's name
    std::int32_t m_iColor = 0;
    std::int32_t m_iTypeColor = 0;  // the type's colour for a mean column, white otherwise
  };

  CVizadivaFlaggedRecords() = default;
  ~CVizadivaFlaggedRecords() override;

  // The visible measured columns of the dataset's current frame in column
  // order, against the flags any of the frame's columns carry; false, and
  // empty, without the dataset or its frame.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  bool UsesFlagFilter() const override { return false; }

  // The frame's measured columns in display order (hidden ones too with
  // the switch), against the flags they carry.
  bool GenerateForDataFrame(const CDataFrame& frame, bool showHiddenColumns);
  // The columns the frame has of the IDs, in list order, against the flags
  // given.
  bool GenerateForColumnIDs(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                            const std::vector<std::string>& flagIDs);
  // False, and empty, for no column; otherwise fills the rows and counts
  // and clears the dirty flag. Flags in the order given, each ID sorted
  // in with "<Unflagged data>" added by the generating forms.
  bool CountFlaggedTimeSteps(const std::vector<const CDataColumn*>& columns, const std::vector<std::string>& flagIDs);
  void Clear();

  std::vector<SColumnInfo> m_aColumns;
  std::vector<std::string> m_asFlagIDs;
  CIntMatrix m_counts;  // columns x flags
};

}  // namespace aeolyx_engine_lib
