/*
 * Pins the lookups of the enumeration name tables in both directions, the reading of an export
 * format, and the translation of codes from older files. Two ways of treating unknown input are
 * kept apart: the plain table lookups answer with a fallback entry, while the export format and
 * the older codes throw a general_exception. The expected numbers and texts are written out as
 * literals, so renumbering or renaming a tested entry fails here even where the code still
 * compiles.
 */
#include "engine/vocabulary/kinds/kind_names.h"

#include <gtest/gtest.h>

#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/kinds/file_types.h"
#include "engine/vocabulary/kinds/report_kinds.h"
#include "engine/vocabulary/settings/export_enums.h"

namespace {

using namespace aeolyx_engine_lib;

// A kind added to or taken from one of these tables changes its size, so the counts here must move
// with it. For the last two tables the final value is also one below the size: 57 entries end at
// 56, and 22 end at 21.
TEST(KindNames, TablesHoldEveryKindOnce) {
  EXPECT_EQ(PlotKindNames.GetEntries().size(), 32u);
  EXPECT_EQ(TableKindNames.GetEntries().size(), 29u);
  EXPECT_EQ(FileTypeNames.GetEntries().size(), 57u);
  EXPECT_EQ(ExportKindNames.GetEntries().size(), 22u);
  EXPECT_EQ(FileTypeNames.GetEntries().back().value, 56);
  EXPECT_EQ(ExportKindNames.GetEntries().back().value, 21);
}

TEST(KindNames, LookupsFallBackToTheFirstEntry) {
  EXPECT_EQ(GetEnumName(PlotKindNames, 32), "Unknown");
  EXPECT_EQ(GetEnumName(TableKindNames, 29), "Unknown");
  EXPECT_EQ(GetEnumName(PlotKindNames, 27), "MONTHLY_SELECTION");
  EXPECT_EQ(GetEnumName(TableKindNames, 26), "LTP_ANNUAL_MEAN_WIND_SPEED");
  EXPECT_EQ(GetEnumFromName<ETableKind>(TableKindNames, "LTA_MONTHLY_MEAN"), ETableKind::LTA_MONTHLY_MEAN);
  // Without a template argument the lookup gives the plain number. A number means something only
  // beside its table: LTA_MONTHLY_MEAN is 24 among the table kinds and 29 among the plot kinds.
  EXPECT_EQ(GetEnumFromName(TableKindNames, "LTA_MONTHLY_MEAN"), 24);
  EXPECT_EQ(GetEnumFromName(PlotKindNames, "LTA_MONTHLY_MEAN"), 29);
  EXPECT_EQ(GetEnumFromName<EFileTypes>(FileTypeNames, "XLSX"), EFileTypes::XLSX);
  EXPECT_EQ(GetEnumFromName(FileTypeNames, "XLSX"), 47);
  // Names match by exact case, so the lower-case spelling falls back to the unknown type instead
  // of finding XLSX.
  EXPECT_EQ(GetEnumFromName<EFileTypes>(FileTypeNames, "xlsx"), EFileTypes::IFF_UNKNOWN);
  EXPECT_EQ(GetEnumName(FileTypeNames, EFileTypes::LAYOUTRA_MM), "LAYOUTRA_MM");
  EXPECT_EQ(GetEnumName(FileTypeNames, EFileTypes::AEOLYX_MCP_LEGACY), "AEOLYX_MCP_LEGACY");
  EXPECT_EQ(GetEnumName(ExportKindNames, EExportKind::XML_FOR_REGRESSION), "XML_FOR_REGRESSION");
  EXPECT_EQ(GetEnumName(PlotKindNames, EPlotKind::WIND_SHEAR_AND_SPEED_BY_HOUR), "WIND_SHEAR_AND_SPEED_BY_HOUR");
}

TEST(KindNames, ExportFormatMustNameAnExportKind) {
  EXPECT_EQ(GetExportKindFromFormat("NETCDF"), static_cast<std::int32_t>(EExportKind::NETCDF));
  EXPECT_EQ(GetExportKindFromFormat("TIME_SERIES"), 1);
  // Near misses must be refused, not repaired: other letter case, a name that is no format, an
  // empty text, and a leading blank that is not trimmed.
  for (const char* format : {"NetCDF", "NA", "", " JSON"}) {
    try {
      GetExportKindFromFormat(format);
      // Reached only when nothing was thrown; FAIL also leaves the test, so the remaining formats
      // are not tried.
      FAIL() << format;
    } catch (const callbacks::general_exception& e) {
      EXPECT_STREQ(e.what(), "ERROR_EXPORT_SETTINGS_INVALID_FORMAT");
      EXPECT_EQ(e.GetDetail(), "Invalid format type in export settings text archive.");
    }
  }
}

TEST(KindNames, OlderCodesTranslate) {
  struct SCase {
    ELegacyCodeMap map;
    std::int32_t older;
    std::int32_t current;
  };
  // The maps are no plain shift: measurement types -1 to 10 are tested at both ends as one higher,
  // yet 11 becomes 19 and 16 becomes 13. A code must be translated exactly once, because results
  // are themselves older codes: column kind 100 becomes 300, and a second pass would make that
  // 200. Statistic subtypes 3 and 4 swap, so a second pass would undo the first.
  const SCase cases[] = {
      {ELegacyCodeMap::MEASUREMENT_TYPE, -1, 0},         {ELegacyCodeMap::MEASUREMENT_TYPE, 0, 1},
      {ELegacyCodeMap::MEASUREMENT_TYPE, 10, 11},        {ELegacyCodeMap::MEASUREMENT_TYPE, 11, 19},
      {ELegacyCodeMap::MEASUREMENT_TYPE, 12, 16},        {ELegacyCodeMap::MEASUREMENT_TYPE, 16, 13},
      {ELegacyCodeMap::STATISTIC_SUBTYPE, 3, 4},         {ELegacyCodeMap::STATISTIC_SUBTYPE, 4, 3},
      {ELegacyCodeMap::STATISTIC_SUBTYPE, 0, 0},         {ELegacyCodeMap::HEIGHT_UNITS, 0, 23},
      {ELegacyCodeMap::HEIGHT_UNITS, 1, 26},             {ELegacyCodeMap::CALCULATED_COLUMN_KIND, 100, 300},
      {ELegacyCodeMap::CALCULATED_COLUMN_KIND, 300, 200}, {ELegacyCodeMap::CALCULATED_COLUMN_KIND, 604, 1811},
      {ELegacyCodeMap::CALCULATED_COLUMN_KIND, 1550, 1500}, {ELegacyCodeMap::CALCULATED_COLUMN_KIND, 2100, 900},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(ConvertLegacyCode(c.map, c.older), c.current) << c.older;
  }
}

TEST(KindNames, OlderCodesOutsideTheMapsStopTheRead) {
  // 17 and -2 lie just outside the measurement codes -1 and 16 that translate above.
  const std::pair<ELegacyCodeMap, std::int32_t> unknown[] = {{ELegacyCodeMap::MEASUREMENT_TYPE, 17},
                                                             {ELegacyCodeMap::MEASUREMENT_TYPE, -2},
                                                             {ELegacyCodeMap::STATISTIC_SUBTYPE, 5},
                                                             {ELegacyCodeMap::HEIGHT_UNITS, 2},
                                                             {ELegacyCodeMap::CALCULATED_COLUMN_KIND, 110},
                                                             {ELegacyCodeMap::CALCULATED_COLUMN_KIND, 1400}};
  for (const auto& [map, code] : unknown) {
    EXPECT_THROW(ConvertLegacyCode(map, code), callbacks::general_exception) << code;
  }
  // The loop has already required the throw for this pair; this block checks the error key in
  // what() and the detail, which names the map and the code.
  try {
    ConvertLegacyCode(ELegacyCodeMap::MEASUREMENT_TYPE, 17);
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_OPEN_UNKNOWN_LEGACY_CODE");
    EXPECT_EQ(e.GetDetail(), "Unknown measurement type code 17 in a file of an older version.");
  }
}

}  // namespace
