/*
 * Makes calculated-column definitions from type codes, from existing definitions and from binary
 * archives. Creation maps a type code to a class code through the kind table, then looks up the
 * maker registered for that class; copying builds on creation. Loading instead goes by the class
 * name in the archive and lets cereal build the object, so a class must be known both to this
 * registry and to cereal. Registration therefore has to come before any of these calls.
 */
#include "engine/model/calculated/calculated_column_factory.h"

#include <cereal/archives/binary.hpp>
#include <cereal/types/polymorphic.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/foundation/archives/archive_schema.h"

#include "engine/foundation/system/kind_registry.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// The function-local static is built on first use, so a registration can come from any point of
// program start.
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

std::unique_ptr<CCalculatedColumnDefinition> CopyCalculatedColumnDefinition(
    const CCalculatedColumnDefinition* definition) {
  if (definition == nullptr) {
    return nullptr;
  }
  // Creating by type code gives an object of the right class, which CopyFrom then fills; a copy
  // through the base type would slice it.
  std::unique_ptr<CCalculatedColumnDefinition> copy = CreateCalculatedColumnDefinition(definition->m_iTypeCode);
  if (copy != nullptr) {
    copy->CopyFrom(*definition);
  }
  return copy;
}

std::string_view GetCalculatedColumnRegisteredName(std::int32_t classCode) { return Classes().FindName(classCode); }

std::unique_ptr<CCalculatedColumnDefinition> LoadCalculatedColumnDefinitionPointer(cereal::BinaryInputArchive& ar) {
  // Reading the name moves the archive past it, so the binding called below continues with the
  // rest of the pointer record.
  const std::string className = utilities::LoadPolymorphicClassName(ar);
  if (className.empty()) {
    return nullptr;
  }
  // cereal would make an object of any class it knows and then fail to
  // cast it to a definition, losing the object: the name is checked first.
  constexpr std::string_view kNamespace = "aeolyx_engine_lib::";
  const std::string_view name(className);
  bool registered = false;
  for (const std::int32_t classCode : Classes().GetKinds()) {
    registered = registered || (name.substr(0, kNamespace.size()) == kNamespace &&
                                name.substr(kNamespace.size()) == Classes().FindName(classCode));
  }
  const auto& bindings =
      cereal::detail::StaticObject<cereal::detail::InputBindingMap<cereal::BinaryInputArchive>>::getInstance().map;
  const auto binding = bindings.find(className);
  if (!registered || binding == bindings.end()) {
    throw std::runtime_error("Error in LoadCalculatedColumnDefinitionPointer: a definition of an unknown class");
  }
  // The deleter does nothing because a void pointer cannot be destroyed properly. The binding
  // returns the object already converted to the base named by the typeid, which makes the
  // static_cast from void valid, and release hands ownership to the typed pointer.
  std::unique_ptr<void, cereal::detail::EmptyDeleter<void>> object;
  binding->second.unique_ptr(&ar, object, typeid(CCalculatedColumnDefinition));
  return std::unique_ptr<CCalculatedColumnDefinition>(static_cast<CCalculatedColumnDefinition*>(object.release()));
}

}  // namespace aeolyx_engine_lib
