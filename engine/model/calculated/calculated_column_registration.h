#pragma once
// What a calculated-column definition class's .cpp file uses to enter its
// family: the registration for the binary archives (a column's calculator
// stores its definition as a polymorphic pointer, under "aeolyx_engine_lib::"
// + the class name, GetRegisteredCalculatedColumnDefinitionName) and the
// function that makes an object of the class. The archive registration must
// sit in the file whose registration function the layer calls, so that a
// program links it. Included by those .cpp files only.

#include <cereal/archives/binary.hpp>
#include <cereal/types/polymorphic.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <cstdint>
#include <memory>

#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/calculated/calculated_column_factory.h"

#define AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(ClassName)                                  \
  CEREAL_REGISTER_TYPE_WITH_NAME(aeolyx_engine_lib::ClassName, "aeolyx_engine_lib::" #ClassName) \
  CEREAL_REGISTER_POLYMORPHIC_RELATION(aeolyx_engine_lib::CCalculatedColumnDefinition, aeolyx_engine_lib::ClassName)

namespace aeolyx_engine_lib {

// The definition of a class whose default object serves every type code of
// its class code.
template <typename TDefinition>
std::unique_ptr<CCalculatedColumnDefinition> MakeCalculatedColumnDefinition(std::int32_t /*typeCode*/) {
  return std::make_unique<TDefinition>();
}

// The definition of a class that serves several kinds, made for the kind.
template <typename TDefinition>
std::unique_ptr<CCalculatedColumnDefinition> MakeCalculatedColumnDefinitionOfKind(std::int32_t typeCode) {
  return std::make_unique<TDefinition>(typeCode);
}

}  // namespace aeolyx_engine_lib
