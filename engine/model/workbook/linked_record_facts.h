#pragma once
// What a dataset's record held when a link last read or wrote it: the
// record's own facts, against which the record an update is about to
// write is told from another of the same ID (in another database, or on
// another server of the same names).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

struct SLinkedRecordFacts {
  struct SColumn {
    std::string m_sDatabaseID;
    double m_dHeight = 0;
    bool operator==(const SColumn&) const = default;
  };
  struct SHistoryRow {
    std::int32_t m_iType = 0;
    std::string m_sUser;
    std::int32_t m_iTimeSteps = 0;
    bool operator==(const SHistoryRow&) const = default;
  };
  bool m_bKnown = false;  // a link made before the facts were recorded has none
  // The record's name: a dataset renamed since keeps its record by it, and
  // the update writes the new name.
  std::string m_sName;
  std::int64_t m_start = 0;  // the record's period, 100-ns ticks
  std::int64_t m_end = 0;
  std::int64_t m_nTimeStep = 0;  // microseconds
  std::vector<SColumn> m_columns;  // in the record's order
  std::vector<SHistoryRow> m_history;  // the record's history, oldest first
  // The data points its columns hold within its period; unset where a link
  // made before they were counted holds none.
  std::optional<std::int64_t> m_nPoints;
  bool operator==(const SLinkedRecordFacts&) const = default;
};

// The facts but the point count as one text of the workbook's link, and
// read back; false (and nothing known) for a text this release does not
// write. The count travels on its own, so that a release that knows it not
// still reads the rest.
std::string LinkedRecordFactsText(const SLinkedRecordFacts& facts);
bool ReadLinkedRecordFactsText(const std::string& text, SLinkedRecordFacts& facts);

}  // namespace aeolyx_engine_lib
