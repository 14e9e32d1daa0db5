// The binary record of a data column, and its registration as the
// polymorphic data container that data frames store.
#include <cereal/archives/binary.hpp>
#include <cereal/types/polymorphic.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <cmath>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/model/calculated/calculated_column_factory.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {
namespace {
constexpr char kColumnClassName[] = "aeolyx_engine_lib::CDataColumn";
}  // namespace
}  // namespace aeolyx_engine_lib

CEREAL_REGISTER_TYPE_WITH_NAME(aeolyx_engine_lib::CDataColumn, aeolyx_engine_lib::kColumnClassName)
CEREAL_REGISTER_POLYMORPHIC_RELATION(aeolyx_engine_lib::IDataContainer, aeolyx_engine_lib::CDataColumn)
// Data frames force this file in (CEREAL_FORCE_DYNAMIC_INIT), so that a
// program that only writes frames still links the registration.
CEREAL_REGISTER_DYNAMIC_INIT(aeolyx_data_column_archive)

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kColumnSchema = 1;
// The smallest link (u16, i32, empty text) and role expression (i32 and an
// expression's u16 schema) a record can hold.
constexpr std::uint64_t kMinimumLinkBytes = 14;
constexpr std::uint64_t kMinimumRoleBytes = 6;

// A plain workbook has no checksum: a value the vocabulary cannot hold
// is a damaged file, never a column that opens changed.
void CheckColumnDescription(const CDataColumn& column) {
  if (GetMeasurementTypeCode(static_cast<EMeasurementType>(column.GetType())).empty() ||
      GetMeasurementSubtypeCode(static_cast<EMeasurementSubtype>(column.GetSubtype())).empty() ||
      FindUnitRecord(column.GetUnits().m_iUnits) == nullptr) {
    throw std::runtime_error("Error in CDataColumn::load: a type, subtype or unit code outside the vocabulary");
  }
  if (!std::isfinite(column.GetHeight(0.0f))) {
    throw std::runtime_error("Error in CDataColumn::load: a height that is not a number");
  }
}

// The kind the column announces is the one its definition record holds,
// of the class made for that kind: the save writes the record's kind as
// the column's, so another one would misread the rest of the column at
// the next open.
void CheckCalculatorKind(const CColumnCalculator& calculator, std::int32_t kind) {
  const CCalculatedColumnDefinition* definition = calculator.GetDefinition();
  const std::unique_ptr<CCalculatedColumnDefinition> made = CreateCalculatedColumnDefinition(kind);
  const CCalculatedColumnDefinition* madeClass = made.get();
  if (definition == nullptr || definition->m_iTypeCode != kind ||
      (madeClass != nullptr && typeid(*madeClass) != typeid(*definition))) {
    throw std::runtime_error("Error in CDataColumn::load: a calculated column of kind " + std::to_string(kind) +
                             " whose definition is of kind " +
                             (definition != nullptr ? std::to_string(definition->m_iTypeCode) : std::string("none")));
  }
}

// The column is its own reader: CDataColumn::load passes its key.
void LoadColumnRecord(cereal::BinaryInputArchive& ar, CDataColumn& column, const CModelWriteKey& key) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kColumnSchema, "CDataColumn::load");
  std::uint16_t reservedSchema = 0;
  ar(reservedSchema);
  utilities::LoadArchiveText(ar, column.GetIDForWriting(key));
  std::int32_t reserved = 0;
  ar(reserved);
  column.GetPropertiesForWriting(key).load(ar);
  ar(column.GetTypeForWriting(key), column.GetSubtypeForWriting(key));
  utilities::LoadArchiveSchema(ar, 0, "SUnits");
  ar(column.GetUnitsForWriting(key).m_iUnits);
  utilities::LoadArchiveText(ar, column.GetUnitsForWriting(key).m_sUnits);
  utilities::LoadEnum(ar, column.GetVisibilityForWriting(key));
  CheckColumnDescription(column);

  const std::uint64_t linkCount = utilities::LoadArchiveCount(ar, kMinimumLinkBytes);
  for (std::uint64_t i = 0; i < linkCount; ++i) {
    SColumnLink link;
    std::uint16_t linkSchema = 0;
    ar(linkSchema, link.m_eKind);
    utilities::LoadArchiveText(ar, link.m_idColumn);
    column.GetLinksForWriting(key).push_back(std::move(link));
  }
  column.GetColumnExpressionsForWriting(key).clear();
  const std::uint64_t roleCount = utilities::LoadArchiveCount(ar, kMinimumRoleBytes);
  for (std::uint64_t i = 0; i < roleCount; ++i) {
    std::int32_t role = 0;
    CColumnExpression expression;
    ar(role);
    expression.load(ar);
    column.GetColumnExpressionsForWriting(key).emplace(role, std::move(expression));  // the first entry of a role stays
  }
  column.GetOwnCalibrationEventsForWriting(key).load(ar);
  column.GetFlaggedSegmentsForWriting(key).load(ar);

  std::int32_t kind = 0;
  ar(kind);
  if (kind != 0) {
    std::unique_ptr<CCalculatedColumnDefinition> definition = CreateCalculatedColumnDefinition(kind);
    if (schema == 0) {
      // Records of schema 0 hold the definition's own record.
      if (definition == nullptr) {
        throw std::runtime_error("Unknown calculated column kind in CDataColumn::load");
      }
      definition->load(ar);
      column.GetCalculatorForWriting(key) = std::make_unique<CColumnCalculator>(std::move(definition), &column);
    } else {
      column.GetCalculatorForWriting(key) = std::make_unique<CColumnCalculator>(std::move(definition), &column);
      column.GetCalculatorForWriting(key)->load(ar);
    }
    CheckCalculatorKind(*column.GetCalculator(), kind);
  }
  bool hasValues = false;
  utilities::LoadBool(ar, hasValues);
  if (hasValues) {
    column.TakeSharedValues(utilities::LoadSharedFloatValues(ar), key);
  }
}

}  // namespace

void CDataColumn::save(cereal::BinaryOutputArchive& ar) const {
  ar(kColumnSchema, std::uint16_t{0}, m_idColumn, std::int32_t{2});
  m_properties.save(ar);
  ar(m_iType, m_iSubtype, std::uint16_t{0}, m_units.m_iUnits, m_units.m_sUnits,
     static_cast<std::int32_t>(m_eVisibility), static_cast<std::uint64_t>(m_aLinks.size()));
  for (const SColumnLink& link : m_aLinks) {
    ar(std::uint16_t{0}, link.m_eKind, link.m_idColumn);
  }
  // By role, so that equal columns give equal bytes.
  std::map<std::int32_t, const CColumnExpression*> expressions;
  for (const auto& [role, expression] : m_mapColumnExpressions) {
    expressions.emplace(role, &expression);
  }
  ar(static_cast<std::uint64_t>(expressions.size()));
  for (const auto& [role, expression] : expressions) {
    ar(role);
    expression->save(ar);
  }
  m_calibrationEvents.save(ar);
  m_flaggedSegments.save(ar);
  const CCalculatedColumnDefinition* definition = m_pCalculator != nullptr ? m_pCalculator->GetDefinition() : nullptr;
  ar(definition != nullptr ? definition->m_iTypeCode : std::int32_t{0});
  if (definition != nullptr) {
    m_pCalculator->save(ar);
  }
  const bool includeValues = utilities::ArchiveIncludesValues(ar);
  ar(static_cast<std::uint8_t>(includeValues));
  if (includeValues) {
    // Counted before the pointer is converted for the call.
    const long holders = m_pValues.use_count();
    utilities::SaveSharedFloatValues(ar, m_pValues, holders);
  }
}

std::unique_ptr<CDataColumn> CDataColumn::LoadPointer(cereal::BinaryInputArchive& ar) {
  const std::string className = utilities::LoadPolymorphicPointerStart(ar);
  if (className.empty()) {
    return nullptr;
  }
  if (className != kColumnClassName) {
    throw std::runtime_error("Error in CDataColumn::LoadPointer: a column of another class");
  }
  auto column = std::make_unique<CDataColumn>();
  column->load(ar);
  return column;
}

void CDataColumn::load(cereal::BinaryInputArchive& ar) {
  try {
    Reset();
    LoadColumnRecord(ar, *this, CModelWriteKey());
  } catch (const std::exception&) {
    throw;
  } catch (...) {
    throw std::runtime_error("Unknown exception in CDataColumn::load");
  }
}

}  // namespace aeolyx_engine_lib
