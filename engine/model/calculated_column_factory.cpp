#include "engine/model/calculated_column_factory.h"

#include <cereal/archives/binary.hpp>
#include <cereal/types/polymorphic.hpp>

#include "engine/analysis/calculated/calculated_column_definition_air_density.h"
#include "engine/analysis/calculated/calculated_column_definition_displacement_height.h"
#include "engine/analysis/calculated/calculated_column_definition_sd.h"
#include "engine/analysis/calculated/calculated_column_definition_shear_profiles.h"
#include "engine/analysis/calculated/calculated_column_definition_shear_speed.h"
#include "engine/analysis/calculated/calculated_column_definition_speed_ratio.h"
#include "engine/analysis/calculated/calculated_column_definition_ti.h"
#include "engine/analysis/calculated/calculated_column_definition_wpd.h"
#include "engine/analysis/calculated/calculated_column_kinds.h"

// Every definition class is registered for the binary archives under
// "aeolyx_engine_lib::" + its class name (GetRegisteredCalculatedColumn-
// DefinitionName), as derived from the definition base; a column's
// calculator stores its definition as a polymorphic pointer. The
// registrations live beside the factory, which every user of definitions
// links, so that they are never left out of a program.
#define AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(ClassName)                                  \
  CEREAL_REGISTER_TYPE_WITH_NAME(aeolyx_engine_lib::ClassName, "aeolyx_engine_lib::" #ClassName) \
  CEREAL_REGISTER_POLYMORPHIC_RELATION(aeolyx_engine_lib::CCalculatedColumnDefinition, aeolyx_engine_lib::ClassName)

AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionAirDensity)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionDAWS)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionDisplacementHeight)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionEWAirDensity)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionInflowAngle)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionSD)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionShearDirection)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionShearSpeed)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionShearSpeedSD)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionShearTemperature)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionSpeedRatio)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionTI)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionWPD)

namespace aeolyx_engine_lib {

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
      return nullptr;
  }
}

}  // namespace aeolyx_engine_lib
