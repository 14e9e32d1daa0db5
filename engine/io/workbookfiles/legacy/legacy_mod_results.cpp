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

constexpr std::uint64_t kPackedGroupBytes = 4 * 3 + 4 * 2;
constexpr std::uint64_t kPackedColumnBytes = 2 + 4 * 2 + 4;
constexpr std::uint64_t kPackedSourceBytes = 2 + 4 + 4 + 48 * 3 + 2 * 2 + 4 * 3 + 2 + 4;
constexpr std::uint64_t kPackedTableRowBytes = 2 + 2 + 3 + 4 * 2 + 2 + 4;
constexpr std::uint64_t kPackedNameRowBytes = 2 + 2 + 2;

void ReadSegmentStats(SLegacySegmentStats& stats, CLegacyArchive& ar) {
  ar.Skip(2);
  ReadSegmentChain(stats.m_chain, ar);
  for (SLegacyColumnStats& each : stats.m_aStats) {
    ReadColumnStatistics(each, ar);
  }
}

TLegacyInt32Table ReadInt32Table(CLegacyArchive& ar) {
  const auto rows = static_cast<std::uint64_t>(ar.ReadInt32Count(4));
  TLegacyInt32Table table;
  if (rows == 0) {
    return table;
  }
  const auto columns = static_cast<std::uint64_t>(ar.ReadInt32Count(0));
  // Rows of no values would only let a crafted count take memory.
  if (columns == 0) {
    return table;
  }
  ar.CheckCount(rows * columns, 4);
  for (std::uint64_t row = 0; row < rows; ++row) {
    table.push_back(ar.ReadArray<std::int32_t>(columns));
  }
  return table;
}

void ReadReconstructedColumn(SLegacyReconstructedColumn& column, CLegacyArchive& ar) {
  const auto schema = ar.Read<std::uint16_t>();
  column.m_nValue1 = ar.Read<std::int32_t>();
  column.m_nValue2 = ar.Read<std::int32_t>();
  if (schema != 0) {
    for (SLegacySegmentStats& stats : column.m_aStats) {
      ReadSegmentStats(stats, ar);
      ar.Skip(2);
    }
    column.m_aSources.resize(static_cast<std::size_t>(ar.ReadInt32Count(kPackedSourceBytes)));
    for (SLegacyReconstructionSource& source : column.m_aSources) {
      ReadSegmentStats(source.m_stats, ar);
      ar.Skip(2 + 2);
      source.m_nValue1 = ar.Read<std::int32_t>();
      source.m_nValue2 = ar.Read<std::int32_t>();
      source.m_nValue3 = ar.Read<std::int32_t>();
      source.m_sText1 = ar.ReadString();
      source.m_sText2 = ar.ReadString();
      source.m_nValue4 = ar.Read<std::int32_t>();
    }
  }
  ReadSegmentChain(column.m_chain, ar);
}

}  // namespace

void SLegacyModResultsReconstruction::Read(CLegacyArchive& ar) {
  ar.Skip(2);
  m_aDestinations.clear();
  const auto groups = ar.ReadInt32Count(kPackedGroupBytes);
  for (std::int32_t i = 0; i < groups; ++i) {
    ar.Skip(4 * 2);
    SLegacyReconstructionGroup& group = m_aDestinations.emplace_back();
    group.m_aColumns.resize(static_cast<std::size_t>(ar.ReadInt32Count(kPackedColumnBytes)));
    for (SLegacyReconstructedColumn& column : group.m_aColumns) {
      ReadReconstructedColumn(column, ar);
    }
    group.m_anMatrix = ReadInt32Table(ar);
  }
  m_anMatrix = ReadInt32Table(ar);
  ar.Skip(2);
  m_tables = SLegacyReconstructionTables{};
  m_tables.m_aRows.resize(static_cast<std::size_t>(ar.ReadInt32Count(kPackedTableRowBytes)));
  for (SLegacyReconstructionTableRow& row : m_tables.m_aRows) {
    ar.Skip(2);
    row.m_nKey = ar.Read<std::int16_t>();
    row.m_sText1 = ar.ReadString();
    row.m_sText2 = ar.ReadString();
    row.m_sText3 = ar.ReadString();
    row.m_nValue1 = ar.Read<std::int32_t>();
    row.m_nValue2 = ar.Read<std::int32_t>();
    row.m_bSwitch1 = ar.Read<std::uint8_t>();
    row.m_bSwitch2 = ar.Read<std::uint8_t>();
    row.m_nValue3 = ar.Read<std::int32_t>();
  }
  m_tables.m_aNames.resize(static_cast<std::size_t>(ar.ReadInt32Count(kPackedNameRowBytes)));
  for (SLegacyReconstructionNameRow& row : m_tables.m_aNames) {
    ar.Skip(2);
    row.m_nKey = ar.Read<std::int16_t>();
    row.m_sText1 = ar.ReadString();
    row.m_sText2 = ar.ReadString();
  }
}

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
