#pragma once
// Metered-volume reports of the Alberta Electric System Operator: one day
// per file, one row per metered asset with its 24 hourly volumes. The
// conversion turns a report into a time series of one column per asset,
// which the generic text format then reads.

#include "engine/io/import/file_import_format.h"
#include "engine/io/import/formats/conversion_output.h"

namespace aeolyx_engine_lib {

class CFileTypeTextAESO final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::AESO> {
 public:
  // A ".csv" file named with "AESO" whose first line names metered
  // volumes; 6 for a report date that does not read or a copy that cannot
  // be written whole.
  EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings) override;

 private:
  CConversionOutput m_output;
};

}  // namespace aeolyx_engine_lib
