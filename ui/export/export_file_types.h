#pragma once
// What the export dialog's save dialog offers for an export: the file
// filter and the extension of the export's kind, and the proposed name.

#include <string>

namespace aeolyx_engine_lib {
class CDataFrame;
class CWorkbook;
struct SFileExportSettings;
}  // namespace aeolyx_engine_lib

namespace ui {

struct SExportFileType {
  // Alternating descriptions and patterns, each followed by "|".
  std::string m_strFilter;
  // Without the dot.
  std::string m_strExtension;
};

// The Meteodyn file is a ".timsigma" only when the frame's speed column has
// a linked standard deviation; every other kind goes by its extension.
SExportFileType GetExportFileType(const aeolyx_engine_lib::SFileExportSettings& settings,
                                  const aeolyx_engine_lib::CDataFrame* pFrame);

// The frame's dataset ID (the settings' alternative name without a frame),
// "_Exported" and the extension, as the exporter proposes it for the kind.
std::string GetProposedExportFileName(aeolyx_engine_lib::CWorkbook& workbook,
                                      const aeolyx_engine_lib::SFileExportSettings& settings,
                                      const aeolyx_engine_lib::CDataFrame* pFrame, const std::string& extension);

}  // namespace ui
