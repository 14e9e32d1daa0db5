/*
 * Unpacks six kinds of older modification settings from a CLegacyArchive into typed fields, in
 * stored order. Each Read consumes the archive front to back, so a read or skip that is moved,
 * added or dropped shifts the values after it. A 16-bit number leads each record; where the layout
 * varies it is read as the schema and decides which fields follow, elsewhere it is skipped. Values
 * an older schema lacks are derived from others or keep their defaults. Lists are stored as a
 * count followed by the entries, and a minimum entry size is passed along when the count is read.
 */
#include "engine/io/workbookfiles/legacy/legacy_mod_settings_records.h"

#include "engine/io/workbookfiles/legacy/legacy_archive.h"

namespace LegacyFileOpen {
namespace {

// The fewest bytes of one entry of each stored list.
constexpr std::uint64_t kTextBytes = 1;
constexpr std::uint64_t kPairBytes = 2 + 1 + 4 * 3 + 2 + (4 + 1 + 4 * 4) + 4 * 2;
// Counts the schema 0 form: 2 bytes of schema, 4 of column, then a period of 4 + 2 * 12, 34 in
// all. The optional value is left out, since a minimum that included it would be too high for
// schema 0.
constexpr std::uint64_t kItemBytes = 2 + 4 + 4 + 2 * 12;
// An entry with an empty path, no name and two zero counts: 4 + 1 + 4 + 4 = 13 bytes.
constexpr std::uint64_t kDatasetBytes = 4 + 1 + 4 + 4;
constexpr std::uint64_t kLinkBytes = 4 * 3;

std::vector<std::int32_t> ReadPackedInt32List(CLegacyArchive& ar) {
  return ar.ReadArray<std::int32_t>(static_cast<std::uint64_t>(ar.ReadInt32Count(4)));
}

SLegacyScaleOffset ReadScaleOffset(CLegacyArchive& ar) {
  ar.Skip(4);
  SLegacyScaleOffset pair;
  pair.m_fScale = ar.Read<float>();
  pair.m_fOffset = ar.Read<float>();
  return pair;
}

// Each pair has its own 4 skipped bytes, so a list can't be read as one float array.
std::vector<SLegacyScaleOffset> ReadScaleOffsets(CLegacyArchive& ar, std::size_t count) {
  std::vector<SLegacyScaleOffset> pairs;
  for (std::size_t i = 0; i < count; ++i) {
    pairs.push_back(ReadScaleOffset(ar));
  }
  return pairs;
}

bool StartsBeforeItEnds(const SLegacyDateRange& period) {
  return period.m_start.m_iStatus == kLegacyDateValid && period.m_end.m_iStatus == kLegacyDateValid &&
         period.m_end.m_dDays > period.m_start.m_dDays;
}

}  // namespace

void SLegacyModSettingsImport::Read(CLegacyArchive& ar) {
  ar.Skip(2);
  m_sFileName = ar.ReadString();
}

void SLegacyModSettingsAppend::Read(CLegacyArchive& ar) {
  ar.Skip(2);
  m_asFileNames.resize(static_cast<std::size_t>(ar.ReadInt32Count(kTextBytes)));
  for (std::string& name : m_asFileNames) {
    name = ar.ReadString();
  }
}

void SLegacyModSettingsCorrectTowerDistortion::Read(CLegacyArchive& ar) {
  ar.Skip(2);
  m_nSetting = ar.Read<std::int32_t>();
  ar.Skip(4);
  m_bLimitToPeriod = ar.Read<std::uint8_t>();
  ar.ReadDateRange(m_period);
  m_aSensorPairs.resize(static_cast<std::size_t>(ar.ReadInt32Count(kPairBytes)));
  for (SLegacyTowerDistortionPair& pair : m_aSensorPairs) {
    ar.Skip(2);
    pair.m_bEnabled = ar.Read<std::uint8_t>();
    pair.m_nColumnA = ar.Read<std::int32_t>();
    pair.m_nColumnB = ar.Read<std::int32_t>();
    pair.m_nValue = ar.Read<std::int32_t>();
    ar.Skip(2);
    ReadFlagCountRecord(pair.m_extra, ar);
    pair.m_fA = ar.Read<float>();
    pair.m_fC = ar.Read<float>();
  }
}

void SLegacyModSettingsApplyScaleAndOffset::Read(CLegacyArchive& ar) {
  constexpr std::size_t kScaleOffsetMonths = 12;
  constexpr std::size_t kScaleOffsetHours = 24;
  const auto schema = ar.Read<std::uint16_t>();
  m_nMethod = ar.Read<std::int32_t>();
  if (schema != 0) {
    ar.Skip(4);
    m_bLimitToPeriod = ar.Read<std::uint8_t>();
    ar.ReadDateRange(m_period);
  } else {
    ar.ReadDateRange(m_period);
    // Schema 0 stores no switch, so the period decides: day 43831 to 43832 gives 1, while 43831 to
    // 43831 has no length and gives 0.
    m_bLimitToPeriod = StartsBeforeItEnds(m_period) ? 1 : 0;
  }
  m_anColumns = ReadPackedInt32List(ar);
  // Only the pairs of the chosen method are stored. The constant pair follows directly, while each
  // list has 4 more bytes ahead of it. An unknown method reads nothing further and leaves the
  // pairs at their defaults.
  switch (m_nMethod) {
    case 0:
      m_constant = ReadScaleOffset(ar);
      break;
    case 1:
      ar.Skip(4);
      m_aByMonth = ReadScaleOffsets(ar, kScaleOffsetMonths);
      break;
    case 2:
      ar.Skip(4);
      m_aByHour = ReadScaleOffsets(ar, kScaleOffsetHours);
      break;
    case 3:
      ar.Skip(4);
      m_aBySector = ReadScaleOffsets(ar, static_cast<std::size_t>(ar.ReadInt32Count(4 * 3)));
      break;
    default:
      break;
  }
}

void SLegacyModSettingsSpecialAdjustments::Read(CLegacyArchive& ar) {
  ar.Skip(2);
  m_nAdjustment = ar.Read<std::int32_t>();
  m_aItems.resize(static_cast<std::size_t>(ar.ReadInt32Count(kItemBytes)));
  for (SLegacySpecialAdjustmentItem& item : m_aItems) {
    const auto schema = ar.Read<std::uint16_t>();
    item.m_nColumn = ar.Read<std::int32_t>();
    // The schema belongs to the item, so one list can mix both layouts; without a stored value
    // m_nValue stays 0.
    if (schema != 0) {
      item.m_nValue = ar.Read<std::int32_t>();
    }
    ar.ReadDateRange(item.m_period);
  }
}

void SLegacyModSettingsReconstruction::Read(CLegacyArchive& ar) {
  const auto schema = ar.Read<std::uint16_t>();
  m_nOnsiteDataset = schema >= 3 ? ar.Read<std::int32_t>() : 0;
  m_nAlgorithm = ar.Read<std::int32_t>();
  m_nSectors = ar.Read<std::int32_t>();
  if (schema >= 2) {
    m_fCutoffSpeed = ar.Read<float>();
    m_bApplyCutoff = ar.Read<std::uint8_t>();
  }
  m_fMinimumR2 = ar.Read<float>();
  m_bSwitch = ar.Read<std::uint8_t>();
  m_bReplaceExcluded = ar.Read<std::uint8_t>();
  m_bFlagSynthesized = ar.Read<std::uint8_t>();
  m_sFlagOtherDatasets = ar.ReadString();
  if (schema >= 1) {
    m_sFlagSameHeight = ar.ReadString();
    m_sFlagOtherHeights = ar.ReadString();
    m_sFlagMarkov = ar.ReadString();
  } else {
    m_sFlagSameHeight = m_sFlagOtherHeights = m_sFlagMarkov = m_sFlagOtherDatasets;
  }
  m_nShearProfile = ar.Read<std::int32_t>();
  // Held until the end, because schemas below 3 store the columns ahead of the period and have no
  // dataset list to put them in.
  std::vector<std::int32_t> olderColumns;
  if (schema >= 3) {
    ar.Skip(4);
    m_bLimitToPeriod = ar.Read<std::uint8_t>();
    ar.ReadDateRange(m_period);
  } else {
    olderColumns = ReadPackedInt32List(ar);
    SLegacyDateRange period;
    ar.ReadDateRange(period);
    // Two valid dates stand in for the switch these schemas lack; otherwise m_period and the
    // switch keep their defaults.
    if (period.m_start.m_iStatus == kLegacyDateValid && period.m_end.m_iStatus == kLegacyDateValid) {
      m_period = period;
      m_bLimitToPeriod = 1;
    }
  }
  m_nUseMarkov = ar.Read<std::int32_t>();
  if (schema >= 3) {
    m_aDatasets.resize(static_cast<std::size_t>(ar.ReadInt32Count(kDatasetBytes)));
    for (SLegacyReconstructionDataset& dataset : m_aDatasets) {
      const auto datasetSchema = ar.Read<std::int32_t>();
      dataset.m_sPath = ar.ReadString();
      dataset.m_sName = datasetSchema > 0 ? ar.ReadString() : dataset.m_sPath;
      dataset.m_anColumns = ReadPackedInt32List(ar);
      dataset.m_aLinks.resize(static_cast<std::size_t>(ar.ReadInt32Count(kLinkBytes)));
      for (SLegacyReconstructionLink& link : dataset.m_aLinks) {
        link.m_nValue1 = ar.Read<std::int32_t>();
        link.m_nValue2 = ar.Read<std::int32_t>();
        link.m_afValues = ar.ReadArray<float>(static_cast<std::uint64_t>(ar.ReadInt32Count(4)));
      }
    }
  }
  // Gives older records the same shape as newer ones: their columns become one dataset without
  // path, name or links. A schema 3 record with no datasets stays empty, as olderColumns is never
  // filled for it.
  if (m_aDatasets.empty() && !olderColumns.empty()) {
    SLegacyReconstructionDataset dataset;
    dataset.m_anColumns = std::move(olderColumns);
    m_aDatasets.push_back(std::move(dataset));
  }
}

}  // namespace LegacyFileOpen
