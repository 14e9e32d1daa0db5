#pragma once
// Lists of objects in the text forms of settings files (XML and JSON): the
// list's size tag, then each entry as an unnamed node. Reading refuses a
// list longer than the caller allows before any entry is read. This header
// pulls cereal in: .cpp files only.

#include <cereal/cereal.hpp>
#include <cstddef>

#include "engine/foundation/system/general_exception.h"

namespace utilities {

// `saveEntry(ar, entry)` writes one entry inside its node.
template <typename TArchive, typename TList, typename TSave>
void SaveTextList(TArchive& ar, const char* key, const TList& list, TSave saveEntry) {
  ar.setNextName(key);
  ar.startNode();
  ar(cereal::make_size_tag(static_cast<cereal::size_type>(list.size())));
  for (const auto& entry : list) {
    ar.startNode();
    saveEntry(ar, entry);
    ar.finishNode();
  }
  ar.finishNode();
}

// `loadEntry(ar, index)` reads entry `index` inside its node, after
// `prepare(count)` was told how many follow. More than `most` entries
// throw callbacks::general_exception "ERROR_SETTINGS_TOO_MANY_ENTRIES".
template <typename TArchive, typename TPrepare, typename TLoad>
void LoadTextList(TArchive& ar, const char* key, std::size_t most, TPrepare prepare, TLoad loadEntry) {
  ar.setNextName(key);
  ar.startNode();
  cereal::size_type count = 0;
  ar.loadSize(count);
  if (count > static_cast<cereal::size_type>(most)) {
    throw callbacks::general_exception("ERROR_SETTINGS_TOO_MANY_ENTRIES");
  }
  prepare(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    ar.startNode();
    loadEntry(ar, i);
    ar.finishNode();
  }
  ar.finishNode();
}

}  // namespace utilities
