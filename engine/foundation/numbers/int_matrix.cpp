/*
 * Defines the virtual destructor out of line; the header holds everything else.
 */
#include "engine/foundation/numbers/int_matrix.h"

namespace aeolyx_engine_lib {

CIntMatrix::~CIntMatrix() = default;

}  // namespace aeolyx_engine_lib
