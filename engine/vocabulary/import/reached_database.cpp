#include "engine/vocabulary/import/reached_database.h"

namespace aeolyx_engine_lib {

bool ReachedAnotherDatabase(const SReachedDatabase& recorded, const SReachedDatabase& reached) {
  return recorded.IsKnown() && reached.IsKnown() && !(recorded == reached);
}

}  // namespace aeolyx_engine_lib
