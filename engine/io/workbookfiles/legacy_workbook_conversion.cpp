// An older workbook, read whole, becomes one dataset of the import's
// workbook: its frame settings, site, flags, columns with their values,
// flagged steps and calibrations, its notes and flag rules, and its
// history as revisions.
#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer_import.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/foundation/threads/sole_holder.h"
#include "engine/io/workbookfiles/history_record_conversion.h"
#include "engine/io/workbookfiles/legacy/legacy_archive.h"
#include "engine/io/workbookfiles/legacy/legacy_data_column.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_values.h"
#include "engine/io/workbookfiles/legacy_append_settings_conversion.h"
#include "engine/io/workbookfiles/legacy_workbook_translation.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/flags/flag_rule_manager.h"
#include "engine/model/flags/legacy_flag_rule_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/flags/legacy_flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/site/coordinate_range.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {
namespace legacy_workbook {

using LegacyFileOpen::SLegacyDataColumn;
using LegacyFileOpen::SLegacyWindDataSequence;

// Whole degrees without their sign; a damaged file's lowest integer, which
// has no positive twin, lies off the globe either way.
std::int32_t WholeMagnitude(std::int32_t value) {
  return value == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                           : (value < 0 ? -value : value);
}

// Marks a step without a value. It pads columns shorter than the frame and fills calculated
// columns until they are computed.
constexpr float kMissing = -999999.0F;
// Chains whose flag id has no entry in the name map are gathered under this one flag, so their
// steps stay flagged.
constexpr char kUnknownFlag[] = "Unknown v4 Flag";

// The older codes of the fixed tables; a code outside its table is a
// lookup error, as for any damaged file.
std::int32_t MapCode(std::int32_t code, const std::map<std::int32_t, std::int32_t>& table, const char* what) {
  const auto found = table.find(code);
  if (found == table.end()) {
    throw std::out_of_range(std::string("No current code for the older ") + what + " " + std::to_string(code));
  }
  return found->second;
}

// A stored code of a closed range, as the current enumeration takes it.
template <typename TEnum>
TEnum CheckedCode(std::int32_t code, std::int32_t first, std::int32_t last, const char* what) {
  // Unlike a plain upper limit, the lower end is given too, because the time-interval units start
  // at -1. The cast keeps the number, so the older and current codes must agree over the whole
  // range.
  if (code < first || code > last) {
    throw std::out_of_range(std::string("No current code for the older ") + what + " " + std::to_string(code));
  }
  return static_cast<TEnum>(code);
}

// A code outside 0 to `last` falls back on the user's preference instead of throwing as MapCode
// does. With last 3 and offset 1, as for the Weibull fit, 0 to 3 become 1 to 4 and a 7 gives the
// preferred method.
std::int32_t MapMethod(std::int32_t code, std::int32_t last, std::int32_t offset, std::int32_t preferred) {
  return code >= 0 && code <= last ? code + offset : preferred;
}

// The length of the longest measured column. Calculated columns have no say, and a file without
// measured values gives 0, for which ConvertLegacyColumn leaves the calculated columns out.
std::int64_t FrameStepsOf(const SLegacyWindDataSequence& legacy) {
  std::size_t steps = 0;
  for (const SLegacyDataColumn& column : legacy.m_aColumns) {
    if (!column.m_pDefinition && column.m_pValues) {
      steps = std::max(steps, column.m_pValues->size());
    }
  }
  return static_cast<std::int64_t>(steps);
}

// The values of a measured column, moved when nothing else shares them
// (the reader lets derived columns share one list), padded to the frame's
// steps so that every column of the frame has the same length.
std::vector<float> TakeValues(const SLegacyDataColumn& legacy, std::int64_t steps) {
  std::vector<float> values;
  if (legacy.m_pValues) {
    // The swap empties the older record's list even though the record is const, since only the
    // pointer to the list is const here. The frame's steps must therefore be counted before the
    // first column is taken, and a column cannot be taken twice.
    if (utilities::HoldsAlone(legacy.m_pValues)) {
      values.swap(*legacy.m_pValues);
    } else {
      values = *legacy.m_pValues;
    }
  }
  // Only lengthens: `steps` comes from FrameStepsOf, the longest of the measured columns. A column
  // without a value list becomes one made wholly of missing values.
  values.resize(static_cast<std::size_t>(steps), kMissing);
  return values;
}

// The pairs (first, last) of an older chain as segments: a pair that
// starts right after the last segment extends it, one that starts inside
// it is passed over, and the steps beyond the frame are cut off.
CSegmentChain ChainFromPairs(const LegacyFileOpen::SLegacySegmentChain& legacy, std::int64_t frameSteps) {
  const auto& reference = legacy.m_timeReference;
  // The chain brings its own time reference, which is used here in place of the frame's; only the
  // number of steps comes from the frame.
  const SDateTime start = ConvertLegacyDateTime(reference.m_start, reference.m_utcOffset);
  const std::int64_t step = static_cast<std::int64_t>(reference.m_iTimeStepMinutes) * kMicrosecondsPerMinute;
  CSegmentChain chain(CTimeContext(start, step));
  // A start that is no date or a step of 0 or less leaves no usable grid. The chain is returned
  // empty and the caller skips it.
  if (!start.IsValid() || step <= 0) {
    return chain;
  }
  std::vector<CSegment> segments;
  for (const auto& [first, last] : legacy.m_aSegments) {
    // In a frame of 100 steps the pair (95, 120) becomes 95 to 99 and (-3, 4) becomes 0 to 4.
    const std::int64_t begin = std::max<std::int64_t>(first, 0);
    const std::int64_t end = std::min<std::int64_t>(last, frameSteps - 1);
    // Covers a pair wholly beyond the frame, such as (100, 110) in 100 steps, which is cut to an
    // end of 99, and also a pair stored backwards.
    if (end < begin) {
      continue;
    }
    // The pairs (0, 4), (5, 9), (7, 12) and (20, 21) give 0 to 9 and 20 to 21: the second extends
    // the first, the third starts inside it and is skipped whole, and the fourth opens a new
    // segment. The pairs are expected in ascending order, as one that starts before the last
    // segment is skipped too.
    if (segments.empty() || begin > segments.back().m_iLast + 1) {
      segments.emplace_back(begin, end);
    } else if (begin == segments.back().m_iLast + 1) {
      segments.back().m_iLast = end;
    }
  }
  // Appended only now because the last segment can still grow until the following pair has been
  // read.
  for (const CSegment& segment : segments) {
    chain.AppendSegment(segment);
  }
  return chain;
}

// Turns an older handle into either a column ID or a wildcard code. The name wins when the handle
// is marked valid or its index is no selector; otherwise an index in the selector range becomes
// the code. Index 5 with the name "Speed" thus gives the column when marked valid and wildcard 5
// when not.
CColumnExpressionForFlagRule ExpressionFromHandle(const LegacyFileOpen::SLegacyColumnHandle& handle) {
  constexpr std::int32_t kFirstSelector = 1;
  constexpr std::int32_t kLastSelector = 930;
  const bool selector = handle.m_iColumnIndex >= kFirstSelector && handle.m_iColumnIndex <= kLastSelector;
  SDataColumnHandleV5 current;
  if ((handle.m_bValid != 0 || !selector) && !handle.m_sColumnName.empty()) {
    // The name passes through the same cleaning as in ConvertLegacyColumn, so that the rule's ID
    // matches the column's.
    current.m_sColumnID = MakeImportedID(handle.m_sColumnName);
  } else if (selector) {
    current.m_iWildcardCode = handle.m_iColumnIndex;
  } else {
    // Neither a usable name nor a selector: the expression stays empty, and no error is raised.
    return {};
  }
  return CColumnExpressionForFlagRule(current);
}

}  // namespace legacy_workbook
}  // namespace

// Up to older code 10 the current code is one higher, but from 11 on the order differs (11 becomes
// 19, 13 becomes 12), so the table cannot be replaced by an offset. A code missing from it throws
// std::out_of_range.
std::int32_t GetCurrentMeasurementType(std::int32_t legacyType) {
  return legacy_workbook::MapCode(legacyType,
                                  {{-1, 0},
                                   {0, 1},
                                   {1, 2},
                                   {2, 3},
                                   {3, 4},
                                   {4, 5},
                                   {5, 6},
                                   {6, 7},
                                   {7, 8},
                                   {8, 9},
                                   {9, 10},
                                   {10, 11},
                                   {11, 19},
                                   {12, 16},
                                   {13, 12},
                                   {14, 15},
                                   {15, 14},
                                   {16, 13}},
                                  "column type");
}

// The codes agree except that 3 and 4 change places.
std::int32_t GetCurrentMeasurementSubtype(std::int32_t legacySubtype) {
  return legacy_workbook::MapCode(legacySubtype, {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 3}}, "column subtype");
}

// Dataset IDs, column IDs and the columns named in flag rules are all made here, so a change to
// the cleaning affects them together and the rules still find their columns.
std::string MakeImportedID(const std::string& text) {
  std::string id = utilities::CleanLabel(text);
  // The ends are trimmed after the cleaning, so that hyphens it leaves there are removed as well.
  utilities::TrimLeft(id, '-');
  utilities::TrimRight(id, '-');
  return id;
}

// The zone is stored as a date type but read as a span of time. An invalid date gives a default
// SDateTime whatever the zone says, and an unreadable zone gives a date without an offset.
SDateTime ConvertLegacyDateTime(const LegacyFileOpen::SLegacyDate& date, const LegacyFileOpen::SLegacyDate& zone) {
  const STimePoint point = date.ToTimePoint();
  if (!point.m_bValid) {
    return {};
  }
  std::optional<std::int32_t> minutes;
  if (const std::optional<std::int64_t> ticks = zone.ToSpanTicks()) {
    // Rounded to the nearest minute, so a span that is slightly off, such as -59.6 minutes,
    // becomes -60 and is not cut to -59.
    const double rounded = std::round(static_cast<double>(*ticks) / static_cast<double>(kTicksPerMinute));
    // An offset beyond a day either way is no time zone.
    if (std::abs(rounded) <= kMinutesPerDay) {
      // The limit just tested also keeps this cast within the range of the integer.
      minutes = static_cast<std::int32_t>(rounded);
    }
  }
  return SDateTime(minutes, point);
}

// Both ends are read with the range's third date as their offset from UTC.
CDateRange ConvertLegacyDateRange(const LegacyFileOpen::SLegacyDateRange& range) {
  return CDateRange(ConvertLegacyDateTime(range.m_start, range.m_third),
                    ConvertLegacyDateTime(range.m_end, range.m_third));
}

// The current codes start one higher than the older ones; a code outside 0 to 3 takes the user's
// default.
std::int32_t GetCurrentWeibullFitMethod(std::int32_t legacyCode) {
  return legacy_workbook::MapMethod(legacyCode, 3, 1, GetUserPreferences().GetDefaultWeibullFitAlgorithm());
}

CStatsDataColumn ConvertLegacyColumnStatistics(const LegacyFileOpen::SLegacyColumnStats& legacy) {
  CStatsDataColumn stats;
  // A negative count from a damaged record becomes 0 before the unsigned cast, which would
  // otherwise make it enormous. The possible time steps below are treated alike.
  stats.m_nCount = static_cast<std::uint64_t>(std::max(legacy.m_nCount, 0));
  stats.m_fMean = legacy.m_fMean;
  stats.m_fMin = legacy.m_fMin;
  stats.m_fMax = legacy.m_fMax;
  stats.m_fSD = legacy.m_fFifth;
  stats.m_nPossibleTimeSteps = static_cast<std::uint64_t>(std::max(legacy.m_iSixth, 0));
  // The two means of monthly means come before the Weibull block; the
  // older record kept no median.
  stats.m_fMoMMWithCFs = legacy.m_afFurther[0];
  stats.m_fMoMMSansCFs = legacy.m_afFurther[1];
  // The last two further figures are the distribution's parameters and the record's last integer
  // is the fit code. An unknown code does not fail here, as the preferred method takes its place.
  stats.m_Weibull = CWeibullDistribution(legacy.m_afFurther[2], legacy.m_afFurther[3],
                                         GetCurrentWeibullFitMethod(legacy.m_iLast));
  return stats;
}

// Translates a column's position in the older file to its current ID. Negative means no column and
// gives an empty text, as does a column that was left out and stands in the map as null. A
// position the map never held throws std::out_of_range.
std::string GetConvertedColumnID(std::int64_t index, const std::map<std::uint64_t, CDataColumn*>& columns) {
  if (index < 0) {
    return {};
  }
  const CDataColumn* column = columns.at(static_cast<std::uint64_t>(index));
  return column != nullptr ? column->GetID() : std::string();
}

void CWorkbookImporter::ConvertLegacyData(const LegacyFileOpen::SLegacyWindDataSequence& legacy, CWorkbook& workbook,
                                          CModResultsFileImport& results) {
  SLegacyTranslation translation;
  // The dataset is filled before it joins the workbook, so an exception on the way leaves the
  // workbook without a partial dataset.
  auto dataset = std::make_unique<CDataset>();
  FillDatasetFromLegacyData(legacy, workbook, *dataset, translation, results, results.m_sFilePath);
  // From here on the returned pointer is used, not `dataset`, whose ownership is offered to the
  // workbook in this call.
  CDataset* added = workbook.AddDataset(dataset);
  if (added == nullptr) {
    throw callbacks::general_exception("ERROR_IMPORT_ADDING_DATASET", "CWorkbookImporter::ConvertLegacyData");
  }
  results.SetDatasetOrigin(added->m_sDatasetID, false);
  // The header states the product word and writer version the older file gives of itself.
  workbook.m_pFileHeader = std::make_unique<SWorkbookFileHeader>();
  workbook.m_pFileHeader->m_sMagicText = legacy.m_sProductWord;
  workbook.m_pFileHeader->m_sVersionText = legacy.m_sWriterVersion;
}

void CWorkbookImporter::FillDatasetFromLegacyData(const LegacyFileOpen::SLegacyWindDataSequence& legacy,
                                                  const CWorkbook& workbook, CDataset& dataset,
                                                  SLegacyTranslation& translation, CModResultsFileImport& results,
                                                  const std::string& path) {
  // The steps depend on one another: the dataset gets its ID, the frame fills the translation
  // maps, the stale columns are computed, and the flag rules then look their flags up in those
  // maps.
  CDatasetChanger changer(dataset);
  changer.SetCallbackReceiver(GetReceiver());
  const std::string& name = legacy.m_sText1;
  // A file without a name of its own takes the title of its path. The text is cleaned first and
  // made unique last, so that the cleaning cannot bring back a clash.
  changer.SetDatasetID(
      workbook.MakeUniqueDatasetID(MakeImportedID(name.empty() ? file_functions::GetFileTitleFromPath(path) : name)));
  // Read back from the dataset, since the ID may have been altered to be unique in the workbook.
  translation.m_sDatasetID = dataset.m_sDatasetID;
  GetDataFrameFromLegacyData(legacy, path, *dataset.m_pDataFrame, translation);
  // The older file kept no values of its calculated columns, and the
  // import changer left them stale: they are computed before anyone sees
  // the dataset.
  changer.RecalculateStaleColumns(*dataset.m_pDataFrame);
  ConvertLegacyFlagRules(legacy, dataset, changer, translation);
  const auto& records = legacy.m_history.m_aModifications;
  for (const LegacyFileOpen::CLegacyDataModification& record : records) {
    // Pushed in stored order, so the last record of the file ends on top of the stack.
    CRevision revision = RevisionFromLegacyModification(record, GetReceiver());
    dataset.m_revisionStack.Push(revision);
  }
  results.m_asTexts.push_back("Model signature: " + legacy.m_sProductWord + "; Model version: " +
                              legacy.m_sWriterVersion + "; Archive schema: " + std::to_string(legacy.m_iFormatVersion));
}

void CWorkbookImporter::GetDataFrameFromLegacyData(const LegacyFileOpen::SLegacyWindDataSequence& legacy,
                                                   const std::string& path, CDataFrame& frame,
                                                   SLegacyTranslation& translation) {
  namespace lw = legacy_workbook;
  ReportStatus("Translating " + file_functions::GetFileNameFromPath(path) + "...");
  // A translation that was used before would still hold pointers to columns of another frame.
  translation.m_mapColumns.clear();
  CDataFrameChangerForImport changer(frame);
  changer.SetCallbackReceiver(GetReceiver());
  // The frame's accessors for writing ask for this key, which the changer hands out.
  const CModelWriteKey key = changer.WriteKey();

  // The step is refused here as a logger file's is (no step at all
  // included): the grid would be saved and refused at the next open.
  const std::int64_t step = std::int64_t{legacy.m_iTimeStepMinutes} * kMicrosecondsPerMinute;
  // Checked before the time context is set, so a refused step never reaches the frame.
  CheckSupportedTimeStep(step);
  // Set before the columns are converted: their calibration events take the frame's start and its
  // offset from UTC.
  changer.SetTimeContext(CTimeContext(ConvertLegacyDateTime(legacy.m_start, legacy.m_utcOffset), step));
  ConvertLegacyFrameSettings(legacy, frame, changer);
  // The flags come before the columns, whose flagged chains look up their names in the map filled
  // here.
  ConvertLegacyFlags(legacy.m_flags, frame.GetFlagManagerForWriting(key), translation.m_mapFlagNames);

  // Has to be counted before the loop, as converting a column can empty its older value list.
  const std::int64_t steps = lw::FrameStepsOf(legacy);
  if (!legacy.m_aColumns.empty()) {
    callbacks::CProgressTask task(GetReceiver(), "FILE_IMPORT", legacy.m_aColumns.size(), 100);
    // Lives outside the loop so that the flag for unknown ids is added once for the whole frame
    // and not once per column.
    bool unknownFlagAdded = false;
    for (std::size_t index = 0; index < legacy.m_aColumns.size(); ++index) {
      task.Step();
      // A column that is left out is stored as null, not skipped. Its index then stays known, and
      // GetConvertedColumnID answers with an empty text where it would otherwise throw.
      translation.m_mapColumns[index] =
          ConvertLegacyColumn(legacy.m_aColumns[index], steps, changer, translation, unknownFlagAdded);
    }
    // Links and definitions are given the whole map, so they wait until the loop has entered the
    // last column.
    ConvertLegacyColumnLinks(changer, translation.m_mapColumns, legacy.m_aColumns);
    ConvertLegacyColumnDefinitions(changer, translation.m_mapColumns, legacy.m_aColumns);
  }

  const auto& height = legacy.m_displacementHeight;
  CDisplacementHeightSettings settings;
  settings.m_fHeight = height.m_fHeight;
  // Mode 2 varies by month and mode 1 by sector; for any other mode just the single height is
  // taken over. The sector case names its direction column through the map, which is why this
  // block follows the columns.
  if (height.m_iMode == 2) {
    settings.m_eVariation = EDisplacementHeightVariation::VARIES_BY_MONTH;
    settings.m_afMonthlyHeights = height.m_afByMonth;
  } else if (height.m_iMode == 1) {
    settings.m_eVariation = EDisplacementHeightVariation::VARIES_BY_SECTOR;
    settings.m_afSectorHeights = height.m_afBySector;
    settings.m_sDirectionColumnId = GetConvertedColumnID(height.m_iDirectionColumn, translation.m_mapColumns);
  }
  // The metadata is opened for writing only when the settings really differ.
  if (!(frame.GetMetadata().m_displacementHeightSettings == settings)) {
    frame.GetMetadataForWriting(key).m_displacementHeightSettings = settings;
  }

  if (legacy.m_bHasAppendSettings != 0) {
    std::vector<std::string> masterIDs;
    // The map is ordered by older index and holds each from 0 up, so the position in the list
    // equals that index. The empty text for a column left out keeps the later positions right.
    for (const auto& [index, column] : translation.m_mapColumns) {
      masterIDs.push_back(column != nullptr ? column->GetID() : std::string());
    }
    ConvertLegacyAppendSettings(legacy.m_appendSettings, masterIDs, nullptr, changer.GetAppendSettings());
  }

  CFlagManager& flags = frame.GetFlagManagerForWriting(key);
  // The defaults go in first and remain wherever the older file's choice cannot be used.
  flags.AssignDefaultSpecialPurposeFlags();
  // The older file's own special-purpose flags, where the flags hold them.
  SSpecialPurposeFlagIDs ids = flags.GetSpecialPurposeFlagIDs();
  const auto chosen = [&](std::uint16_t legacyID, std::string& slot) {
    // Changes the slot only when the older id was translated and the frame still has that flag;
    // otherwise the default stays.
    const auto found = translation.m_mapFlagNames.find(legacyID);
    if (found != translation.m_mapFlagNames.end() && flags.HasFlag(found->second)) {
      slot = found->second;
    }
  };
  chosen(legacy.m_flags.m_iSynthesizedID, ids.m_idSynthesizedData);
  chosen(legacy.m_flags.m_iInvalidID, ids.m_idInvalidData);
  chosen(legacy.m_flags.m_iTowerShadingID, ids.m_idTowerShading);
  // The three are accepted or refused as a set: if the mixture of older and default IDs is not
  // valid, the defaults just assigned stay in force.
  if (AreSpecialPurposeFlagIDsValid(flags.GetFlagList(), ids)) {
    flags.SetSpecialPurposeFlagIDs(ids);
  }
  // Comes last, when columns, links, definitions and flags are all in place.
  if (!frame.IsConsistent()) {
    changer.RepairDataFrame();
  }
}

void CWorkbookImporter::ConvertLegacyFrameSettings(const LegacyFileOpen::SLegacyWindDataSequence& legacy,
                                                   CDataFrame& frame, CDataFrameChangerForImport& changer) {
  namespace lw = legacy_workbook;
  const CModelWriteKey key = changer.WriteKey();
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  // An unknown height unit throws, while the method codes below fall back on the preferences.
  const std::int32_t heightUnits =
      lw::MapCode(legacy.m_iA, {{0, ToCode(EUnit::METRES)}, {1, ToCode(EUnit::FEET)}}, "height unit");
  changer.SetCalmThreshold(legacy.m_fB);
  changer.SetColocationThreshold(legacy.m_fF);
  const auto& codes = legacy.m_aiCodes;
  // The order matters: the entries are assigned to the metadata by position below. The Weibull
  // code is shifted by one; the others keep their number, with 0 to 1 allowed for the shear law
  // and the standard's edition and 0 to 3 for the four in between.
  const std::int32_t methods[] = {
      GetCurrentWeibullFitMethod(codes[0]),
      lw::MapMethod(codes[1], 1, 0, preferences.GetDefaultShearProfileLogLawOrPowerLaw()),
      lw::MapMethod(codes[2], 3, 0, preferences.GetDefaultSAMSpeed()),
      lw::MapMethod(codes[3], 3, 0, preferences.GetDefaultSAMSpeedSD()),
      lw::MapMethod(codes[4], 3, 0, preferences.GetDefaultSAMDirection()),
      lw::MapMethod(codes[5], 3, 0, preferences.GetDefaultSAMTemperature()),
      lw::MapMethod(codes[6], 1, 0, preferences.GetDefaultIECStandardSecondOrThirdEdition()),
  };
  // Worked on as a copy and compared at the end of the function, so the frame is written once at
  // most.
  SDataFrameMetadata metadata = frame.GetMetadata();
  metadata.m_iHeightUnits = heightUnits;
  metadata.m_eWeibullFitAlgorithm = methods[0];
  metadata.m_eShearLaw = methods[1];
  metadata.m_eSAMSpeed = methods[2];
  metadata.m_eSAMSpeedSD = methods[3];
  metadata.m_eSAMDirection = methods[4];
  metadata.m_eSAMTemperature = methods[5];
  metadata.m_eIECStandardEdition = methods[6];
  metadata.m_bAddColocatedSpeedRatioColumns = legacy.m_bG != 0;

  const auto& site = legacy.m_location;
  CLocation location;
  // A damaged file's elevation that is not a number would be saved and
  // refused at the next open: the dataset is converted without one (taken
  // as sea level), and says so. Such a file holds an elevation for every
  // site, 0 m included: it is kept.
  if (std::isfinite(site.m_fElevationMetres)) {
    // Stored in metres whatever height unit the file chose for its columns.
    location.SetElevation(site.m_fElevationMetres, ToCode(EUnit::METRES));
  } else {
    ReportError("WARNING_IMPORT_ELEVATION_NOT_A_NUMBER", std::to_string(site.m_fElevationMetres), 1);
  }
  // The hemisphere is the switch's; a value stored negative says south
  // (west) as well and is read as its magnitude: the forms are derived from
  // a magnitude and its letter, and a negative one would name the other
  // hemisphere in degrees and minutes than in decimal degrees.
  const bool south = site.m_iSouth != 0 || (site.m_iForm == 2 ? site.m_iLatitudeDegrees < 0 : site.m_dLatitude < 0.0);
  // Form 2 keeps its sign on the whole degrees, the other forms on the decimal value. In form 1 a
  // longitude of -122.5 with the switch off is thus read as 122.5 W. Whole degrees of 0 carry no
  // sign, so there the switch alone decides.
  const bool west = site.m_iWest != 0 || (site.m_iForm == 2 ? site.m_iLongitudeDegrees < 0 : site.m_dLongitude < 0.0);
  // The variable holds the letter of the latitude, which may be 'S'; `east` below likewise may
  // hold 'W'.
  const char north = south ? 'S' : 'N';
  const char east = west ? 'W' : 'E';
  // A coordinate that is not a number never reaches the conversions (the
  // grid zone's and the degrees' whole numbers): it is off the globe.
  const auto finite = [](std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
  };
  bool onTheGlobe = true;
  // Form 0 is a grid position, 1 decimal degrees and 2 degrees, minutes and seconds. Any other
  // form sets no coordinates and goes to the check below with those of a new CLocation.
  if (site.m_iForm == 0) {
    onTheGlobe = finite({site.m_dEasting, site.m_dNorthing});
    if (onTheGlobe) {
      location.SetUTM(site.m_iGridZone, site.m_sGridText, site.m_dEasting, site.m_dNorthing);
    }
  } else if (site.m_iForm == 1) {
    onTheGlobe = finite({site.m_dLatitude, site.m_dLongitude});
    if (onTheGlobe) {
      // The sign was already turned into the letter, so only the magnitude is passed on.
      location.SetLatitude(std::fabs(site.m_dLatitude), north);
      location.SetLongitude(std::fabs(site.m_dLongitude), east);
    }
  } else if (site.m_iForm == 2) {
    onTheGlobe = finite({site.m_fLatitudeSeconds, site.m_fLongitudeSeconds});
    if (onTheGlobe) {
      // The lowest integer cannot be negated without overflow, hence WholeMagnitude. Minutes and
      // seconds are passed on as stored.
      location.SetLatitudeDMS(legacy_workbook::WholeMagnitude(site.m_iLatitudeDegrees), site.m_iLatitudeMinutes,
                              site.m_fLatitudeSeconds, north);
      location.SetLongitudeDMS(legacy_workbook::WholeMagnitude(site.m_iLongitudeDegrees), site.m_iLongitudeMinutes,
                               site.m_fLongitudeSeconds, east);
    }
  }
  // A damaged older file's grid position converts to degrees far off the
  // globe: the dataset is converted without its location, and says so.
  const double latitude =
      location.m_DD.m_cLatitudeHemisphere == 'S' ? -location.m_DD.m_dLatitude : location.m_DD.m_dLatitude;
  // The sign is restored from the letter for the check, which works on signed decimal degrees
  // whichever form the file used.
  const double longitude =
      location.m_DD.m_cLongitudeHemisphere == 'W' ? -location.m_DD.m_dLongitude : location.m_DD.m_dLongitude;
  if (!onTheGlobe || !IsOnTheGlobe(latitude, longitude)) {
    const std::string detail =
        onTheGlobe ? DescribePosition(latitude, longitude) : "a coordinate that is not a number";
    ReportError("WARNING_IMPORT_LOCATION_OFF_THE_GLOBE", detail, 1);
    // The elevation set earlier survives; only the position is given up.
    location = location.GetElevationOnly();
  }
  metadata.m_location = location;
  if (!(metadata == frame.GetMetadata())) {
    frame.GetMetadataForWriting(key) = metadata;
  }
}

void CWorkbookImporter::ConvertLegacyFlags(const LegacyFileOpen::SLegacyFlagManager& legacy, CFlagManager& flags,
                                           std::map<std::uint16_t, std::string>& names) {
  names.clear();
  // With no flags of its own the frame gets the user's favourites and `names` stays empty, so any
  // flagged chain of the columns ends up under the unknown flag.
  if (legacy.m_flags.empty()) {
    flags.ResetToFavoriteFlags();
    return;
  }
  // Removes what the new frame started with, so that the older file's flags stand alone.
  flags.Clear();
  for (const auto& [id, older] : legacy.m_flags) {
    CFlag flag = FlagFromLegacyFlag(older);
    if (flag.m_sFlagID.empty()) {
      // A nameless flag with id 7 becomes "Flag(7)".
      flag.SetFlagID("Flag(" + std::to_string(id) + ")");
    }
    // The id is entered in `names` whether or not the flag was new, so two ids with the same name
    // both lead to that flag.
    flags.AddFlagIfNew(flag);
    // Segments under a flag without a name follow it to its new name.
    names[id] = flag.m_sFlagID;
  }
}

// Returns the column as it stands in the frame, or null when it is left out. It is built and
// calibrated on its own first, then added, and gets its flagged chains last, as those belong to
// the added column. Time context and flags of the frame must be set beforehand.
CDataColumn* CWorkbookImporter::ConvertLegacyColumn(const LegacyFileOpen::SLegacyDataColumn& older, std::int64_t steps,
                                                    CDataFrameChangerForImport& changer,
                                                    SLegacyTranslation& translation, bool& unknownFlagAdded) {
  namespace lw = legacy_workbook;
  CDataFrame& frame = changer.GetDataFrame();
  const CModelWriteKey key = changer.WriteKey();
  const std::string id = MakeImportedID(older.m_sName);
  const bool calculated = older.m_bR != 0;
  // Marked as calculated but without a definition: there is nothing to compute it from, so it is
  // reported and left out.
  if (!older.m_pDefinition && calculated) {
    ReportStatus(kLegacyCalculatedMismatchText + id);
    return nullptr;
  }
  // With no measured steps in the file a calculated column has no length to take.
  if (older.m_pDefinition && steps == 0) {
    return nullptr;
  }
  auto column = std::make_unique<CDataColumn>();
  {
    // The inner block ends this changer, which works on *column, before the column is handed to
    // the frame.
    CDataColumnChangerForOrphans orphan(*column);
    orphan.SetCallbackReceiver(GetReceiver());
    orphan.SetType(GetCurrentMeasurementType(older.m_iType));
    column->GetSubtypeForWriting(key) = GetCurrentMeasurementSubtype(older.m_iSubtype);
    if (older.m_pDefinition) {
      // Calculated columns get the frame's length but no values yet; FillDatasetFromLegacyData has
      // them computed after the frame is complete.
      orphan.FillValues(static_cast<std::uint64_t>(steps), lw::kMissing);
    } else {
      std::vector<float> values = lw::TakeValues(older, steps);
      column->SwapValues(values);
    }
    column->GetIDForWriting(key) = id;
    // The automatic colour is switched off so that the colour stored in the file applies.
    column->SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false);
    column->SetCustomColor(static_cast<std::uint32_t>(older.m_iK));
    // A stored 0 hides the column. What the other columns get depends on the product name the
    // preferences report.
    column->GetVisibilityForWriting(key) =
        older.m_bP == 0 ? EColumnVisibility::HIDDEN
                        : (GetUserPreferences().GetProductName() == "Aeolyte" ? EColumnVisibility::BY_DISPLAY_SETTINGS
                                                                              : EColumnVisibility::VISIBLE);
    ChooseImportedColumnUnits(frame, older.m_sUnits, *column, key);
    // The label loses its brackets, so "(m/s)" becomes "m/s"; the units were chosen above from the
    // text as stored.
    if (!older.m_sUnits.empty()) {
      std::string label = older.m_sUnits;
      utilities::RemoveCharacters(label, "([{)]}");
      column->SetTextProperty(CDataColumn::UNITS_LABEL, label);
    }
    for (const auto& [entry, value] : older.m_valuesByKey) {
      // No sensor stands at a height that is not a number: damage, which
      // the save would carry into a workbook refused at the next open.
      if (entry == LegacyFileOpen::kValueHeight && !std::isfinite(value)) {
        throw callbacks::general_exception(LegacyFileOpen::kLegacyDamagedKey,
                                           "column '" + id + "': a height that is not a number");
      }
      // Keys 0 and 1 go to the numeric properties 1 and 2, one higher than in the older file.
      // Other keys are not carried over.
      if (entry == 0 || entry == 1) {
        column->SetNumericProperty(entry + 1, value);
      }
    }
    if (const auto text = older.m_textsByKey.find(0); text != older.m_textsByKey.end()) {
      column->SetTextProperty(1, text->second);
    }
    CEventSequence<CCalibrationEvent>& events = column->GetOwnCalibrationEventsForWriting(key);
    // The zone is set before the first event is added, matching the offset the event dates below
    // are built with.
    events.SetTimeZone(frame.GetReferenceDate().m_oiUTCOffsetMinutes);
    const bool mean = column->GetSubtype() == ToCode(EMeasurementSubtype::MEAN);
    // A column without stored events still gets one default event at the frame's start, so its
    // sequence is not empty before redundant events are removed.
    if (older.m_aCalibrationEvents.empty()) {
      orphan.AddCalibrationEvent(CCalibrationEvent(), frame.GetStart());
    }
    for (std::size_t i = 0; i < older.m_aCalibrationEvents.size(); ++i) {
      const LegacyFileOpen::SLegacyCalibrationEvent& given = older.m_aCalibrationEvents[i];
      CCalibrationEvent event;
      event.m_sSerialNumber = given.m_sText;
      // A mean scaled by 0 would lose every value.
      event.m_fScale = mean && given.m_fScale == 0.0F ? 1.0F : given.m_fScale;
      event.m_fOffset = given.m_fOffset;
      event.m_fBoomOrientation = given.m_fBoomOrientation;
      SDateTime date = frame.GetStart();
      // The first event is dated to the frame's start whatever date was stored, so that it covers
      // the data from the first step. Later ones keep their date, read with the frame's offset.
      if (i > 0) {
        const STimePoint point = given.m_start.ToTimePoint();
        date = SDateTime(frame.GetReferenceDate().m_oiUTCOffsetMinutes, point);
      }
      orphan.AddCalibrationEvent(event, date);
    }
    // Units that do not fit the type do not stop the import: the column is kept as a mean of type
    // OTHER, and the mismatch is reported.
    if (!frame.AreColumnUnitsConsistent(*column)) {
      ReportException(callbacks::general_exception("LEGACY_COLUMN_HAD_INVALID_UNITS", column->GetID()));
      column->GetTypeForWriting(key) = ToCode(EMeasurementType::OTHER);
      column->GetSubtypeForWriting(key) = ToCode(EMeasurementSubtype::MEAN);
      // Read before the units are overwritten below. A known code is turned into its text, and for
      // code 0 the text of the older file is used, so the units stay readable.
      const std::int32_t code = column->GetUnits().m_iUnits;
      column->GetUnitsForWriting(key) =
          SUnits{0, code != 0 ? GetDomainPreferences().GetUnitsText(code) : older.m_sUnits};
    }
    // Done after the last event is in, since an event can be judged redundant only against its
    // neighbours.
    column->GetOwnCalibrationEventsForWriting(key).RemoveRedundantEvents();
  }
  CDataColumn* added = changer.AddColumn(column);
  if (added == nullptr) {
    // Tells two failures apart: the ID is still free, so the cause lies elsewhere, or it is not
    // available, and the message names the column.
    if (frame.IsColumnIDAvailable(id)) {
      throw callbacks::general_exception("ERROR_IMPORT_ADDING_COLUMN", "CWorkbookImporter::GetDataFrameFromLegacyData");
    }
    throw callbacks::general_exception("ERROR_IMPORT_ADDING_COLUMN",
                                       "Aeolyte could not add the '" + id + "' column to the dataset");
  }

  CFlagManager& flags = frame.GetFlagManagerForWriting(key);
  CColumnSegmentChainCollection& flagged = added->GetFlaggedSegmentsForWriting(key);
  for (const auto& [legacyID, chain] : older.m_flaggedSegments) {
    std::string flagName;
    // The range is tested before the cast, because 65536 would become 0 and could pick another
    // flag.
    const auto known = legacyID >= 0 && legacyID <= std::numeric_limits<std::uint16_t>::max()
                           ? translation.m_mapFlagNames.find(static_cast<std::uint16_t>(legacyID))
                           : translation.m_mapFlagNames.end();
    if (known != translation.m_mapFlagNames.end()) {
      flagName = known->second;
    } else {
      flagName = lw::kUnknownFlag;
      // Created at the first chain that needs it, so a file whose ids are all known does not get
      // this flag.
      if (!unknownFlagAdded) {
        flags.AddFlagIfNew(CFlag(flagName, 0, true, false, "Data found in v4 file flagged with an unknown flag"));
        unknownFlagAdded = true;
      }
    }
    CSegmentChain converted = lw::ChainFromPairs(chain, steps);
    // A chain with no step in the frame (beyond it, or on a damaged grid)
    // flags nothing, and the workbook's reader leaves such a chain out.
    if (!flags.HasFlag(flagName) || converted.IsEmpty()) {
      continue;
    }
    flagged.SetChain(flagName, std::move(converted));
  }
  added->ClearCache(0);
  return added;
}

void CWorkbookImporter::ConvertLegacyFlagRules(const LegacyFileOpen::SLegacyWindDataSequence& legacy, CDataset& dataset,
                                               CDatasetChanger& changer, const SLegacyTranslation& translation) {
  namespace lw = legacy_workbook;
  // Runs after the frame is converted: it needs the flag names in `translation` and the frame's
  // start for the notes.
  changer.AddHistoryNote(legacy.m_history.m_sText);
  dataset.m_sText = legacy.m_sText2;

  const CDataFrame& frame = *dataset.m_pDataFrame;
  CEventSequence<std::string> notes;
  // A file without notes gets one empty note at the frame's start.
  if (legacy.m_aNotes.empty()) {
    notes.AddEvent(std::string(), frame.GetStart());
  }
  for (std::size_t i = 0; i < legacy.m_aNotes.size(); ++i) {
    const auto& note = legacy.m_aNotes[i];
    // The first note always counts from the frame's start; later ones keep their stored time, read
    // with the offset of that start.
    const SDateTime date =
        i == 0 ? frame.GetStart() : SDateTime(frame.GetStart().m_oiUTCOffsetMinutes, note.m_start.ToTimePoint());
    notes.AddEvent(note.m_sText, date);
  }
  notes.RemoveRedundantEvents();
  dataset.m_esReviewerEvents = notes;

  // An empty text means that the id is unknown, which the rules below use to choose a substitute.
  const auto flagOf = [&](std::uint16_t id) {
    const auto found = translation.m_mapFlagNames.find(id);
    return found != translation.m_mapFlagNames.end() ? found->second : std::string();
  };
  CFlagRuleManager rules;
  for (const auto& [id, older] : legacy.m_flagRules.m_rules) {
    CFlagRuleDefinition rule;
    rule.m_sName = older.m_sName;
    rule.m_sNotes = older.m_sDescription;
    rule.m_iTimeInterval = older.m_iM1;
    rule.m_eTimeIntervalUnit = lw::CheckedCode<ETimeInterval>(older.m_iM2, -1, 2, "time-interval unit");
    rule.m_idFlag = flagOf(older.m_iFlagID);
    // A rule whose flag is unknown falls back on the older file's flag for invalid data.
    if (rule.m_idFlag.empty()) {
      rule.m_idFlag = flagOf(legacy.m_flags.m_iInvalidID);
    }
    // Without that one either the rule would flag under no name, so the import ends here with an
    // error.
    if (rule.m_idFlag.empty()) {
      throw callbacks::general_exception("ERROR_AEOLYX_FILE_OPEN_FAILED_TO_IMPORT_FLAG_RULE");
    }
    for (const auto& criterion : older.m_aCriteria) {
      CFlagRuleCriteriaDefinition current;
      current.m_eType = lw::CheckedCode<ECriterionType>(criterion.m_iRelation, 0, 3, "criterion type");
      current.m_eComparison = lw::CheckedCode<EComparison>(criterion.m_iComparison, 0, 7, "comparison");
      // The two parameters are stored as raw words and read by their bits, as 0x3F800000 gives
      // 1.0F.
      current.m_fParameter1 = std::bit_cast<float>(criterion.m_uNumber1);
      current.m_fParameter2 = std::bit_cast<float>(criterion.m_uNumber2);
      current.m_columnExpression1 = lw::ExpressionFromHandle(criterion.m_testedColumn);
      // Criterion type 0 works on one column, so the second handle is not read and its expression
      // stays empty.
      if (criterion.m_iRelation != 0) {
        current.m_columnExpression2 = lw::ExpressionFromHandle(criterion.m_secondColumn);
      }
      rule.m_aCriteria.push_back(current);
    }
    for (const auto& handle : older.m_aColumnsToFlag) {
      // A handle that names nothing adds an empty expression, so the list keeps the length and
      // order of the older one.
      rule.m_aColumnsToFlag.push_back(lw::ExpressionFromHandle(handle));
    }
    rules.AddRule(rule);
  }
  // The dataset's rules are replaced only when they differ, and only after the last rule has been
  // converted without an exception.
  if (!(rules == dataset.m_flagRuleManager)) {
    dataset.m_flagRuleManager = rules;
  }
}

}  // namespace aeolyx_engine_lib
