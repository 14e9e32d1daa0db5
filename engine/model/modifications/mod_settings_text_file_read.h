#pragma once
// The settings of a file import (modification kind 100001): the text-import
// settings with which the file was read. The dataset changer records them
// when an import fills a new dataset (CDatasetChanger::CModSettingsTextFileRead
// names this class there); revisions read them back.

#include <memory>

#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace aeolyx_engine_lib {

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

}  // namespace aeolyx_engine_lib
