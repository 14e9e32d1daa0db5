// The NetCDF export: the chosen columns with their flags and calibration
// history in one netCDF-4 file of the layout "NDS1.0". The file is written
// under a temporary name beside the target and put in place only once it
// is complete and closed.

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/analysis/statistics/summaries/calibration_history.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/export/column_reader.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/netcdf_export.h"
#include "engine/io/export/netcdf_file.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "platform/file_replacement.h"
#include "platform/netcdf_library.h"

namespace aeolyx_engine_lib {
namespace {

// The text shared by start_time and both calibration period variables. Their int64 values must be
// whole microseconds to agree with it, which is why ticks pass through RoundTicksToMicroseconds
// before they are stored.
constexpr const char* kTimeUnits = "microseconds since 1970-01-01T00:00:00";
constexpr const char* kCalendar = "gregorian";
// The fill value of a channel of no measurement height (a shear parameter):
// readers see it as not known, never as the ground.
constexpr float kHeightNotKnown = -999999.0f;

// Takes the size of the coordinate first and lets the hemisphere letter alone set the sign, so a
// magnitude that already carries a minus is not flipped back. With positive 'N', 33.5 and 'S' give
// -33.5, and so do -33.5 and 'S'. A letter other than the positive one counts as the negative
// hemisphere.
double SignedDegrees(double magnitude, char hemisphere, char positive) {
  return hemisphere == positive ? std::fabs(magnitude) : -std::fabs(magnitude);
}

// The export period: the frame's, narrowed by a specified range only where
// that range's bounds fall inside it.
CDateRange GetNetCDFPeriod(const CDataFrame& frame, const SFileExportSettings& settings) {
  // Each bound is judged on its own. For a frame from 00:00 to 04:00 and a specified range from
  // 01:00 to 05:00, the start moves to 01:00 and the end stays at 04:00. A range wholly outside
  // the frame changes neither bound, so the whole frame is exported.
  SDateTime start = frame.GetStart();
  SDateTime end = frame.GetEnd();
  if (settings.m_eDateRangeType == EDateRangeType::SPECIFIC_DATE_RANGE) {
    const CDateRange& specified = settings.m_drSpecifiedDateRange;
    // Both bounds are tested against the frame's own ends. Without these copies the test of the
    // specified end would see a start that may have been moved already.
    const SDateTime dataStart = start;
    const SDateTime dataEnd = end;
    // The comparisons are strict, so a bound equal to one of the frame's ends leaves the period as
    // it is.
    if (specified.GetStart().IsValid() && date_time_functions::IsBefore(dataStart, specified.GetStart()) &&
        date_time_functions::IsBefore(specified.GetStart(), dataEnd)) {
      start = specified.GetStart();
      // The bound is brought to the time zone of the frame's start, so that the period does not
      // mix the zone of the settings with that of the data.
      date_time_functions::ConvertToTimeZoneOf(start, dataStart);
    }
    if (specified.GetEnd().IsValid() && date_time_functions::IsBefore(dataStart, specified.GetEnd()) &&
        date_time_functions::IsBefore(specified.GetEnd(), dataEnd)) {
      end = specified.GetEnd();
      date_time_functions::ConvertToTimeZoneOf(end, dataStart);
    }
  }
  return CDateRange(start, end);
}

// Parallel arrays with one entry per exported column, in export order. The index into them is the
// position along the channel dimension, the same one used for data_point, flag_status and the
// calibration variables, so every array has to grow together.
struct SChannels {
  std::vector<std::string> m_asIDs, m_asLabels, m_asUnits, m_asTypes, m_asSubtypes;
  std::vector<float> m_afHeights;
  std::vector<std::int32_t> m_aiParents;
};

// Works in two passes: the IDs of all columns come first because a column may link to a mean that
// stands later in the list.
SChannels DescribeChannels(const std::vector<const CDataColumn*>& columns) {
  SChannels channels;
  for (const CDataColumn* column : columns) {
    channels.m_asIDs.push_back(column->GetID());
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const CDataColumn& column = *columns[c];
    channels.m_asLabels.push_back(column.GetLabel(false));
    // Unit code 0 stands for a unit without a code, and the column's own unit text is written in
    // its place.
    channels.m_asUnits.push_back(column.GetUnits().m_iUnits != 0 ? utilities::GetUnitText(column.GetUnits().m_iUnits)
                                                              : column.GetUnits().m_sUnits);
    channels.m_asTypes.emplace_back(GetDefaultTypeNames(static_cast<EMeasurementType>(column.GetType())).m_sName);
    channels.m_asSubtypes.emplace_back(
        GetDefaultSubtypeNames(static_cast<EMeasurementSubtype>(column.GetSubtype())).m_sName);
    channels.m_afHeights.push_back(column.GetKnownHeightInMetres().value_or(kHeightNotKnown));
    // The parent is a position along the channel dimension, counted from 0, not a column ID. A
    // column without a link to a mean is its own parent: with a mean at position 0 and its maximum
    // at 1, linked to it, both get 0.
    std::int32_t parent = static_cast<std::int32_t>(c);
    for (const SColumnLink& link : column.GetLinks()) {
      if (link.m_eKind == LINK_TO_MEAN) {
        const auto it = std::find(channels.m_asIDs.begin(), channels.m_asIDs.end(), link.m_idColumn);
        parent = static_cast<std::int32_t>(it - channels.m_asIDs.begin());
        // The first link to a mean decides; later ones are not looked at.
        break;
      }
    }
    channels.m_aiParents.push_back(parent);
  }
  return channels;
}

// The starts and ends hold one entry per period. The other arrays are flat tables, channel by
// channel with the periods running fastest, as the variables over {channel, calibration_period}
// expect. With 3 periods, channel 2 in period 1 is entry 2 * 3 + 1 = 7.
struct SCalibrationRows {
  std::vector<std::int64_t> m_aiStarts, m_aiEnds;
  std::vector<double> m_adOffsets, m_adSlopes, m_adOrientations;
  std::vector<std::string> m_asSerials;
  std::size_t m_nPeriods = 0;
};

// One row per channel over the common calibration periods of the first
// frame; channels that history does not cover (columns of other datasets)
// get the default calibration, so that every channel has its row.
SCalibrationRows CollectCalibrations(const CDataFrame& frame, const CDateRange& period,
                                     const std::vector<const CDataColumn*>& columns) {
  CVizadivaCalibrationHistory history;
  history.Calculate(frame, period, true, true);
  SCalibrationRows rows;
  rows.m_nPeriods = history.GetRowCount();
  const auto& histories = history.GetColumnHistories();
  // The periods are common to all columns of the history, so the bounds are read from its first
  // column alone. A history without columns gives no bounds.
  if (!histories.empty()) {
    for (const auto& entry : histories.front().m_aPeriods) {
      rows.m_aiStarts.push_back(
          date_time_functions::RoundTicksToMicroseconds(entry.m_drPeriod.GetStart().GetTicks()));
      rows.m_aiEnds.push_back(date_time_functions::RoundTicksToMicroseconds(entry.m_drPeriod.GetEnd().GetTicks()));
    }
  }
  for (const CDataColumn* column : columns) {
    const CVizadivaCalibrationHistory::CColumnCalibrationHistory* found = nullptr;
    // IDs are compared only for columns of this frame. A column of another dataset may carry the
    // same ID and would otherwise be given a calibration that is not its own.
    if (column->GetDataFrame() == &frame) {
      for (const auto& entry : histories) {
        if (entry.m_idColumn == column->GetID()) {
          found = &entry;
          break;
        }
      }
    }
    // Exactly m_nPeriods entries are added for every channel, whether a history was found or not.
    // One entry fewer would shift the rows of all channels after it.
    for (std::size_t p = 0; p < rows.m_nPeriods; ++p) {
      const CCalibrationEvent event =
          found != nullptr && p < found->m_aPeriods.size() ? found->m_aPeriods[p].m_event : CCalibrationEvent();
      rows.m_adSlopes.push_back(event.m_fScale);
      rows.m_adOffsets.push_back(event.m_fOffset);
      rows.m_adOrientations.push_back(event.m_fBoomOrientation);
      rows.m_asSerials.push_back(event.m_sSerialNumber);
    }
  }
  return rows;
}

// Steps in one slice of a channel, and the chunk length along the steps of
// the data and flag variables: each slice fills whole chunks, and beyond
// the frame's own arrays the export holds at most one slice of a channel.
constexpr std::size_t kSliceSteps = std::size_t{1} << 16;

// A channel's values slice by slice: straight from the column's array
// where the slice lies inside it, else read step by step into the buffer.
void PutChannelValues(CNetCDFFile& file, int variable, std::size_t channel, const CColumnReader& reader,
                      std::size_t steps, std::vector<float>& buffer) {
  for (std::size_t first = 0; first < steps; first += kSliceSteps) {
    // The last slice takes what is left: 150000 steps are written as 65536, 65536 and 18928. With
    // no steps the loop does not run and nothing is put.
    const std::size_t count = std::min(kSliceSteps, steps - first);
    const float* values = reader.FindRun(static_cast<std::int64_t>(first), static_cast<std::int64_t>(count));
    if (values == nullptr) {
      // The buffer belongs to the caller and is reused for later slices and channels, so its
      // memory is not allocated anew for each one.
      buffer.resize(count);
      for (std::size_t j = 0; j < count; ++j) {
        buffer[j] = reader[static_cast<std::int64_t>(first + j)];
      }
      values = buffer.data();
    }
    // The first list is the corner of the block and the second its extent: one channel, and count
    // steps from step first.
    file.PutBlock(variable, {channel, first}, {1, count}, values);
  }
}

// A channel's flag status slice by slice, one byte per step and flag.
void PutChannelFlags(CNetCDFFile& file, int variable, std::size_t channel, const CDataColumn& column,
                     const std::vector<std::string>& flagNames, const CSmartSegment& grid, std::size_t steps,
                     std::vector<std::uint8_t>& buffer) {
  const std::size_t flagCount = flagNames.size();
  // The masks are made once for the whole grid, ahead of the slices. A flag that the column has no
  // segments of keeps an empty mask.
  std::vector<std::vector<bool>> masks(flagCount);
  for (std::size_t f = 0; f < flagCount; ++f) {
    if (const CSegmentChain* chain = column.GetFlaggedSegments().FindChain(flagNames[f])) {
      masks[f] = chain->GetTimeStepMask(grid);
    }
  }
  for (std::size_t first = 0; first < steps; first += kSliceSteps) {
    const std::size_t count = std::min(kSliceSteps, steps - first);
    // Clears what the slice before left behind. The loops below write only as far as a mask
    // reaches, so steps beyond it, and flags with an empty mask, stay 0 through this line.
    buffer.assign(count * flagCount, 0);
    for (std::size_t f = 0; f < flagCount; ++f) {
      const std::vector<bool>& mask = masks[f];
      for (std::size_t j = 0; j < count && first + j < mask.size(); ++j) {
        // The flags of one step lie side by side, as flag is the last dimension of flag_status.
        // With 3 flags, flag 1 of step 2 in the slice is byte 2 * 3 + 1 = 7.
        buffer[j * flagCount + f] = mask[first + j] ? 1 : 0;
      }
    }
    file.PutBlock(variable, {channel, first, 0}, {1, count, flagCount}, buffer.data());
  }
}

// Gathers everything about the columns first, then opens the replacement file, defines the layout,
// puts the values and commits. Failures found here are reported and return false, apart from a
// missing library, which throws. The preview flag has no effect: the whole period is written.
bool WriteNetCDF(CWorkbookExporter& exporter, bool /*preview*/) {
  const SFileExportSettings& settings = exporter.GetSettings();
  const platform::SNetCDFFunctions* library = platform::LoadNetCDFLibrary();
  if (library == nullptr) {
    // The error goes to the log and to the receiver before it is thrown, so the reason is on
    // record whatever the caller does with the exception.
    const callbacks::general_exception error("ERROR_EXPORT_UNKNOWN", "Could not load the NetCDF library", 3);
    exporter.WriteToLog("Could not load the NetCDF library");
    exporter.ReportException(error);
    throw error;
  }

  std::vector<const CDataColumn*> columns;
  if (settings.m_oakColumnsToExport.has_value()) {
    for (const TriKey& key : *settings.m_oakColumnsToExport) {
      // A key that no longer leads to a column is passed over without a message. Only when none is
      // left, or no list was set at all, does the export fail below.
      if (const CDataColumn* column = exporter.GetWorkbook().GetDataColumn(key)) {
        columns.push_back(column);
      }
    }
  }
  if (columns.empty()) {
    exporter.ReportError("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT", settings.m_sFileName, 3);
    return false;
  }
  // The first column's frame speaks for the whole file: it gives the period, time step, flag list,
  // location, time zone and calibration periods. The order of the chosen columns therefore matters
  // when they come from several datasets.
  const CDataFrame* frame = columns.front()->GetDataFrame();
  if (frame == nullptr || frame->GetDataset() == nullptr) {
    exporter.ReportError("ERROR_EXPORT_NO_DATASET_OF_FIRST_COLUMN", columns.front()->GetID(), 3);
    return false;
  }

  const std::string creationTime =
      date_time_functions::FormatDateTime(date_time_functions::ToLocalTime(SDateTime::Now()), 2, 5, ' ', true, false);
  const CDateRange period = GetNetCDFPeriod(*frame, settings);
  // The one time grid of the file. Values and flag masks of every column are read on it, so all
  // channels have the same number of steps, also those of other datasets.
  const CSmartSegment grid(period, frame->GetTimeStep());
  const auto steps = static_cast<std::size_t>(grid.GetNumberOfTimeSteps());
  const std::size_t channelCount = columns.size();
  const SChannels channels = DescribeChannels(columns);

  // The position of a flag in this list is its index along the flag dimension, and both arrays are
  // filled in step to keep names and inclusion marks together. A flag known only to another
  // dataset is not in the list and is not written.
  std::vector<std::string> flagNames;
  std::vector<std::uint8_t> flagInclusion;
  for (const CFlag& flag : frame->GetFlagManager().GetFlagList()) {
    flagNames.push_back(flag.m_sFlagID);
    flagInclusion.push_back(flag.m_bIncludeInCalculations ? 1 : 0);
  }
  const std::size_t flagCount = flagNames.size();

  // Stamps of the steps by the time-stamp meaning.
  const std::int64_t step = grid.GetTimeStep();
  // Stays 0 for any meaning but 2 and 3, which stamps each step at its beginning.
  std::int64_t offsetMicroseconds = 0;
  if (settings.m_iTimeStampMeaning == 2) {
    // The middle of the step, rounded up when the step is an odd number of microseconds: 5 gives 5
    // - 2 = 3. A ten-minute step of 600000000 gives 300000000.
    offsetMicroseconds = step - step / 2;
  } else if (settings.m_iTimeStampMeaning == 3) {
    offsetMicroseconds = step;
  }
  std::vector<std::int64_t> stamps(steps);
  const std::int64_t startTicks = grid.GetStart().GetTicks();
  for (std::size_t j = 0; j < steps; ++j) {
    // The step and offset are in microseconds and a tick is a tenth of one, hence the factor 10.
    // With ten-minute steps stamped at their end, step 2 lies (2 * 600000000 + 600000000) * 10 =
    // 18000000000 ticks, or 30 minutes, after the start.
    stamps[j] = date_time_functions::RoundTicksToMicroseconds(
        startTicks + (static_cast<std::int64_t>(j) * step + offsetMicroseconds) * 10);
  }

  const SCalibrationRows calibration = CollectCalibrations(*frame, period, columns);
  const CLocation& location = frame->GetMetadata().m_location;

  // Opened only after the columns have been checked and described, so a refused export does not
  // get as far as the target. Each return before Commit leaves the file under its old name as it
  // was.
  platform::CFileReplacement replacement(settings.m_sFileName);
  if (!replacement.IsOpen()) {
    exporter.ReportError("ERROR_EXPORT_UNABLE_TO_WRITE_FILE",
                         settings.m_sFileName + ": " + replacement.GetErrorText(), 3);
    return false;
  }
  {
    // The block ends the life of the netCDF file object before Commit puts the result in place.
    CNetCDFFile file(*library, settings.m_sFileName);
    file.PutAttribute(kNetCDFGlobal, "schema", std::string("NDS1.0"));
    file.PutAttribute(kNetCDFGlobal, "creator", GetUserPreferences().GetProductName());
    file.PutAttribute(kNetCDFGlobal, "creator_version", utilities::GetVersionText());
    file.PutAttribute(kNetCDFGlobal, "creation_time", creationTime);
    file.PutAttribute(kNetCDFGlobal, "dataset_name", frame->GetDatasetID());
    file.PutAttribute(kNetCDFGlobal, "dataset_description", frame->GetMetadata().m_sSiteDescription);
    // A location not known (never given, or dropped as off the globe) is
    // left out: its zero coordinates would name a real place.
    if (location.IsKnown()) {
      file.PutAttribute(kNetCDFGlobal, "dataset_latitude",
                        SignedDegrees(location.m_DD.m_dLatitude, location.m_DD.m_cLatitudeHemisphere, 'N'));
      file.PutAttribute(kNetCDFGlobal, "dataset_latitude_units", std::string("degrees"));
      file.PutAttribute(kNetCDFGlobal, "dataset_longitude",
                        SignedDegrees(location.m_DD.m_dLongitude, location.m_DD.m_cLongitudeHemisphere, 'E'));
      file.PutAttribute(kNetCDFGlobal, "dataset_longitude_units", std::string("degrees"));
    }
    // So is an elevation never given: 0 would read as a measured sea level.
    if (const std::optional<float> elevation = location.FindElevationInMetres()) {
      file.PutAttribute(kNetCDFGlobal, "dataset_elevation", static_cast<double>(*elevation));
      file.PutAttribute(kNetCDFGlobal, "dataset_elevation_units", std::string("meter"));
    }
    file.PutAttribute(kNetCDFGlobal, "time_zone_offset", frame->GetReferenceDate().GetOffsetOrZero());
    file.PutAttribute(kNetCDFGlobal, "time_zone_offset_units", std::string("minutes"));
    // In microseconds like the grid's step, and cast to a fixed 64-bit type so that the attribute
    // has the same type on every platform.
    file.PutAttribute(kNetCDFGlobal, "time_step_length", static_cast<std::uint64_t>(frame->GetTimeStep()));
    file.PutAttribute(kNetCDFGlobal, "time_step_length_units", std::string("microseconds"));

    // The dimensions come first because the variables below are defined by their identifiers.
    const int timeDim = file.DefineDimension("time_step", steps);
    const int channelDim = file.DefineDimension("channel", channelCount);
    const int flagDim = file.DefineDimension("flag", flagCount);
    const int periodDim = file.DefineDimension("calibration_period", calibration.m_nPeriods);

    const int startTime = file.DefineVariable("start_time", NETCDF_INT64, {timeDim});
    const int channelID = file.DefineVariable("channel_id", NETCDF_STRING, {channelDim});
    const int channelLabel = file.DefineVariable("channel_label", NETCDF_STRING, {channelDim});
    const int channelUnits = file.DefineVariable("channel_units", NETCDF_STRING, {channelDim});
    const int channelType = file.DefineVariable("channel_type", NETCDF_STRING, {channelDim});
    const int channelSubtype = file.DefineVariable("channel_subtype", NETCDF_STRING, {channelDim});
    const int channelHeight = file.DefineVariable("channel_height", NETCDF_FLOAT, {channelDim});
    const int channelParent = file.DefineVariable("channel_parent", NETCDF_INT, {channelDim});
    const int flagName = file.DefineVariable("flag_name", NETCDF_STRING, {flagDim});
    const int flagIncluded = file.DefineVariable("flag_inclusion", NETCDF_UBYTE, {flagDim});
    // The channel comes before the time, so the steps of one channel lie in a row and can be put
    // slice by slice. Swapping the dimensions would also mean changing PutChannelValues and the
    // chunks.
    const int dataPoint = file.DefineVariable("data_point", NETCDF_FLOAT, {channelDim, timeDim});
    const int periodStart = file.DefineVariable("calibration_period_start_time", NETCDF_INT64, {periodDim});
    const int periodEnd = file.DefineVariable("calibration_period_end_time", NETCDF_INT64, {periodDim});
    const int offset = file.DefineVariable("calibration_offset", NETCDF_DOUBLE, {channelDim, periodDim});
    const int slope = file.DefineVariable("calibration_slope", NETCDF_DOUBLE, {channelDim, periodDim});
    const int serial = file.DefineVariable("calibration_serial", NETCDF_STRING, {channelDim, periodDim});
    const int orientation = file.DefineVariable("calibration_orientation", NETCDF_DOUBLE, {channelDim, periodDim});
    const int status = file.DefineVariable("flag_status", NETCDF_UBYTE, {channelDim, timeDim, flagDim});
    // A short period gets a chunk of its own length: 1000 steps give 1000, 150000 give 65536. The
    // chunk spans a single channel, so reading one channel does not unpack the others.
    const std::size_t sliceSteps = std::min(steps, kSliceSteps);
    // A chunk length must be at least 1, so nothing is set for a period of no steps, nor for
    // flag_status when the frame has no flags.
    if (sliceSteps > 0) {
      file.DefineChunks(dataPoint, {1, sliceSteps});
      if (flagCount > 0) {
        file.DefineChunks(status, {1, sliceSteps, flagCount});
      }
    }

    file.PutAttribute(dataPoint, "long_name", std::string("calibrated data points"));
    file.PutAttribute(dataPoint, "missing_value", -999999.0f);
    file.PutAttribute(startTime, "units", std::string(kTimeUnits));
    file.PutAttribute(startTime, "calendar", std::string(kCalendar));
    file.PutAttribute(channelHeight, "units", std::string("meter"));
    // Only a file with a channel of no height says what marks one, so that
    // the files of measured heights alone keep their form.
    if (std::find(channels.m_afHeights.begin(), channels.m_afHeights.end(), kHeightNotKnown) !=
        channels.m_afHeights.end()) {
      // The value has the variable's own type, float, as netCDF demands of _FillValue, and it is
      // set before any height is written.
      file.PutAttribute(channelHeight, "_FillValue", kHeightNotKnown);
    }
    file.PutAttribute(channelParent, "long_name", std::string("id of parent channel"));
    file.PutAttribute(flagIncluded, "long_name",
                      std::string("specifies whether a value flagged with the flag should be included in "
                                  "calculations. 0 = no, 1 = yes"));
    file.PutAttribute(periodStart, "units", std::string(kTimeUnits));
    file.PutAttribute(periodStart, "calendar", std::string(kCalendar));
    file.PutAttribute(periodEnd, "units", std::string(kTimeUnits));
    file.PutAttribute(periodEnd, "calendar", std::string(kCalendar));
    file.PutAttribute(status, "long_name",
                      std::string("indicates whether each flag applies to each channel in each time step. 0 = "
                                  "no, 1 = yes"));
    // Dimensions, variables, chunks and attributes are all settled above this line; from here on
    // only values are put.
    file.EndDefinitions();

    // Each Put hands over a whole variable, so the array must hold as many entries as the
    // variable's dimensions multiply to.
    file.Put(startTime, stamps);
    file.Put(channelID, channels.m_asIDs);
    file.Put(channelLabel, channels.m_asLabels);
    file.Put(channelUnits, channels.m_asUnits);
    file.Put(channelType, channels.m_asTypes);
    file.Put(channelSubtype, channels.m_asSubtypes);
    file.Put(channelHeight, channels.m_afHeights);
    file.Put(channelParent, channels.m_aiParents);
    file.Put(periodStart, calibration.m_aiStarts);
    file.Put(periodEnd, calibration.m_aiEnds);
    file.Put(flagName, flagNames);
    file.Put(flagIncluded, flagInclusion);
    std::vector<float> valueSlice;
    for (std::size_t c = 0; c < channelCount; ++c) {
      // The reader is made for one channel at a time and lets go of it before the next; only the
      // slice buffer is carried along.
      PutChannelValues(file, dataPoint, c, CColumnReader(*columns[c], grid), steps, valueSlice);
    }
    file.Put(offset, calibration.m_adOffsets);
    file.Put(slope, calibration.m_adSlopes);
    file.Put(serial, calibration.m_asSerials);
    file.Put(orientation, calibration.m_adOrientations);
    // Without flags the last dimension has no entries and there is no status to put.
    if (flagCount > 0) {
      std::vector<std::uint8_t> flagSlice;
      for (std::size_t c = 0; c < channelCount; ++c) {
        PutChannelFlags(file, status, c, *columns[c], flagNames, grid, steps, flagSlice);
      }
    }
    // Finishes the file into the replacement's stream. This has to come before Commit, which would
    // otherwise put an unfinished file in the target's place.
    file.Close(replacement.GetStream());
  }
  // Only a successful Commit makes the export a success; a failure is reported with the
  // replacement's own error text.
  if (!replacement.Commit()) {
    exporter.ReportError("ERROR_EXPORT_UNABLE_TO_WRITE_FILE",
                         settings.m_sFileName + ": " + replacement.GetErrorText(), 3);
    return false;
  }
  return true;
}

}  // namespace

void RegisterNetCDFExport() {
  // Static because the registry is handed its address: the entry has to outlive this call.
  // WriteNetCDF is local to this source, so other code reaches it through this pointer.
  static const SExportWriter writer{&WriteNetCDF, true};
  RegisterExportWriter(EExportKind::NETCDF, "NETCDF", &writer);
}

}  // namespace aeolyx_engine_lib
