#pragma once
// The answer of a configuration change (kind 200001): whether the frame
// changed, a list of entries of two texts and a number, and a copy of the
// frame as the change left it (taken when a session closes, so that the
// revision shows the state after the whole session). The database-
// disconnect switch of the base is set when dataset-level properties
// changed that the dataset's database may not store.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings.h"

namespace aeolyx_engine_lib {

class CModResultsConfigChange final : public IModResults {
 public:
  struct SEntry {
    std::string m_sFirst;
    std::string m_sSecond;
    std::int64_t m_iNumber = 0;  // not stored
  };

  CModResultsConfigChange();
  // The frame copy is a copy of the other's frame.
  CModResultsConfigChange(const CModResultsConfigChange& other);
  // The duration and the entries; another results type throws
  // std::runtime_error "Error in IModResults::operator=". The frame stays.
  CModResultsConfigChange& operator=(const IModResults& other);
  CModResultsConfigChange& operator=(const CModResultsConfigChange& other);
  ~CModResultsConfigChange() override;

  // The changed switch, or at least one entry.
  bool HasEffect() const override { return m_bChanged || !m_aEntries.empty(); }
  // The results header, u16 schema 0 ("CModResultsConfigChange"), the
  // entry count and each entry's two texts, then the frame's record. The
  // changed switch and the entries' numbers are not stored.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModResults> Clone() const override;
  // A later step of the session kept by configuration-change settings: a
  // change of the step marks the session changed, and when the session
  // closes (step 4) the step's frame copy is taken. False for other results
  // or settings.
  bool MergeSessionStep(const IModResults& step, const IModSettings* sessionSettings) override;

  // Keeps a copy of the frame: its properties and every column.
  void StoreDataFrame(const CDataFrame& frame);

  bool m_bChanged = false;
  std::vector<SEntry> m_aEntries;
  CDataFrame m_dataFrame;
};

}  // namespace aeolyx_engine_lib
