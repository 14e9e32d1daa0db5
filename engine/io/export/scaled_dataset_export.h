#pragma once
// The scaled dataset of a long-term adjustment's scaling method handed to
// the layout tool: an MM2 file of one column set per synthesised height
// over the selected months, and the file titles the export pages propose.

#include <cstdint>
#include <string>

namespace aeolyx_engine_lib {

class CLongTermAdjustment;

// The outcomes of ExportScaledDataset.
enum EScaledExport : std::int32_t {
  kScaledExportWritten = 0,
  kScaledExportDirectionsMismatch = 2,  // not one new direction per new speed; nothing written
  kScaledExportFailed = 3,
  kScaledExportNothingToWrite = 4,  // no scaled frame, or another outcome of the exporter
  kScaledExportLocationNotKnown = 5,  // the file gives the mast's position; nothing written
};

// Writes the scaled frame, in a temporary workbook as a dataset named by
// the path's file title (else the target's ID), with one column set per new
// speed (its turbulence, the direction and, when there is one per speed,
// the temperature of the same position). The adjustment is untouched.
std::int32_t ExportScaledDataset(const CLongTermAdjustment& adjustment, const std::string& path, bool useBKROValues);
// The target's ID, and for the scaled dataset "_" + "<h>mHH" (one height
// in metres, three significant digits) or "MultiHH" + "_" + the number of
// selected months + "_month(s)"; empty without a target frame of a
// dataset, and for the scaled dataset before a run. Never a path: "/", "\"
// and ".." are replaced, so a dataset ID cannot lead a file elsewhere.
std::string GetDefaultExportFileTitle(const CLongTermAdjustment& adjustment, bool scaled);
// The folder, a separator and the scaled title with ".csv"; empty when the
// title is.
std::string GetAggregatedExportPath(const std::string& folder, const CLongTermAdjustment& adjustment);

}  // namespace aeolyx_engine_lib
