#include "engine/io/workbookfiles/legacy/legacy_vertical_extrapolation_settings.h"

#include <algorithm>
#include <stdexcept>

#include "engine/foundation/system/general_exception.h"
#include "engine/io/workbookfiles/legacy/legacy_archive.h"

namespace LegacyFileOpen {
namespace {

constexpr char kSchemaKey[] = "ERROR_LFO_UNKNOWN_MODSETTINGS_VERTICAL_EXTRAPOLATION_SCHEMA";
constexpr std::size_t kVEMonths = 12;
constexpr std::size_t kVEHours = 24;

std::vector<std::int32_t> ReadVEInt32List(CLegacyArchive& ar) {
  return ar.ReadArray<std::int32_t>(static_cast<std::uint64_t>(ar.ReadInt32Count(4)));
}

void ReadVETableHeader(SLegacyVELookupTable& table, CLegacyArchive& ar) {
  table.m_iHeader1 = ar.Read<std::int16_t>();
  table.m_bHeader = ar.Read<std::uint8_t>();
  table.m_iHeader2 = ar.Read<std::int16_t>();
}

SLegacyVELookupTable ReadFixedTable(CLegacyArchive& ar, std::size_t values) {
  SLegacyVELookupTable table;
  ReadVETableHeader(table, ar);
  table.m_auValues = ar.ReadArray<std::uint32_t>(values);
  return table;
}

SLegacyVELookupTable ReadListTable(CLegacyArchive& ar) {
  SLegacyVELookupTable table;
  ReadVETableHeader(table, ar);
  table.m_auValues = ar.ReadArray<std::uint32_t>(static_cast<std::uint64_t>(ar.ReadInt32Count(4)));
  return table;
}

// A header, then `count` tables each read by `read`.
template <typename FRead>
SLegacyVELookupTable ReadNestedTable(CLegacyArchive& ar, std::size_t count, const FRead& read) {
  SLegacyVELookupTable table;
  ReadVETableHeader(table, ar);
  for (std::size_t i = 0; i < count; ++i) {
    table.m_aTables.push_back(read(ar));
  }
  return table;
}

SLegacyVELookupTable ReadTable(CLegacyArchive& ar, std::int32_t type) {
  const auto dayTable = [](CLegacyArchive& a) { return ReadFixedTable(a, kVEHours); };
  switch (type) {
    case 0: {
      SLegacyVELookupTable table;
      table.m_auValues.push_back(ar.Read<std::uint32_t>());
      return table;
    }
    case 1:
      return ReadFixedTable(ar, kVEMonths);
    case 2:
      return dayTable(ar);
    case 3:
    case 7:
      return ReadListTable(ar);
    case 4:
      return ReadNestedTable(ar, kVEMonths, dayTable);
    case 5:
      return ReadNestedTable(ar, kVEMonths, ReadListTable);
    default:  // 6 and 8
      return ReadNestedTable(ar, kVEHours, ReadListTable);
  }
}

void ReadPeriodAndOption(CLegacyArchive& ar, std::uint8_t& limit, SLegacyDateRange& period, SLegacyVEOption& option) {
  ar.Skip(4);
  limit = ar.Read<std::uint8_t>();
  ar.ReadDateRange(period);
  option.Read(ar);
}

}  // namespace

void SLegacyVEOption::Read(CLegacyArchive& ar) {
  ar.Skip(4);
  m_bSwitch = ar.Read<std::uint8_t>();
  m_fValue = ar.Read<float>();
}

void SLegacyVESettingsForQuantity::Read(CLegacyArchive& ar) {
  const auto schema = ar.Read<std::uint16_t>();
  if (schema > 7) {
    throw callbacks::general_exception(kSchemaKey);
  }
  if (schema < 5) {
    m_nParameterSource = ar.Read<std::uint8_t>() == 0 ? 1 : 0;
  } else {
    m_nParameterSource = ar.Read<std::int32_t>();
  }
  m_nTableType = ar.Read<std::int32_t>();
  m_nValue1 = ar.Read<std::int32_t>();
  m_nValue2 = ar.Read<std::int32_t>();
  if (schema == 7) {
    ReadPeriodAndOption(ar, m_bLimitToPeriod, m_period, m_option);
  }
  m_nValue3 = ar.Read<std::int32_t>();
  if (schema < 3) {
    m_nValue4 = ar.Read<std::uint8_t>();
    m_nValue5 = ar.Read<std::int32_t>();
    m_nValue6 = ar.Read<std::int32_t>();
  } else {
    m_nValue4 = ar.Read<std::int32_t>();
    m_nValue5 = ar.Read<std::int32_t>();
    m_nValue6 = ar.Read<std::int32_t>();
    m_nValue7 = ar.Read<std::int32_t>();
    m_pPairs.reset();
    if (schema >= 6 && ar.Read<std::uint8_t>() != 0) {
      m_pPairs = std::make_unique<SLegacyVEPairs>();
      ar.Skip(4);
      m_pPairs->m_anValues = ar.ReadArray<std::int32_t>(5);
      ar.Skip(4);
      m_pPairs->m_anFirst = ReadVEInt32List(ar);
      m_pPairs->m_anSecond = ReadVEInt32List(ar);
      const std::size_t shorter = std::min(m_pPairs->m_anFirst.size(), m_pPairs->m_anSecond.size());
      m_pPairs->m_anFirst.resize(shorter);
      m_pPairs->m_anSecond.resize(shorter);
    }
  }
  if (schema >= 2) {
    m_bSwitch1 = ar.Read<std::uint8_t>();
    m_nValue8 = ar.Read<std::int32_t>();
    m_bSwitch2 = ar.Read<std::uint8_t>();
    m_nValue9 = ar.Read<std::int32_t>();
  }
  if (schema >= 3) {
    m_nValue10 = ar.Read<std::int32_t>();
  }
  if (schema >= 4) {
    m_anList1 = ReadVEInt32List(ar);
  } else if (schema == 3) {
    m_anList1.push_back(ar.Read<std::int32_t>());
  }
  m_anList2 = ReadVEInt32List(ar);
  m_bHasTable = ar.Read<std::uint8_t>();
  if (m_bHasTable == 0 || (schema >= 1 && ar.Read<std::uint8_t>() == 0)) {
    return;
  }
  if (m_nTableType >= 0 && m_nTableType <= 8) {
    m_table = ReadTable(ar, m_nTableType);
  }
}

void SLegacyModSettingsVerticalExtrapolation::Read(CLegacyArchive& ar) {
  const auto schema = ar.Read<std::uint16_t>();
  if (schema > 2) {
    throw std::runtime_error(kSchemaKey);
  }
  m_bSpeed = ar.Read<std::uint8_t>();
  m_bDirection = ar.Read<std::uint8_t>();
  m_bTemperature = ar.Read<std::uint8_t>();
  m_bFlagSynthetic = ar.Read<std::uint8_t>();
  m_nFlagId = ar.Read<std::int16_t>();
  m_afHeights = ar.ReadArray<float>(static_cast<std::uint64_t>(ar.ReadInt32Count(4)));
  if (schema == 2) {
    ReadPeriodAndOption(ar, m_bLimitToPeriod, m_period, m_option);
  }
  m_speed.Read(ar);
  m_nSpeedValue = ar.Read<std::int16_t>();
  m_nShearProfile = ar.Read<std::int32_t>();
  if (schema >= 1) {
    m_speedSD.Read(ar);
    m_nSpeedSDValue = ar.Read<std::int16_t>();
  }
  m_direction.Read(ar);
  m_nDirectionValue = ar.Read<std::int16_t>();
  m_temperature.Read(ar);
  m_nTemperatureValue = ar.Read<std::int16_t>();
}

}  // namespace LegacyFileOpen
