/*
 * Keeps one registry of definition makers by class code and creates definitions from it. A type
 * code is first turned into its class code by the kind table, so several type codes can share one
 * maker, which still receives the type code itself. An unknown type code or an unregistered class
 * gives null.
 */
#include "engine/model/calculated_column_factory.h"

#include "engine/foundation/kind_registry.h"
#include "engine/model/calculated_column_definition.h"
#include "engine/vocabulary/calculated_column_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// Built on first use, so registration does not depend on the initialization order of other
// statics.
TKindRegistry<FMakeCalculatedColumnDefinition>& Classes() {
  static TKindRegistry<FMakeCalculatedColumnDefinition> registry;
  return registry;
}

}  // namespace

void RegisterCalculatedColumnClass(std::int32_t classCode, std::string_view className,
                                   FMakeCalculatedColumnDefinition make) {
  Classes().Register(classCode, className, make);
}

std::unique_ptr<CCalculatedColumnDefinition> CreateCalculatedColumnDefinition(std::int32_t typeCode) {
  const SCalculatedColumnKind* kind = FindCalculatedColumnKind(typeCode);
  if (kind == nullptr) {
    return nullptr;
  }
  const FMakeCalculatedColumnDefinition make = Classes().FindMake(kind->m_iClassCode);
  return make != nullptr ? make(typeCode) : nullptr;
}

std::string_view GetCalculatedColumnRegisteredName(std::int32_t classCode) { return Classes().FindName(classCode); }

}  // namespace aeolyx_engine_lib
