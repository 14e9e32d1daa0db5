#pragma once
// Makes the empty definition of a type code, with the defaults of its kind:
// the one way a definition is created, so that copies and loaded columns
// always get an object of the class the kind table names.

#include <cstdint>
#include <memory>

#include "engine/foundation/archive_fwd.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinition;

// Null for a type code the kind table lacks, for a kind without a class
// (the Richardson number, 1700) and for a kind whose class this program
// does not hold.
std::unique_ptr<CCalculatedColumnDefinition> CreateCalculatedColumnDefinition(std::int32_t typeCode);

// A definition as a column's calculator stores it: cereal's record of a
// polymorphic pointer to the definition base. Null for no definition; a
// record of a class that is no registered definition is refused before
// anything is made for it.
std::unique_ptr<CCalculatedColumnDefinition> LoadCalculatedColumnDefinitionPointer(cereal::BinaryInputArchive& ar);

}  // namespace aeolyx_engine_lib
