#pragma once
// The registry of the calculated-column definition classes, by class code:
// each class enters itself from the registration call of the layer that
// holds it, and every definition is made here, so that copies and loaded
// columns always get an object of the class the kind table names.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinition;

// Makes the empty definition of a type code of the class.
using FMakeCalculatedColumnDefinition = std::unique_ptr<CCalculatedColumnDefinition> (*)(std::int32_t typeCode);

// Enters the class of a class code under its class name (the one the kind
// table gives, without the namespace). A class code taken by another class
// is a program error (std::logic_error).
void RegisterCalculatedColumnClass(std::int32_t classCode, std::string_view className,
                                   FMakeCalculatedColumnDefinition make);

// The empty definition of a type code, with the defaults of its kind; null
// for a type code the kind table lacks, for a kind without a class (the
// Richardson number, 1700) and for a kind whose class is not registered
// (not built yet).
std::unique_ptr<CCalculatedColumnDefinition> CreateCalculatedColumnDefinition(std::int32_t typeCode);
// A new definition of the same kind, copied from the given one; null for
// none or a kind without a registered class.
std::unique_ptr<CCalculatedColumnDefinition> CopyCalculatedColumnDefinition(
    const CCalculatedColumnDefinition* definition);
// The class name a class code is registered under; empty when none.
std::string_view GetCalculatedColumnRegisteredName(std::int32_t classCode);

// A definition as a column's calculator stores it: cereal's record of a
// polymorphic pointer to the definition base. Null for no definition; a
// record of a class that is no registered definition is refused
// (std::runtime_error) before anything is made for it.
std::unique_ptr<CCalculatedColumnDefinition> LoadCalculatedColumnDefinitionPointer(cereal::BinaryInputArchive& ar);

}  // namespace aeolyx_engine_lib
