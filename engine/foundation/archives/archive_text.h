#pragma once
// cereal's sizes, as the program's binary reader reads them: the stored
// size of every text and every container (class names of polymorphic
// pointers included) is checked against the bytes left before anything is
// allocated for it, so a damaged or hostile size is refused with
// "ERROR_LFO_AEOLYX_DAMAGED" instead of asking for gigabytes. Every file
// that includes one of cereal's type headers includes this header too, so
// that all of them read sizes the same way (a CTest check holds them to
// it). This header pulls cereal in: .cpp files only.

#include <cereal/archives/binary.hpp>
#include <cereal/types/string.hpp>

#include "engine/foundation/archives/archive_schema.h"

namespace cereal {

// Sizes are read by the load below, not by cereal's own size serializer.
template <class T>
struct specialize<BinaryInputArchive, SizeTag<T>, specialization::non_member_load_save> {};

// Every element of a text or container takes at least one byte.
template <class T>
void CEREAL_LOAD_FUNCTION_NAME(BinaryInputArchive& ar, SizeTag<T>& size) {
  size.size = utilities::LoadArchiveCount(ar, 1);
}

}  // namespace cereal
