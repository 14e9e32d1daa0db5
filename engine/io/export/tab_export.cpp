// The observed-wind-climate TAB export (kind 3): a title line, the site's
// position and height, the sector count, the sector frequencies, then one
// line per speed bin with its upper edge and a frequency (per mille) or an
// occurrence count per sector. Numbers are never grouped: the programs that
// read the file take "1,000" for two fields.

#include <cmath>
#include <optional>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/frequency_table.h"
#include "engine/io/export/speed_series_columns.h"
#include "engine/io/export/tab_export.h"
#include "engine/io/export/tab_file_property_comparison.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/site/location.h"

namespace aeolyx_engine_lib {
namespace {

// Digits the target needs, at most four significant ones.
std::string ScaledMeanText(float mean) {
  const int order = utilities::GetOrderOfMagnitude(std::fabs(mean));
  const auto decimals = static_cast<int>(utilities::GetDecimalPlacesNeeded(std::fabs(mean), std::max(0, 4 - order)));
  return utilities::FormatFixed(mean, std::min(decimals, 12));
}

void WriteTitleLine(std::ostream& file, const SFileExportSettings& settings, const CDataColumn& speed,
                    const CDataColumn& direction) {
  file << settings.m_sDocumentTitle << " | '" << speed.GetLabel(false) << "' | '" << direction.GetLabel(false) << "'";
  if (settings.m_bRemoveSeasonalBias) {
    file << " | Seasonal bias removed";
  }
  if (settings.m_bScaleToWindSpeed) {
    file << " | Scaled to mean of " << ScaledMeanText(settings.m_fScaledWindSpeed) << " m/s";
  }
  file << " | " << GetExportCreatedText(true);
  file << '\n';
}

void WritePositionLine(std::ostream& file, const CDataFrame& frame, const CDataColumn& speed) {
  const CLocation& location = frame.GetMetadata().m_location;
  const double latitude = (location.m_DD.m_cLatitudeHemisphere == 'S' ? -1.0 : 1.0) *
                          std::fabs(location.m_DD.m_dLatitude);
  const double longitude = (location.m_DD.m_cLongitudeHemisphere == 'W' ? -1.0 : 1.0) *
                           std::fabs(location.m_DD.m_dLongitude);
  file << '\t' << utilities::FormatFixed(latitude, 7) << '\t' << utilities::FormatFixed(longitude, 7) << '\t'
       << utilities::FormatFixed(speed.GetHeightInMetres(), 1) << '\n';
}

// A figure of the table, which holds -1 for one it could not make (a power
// density without its column): no mean or power density is negative.
std::optional<float> KnownFigure(float figure) {
  return figure < 0.0f ? std::nullopt : std::optional<float>(figure);
}

// The table's mean power density at the mean density of the frame's first
// air-density column; the series' own when there is none.
float GetTableMeanWPD(const CVizadivaTabFile& table, const CDataFrame& frame, const CFilterCriteria& filter,
                      float seriesMeanWPD) {
  const CDataColumn* density = CDataFrameQuery(&frame).FindCalculatedColumnOfKind(kCalculatedTypeAirDensity);
  if (density == nullptr) {
    return seriesMeanWPD;
  }
  const float rho = GetFilteredColumnMean(*density, filter, {});
  if (!(rho > 0.0f)) {
    return seriesMeanWPD;
  }
  const std::vector<float>& edges = table.GetBinEdges();
  double wpd = 0.0;
  for (std::size_t b = 0; b < table.GetBins(); ++b) {
    const double midpoint = 0.5 * (static_cast<double>(edges[b]) + edges[b + 1]);
    wpd += 0.5 * rho * midpoint * midpoint * midpoint * table.GetData().GetBinFrequency(b);
  }
  return static_cast<float>(wpd);
}

bool WriteTabFile(CWorkbookExporter& exporter, bool /*preview: the table is written whole*/) {
  const SFileExportSettings& settings = exporter.GetSettings();
  CWorkbook& workbook = exporter.GetWorkbook();
  const CDataColumn* speed = workbook.GetDataColumn(settings.m_kSpdColumn);
  const CDataColumn* direction = workbook.GetDataColumn(settings.m_kDirColumn);
  const CDataFrame* frame = speed == nullptr ? nullptr : speed->GetDataFrame();
  if (direction == nullptr || frame == nullptr || workbook.GetDataset(settings.m_kSpdColumn.m_sDatasetID) == nullptr) {
    exporter.ReportError("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT", settings.m_sFileName, 3);
    return false;
  }
  if (!CheckExportLocationKnown(exporter, *frame)) {
    return false;
  }
  const CFilterCriteria filter = MakeFrameExportFilter(exporter, *frame);
  CBinSettings bins;
  if (settings.m_fFileBinSize > 0.0f) {
    bins.m_fBinWidth.SetValue(settings.m_fFileBinSize);
  }
  bins.m_bFirstBinHalfWidth = settings.m_bFirstBinHalfSize;
  CVizadivaSettings unitSettings;
  unitSettings.m_idDataset = settings.m_kSpdColumn.m_sDatasetID;
  unitSettings.m_kValueColumn = settings.m_kSpdColumn;
  unitSettings.m_kBinColumn = settings.m_kSpdColumn;
  unitSettings.m_kSecondBinColumn = settings.m_kSpdColumn;
  unitSettings.m_kWDColumn = settings.m_kDirColumn;
  unitSettings.m_iSectors = static_cast<std::uint64_t>(std::max<std::int64_t>(settings.m_nDirectionSectors, 0));
  unitSettings.m_FilterCriteria = filter;
  unitSettings.m_BinSettings = bins;

  CVizadivaTabFile table;
  table.SetCallbackReceiver(exporter.GetReceiver());
  table.m_bRemoveSeasonalBias = settings.m_bRemoveSeasonalBias;
  if (settings.m_bOffsetWindDirection) {
    table.m_bOffsetDirections = true;
    table.m_fDirectionOffset = settings.m_fWindDirectionOffset;
  }
  if (!table.Calculate(workbook, unitSettings, settings.m_bScaleToWindSpeed ? settings.m_fScaledWindSpeed : -1.0f)) {
    const bool rightKinds = speed->GetMeasurementType() == EMeasurementType::HWS &&
                            speed->GetSubtype() == static_cast<std::int32_t>(EMeasurementSubtype::MEAN) &&
                            direction->GetMeasurementType() == EMeasurementType::WD &&
                            direction->GetSubtype() == static_cast<std::int32_t>(EMeasurementSubtype::MEAN);
    exporter.ReportError(rightKinds ? "ERROR_EXPORT_FREQUENCY_TABLE_NOT_CALCULATED"
                                    : "ERROR_EXPORT_FREQUENCY_TABLE_COLUMNS",
                         speed->GetLabel(true) + ", " + direction->GetLabel(true), 3);
    return false;
  }

  if (auto* comparison = static_cast<CTabFilePropertyComparison*>(exporter.GetPreviewResults())) {
    comparison->m_onTimeSteps = table.GetValueCount();
    comparison->m_ofMeanSpeed = KnownFigure(table.GetMeanSpeed());
    comparison->m_ofMoMMSpeed = KnownFigure(table.GetMoMMSpeed());
    comparison->m_ofMeanWPD = KnownFigure(table.GetMeanWPD());
    comparison->m_ofMoMMWPD = KnownFigure(table.GetMoMMWPD());
    comparison->m_ofTabMeanSpeed = KnownFigure(table.GetTableMeanSpeed());
    comparison->m_ofTabMeanWPD = KnownFigure(GetTableMeanWPD(table, *frame, filter, table.GetMeanWPD()));
  }

  std::ostream& file = exporter.GetFile();
  WriteTitleLine(file, settings, *speed, *direction);
  WritePositionLine(file, *frame, *speed);
  file << "\t\t" << settings.m_nDirectionSectors << "\t1.00\t0.00\n";
  file << "\t\t";
  for (std::size_t k = 0; k < table.GetSectors(); ++k) {
    file << '\t' << table.GetSectorFrequencyText(k);
  }
  file << '\n';
  for (std::size_t b = 0; b < table.GetBins(); ++b) {
    file << table.GetBinUpperEdgeText(b);
    for (std::size_t k = 0; k < table.GetSectors(); ++k) {
      file << '\t';
      if (settings.m_iOccurrencesOrFrequencies != 0) {
        file << table.GetFrequencyText(b, k);
      } else {
        file << utilities::UInt64ToString(static_cast<std::uint64_t>(table.GetData().GetCellCount(b, k)));
      }
    }
    file << '\n';
  }
  return true;
}

}  // namespace

void RegisterTabExport() {
  static const SExportWriter writer{&WriteTabFile, false};
  RegisterExportWriter(EExportKind::TAB, "TAB", &writer);
}

}  // namespace aeolyx_engine_lib
