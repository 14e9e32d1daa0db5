#include "engine/io/workbookfiles/legacy/legacy_mod_results.h"

#include "engine/io/workbookfiles/legacy/legacy_archive.h"
#include "engine/io/workbookfiles/legacy/legacy_values.h"

namespace LegacyFileOpen {
namespace {

// The fewest bytes of one stored entry.
constexpr std::uint64_t kImportResultBytes = 2 + 1 + 4 + 1 + 4 + 1 + 4;
constexpr std::uint64_t kNewColumnBytes = 2 + 4 * 3 + 1 + 1;
constexpr std::uint64_t kPackedStatisticsBytes = 48;
constexpr std::uint64_t kBeforeAndAfterBytes = 2 + 4 + 1 + 1;

void CheckSchemaZero(CLegacyArchive& ar, const char* key) { ThrowIfSchemaAbove(ar.Read<std::uint16_t>(), 0, key); }

}  // namespace

void SLegacyModResultsImportOrAppend::Read(CLegacyArchive& ar) {
  CheckSchemaZero(ar, "ERROR_LFO_UNKNOWN_MODRESULTS_IMPORT_OR_APPEND_SCHEMA");
  m_aResults.resize(static_cast<std::size_t>(ar.ReadInt32Count(kImportResultBytes)));
  for (SLegacyImportResult& result : m_aResults) {
    CheckSchemaZero(ar, "ERROR_LFO_UNKNOWN_IMPORT_RESULT_SCHEMA");
    result.m_sFileName = ar.ReadString();
    result.m_nCode = ar.Read<std::int32_t>();
    result.m_sText1 = ar.ReadString();
    result.m_nValue = ar.Read<std::int32_t>();
    result.m_sText2 = ar.ReadString();
    result.m_nCount = ar.Read<std::int32_t>();
  }
}

void SLegacyModResultsNewDataColumns::Read(CLegacyArchive& ar) {
  constexpr char kKey[] = "ERROR_LFO_UNKNOWN_IMPORT_RESULT_SCHEMA";
  CheckSchemaZero(ar, kKey);
  m_aColumns.resize(static_cast<std::size_t>(ar.ReadInt32Count(kNewColumnBytes)));
  for (SLegacyNewColumn& column : m_aColumns) {
    const auto schema = ar.Read<std::uint16_t>();
    ThrowIfSchemaAbove(schema, 1, kKey);
    column.m_nValue1 = ar.Read<std::int32_t>();
    column.m_nValue2 = ar.Read<std::int32_t>();
    column.m_nValue3 = ar.Read<std::int32_t>();
    column.m_sName = ar.ReadString();
    column.m_sUnits = ar.ReadString();
    column.m_aStats.resize(schema == 1 ? static_cast<std::size_t>(ar.ReadInt32Count(kPackedStatisticsBytes)) : 1);
    for (SLegacyColumnStats& stats : column.m_aStats) {
      ReadColumnStatistics(stats, ar);
    }
  }
}

void SLegacyModResultsBeforeAndAfterRecord::Read(CLegacyArchive& ar) {
  CheckSchemaZero(ar, "ERROR_LFO_UNKNOWN_MODRESULTS_BEFOREANDAFTER_SCHEMA");
  m_results.m_aColumns.resize(static_cast<std::size_t>(ar.ReadInt32Count(kBeforeAndAfterBytes)));
  for (auto& column : m_results.m_aColumns) {
    CheckSchemaZero(ar, "ERROR_LFO_UNKNOWN_FASCINATING_DATA_SCHEMA");
    column.m_iKind = ar.Read<std::int32_t>();
    column.m_sLabel = ar.ReadString();
    column.m_sText = ar.ReadString();
    ReadColumnStatistics(column.m_statsBefore, ar);
    ReadColumnStatistics(column.m_statsAfter, ar);
  }
}

}  // namespace LegacyFileOpen
