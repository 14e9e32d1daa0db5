#pragma once
// The packed results of an older modification record, unpacked into a
// typed record of its kind: the files an import or append read, and the
// columns an extrapolation made, the statistics before and after a change
// and what a gap filling filled. Kept as read, to be shown.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/workbookfiles/legacy/legacy_values.h"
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

// The steps of one part of a gap filling and the statistics of the three
// stages.
struct SLegacySegmentStats {
  SLegacySegmentChain m_chain;
  std::array<SLegacyColumnStats, 3> m_aStats;
};

struct SLegacyReconstructionSource {
  SLegacySegmentStats m_stats;
  std::int32_t m_nValue1 = 0;
  std::int32_t m_nValue2 = 0;
  std::int32_t m_nValue3 = 0;
  std::string m_sText1;
  std::string m_sText2;
  std::int32_t m_nValue4 = 0;
};

struct SLegacyReconstructedColumn {
  std::int32_t m_nValue1 = 0;
  std::int32_t m_nValue2 = 0;
  std::array<SLegacySegmentStats, 3> m_aStats;  // stored from column schema 1
  std::vector<SLegacyReconstructionSource> m_aSources;
  SLegacySegmentChain m_chain;
};

using TLegacyInt32Table = std::vector<std::vector<std::int32_t>>;  // rows of equal length

struct SLegacyReconstructionGroup {
  std::vector<SLegacyReconstructedColumn> m_aColumns;
  TLegacyInt32Table m_anMatrix;
};

struct SLegacyReconstructionTableRow {
  std::int16_t m_nKey = 0;
  std::string m_sText1;
  std::string m_sText2;
  std::string m_sText3;
  std::int32_t m_nValue1 = 0;
  std::int32_t m_nValue2 = 0;
  std::uint8_t m_bSwitch1 = 0;
  std::uint8_t m_bSwitch2 = 0;
  std::int32_t m_nValue3 = 0;
};

struct SLegacyReconstructionNameRow {
  std::int16_t m_nKey = 0;
  std::string m_sText1;
  std::string m_sText2;
};

struct SLegacyReconstructionTables {
  std::vector<SLegacyReconstructionTableRow> m_aRows;
  std::vector<SLegacyReconstructionNameRow> m_aNames;
};

// Gap filling: what was filled from which sources, as read.
class SLegacyModResultsReconstruction final : public ILegacyModResults {
 public:
  void Read(CLegacyArchive& ar) override;

  std::vector<SLegacyReconstructionGroup> m_aDestinations;
  TLegacyInt32Table m_anMatrix;
  SLegacyReconstructionTables m_tables;
};

}  // namespace LegacyFileOpen
