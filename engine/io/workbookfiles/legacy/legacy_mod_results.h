#pragma once
// The packed results of an older modification record, unpacked into a
// typed record of its kind: the files an import or append read, and the
// columns an extrapolation made. Kept as read, to be shown.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/workbookfiles/legacy_mod_results_before_and_after.h"

namespace LegacyFileOpen {

class CLegacyArchive;

class ILegacyModResults {
 public:
  virtual ~ILegacyModResults() = default;
  virtual void Read(CLegacyArchive& ar) = 0;
};

struct SLegacyImportResult {
  std::string m_sFileName;
  std::int32_t m_nCode = 0;  // 1 marks the file in the list of imported files
  std::string m_sText1;
  std::int32_t m_nValue = 0;
  std::string m_sText2;
  std::int32_t m_nCount = 0;
};

// Throws "ERROR_LFO_UNKNOWN_MODRESULTS_IMPORT_OR_APPEND_SCHEMA" or, for an
// entry, "ERROR_LFO_UNKNOWN_IMPORT_RESULT_SCHEMA" above schema 0.
class SLegacyModResultsImportOrAppend final : public ILegacyModResults {
 public:
  void Read(CLegacyArchive& ar) override;

  std::vector<SLegacyImportResult> m_aResults;
};

struct SLegacyNewColumn {
  std::int32_t m_nValue1 = 0;
  std::int32_t m_nValue2 = 0;
  std::int32_t m_nValue3 = 0;
  std::string m_sName;
  std::string m_sUnits;
  std::vector<SLegacyColumnStats> m_aStats;
};

// Throws "ERROR_LFO_UNKNOWN_IMPORT_RESULT_SCHEMA" above schema 0, or 1 for
// a column.
class SLegacyModResultsNewDataColumns final : public ILegacyModResults {
 public:
  void Read(CLegacyArchive& ar) override;

  std::vector<SLegacyNewColumn> m_aColumns;
};

// The before-and-after statistics as a results record; throws
// "ERROR_LFO_UNKNOWN_MODRESULTS_BEFOREANDAFTER_SCHEMA" or, for an entry,
// "ERROR_LFO_UNKNOWN_FASCINATING_DATA_SCHEMA" above schema 0.
class SLegacyModResultsBeforeAndAfterRecord final : public ILegacyModResults {
 public:
  void Read(CLegacyArchive& ar) override;

  SLegacyModResultsBeforeAndAfter m_results;
};

}  // namespace LegacyFileOpen
