#pragma once
// The settings of the two append modifications: files read and appended to
// a dataset one after the other (kind 100015), and a data frame already in
// memory appended to a dataset (kind 100016). Both revisions keep the
// frame's values as the kind table says, so that an undo can restore them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/append/append_settings.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CModSettingsAppend final : public IModSettings, public callbacks::CCallbackTransmitter {
 public:
  // No files, the flag off, default text-import settings.
  CModSettingsAppend();
  // One entry per path, in path order, each with the path and a copy of the
  // conflict-resolution settings, the flag and the stored links of
  // `appendSettings` (no links in use, no settings file path). The
  // text-import settings are copied.
  CModSettingsAppend(const std::vector<std::string>& filePaths, const CTextFileReadSettings& textImportSettings,
                     const SAeolyxAppendSettings& appendSettings);

  // u16 0 ("CModSettingsAppend"), the common part, u64 file count, each
  // file entry, the flag (u8). The text-import settings are not stored.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  // The common part, the files (paths and append settings) and the flag.
  bool IsEqualTo(const IModSettings& other) const override;

  // The file paths in list order.
  std::vector<std::string> GetFileNames() const;

  std::vector<SFileNameWithAppendSettings> m_aFiles;  // in append order
  bool m_bFlag = false;                               // stored; its use is the caller's
  CTextFileReadSettings m_textImportSettings;         // read every file; not stored
};

class CModSettingsAppendExistingDataframe final : public IModSettings, public callbacks::CCallbackTransmitter {
 public:
  // Link option 0, no source frame, no source name, default append settings.
  CModSettingsAppendExistingDataframe();

  // u16 1 ("CModSettingsAppendExistingDataframe"), the common part, the
  // append settings. A version-0 record has no common part. The link
  // option, the source frame and its name are not stored.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  // The common part, the link option, the source frame, its name and the
  // append settings.
  bool IsEqualTo(const IModSettings& other) const override;

  // Handed to the link generation and to the choice of column labels (at
  // most 7: a column's alternative name where it has one).
  std::uint64_t m_nLinkOption = 0;
  // The frame to append; valid only while the append runs; never owned.
  const CDataFrame* m_pSourceDataFrame = nullptr;
  // The name the source is reported under (its result's file name).
  std::string m_sSourceName;
  SAeolyxAppendSettings m_appendSettings;
};

}  // namespace aeolyx_engine_lib
