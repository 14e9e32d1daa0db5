/*
 * Stores, restores and compares the settings for combining direction sensors into one new column,
 * and proposes them from a data frame. The proposal lists the mean direction columns first and
 * then builds the name from the first of them. Load follows the order that save writes, but takes
 * the columns and the name only from records new enough to hold them.
 */
#include "engine/editing/modifications/combine/mod_settings_combine_direction_sensors.h"

#include <cereal/archives/binary.hpp>
#include <cereal/types/vector.hpp>
#include <typeinfo>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The number that save writes. kColumnsSchema below marks the point where the layout grew, so it
// must stay at 11 when this one goes up.
constexpr std::uint16_t kCombineDirectionsSchema = 11;
// The first schema that holds the columns and the name.
constexpr std::uint16_t kColumnsSchema = 11;

}  // namespace

CModSettingsCombineDirectionSensors::CModSettingsCombineDirectionSensors()
    : IModSettings(MOD_KIND_COMBINE_DIRECTION_SENSORS) {}

CModSettingsCombineDirectionSensors::~CModSettingsCombineDirectionSensors() = default;

void CModSettingsCombineDirectionSensors::save(cereal::BinaryOutputArchive& ar) const {
  ar(kCombineDirectionsSchema);
  SaveCommon(ar);
  ar(static_cast<std::uint8_t>(m_bHideOriginalColumns ? 1 : 0), m_asColumnIDs, m_sNewColumnName);
}

void CModSettingsCombineDirectionSensors::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema =
      utilities::LoadArchiveSchema(ar, kCombineDirectionsSchema, "CModSettingsCombineDirectionSensors");
  serialize(ar);
  utilities::LoadBool(ar, m_bHideOriginalColumns);
  // A record of schema 10 ends with the hide switch. The columns and the name then keep the values
  // the object had.
  if (schema >= kColumnsSchema) {
    m_asColumnIDs = utilities::LoadArchiveTextList(ar);
    utilities::LoadArchiveText(ar, m_sNewColumnName);
  }
}

std::unique_ptr<IModSettings> CModSettingsCombineDirectionSensors::Clone() const {
  return std::make_unique<CModSettingsCombineDirectionSensors>(*this);
}

bool CModSettingsCombineDirectionSensors::IsEqualTo(const IModSettings& other) const {
  if (typeid(other) != typeid(*this) || !IModSettings::operator==(other)) {
    return false;
  }
  const auto& o = static_cast<const CModSettingsCombineDirectionSensors&>(other);
  // The order of the IDs counts, as the first one gives the default name its height.
  return m_bHideOriginalColumns == o.m_bHideOriginalColumns && m_asColumnIDs == o.m_asColumnIDs &&
         m_sNewColumnName == o.m_sNewColumnName;
}

void CModSettingsCombineDirectionSensors::SetDefaultsFromDataFrame(const CDataFrame& frame) {
  m_asColumnIDs.clear();
  for (const CDataColumn* column : frame.GetSpy().GetColumnsOfTypeAndSubtype(
           ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN), EColumnSortOrder::NONE)) {
    m_asColumnIDs.push_back(column->GetID());
  }
  m_bHideOriginalColumns = true;
  // Must come after the list is filled: on an empty list the name would be "Dir cmb", without a
  // height.
  m_sNewColumnName = GetDefaultColumnName(frame);
}

std::string CModSettingsCombineDirectionSensors::GetDefaultColumnName(const CDataFrame& frame) const {
  if (m_asColumnIDs.empty()) {
    return "Dir cmb";
  }
  const CDataColumn* first = frame.FindColumnByID(m_asColumnIDs.front());
  // If the frame no longer has the first column, the name is made for height 0 and the call does
  // not fail.
  return frame.GetSpy().MakeColumnIDForHeight("Dir", first != nullptr ? first->GetHeight() : 0.0f, "", "cmb");
}

}  // namespace aeolyx_engine_lib
