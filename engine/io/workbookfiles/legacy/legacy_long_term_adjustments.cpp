#include "engine/io/workbookfiles/legacy/legacy_long_term_adjustments.h"

#include <algorithm>

#include "engine/foundation/system/general_exception.h"
#include "engine/io/workbookfiles/legacy/legacy_archive.h"
#include "engine/io/workbookfiles/legacy/legacy_site_objects.h"

namespace LegacyFileOpen {
namespace {

// The fewest bytes of the stored entries, for the count checks.
constexpr std::uint64_t kAlgorithmBytes = 4 + 4 * 4 + 1 + 1;
constexpr std::uint64_t kRowBytes = 4 * 5 + 3 + 2 + 2 * 48;
constexpr std::uint64_t kAdjustmentBytes = 4 * 5 + 1 + 2;
constexpr std::uint64_t kStatisticsBytes = 48;

std::vector<std::uint32_t> ReadValues(CLegacyArchive& ar) {
  return ar.ReadArray<std::uint32_t>(static_cast<std::uint64_t>(ar.ReadInt32Count(4)));
}

std::vector<std::shared_ptr<SMCPAlgorithm>> ReadAlgorithms(CLegacyArchive& ar) {
  std::vector<std::shared_ptr<SMCPAlgorithm>> algorithms;
  const auto count = ar.ReadInt32Count(kAlgorithmBytes);
  for (std::int32_t i = 0; i < count; ++i) {
    algorithms.push_back(ReadLegacyMCPAlgorithm(ar));
  }
  return algorithms;
}

void SkipStatistics(CLegacyArchive& ar, std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) {
    SLegacyColumnStats stats;
    ReadColumnStatistics(stats, ar);
  }
}

// A 64-bit count of entries of at least `bytesPerEntry` bytes.
std::uint64_t ReadWideCount(CLegacyArchive& ar, std::uint64_t bytesPerEntry) {
  const auto count = ar.Read<std::uint64_t>();
  ar.CheckCount(count, bytesPerEntry);
  return count;
}

void SkipTexts(CLegacyArchive& ar, int count) {
  for (int i = 0; i < count; ++i) {
    ar.ReadString();
  }
}

void SkipDateRanges(CLegacyArchive& ar, int count) {
  for (int i = 0; i < count; ++i) {
    SLegacyDateRange range;
    ar.ReadDateRange(range);
  }
}

// The result block after a single input of schema 4 and later, which
// nothing uses any more: read and thrown away.
void SkipSingleInputResults(CLegacyArchive& ar) {
  const auto tables = ar.Read<std::int32_t>();
  const auto entries = ar.ReadInt32Count(4 + 6 + 2 * 28);
  for (std::int32_t i = 0; i < entries; ++i) {
    const auto u = ar.Read<std::int32_t>();
    SkipTexts(ar, 6);
    SkipDateRanges(ar, 2);
    SLegacyLocation().Read(ar);
    ar.Skip(8 * 4 + 4 * 4 + 3 * 4);
    if (u < 1) {
      ar.Skip(4);
    }
    ar.Skip(4);
  }
  if (tables <= 0) {
    return;
  }
  const auto more = ar.ReadInt32Count(4 + 2 + 2 * 28);
  for (std::int32_t i = 0; i < more; ++i) {
    ar.Skip(4);
    SkipTexts(ar, 2);
    SkipDateRanges(ar, 2);
    SLegacyLocation().Read(ar);
    ar.Skip(5 * 4 + 4 + 4);
    SLegacyFlagCountRecord counts;
    ReadFlagCountRecord(counts, ar);
    SLegacyBKROTabInputs().Read(ar);
    const auto v = ar.Read<std::int32_t>();
    ar.Skip(4 * 4);
    ar.Skip(4 * ReadWideCount(ar, 4));
    if (v <= 0) {
      ar.Skip(4);
    }
    SkipStatistics(ar, 4);
    SkipStatistics(ar, ReadWideCount(ar, kStatisticsBytes));
    SkipStatistics(ar, 3);
    SkipStatistics(ar, ReadWideCount(ar, kStatisticsBytes));
  }
}

}  // namespace

void SLegacyBKROTabInputs::ReadSwitchesAndMonths(CLegacyArchive& ar) {
  m_bSwitch1 = ar.Read<std::uint8_t>();
  m_fValue1 = ar.Read<std::uint32_t>();
  m_bSwitch2 = ar.Read<std::uint8_t>();
  m_fValue2 = ar.Read<std::uint32_t>();
  const auto months = ar.ReadInt32Count(8);
  if (months > 0) {
    m_aYearMonths.clear();
    for (std::int32_t i = 0; i < months; ++i) {
      const auto year = ar.Read<std::int32_t>();
      m_aYearMonths.emplace_back(year, ar.Read<std::int32_t>());
    }
  }
}

bool SLegacyBKROTabInputs::ReadExtrapolation(CLegacyArchive& ar) {
  m_pExtrapolation.reset();
  if (ar.Read<std::uint8_t>() == 0) {
    return false;
  }
  m_pExtrapolation = std::make_shared<SLegacyModSettingsVerticalExtrapolation>();
  m_pExtrapolation->Read(ar);
  return true;
}

void SLegacyBKROTabInputs::Read(CLegacyArchive& ar) {
  m_nSchema = ar.Read<std::int32_t>();
  ThrowIfSchemaAbove(m_nSchema, 2, "ERROR_LFO_UNKNOWN_BKRO_TAB_INPUTS_SCHEMA");
  for (auto* settings : {&m_pSpeedSettings, &m_pTemperatureSettings}) {
    const bool present = m_nSchema < 1 || ar.Read<std::uint8_t>() != 0;
    settings->reset();
    if (present) {
      *settings = std::make_shared<SMCPAlgorithmSettingsLinear>();
      (*settings)->Read(ar);
    }
  }
  m_anByHeight1 = ReadValues(ar);
  m_anByHeight2 = ReadValues(ar);
  if (m_nSchema < 2) {
    ar.Skip(4);
  } else {
    m_sText = ar.ReadString();
  }
  ReadSwitchesAndMonths(ar);
  if (ReadExtrapolation(ar)) {
    m_bFlag = 0;
  }
}

void SLegacyBKROTabInputs::ReadOlderForm(CLegacyArchive& ar, bool singleValues) {
  for (auto* settings : {&m_pSpeedSettings, &m_pTemperatureSettings}) {
    *settings = std::make_shared<SMCPAlgorithmSettingsLinear>();
    (*settings)->Read(ar);
  }
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  if (singleValues) {
    x = ar.Read<std::uint32_t>();
    y = ar.Read<std::uint32_t>();
  } else {
    m_anByHeight1 = ReadValues(ar);
    m_anByHeight2 = ReadValues(ar);
  }
  ar.Skip(4);
  ReadSwitchesAndMonths(ar);
  if (!ReadExtrapolation(ar)) {
    constexpr float kDefaultTargetHeight = 80.0F;
    m_pExtrapolation = std::make_shared<SLegacyModSettingsVerticalExtrapolation>();
    m_pExtrapolation->m_afHeights.assign(1, kDefaultTargetHeight);
  }
  if (singleValues) {
    // One copy of each value per target height.
    m_anByHeight1.assign(m_pExtrapolation->m_afHeights.size(), x);
    m_anByHeight2.assign(m_pExtrapolation->m_afHeights.size(), y);
  }
}

SMCPAlgorithmConstantOffset SLegacyLongTermAdjustment::MakeOffsetAlgorithm() {
  SMCPAlgorithmConstantOffset algorithm;
  algorithm.m_pSettings = std::make_shared<SMCPAlgorithmSettingsConstantOffset>();
  return algorithm;
}

SMCPAlgorithmLinearLeastSquares SLegacyLongTermAdjustment::MakeLinearAlgorithm() {
  SMCPAlgorithmLinearLeastSquares algorithm;
  algorithm.m_pSettings = std::make_shared<SMCPAlgorithmSettingsLinear>();
  return algorithm;
}

SMCPAlgorithmSettingsConstantOffset& SLegacyLongTermAdjustment::GetOffsetSettings() {
  return static_cast<SMCPAlgorithmSettingsConstantOffset&>(*m_offsetAlgorithm.m_pSettings);
}

SMCPAlgorithmSettingsLinear& SLegacyLongTermAdjustment::GetLinearSettings() {
  return static_cast<SMCPAlgorithmSettingsLinear&>(*m_linearAlgorithm.m_pSettings);
}

void SLegacyLongTermAdjustment::Read(CLegacyArchive& ar) {
  m_nSchema = ar.Read<std::int32_t>();
  ThrowIfSchemaAbove(m_nSchema, 1, "ERROR_LFO_UNKNOWN_LEGACY_LONG_TERM_ADJUSTMENT_SCHEMA");
  m_nID = ar.Read<std::int32_t>();
  m_nOnsiteDataset = ar.Read<std::int32_t>();
  m_nReferenceKind = ar.Read<std::int32_t>();
  m_nReference = ar.Read<std::int32_t>();
  m_sName = ar.ReadString();
  m_bSwitch1 = ar.Read<std::uint8_t>();
  m_bSwitch2 = ar.Read<std::uint8_t>();
  m_period1.m_third = SLegacyDate{};
  ar.ReadDateRange(m_period1);
  m_nValue1 = ar.Read<std::int32_t>();
  m_aAlgorithms = ReadAlgorithms(ar);
  GetOffsetSettings().Read(ar);
  GetLinearSettings().Read(ar);
  m_nValue2 = ar.Read<std::int32_t>();
  m_bSwitch3 = ar.Read<std::uint8_t>();
  m_period2.m_third = SLegacyDate{};
  ar.ReadDateRange(m_period2);
  m_pathway.Read(ar);
  m_nValue3 = ar.Read<std::int32_t>();
  m_nValue4 = ar.Read<std::int32_t>();
  m_nValue5 = ar.Read<std::int32_t>();
  const auto rows = ar.ReadInt32Count(kRowBytes);
  m_aRows.clear();
  for (std::int32_t i = 0; i < rows; ++i) {
    SLegacyLTARow& row = m_aRows.emplace_back();
    row.m_nValue1 = ar.Read<std::int32_t>();
    row.m_nValue2 = ar.Read<std::int32_t>();
    row.m_bSwitch1 = ar.Read<std::uint8_t>();
    row.m_bSwitch2 = ar.Read<std::uint8_t>();
    row.m_nValue3 = ar.Read<std::int32_t>();
    row.m_bSwitch3 = ar.Read<std::uint8_t>();
    row.m_nValue4 = ar.Read<std::int32_t>();
    row.m_nValue5 = ar.Read<std::int32_t>();
    row.m_sText1 = ar.ReadString();
    row.m_sText2 = ar.ReadString();
    ReadColumnStatistics(row.m_stats1, ar);
    ReadColumnStatistics(row.m_stats2, ar);
  }
}

bool SLegacyMultiMCPInputs::IsOnsite(std::int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < m_onsite.m_aFiles.size();
}

bool SLegacyMultiMCPInputs::IsLongTerm(std::int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < m_longTerm.m_aFiles.size();
}

bool SLegacyMultiMCPInputs::IsValid(const SLegacyLongTermAdjustment& adjustment) const {
  if (!IsOnsite(adjustment.m_nOnsiteDataset)) {
    return false;
  }
  switch (adjustment.m_nReferenceKind) {
    case kLegacyReferenceNone:
      return adjustment.m_nReference == -1;
    case kLegacyReferenceOnsite:
      return IsOnsite(adjustment.m_nReference);
    case kLegacyReferenceLongTerm:
      return IsLongTerm(adjustment.m_nReference);
    case kLegacyReferenceAdjustment:
      return std::any_of(m_adjustments.begin(), m_adjustments.end(), [&](const SLegacyLongTermAdjustment& other) {
        return other.m_nID == adjustment.m_nReference && IsOnsite(other.m_nOnsiteDataset);
      });
    default:
      return false;
  }
}

void SLegacyMultiMCPInputs::Read(CLegacyArchive& ar, TOpenedPaths& opened) {
  m_nSchema = ar.Read<std::int32_t>();
  ThrowIfSchemaAbove(m_nSchema, 11, "ERROR_LFO_UNKNOWN_MULTI_MCP_INPUTS_SCHEMA");
  m_onsite.Read(ar, opened);
  m_longTerm.Read(ar, opened);
  if (m_nSchema >= 3 && m_nSchema <= 9) {
    ar.Skip(1);
    SkipDateRanges(ar, 1);
  }
  if (m_nSchema < 9) {
    ReadSingleInput(ar, m_nSchema);
    return;
  }
  const auto count = ar.ReadInt32Count(kAdjustmentBytes);
  m_adjustments.clear();
  for (std::int32_t i = 0; i < count; ++i) {
    SLegacyLongTermAdjustment& adjustment = m_adjustments.emplace_back();
    adjustment.m_pOwner = this;
    adjustment.Read(ar);
  }
  if (m_nSchema <= 10) {
    // These schemas stored the other adjustment's position in the list.
    std::vector<std::int32_t> ids;
    for (const auto& adjustment : m_adjustments) {
      ids.push_back(adjustment.m_nID);
    }
    for (auto& adjustment : m_adjustments) {
      if (adjustment.m_nReferenceKind != kLegacyReferenceAdjustment) {
        continue;
      }
      if (adjustment.m_nReference < 0 || static_cast<std::size_t>(adjustment.m_nReference) >= ids.size()) {
        throw callbacks::general_exception(kLegacyDamagedKey);
      }
      adjustment.m_nReference = ids[static_cast<std::size_t>(adjustment.m_nReference)];
    }
  }
  std::erase_if(m_adjustments, [this](const SLegacyLongTermAdjustment& adjustment) { return !IsValid(adjustment); });
}

void SLegacyMultiMCPInputs::ReadSingleInput(CLegacyArchive& ar, std::int32_t schema) {
  const auto onsite = ar.Read<std::int32_t>();
  const auto reference = ar.Read<std::int32_t>();
  // An input naming a dataset that was not read is still read whole, so
  // that the file stays in step.
  SLegacyLongTermAdjustment discarded;
  SLegacyLongTermAdjustment* adjustment = &discarded;
  if (IsOnsite(onsite) && IsLongTerm(reference)) {
    std::int32_t largest = 0;
    for (const auto& other : m_adjustments) {
      largest = std::max(largest, other.m_nID);
    }
    adjustment = &m_adjustments.emplace_back();
    adjustment->m_pOwner = this;
    adjustment->m_nID = largest + 1;
    adjustment->m_nOnsiteDataset = onsite;
    adjustment->m_nReferenceKind = kLegacyReferenceLongTerm;
    adjustment->m_nReference = reference;
  }
  if (schema == 8) {
    adjustment->m_bSwitch2 = ar.Read<std::uint8_t>();
    ar.ReadDateRange(adjustment->m_period1);
  }
  adjustment->m_nValue1 = ar.Read<std::int32_t>();
  if (schema >= 1) {
    adjustment->m_aAlgorithms = ReadAlgorithms(ar);
  }
  if (schema >= 2) {
    if (schema <= 4) {
      adjustment->GetOffsetSettings().ReadLinearForm(ar);
    } else {
      adjustment->GetOffsetSettings().Read(ar);
    }
    adjustment->GetLinearSettings().Read(ar);
    adjustment->m_nValue2 = ar.Read<std::int32_t>();
    adjustment->m_bSwitch3 = ar.Read<std::uint8_t>();
    ar.ReadDateRange(adjustment->m_period2);
  }
  if (schema == 7 || schema == 8) {
    adjustment->m_pathway.Read(ar);
  } else if (schema >= 3 && schema <= 6) {
    adjustment->m_pathway.ReadOlderForm(ar, schema < 6);
  }
  if (schema >= 4) {
    SkipSingleInputResults(ar);
  }
}

}  // namespace LegacyFileOpen
