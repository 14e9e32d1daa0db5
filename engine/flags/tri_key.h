#pragma once
// The key that names one data column of the workbook: its dataset, the
// state of that dataset (empty: the current data frame, otherwise a
// revision ID) and the column's ID. Settings hold keys instead of pointers,
// so that they stay valid while data frames are rebuilt.

#include <compare>
#include <string>
#include <utility>

#include "engine/foundation/archive_fwd.h"

namespace aeolyx_engine_lib {

class TriKey {
 public:
  TriKey() = default;
  TriKey(std::string datasetID, std::string revisionID, std::string columnID)
      : m_sDatasetID(std::move(datasetID)), m_sRevisionID(std::move(revisionID)), m_sColumnID(std::move(columnID)) {}

  // Field by field in the order dataset, revision, column; texts compare
  // byte-wise, a proper prefix first.
  friend bool operator==(const TriKey&, const TriKey&) = default;
  friend std::strong_ordering operator<=>(const TriKey&, const TriKey&) = default;

  // Binary: u16 schema 0, then the dataset ID, the revision ID and the column
  // ID, always all three.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::string m_sDatasetID;
  std::string m_sRevisionID;
  std::string m_sColumnID;
};

}  // namespace aeolyx_engine_lib
