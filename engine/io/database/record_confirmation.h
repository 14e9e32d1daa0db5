#pragma once
// A link that recorded nothing of its record (an older release made it)
// has nothing to tell that record from another of the same ID, step and
// columns on another server or in another database: before its first
// update the user says whether the record this connection reaches is the
// dataset's own, and nothing is written without their yes.

#include <cstdint>
#include <optional>
#include <string>

namespace aeolyx_engine_lib {

class CDataset;
struct SDatasetParameters;
struct SLinkedRecordFacts;
struct SReachedDatabase;

struct SRecordToConfirm {
  // Where the connection went: the server's own answers where it gave
  // them, else the names its driver reports.
  std::string m_sServerHost;
  std::string m_sServerPort;  // empty where neither tells
  std::string m_sDatabase;
  std::string m_sRecordID;
  std::string m_sRecordName;
  std::string m_sRecordPeriod;
  std::optional<std::int64_t> m_nRecordPoints;  // unset where not known
  std::string m_sDatasetName;
  std::string m_sDatasetPeriod;
  std::int64_t m_nDatasetPoints = 0;
  // The link holds facts of its record that this release could not read
  // (a damaged file, a newer release's form), not none.
  bool m_bFactsUnreadable = false;
};

// The record as `reached` and `read` tell it, beside the dataset.
SRecordToConfirm DescribeRecordToConfirm(const CDataset& dataset, const SDatasetParameters& record,
                                         const SLinkedRecordFacts& read, const SReachedDatabase& reached);

// The question in the user's words, with both sides.
std::string RecordToConfirmText(const SRecordToConfirm& record);

// Answered by the window that runs the export (a message box), by tests
// from a script.
class IRecordConfirmation {
 public:
  virtual ~IRecordConfirmation() = default;
  // True only on the user's yes.
  virtual bool IsTheDatasetsOwnRecord(const SRecordToConfirm& record) = 0;
};

}  // namespace aeolyx_engine_lib
