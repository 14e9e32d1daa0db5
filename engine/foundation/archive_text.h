#pragma once
// cereal's text serialization, with one change for the program's binary
// reader: a text's stored length is checked against the bytes left before
// the text is allocated, so a damaged or hostile length is refused with
// "ERROR_LFO_AEOLYX_DAMAGED" instead of asking for gigabytes. Every file that
// archives texts includes this header instead of cereal's own, so that all
// of them read texts the same way. This header pulls cereal in: .cpp files
// only.

#include <string>

#include <cereal/archives/binary.hpp>
#include <cereal/types/string.hpp>

namespace cereal {

// Found by argument-dependent lookup and preferred to cereal's template.
void CEREAL_LOAD_FUNCTION_NAME(BinaryInputArchive& ar, std::string& text);

}  // namespace cereal
