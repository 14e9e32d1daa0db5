/*
 * Turns a type code, or a record in a binary archive, into a calculated-column definition that the
 * caller owns. One macro list of classes feeds both the cereal registrations and the loader's name
 * table, so the two always hold the same classes under the same names. Creation by type code goes
 * another way, through the kind table and a switch over its class codes, so a class added to the
 * list also needs a case there. Both ways hand back a base pointer that can be null.
 */
#include "engine/calculated/calculated_column_factory.h"

#include <cereal/archives/binary.hpp>
#include <cereal/types/polymorphic.hpp>
#include "engine/foundation/archive_text.h"
#include <stdexcept>
#include <string_view>

#include "engine/calculated/calculated_column_definition_air_density.h"
#include "engine/calculated/calculated_column_definition_displacement_height.h"
#include "engine/calculated/calculated_column_definition_sd.h"
#include "engine/calculated/calculated_column_definition_shear_profiles.h"
#include "engine/calculated/calculated_column_definition_shear_speed.h"
#include "engine/calculated/calculated_column_definition_speed_ratio.h"
#include "engine/calculated/calculated_column_definition_ti.h"
#include "engine/calculated/calculated_column_definition_wpd.h"
#include "engine/calculated/calculated_column_kinds.h"
#include "engine/foundation/archive_schema.h"

// Every definition class is registered for the binary archives under
// "aeolyx_engine_lib::" + its class name (GetRegisteredCalculatedColumn-
// DefinitionName), as derived from the definition base; a column's
// calculator stores its definition as a polymorphic pointer. The
// registrations live beside the factory, which every user of definitions
// links, so that they are never left out of a program.
#define AEOLYX_CALCULATED_COLUMN_DEFINITION_CLASSES(X) \
  X(CCalculatedColumnDefinitionAirDensity)             \
  X(CCalculatedColumnDefinitionDAWS)                   \
  X(CCalculatedColumnDefinitionDisplacementHeight)     \
  X(CCalculatedColumnDefinitionEWAirDensity)           \
  X(CCalculatedColumnDefinitionInflowAngle)            \
  X(CCalculatedColumnDefinitionSD)                     \
  X(CCalculatedColumnDefinitionShearDirection)         \
  X(CCalculatedColumnDefinitionShearSpeed)             \
  X(CCalculatedColumnDefinitionShearSpeedSD)           \
  X(CCalculatedColumnDefinitionShearTemperature)       \
  X(CCalculatedColumnDefinitionSpeedRatio)             \
  X(CCalculatedColumnDefinitionTI)                     \
  X(CCalculatedColumnDefinitionWPD)

// The stored name is built from the class's spelling: CCalculatedColumnDefinitionTI is written as
// "aeolyx_engine_lib::CCalculatedColumnDefinitionTI". Renaming a class therefore changes what
// archives hold, and records under the former name end in the loader's exception. The relation
// lets cereal save the class through a pointer to the base.
#define AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(ClassName)                                  \
  CEREAL_REGISTER_TYPE_WITH_NAME(aeolyx_engine_lib::ClassName, "aeolyx_engine_lib::" #ClassName) \
  CEREAL_REGISTER_POLYMORPHIC_RELATION(aeolyx_engine_lib::CCalculatedColumnDefinition, aeolyx_engine_lib::ClassName)

// Stays at global scope, because cereal's macros open cereal's own namespace, and below the binary
// archive's include, because a type is bound to the archives known at this point.
AEOLYX_CALCULATED_COLUMN_DEFINITION_CLASSES(AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION)

namespace aeolyx_engine_lib {

// The kind's class code, not the type code itself, picks the constructor, so kinds that share a
// class code get the same class.
std::unique_ptr<CCalculatedColumnDefinition> CreateCalculatedColumnDefinition(std::int32_t typeCode) {
  const SCalculatedColumnKind* kind = FindCalculatedColumnKind(typeCode);
  if (kind == nullptr) {
    return nullptr;
  }
  switch (kind->m_iClassCode) {
    case CALCULATED_CLASS_AIR_DENSITY:
      return std::make_unique<CCalculatedColumnDefinitionAirDensity>();
    case CALCULATED_CLASS_DISPLACEMENT_HEIGHT:
      return std::make_unique<CCalculatedColumnDefinitionDisplacementHeight>();
    case CALCULATED_CLASS_EW_AIR_DENSITY:
      return std::make_unique<CCalculatedColumnDefinitionEWAirDensity>();
    case CALCULATED_CLASS_DAWS:
      return std::make_unique<CCalculatedColumnDefinitionDAWS>();
    case CALCULATED_CLASS_INFLOW_ANGLE:
      return std::make_unique<CCalculatedColumnDefinitionInflowAngle>();
    case CALCULATED_CLASS_SD:
      return std::make_unique<CCalculatedColumnDefinitionSD>();
    case CALCULATED_CLASS_SHEAR_SPEED:
      // The one class here that is told its type code; the others are built with their default
      // constructor.
      return std::make_unique<CCalculatedColumnDefinitionShearSpeed>(typeCode, 1);
    case CALCULATED_CLASS_SHEAR_DIRECTION:
      return std::make_unique<CCalculatedColumnDefinitionShearDirection>();
    case CALCULATED_CLASS_SHEAR_SPEED_SD:
      return std::make_unique<CCalculatedColumnDefinitionShearSpeedSD>();
    case CALCULATED_CLASS_SHEAR_TEMPERATURE:
      return std::make_unique<CCalculatedColumnDefinitionShearTemperature>();
    case CALCULATED_CLASS_SPEED_RATIO:
      return std::make_unique<CCalculatedColumnDefinitionSpeedRatio>();
    case CALCULATED_CLASS_TI:
      return std::make_unique<CCalculatedColumnDefinitionTI>();
    case CALCULATED_CLASS_WPD:
      return std::make_unique<CCalculatedColumnDefinitionWPD>();
    default:
      // A class code without a case gives null and no exception, so callers must test the result.
      return nullptr;
  }
}

std::unique_ptr<CCalculatedColumnDefinition> LoadCalculatedColumnDefinitionPointer(cereal::BinaryInputArchive& ar) {
  // Each class reads its own record, as cereal would have it.
  using CLoad = std::unique_ptr<CCalculatedColumnDefinition> (*)(cereal::BinaryInputArchive&);
  // The name views a string literal and the loader is a lambda without captures, turned into a
  // plain function pointer; this lets the table be constexpr.
  struct SClass {
    std::string_view m_sName;
    CLoad m_pLoad;
  };
// Calls load on the concrete class, then returns the object as a base pointer. If load throws, the
// unique_ptr frees the half-read object.
#define AEOLYX_CALCULATED_COLUMN_DEFINITION_CLASS(ClassName)                                  \
  SClass{"aeolyx_engine_lib::" #ClassName,                                                    \
         [](cereal::BinaryInputArchive& ar) -> std::unique_ptr<CCalculatedColumnDefinition> { \
           auto definition = std::make_unique<ClassName>();                                   \
           definition->load(ar);                                                              \
           return definition;                                                                 \
         }},
  static constexpr SClass kClasses[] = {
      AEOLYX_CALCULATED_COLUMN_DEFINITION_CLASSES(AEOLYX_CALCULATED_COLUMN_DEFINITION_CLASS)};
#undef AEOLYX_CALCULATED_COLUMN_DEFINITION_CLASS

  // Consumes the start of the record, so the archive then stands at the class's own data, or past
  // the whole record for a null pointer.
  const std::string className = utilities::LoadPolymorphicPointerStart(ar);
  if (className.empty()) {
    return nullptr;
  }
  for (const SClass& c : kClasses) {
    // The whole qualified name must match.
    if (c.m_sName == className) {
      return c.m_pLoad(ar);
    }
  }
  // The binary archive gives no way to skip data of unknown layout, so reading on would misread
  // all that follows.
  throw std::runtime_error("Error in LoadCalculatedColumnDefinitionPointer: a definition of an unknown class");
}

}  // namespace aeolyx_engine_lib
