// A vertical-extrapolation source in the workbook file (cereal's
// binary archive). Every count and text length read is held to the bytes
// left before anything is allocated for it.
#include <cereal/archives/binary.hpp>

#include "engine/editing/modifications/extrapolation/shear_parameter_source.h"
#include "engine/foundation/archives/archive_schema.h"

namespace aeolyx_engine_lib {
namespace {

// The number save writes and the highest one load accepts. A change to the order or width of any
// field below needs a new number, because the bytes carry no field names to tell layouts apart.
constexpr std::uint16_t kSourceSchema = 0;
// The record's name in the message of a schema too recent to read.
constexpr const char* kSourceRecordName = "CShearParameterSource";

// The length is cast to 64 bits so that its width does not depend on the platform's size_t. The
// characters follow without a terminator: "WS80" takes 8 + 4 = 12 bytes, an empty text just the 8
// of its length.
void SaveSourceText(cereal::BinaryOutputArchive& ar, const std::string& text) {
  ar(static_cast<std::uint64_t>(text.size()));
  ar(cereal::binary_data(text.data(), text.size()));
}

}  // namespace

void CShearParameterSource::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSourceSchema);
  SaveSourceText(ar, column_from_which_to_extrapolate);
  ar(static_cast<std::uint64_t>(columns_from_which_to_calculate.size()));
  for (const std::string& id : columns_from_which_to_calculate) {
    SaveSourceText(ar, id);
  }
  ar(static_cast<std::uint8_t>(m_bUserSpecified ? 1 : 0));
  SaveParameterTables(ar);
  // The marker is written for null too, since load reads one in either case to learn whether
  // statistics follow.
  utilities::SaveOwnClassPointerStart(ar, m_pStatistics != nullptr);
  if (m_pStatistics != nullptr) {
    m_pStatistics->save(ar);
  }
}

// Reads in exactly the order save writes. Fields are replaced one after another, so an exception
// midway leaves a mix: when the column list is refused, the column to extrapolate from is already
// the record's, while the flag and the tables are still the former ones.
void CShearParameterSource::load(cereal::BinaryInputArchive& ar) {
  // The branch at the end only creates statistics, so without this a record that has none would
  // leave the former ones beside newly loaded tables.
  m_pStatistics.reset();
  utilities::LoadArchiveSchema(ar, kSourceSchema, kSourceRecordName);
  utilities::LoadArchiveText(ar, column_from_which_to_extrapolate);
  columns_from_which_to_calculate = utilities::LoadArchiveTextList(ar);
  utilities::LoadBool(ar, m_bUserSpecified);
  LoadParameterTables(ar);
  if (utilities::LoadOwnClassPointerStart(ar, "CShearParameterSource::load")) {
    m_pStatistics = std::make_unique<CStatsWithDistribution>();
    m_pStatistics->load(ar);
  }
}

void CShearParameterSource::SaveParameterTables(cereal::BinaryOutputArchive& ar) const {
  ar(static_cast<std::uint8_t>(shear_parameter_constant != nullptr ? 1 : 0));
  if (shear_parameter_constant != nullptr) {
    ar(*shear_parameter_constant);
  }
  // The order is part of the format. The two sector tables share one type, as do the two
  // sector-and-hour tables, so swapping either pair here or in LoadParameterTables would still
  // compile and load, with the values in the wrong member.
  SaveShearParameterTable(ar, shear_parameter_by_month.get());
  SaveShearParameterTable(ar, shear_parameter_by_hour.get());
  SaveShearParameterTable(ar, shear_parameter_by_sector.get());
  SaveShearParameterTable(ar, shear_parameter_by_sector_ts.get());
  SaveShearParameterTable(ar, shear_parameter_by_month_and_hour.get());
  SaveShearParameterTable(ar, shear_parameter_by_sector_and_month.get());
  SaveShearParameterTable(ar, shear_parameter_by_sector_and_hour.get());
  SaveShearParameterTable(ar, shear_parameter_by_sector_and_hour_ts.get());
}

void CShearParameterSource::LoadParameterTables(cereal::BinaryInputArchive& ar) {
  bool hasConstant = false;
  utilities::LoadBool(ar, hasConstant);
  // Cleared before the branch, so a record without a constant also removes one set earlier.
  shear_parameter_constant.reset();
  if (hasConstant) {
    float constant = 0.0f;
    ar(constant);
    shear_parameter_constant = std::make_unique<float>(constant);
  }
  shear_parameter_by_month = LoadShearParameterTable<CVizadivaShearParameterByMonth>(ar);
  shear_parameter_by_hour = LoadShearParameterTable<CVizadivaShearParameterByHour>(ar);
  shear_parameter_by_sector = LoadShearParameterTable<CVizadivaShearParameterBySector>(ar);
  shear_parameter_by_sector_ts = LoadShearParameterTable<CVizadivaShearParameterBySector>(ar);
  shear_parameter_by_month_and_hour = LoadShearParameterTable<CVizadivaShearParameterByMonthAndHour>(ar);
  shear_parameter_by_sector_and_month = LoadShearParameterTable<CVizadivaShearParameterBySectorAndMonth>(ar);
  shear_parameter_by_sector_and_hour = LoadShearParameterTable<CVizadivaShearParameterBySectorAndHour>(ar);
  shear_parameter_by_sector_and_hour_ts = LoadShearParameterTable<CVizadivaShearParameterBySectorAndHour>(ar);
}

}  // namespace aeolyx_engine_lib
