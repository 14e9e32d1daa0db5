#pragma once
// The results of an append modification (results type 2): one result per
// appended file, in file order, over the list that the append fills.

#include <memory>

#include "engine/model/append/append_result.h"
#include "engine/model/modifications/mod_settings.h"

namespace aeolyx_engine_lib {

class CModResultsAppendFiles final : public IModResults, public CAppendFileResultList {
 public:
  // No file results, nothing changed.
  CModResultsAppendFiles();

  // The append took effect: status 1 or 2.
  bool HasEffect() const override;
  // The database-disconnect field, or data the master already held changed
  // (the list's own flag or a file result's): a database cannot take such
  // a change of its dataset.
  bool NeedsDatabaseDisconnect() const override;
  // u16 0 ("CModResultsAppendFiles"), the results header, u64 count and
  // each file result. The master-changed flags of the list are not stored.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModResults> Clone() const override;
  // Every file in order: read when its status is 1 or 2, then with its
  // time steps (none when the count is unknown); 0 time steps otherwise.
  void AddFilesRead(std::vector<CImportedFileInfo>& files) const override;
};

}  // namespace aeolyx_engine_lib
