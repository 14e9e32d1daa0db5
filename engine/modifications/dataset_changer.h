#pragma once
// The scoped editor of one dataset, through which every change to its data
// is applied and recorded. So far it holds the settings with which the
// importer records a file import.

#include "engine/modifications/mod_settings.h"
#include "engine/timeseries/text_file_read_settings.h"

namespace aeolyx_engine_lib {

class CDatasetChanger {
 public:
  // Kind 100001: the text-import settings a file was read with. Recorded by
  // the importer, never applied.
  class CModSettingsTextFileRead final : public IModSettings {
   public:
    explicit CModSettingsTextFileRead(const CTextFileReadSettings& settings = CTextFileReadSettings());

    // u16 version 10 (read, not checked), the common part, then the
    // text-import settings.
    void save(cereal::BinaryOutputArchive& ar) const override;
    void load(cereal::BinaryInputArchive& ar) override;
    std::unique_ptr<IModSettings> Clone() const override;

    CTextFileReadSettings m_textFileReadSettings;
  };
};

}  // namespace aeolyx_engine_lib
