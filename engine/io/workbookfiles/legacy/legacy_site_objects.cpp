#include "engine/io/workbookfiles/legacy/legacy_site_objects.h"

#include <initializer_list>

#include "engine/foundation/system/general_exception.h"
#include "engine/io/workbookfiles/legacy/legacy_archive.h"
#include "engine/io/workbookfiles/legacy/legacy_calculated_columns.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"

namespace LegacyFileOpen {
namespace {

// The fewest bytes of each stored entry, for the count checks.
constexpr std::uint64_t kChannelBytes = 4 + 4 + 4;
constexpr std::uint64_t kCombinedBytes = 4 + 4 + 1 + 1 + 16 + 1 + 4;

template <class T, class ReadOne>
std::vector<T> ReadList(CLegacyArchive& ar, std::uint64_t entryBytes, ReadOne readOne) {
  std::vector<T> entries(static_cast<std::size_t>(ar.ReadInt32Count(entryBytes)));
  for (auto& entry : entries) {
    readOne(entry);
  }
  return entries;
}

std::vector<SLegacyDataChannel> ReadChannels(CLegacyArchive& ar) {
  return ReadList<SLegacyDataChannel>(ar, kChannelBytes, [&](SLegacyDataChannel& channel) { channel.Read(ar); });
}

std::vector<SLegacyWindSpeedSensor> ReadSpeedSensors(CLegacyArchive& ar) {
  return ReadList<SLegacyWindSpeedSensor>(ar, kChannelBytes,
                                          [&](SLegacyWindSpeedSensor& sensor) { sensor.Read(ar); });
}

std::vector<std::int32_t> ReadIndexes(CLegacyArchive& ar) {
  return ar.ReadArray<std::int32_t>(static_cast<std::uint64_t>(ar.ReadInt32Count(4)));
}

bool ReadSwitch(CLegacyArchive& ar) { return ar.Read<std::uint8_t>() != 0; }

}  // namespace

void SLegacyLocation::Read(CLegacyArchive& ar) {
  const auto schema = ar.Read<std::int32_t>();
  ThrowIfSchemaAbove(schema, 2, "ERROR_LFO_UNKNOWN_LOCATION_SCHEMA");
  m_iForm = ar.Read<std::int32_t>();
  m_iGridZone = ar.Read<std::int32_t>();
  m_sGridText = ar.ReadString();
  m_dEasting = ar.Read<double>();
  m_dNorthing = ar.Read<double>();
  m_dLatitude = ar.Read<double>();
  m_iSouth = ar.Read<std::int32_t>();
  m_dLongitude = ar.Read<double>();
  m_iWest = ar.Read<std::int32_t>();
  m_iLatitudeDegrees = ar.Read<std::int32_t>();
  m_iLatitudeMinutes = ar.Read<std::int32_t>();
  m_fLatitudeSeconds = ar.Read<float>();
  m_iLongitudeDegrees = ar.Read<std::int32_t>();
  m_iLongitudeMinutes = ar.Read<std::int32_t>();
  m_fLongitudeSeconds = ar.Read<float>();
  m_iSouthCopy = m_iSouth;
  m_iWestCopy = m_iWest;
  if (schema >= 1) {
    m_sSecondText = ar.ReadString();
    m_fElevationMetres = ar.Read<float>();
  }
  if (schema == 2) {
    m_iNumber = ar.Read<std::int32_t>();
    m_bSwitch = ar.Read<std::uint8_t>();
  }
}

std::int32_t SLegacyDataChannel::Read(CLegacyArchive& ar) {
  const auto schema = ar.Read<std::int32_t>();
  ThrowIfSchemaAbove(schema, 5, "ERROR_LFO_UNKNOWN_DATA_CHANNEL_SCHEMA");
  m_fHeight = ar.Read<float>();
  m_iColumn = ar.Read<std::int32_t>();
  if (schema == 0) {
    ar.Skip(4);
    return schema;
  }
  if (schema >= 2) {
    m_iStandardDeviationColumn = ar.Read<std::int32_t>();
    m_iMaximumColumn = ar.Read<std::int32_t>();
    m_iMinimumColumn = ar.Read<std::int32_t>();
  }
  if (schema == 5) {
    m_aiExtraIndexes = ReadIndexes(ar);
  }
  if (schema >= 3) {
    m_aCalibrationEvents = ReadCalibrationEvents(ar, 0, schema);
  }
  if (schema == 5) {
    m_iNumber = ar.Read<std::int32_t>();
  }
  return schema;
}

void SLegacyWindSpeedSensor::Read(CLegacyArchive& ar) {
  const auto schema = ar.Read<std::int32_t>();
  ThrowIfSchemaAbove(schema, 5, "ERROR_LFO_UNKNOWN_WIND_SPEED_SENSOR_SCHEMA");
  if (schema >= 4) {
    SLegacyDataChannel::Read(ar);
    m_iTurbulenceIntensityColumn = ar.Read<std::int32_t>();
    if (schema == 5) {
      m_iFifthColumn = ar.Read<std::int32_t>();
    }
    return;
  }
  m_fHeight = ar.Read<float>();
  m_iColumn = ar.Read<std::int32_t>();
  if (schema == 0) {
    m_iMaximumColumn = ar.Read<std::int32_t>();
    m_iStandardDeviationColumn = ar.Read<std::int32_t>();
    return;
  }
  m_iStandardDeviationColumn = ar.Read<std::int32_t>();
  m_iMaximumColumn = ar.Read<std::int32_t>();
  m_iMinimumColumn = ar.Read<std::int32_t>();
  if (schema == 1) {
    ar.Skip(4);
  }
  if (schema == 3) {
    m_iTurbulenceIntensityColumn = ar.Read<std::int32_t>();
  }
}

void SLegacyCombinedColumn::Read(CLegacyArchive& ar) {
  const auto schema = ar.Read<std::int32_t>();
  ThrowIfSchemaAbove(schema, 1, "ERROR_LFO_UNKNOWN_CCDEF_LEGACY_SCHEMA");
  ar.Skip(4);
  m_sName = ar.ReadString();
  m_sUnits = ar.ReadString();
  ar.Skip(12);
  m_iCombineType = ar.Read<std::int32_t>();
  m_bSwitch = ar.Read<std::uint8_t>();
  if (schema == 1) {
    m_iNumber = ar.Read<std::int32_t>();
  }
  m_aiSourceColumns = ReadIndexes(ar);
}

void SLegacyWindDataColumnIDs::Read(CLegacyArchive& ar) {
  const auto schema = ar.Read<std::int32_t>();
  ThrowIfSchemaAbove(schema, 6, "ERROR_LFO_UNKNOWN_WIND_DATA_COLUMNID_SCHEMA");
  m_aWindSpeedSensors = ReadSpeedSensors(ar);
  if (schema >= 2) {
    m_aVerticalSpeedSensors = ReadSpeedSensors(ar);
  }
  m_aDirectionSensors = ReadList<SLegacyDirectionSensor>(ar, kChannelBytes, [&](SLegacyDirectionSensor& sensor) {
    sensor.SLegacyDataChannel::Read(ar);
    if (schema >= 3) {
      ThrowIfSchemaAbove(ar.Read<std::int32_t>(), 0, "ERROR_LFO_UNKNOWN_WIND_DIRECTION_SENSOR_SCHEMA");
      sensor.m_iAssociatedColumn = ar.Read<std::int32_t>();
    }
  });
  if (schema >= 1) {
    m_aPlainChannels = ReadList<SLegacyDataChannel>(ar, schema == 6 ? kChannelBytes : 12,
                                                    [&](SLegacyDataChannel& channel) {
                                                      if (schema == 6) {
                                                        channel.Read(ar);
                                                        return;
                                                      }
                                                      ar.Skip(4);
                                                      channel.m_iColumn = ar.Read<std::int32_t>();
                                                      channel.m_aiExtraIndexes = ReadIndexes(ar);
                                                    });
  }
  if (schema < 3) {
    // Only a temperature and a pressure column, at the standard 2 m.
    for (auto* channels : {&m_aTemperatureChannels, &m_aPressureChannels}) {
      const auto column = ar.Read<std::int32_t>();
      if (column >= 0) {
        SLegacyDataChannel channel;
        channel.m_iColumn = column;
        channel.m_fHeight = 2.0F;
        channels->push_back(channel);
      }
    }
    m_humidityChannel.m_iColumn = -1;
    return;
  }
  m_aTemperatureChannels = ReadChannels(ar);
  m_aPressureChannels = ReadChannels(ar);
  m_humidityChannel.Read(ar);
  m_aTurbineChannels = ReadList<SLegacyTurbineChannel>(ar, kChannelBytes, [&](SLegacyTurbineChannel& channel) {
    if (channel.SLegacyDataChannel::Read(ar) == 5) {
      ThrowIfSchemaAbove(ar.Read<std::int32_t>(), 0, "ERROR_LFO_UNKNOWN_WIND_TURBINE_CHANNEL_SCHEMA");
      channel.m_fTurbineValue = ar.Read<float>();
      channel.m_sTurbineText = ar.ReadString();
      for (auto& column : channel.m_aiColumns) {
        column = ar.Read<std::int32_t>();
      }
    }
  });
  m_aOtherChannels = ReadChannels(ar);
  ThrowIfSchemaAbove(ar.Read<std::int32_t>(), 0, "ERROR_LFO_UNKNOWN_CCDEF_LEGACY_ARRAY_SCHEMA");
  m_aCombinedColumns =
      ReadList<SLegacyCombinedColumn>(ar, kCombinedBytes, [&](SLegacyCombinedColumn& column) { column.Read(ar); });
  if (schema >= 4) {
    m_bHourOfDay = ReadSwitch(ar);
    m_bDayOfWeek = ReadSwitch(ar);
    m_bDayOfYear = ReadSwitch(ar);
  }
  m_bPowerLawExponent = ReadSwitch(ar);
  m_bSurfaceRoughness = ReadSwitch(ar);
  m_bVeerRate = ReadSwitch(ar);
  m_bTemperatureGradient = ReadSwitch(ar);
  ar.Skip(1);
  if (schema >= 5) {
    m_aUnmarkedChannels = ReadChannels(ar);
  }
}

namespace {

class CUpgrade {
 public:
  explicit CUpgrade(SLegacyWindDataSequence& sequence)
      : m_sequence(sequence),
        m_iColumnCount(sequence.m_aColumns.size()),
        m_pZeros(std::make_shared<std::vector<float>>(
            sequence.m_aColumns.empty() ? 0 : sequence.m_aColumns.front().m_pValues->size(), 0.0F)) {}

  bool IsValid(std::int32_t index) const { return index >= 0 && static_cast<std::size_t>(index) < m_iColumnCount; }

  // Appended columns all share one list of zeros, so that a file naming
  // many derived columns cannot multiply its values.
  void Append(const std::string& name, const std::string& units,
              std::shared_ptr<CCalculatedColumnDefinition> definition) {
    SLegacyDataColumn column(&m_sequence, name, units);
    column.m_bR = 1;
    column.m_pValues = m_pZeros;
    column.m_pDefinition = std::move(definition);
    m_sequence.m_aColumns.push_back(std::move(column));
  }

  template <class Definition>
  Definition& AppendDerived(const std::string& name, const std::string& units, std::int32_t typeCode) {
    auto definition = std::make_shared<Definition>();
    definition->m_iTypeCode = typeCode;
    Definition& appended = *definition;
    Append(name, units, std::move(definition));
    return appended;
  }

  // The switches name no columns: their profiles take every sensor of
  // their kind, as the automatic choice of a stored definition does.
  template <class Definition>
  void AppendProfile(const std::string& name, const std::string& units, std::int32_t typeCode) {
    AppendDerived<Definition>(name, units, typeCode).m_bOption = 1;
  }

  // Marks the channel's column and its related columns; `more` adds what a
  // kind of channel has beyond the common fields.
  template <class More>
  void Apply(const SLegacyDataChannel& channel, std::int32_t type, More more) {
    if (!IsValid(channel.m_iColumn)) {
      return;
    }
    auto& columns = m_sequence.m_aColumns;
    SLegacyDataColumn& column = columns[static_cast<std::size_t>(channel.m_iColumn)];
    column.m_iType = type;
    column.m_iSubtype = 1;
    column.m_valuesByKey[kValueHeight] = channel.m_fHeight;
    SetRelated(column, kRelatedStandardDeviation, channel.m_iStandardDeviationColumn);
    SetRelated(column, kRelatedMaximum, channel.m_iMaximumColumn);
    SetRelated(column, kRelatedMinimum, channel.m_iMinimumColumn);
    if (!channel.m_aiExtraIndexes.empty()) {
      column.m_aiExtraIndexes = channel.m_aiExtraIndexes;
    }
    more(column);
    const SLegacyDataColumn sensor = column;
    for (const auto& [key, subtype] : {std::pair{kRelatedStandardDeviation, 2}, std::pair{kRelatedMaximum, 3},
                                       std::pair{kRelatedMinimum, 4}, std::pair{kRelatedTurbulenceIntensity, 1}}) {
      const auto found = sensor.m_relatedColumns.find(key);
      if (found == sensor.m_relatedColumns.end() || !IsValid(found->second)) {
        continue;
      }
      SLegacyDataColumn& related = columns[static_cast<std::size_t>(found->second)];
      const bool isTurbulence = key == kRelatedTurbulenceIntensity;
      related.m_iType = isTurbulence ? 9 : sensor.m_iType;
      related.m_iSubtype = subtype;
      related.m_textsByKey = sensor.m_textsByKey;
      related.m_valuesByKey[kValueHeight] = channel.m_fHeight;
      if (!isTurbulence) {
        related.m_aCalibrationEvents = sensor.m_aCalibrationEvents;
      }
    }
  }

  void SetRelated(SLegacyDataColumn& column, std::int32_t key, std::int32_t index) const {
    if (IsValid(index)) {
      column.m_relatedColumns[key] = index;
    }
  }

 private:
  SLegacyWindDataSequence& m_sequence;
  std::size_t m_iColumnCount;
  std::shared_ptr<std::vector<float>> m_pZeros;
};

// Type codes of the combine-columns kinds by the older combine type.
constexpr std::array<std::int32_t, 8> kCombineTypeCodes{100, 102, 103, 104, 106, 107, 108, 109};

void NoMore(SLegacyDataColumn&) {}

}  // namespace

void UpgradeWindDataColumnIDs(const SLegacyWindDataColumnIDs& ids, SLegacyWindDataSequence& sequence) {
  CUpgrade upgrade(sequence);
  for (const auto& combined : ids.m_aCombinedColumns) {
    auto definition = std::make_shared<CCalculatedColumnDefinitionCombineColumns>();
    definition->m_iTypeCode = combined.m_iCombineType >= 0 && combined.m_iCombineType < 8
                                  ? kCombineTypeCodes[static_cast<std::size_t>(combined.m_iCombineType)]
                                  : 100;
    definition->m_aiColumns = combined.m_aiSourceColumns;
    upgrade.Append(combined.m_sName, combined.m_sUnits, definition);
    sequence.m_aColumns.back().m_iK = combined.m_iNumber;
  }
  if (ids.m_bHourOfDay) {
    upgrade.AppendDerived<CCalculatedColumnDefinitionDateTime>("Hour of Day", "", 200);
  }
  if (ids.m_bDayOfWeek) {
    upgrade.AppendDerived<CCalculatedColumnDefinitionDateTime>("Day of Week", "", 201);
  }
  const auto speedMore = [&](const SLegacyWindSpeedSensor& sensor) {
    return [&upgrade, &sensor](SLegacyDataColumn& column) {
      upgrade.SetRelated(column, kRelatedTurbulenceIntensity, sensor.m_iTurbulenceIntensityColumn);
      upgrade.SetRelated(column, kRelatedTurbulenceIntensity + 1, sensor.m_iFifthColumn);
    };
  };
  for (const auto& sensor : ids.m_aWindSpeedSensors) {
    upgrade.Apply(sensor, 2, speedMore(sensor));
  }
  for (const auto& sensor : ids.m_aVerticalSpeedSensors) {
    upgrade.Apply(sensor, 3, NoMore);
  }
  for (const auto& sensor : ids.m_aDirectionSensors) {
    upgrade.Apply(sensor, 4, [&](SLegacyDataColumn& column) {
      upgrade.SetRelated(column, kRelatedAssociated, sensor.m_iAssociatedColumn);
    });
  }
  for (const auto& [channels, type] : {std::pair{&ids.m_aPlainChannels, 0}, std::pair{&ids.m_aTemperatureChannels, 5},
                                       std::pair{&ids.m_aPressureChannels, 6}}) {
    for (const auto& channel : *channels) {
      upgrade.Apply(channel, type, NoMore);
    }
  }
  upgrade.Apply(ids.m_humidityChannel, 7, NoMore);
  for (const auto& channel : ids.m_aTurbineChannels) {
    upgrade.Apply(channel, 8, [&](SLegacyDataColumn& column) {
      column.m_valuesByKey[1] = channel.m_fTurbineValue;
      column.m_textsByKey[0] = channel.m_sTurbineText;
      for (std::size_t i = 0; i < channel.m_aiColumns.size(); ++i) {
        upgrade.SetRelated(column, kRelatedAssociated + static_cast<std::int32_t>(i), channel.m_aiColumns[i]);
      }
    });
  }
  for (const auto& channel : ids.m_aOtherChannels) {
    upgrade.Apply(channel, 1, NoMore);
  }
  for (const auto& channel : ids.m_aUnmarkedChannels) {
    if (!upgrade.IsValid(channel.m_iColumn)) {
      throw callbacks::general_exception(kLegacyDamagedKey);
    }
    sequence.m_aColumns[static_cast<std::size_t>(channel.m_iColumn)].m_bP = 0;
  }
  if (ids.m_bDayOfYear) {
    upgrade.AppendDerived<CCalculatedColumnDefinitionDateTime>("Day of Year", "", 202);
  }
  if (ids.m_bPowerLawExponent) {
    upgrade.AppendProfile<CCalculatedColumnDefinitionShearSpeed>("Power Law Exponent", "", 601);
  }
  if (ids.m_bSurfaceRoughness) {
    upgrade.AppendProfile<CCalculatedColumnDefinitionShearSpeed>("Surface Roughness", "m", 600);
  }
  // The older files' 8-bit texts: 0xB0 is the degree sign.
  if (ids.m_bVeerRate) {
    upgrade.AppendProfile<CCalculatedColumnDefinitionShearDirection>("Wind Veer Rate", "\xB0/100m", 602);
  }
  if (ids.m_bTemperatureGradient) {
    upgrade.AppendProfile<CCalculatedColumnDefinitionShearTemperature>("Temperature Gradient",
                                                                       "\xB0"
                                                                       "C/100m",
                                                                       603);
  }
}

}  // namespace LegacyFileOpen
