#pragma once
// The changer through which the importer fills the current frame of a new
// dataset: the time grid, the columns made from the file and their links.
// Its destruction tidies the frame up for use: a column that fails its own
// check loses its broken links and expressions and a statistic column
// without its mean becomes a mean; then the basic changer's finishing runs.

#include <memory>
#include <string>
#include <unordered_set>

#include "engine/editing/changers/frame/data_frame_changer.h"

namespace aeolyx_engine_lib {

class ITimeContext;

class CDataFrameChangerForImport final : public CDataFrameChangerBasic {
 public:
  explicit CDataFrameChangerForImport(CDataFrame& frame) : CDataFrameChangerBasic(frame) {}
  ~CDataFrameChangerForImport() override;

  std::int32_t GetChangerKind() const override { return 3; }

  // Reference date (when it differs in any part) and step (when at least
  // 1 and different); whether anything changed. A step the time model does
  // not support throws (CheckSupportedTimeStep) and changes nothing.
  bool SetTimeContext(const ITimeContext& context);
  // Takes the column into the frame; null, leaving the column with the
  // caller, when its ID is taken or invalid, or its length differs from
  // the frame's columns. The first column gives the frame its length.
  CDataColumn* AddColumn(std::unique_ptr<CDataColumn>& column);
  // Links the column to the other with the kind (and the reciprocal link);
  // false when either is not a column of this frame or the link is refused.
  bool LinkColumns(CDataColumn& column, std::int32_t kind, CDataColumn& other);

 private:
  // The frame's column IDs in lower case, made at the first AddColumn:
  // a file of thousands of columns is not compared with every column per
  // column.
  std::unordered_set<std::string> m_setTakenIDs;
  bool m_bTakenIDsKnown = false;
};

}  // namespace aeolyx_engine_lib
