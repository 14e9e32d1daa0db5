// The column steps of a section's preparation: leftovers removed, IDs
// cleaned, one height unit, the settings' column descriptions, families of
// a mean with its SD, MIN and MAX columns, links to quality columns, and
// usable unique IDs.

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/short_unique_names.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/sections/family_index.h"
#include "engine/io/import/sections/file_time_series_section.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Brings a column's height from its own unit to metres, so that columns recorded in different
// units can be compared with one threshold in metres.
float HeightInMetres(const SColumnDataAndMetaData& column) {
  return utilities::ConvertUnitsOfValue(column.m_fHeight, column.m_nHeightUnit, ToCode(EUnit::METRES));
}

// Equal within the tolerance; never for a height that did not convert.
bool SameHeight(float a, float b, float tolerance) {
  // The NaN tests come first, so the answer does not hang on how CompareWithTolerance treats a
  // NaN.
  return !std::isnan(a) && !std::isnan(b) && CompareWithTolerance(a, b, tolerance) == 0;
}

// Descriptions belong to columns by position: entry 3 describes column number 3. A column beyond
// the end of the list and an entry with no field set both give nullptr, so callers handle "nothing
// said" in one way. The pointer leads into the vector and is good only as long as that vector is
// unchanged.
const SColumnMetaDataForXML* FindDescription(const std::vector<SColumnMetaDataForXML>& descriptions,
                                             std::size_t column) {
  return column < descriptions.size() && descriptions[column].HasAnyField() ? &descriptions[column] : nullptr;
}

// Overwrites just the fields the description sets; the others keep what the column had. Label,
// parent and discard flag are not handled here but by ApplyColumnMetadata or not at all.
void ApplyDescription(const SColumnMetaDataForXML& description, SColumnDataAndMetaData& column) {
  if (description.m_osColumnId) {
    column.m_sColumnID = *description.m_osColumnId;
  }
  if (description.m_oiType) {
    column.m_nMeasurementType = *description.m_oiType;
  }
  // Only MEAN is taken over at this point. Any other subtype needs a parent column, which
  // ApplyColumnMetadata looks up once all IDs are final.
  if (description.m_oiSubtype == ToCode(EMeasurementSubtype::MEAN)) {
    column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
  }
  if (description.m_oUnits) {
    column.m_nUnits = description.m_oUnits->m_iCode;
    // A known unit code gets the spelling of the domain preferences; code 0 has no such spelling,
    // so the text of the description is kept.
    column.m_sUnits = description.m_oUnits->m_iCode != 0 ? GetDomainPreferences().GetUnitsText(description.m_oUnits->m_iCode)
                                                         : description.m_oUnits->m_sText;
  }
  if (description.m_ofHeight) {
    column.m_fHeight = *description.m_ofHeight;
  }
  if (description.m_oCalibration) {
    column.m_calibrationSequence = *description.m_oCalibration;
    // The event is reset along with the new sequence, so that no event from before stays beside a
    // calibration it does not belong to.
    column.m_calibrationEvent = CCalibrationEvent();
  }
}

}  // namespace

// A column without a value array goes whatever its type. One with values goes only if it has no
// type, no subtype, an empty or telltale ID and nothing but missing values; a single real value
// keeps it. The remaining columns keep their numbers, which other steps use as keys.
void SFileTimeSeriesSection::RemoveEmptyColumns() {
  SectionColumnMap& columns = m_columnData.m_mapColumns;
  for (auto it = columns.begin(); it != columns.end();) {
    SColumnDataAndMetaData& column = it->second;
    // The tests run from cheap to costly: the statistics are asked for only when type, subtype and
    // ID already speak for removal, and after the check that there are values at all.
    const bool empty = !column.m_pValues ||
                       (column.m_nMeasurementType == 0 && column.m_nStatisticSubtype == 0 &&
                        (column.m_sColumnID.empty() ||
                         utilities::RegexSearch(column.m_sColumnID, "time|date|not used|Column skipped", false)) &&
                        column.GetStats().m_fMissingFraction >= 1.0f);
    // erase returns the entry after the removed one, which is why the loop header has no
    // increment. The reference `column` is dead after an erase.
    it = empty ? columns.erase(it) : std::next(it);
  }
}

// Cancelling takes effect between columns: those already visited stay cleaned, the rest keep their
// IDs and labels as they were.
void SFileTimeSeriesSection::CleanUpColumnLabels(const ReceiverPtr& receiver) {
  callbacks::CCallbackTransmitter transmitter;
  transmitter.SetCallbackReceiver(receiver);
  if (transmitter.IsCancelled()) {
    return;
  }
  callbacks::CProgressTask task(receiver, "CleanUpColumnLabels", m_columnData.m_mapColumns.size(), 100);
  transmitter.ReportStatus("Amending column labels");
  for (auto& [number, column] : m_columnData.m_mapColumns) {
    CleanUpColumnLabel(column);
    // Runs after the ID is cleaned, so an empty label inherits the cleaned text: "  WS80_m/s " in
    // a column of that unit gives the label "WS80_". A label that is already set is left alone.
    if (column.m_sLabel.empty()) {
      column.m_sLabel = column.m_sColumnID;
    }
    task.Step();
    if (transmitter.IsCancelled()) {
      return;
    }
  }
}

// Works on the ID in place and touches no other field, so units and type must be known before the
// call. Without them the column takes the short way out below and keeps any unit text in its ID.
void SFileTimeSeriesSection::CleanUpColumnLabel(SColumnDataAndMetaData& column) {
  std::string& id = column.m_sColumnID;
  id = utilities::Trim(id);
  if (id.empty()) {
    return;
  }
  // Only the column's own unit, or the percent of a turbulence intensity,
  // leaves the ID.
  if (column.m_nUnits == 0 && column.m_nMeasurementType != ToCode(EMeasurementType::TI)) {
    utilities::ReplaceAllInPlace(id, "__", "_");
    return;
  }
  std::string unitText;
  const std::int32_t unit = DetectUnitsInLabel(id, 0, true, unitText);
  if (column.m_nUnits != 0 && unit == column.m_nUnits) {
    // These limits keep an ID recognizable. Unit texts of one or two characters stay, since they
    // could be part of a word, and at least three other characters must remain. For "WS80_m/s" the
    // sizes are 8 and 3, and 8 > 5, so "m/s" goes; "m/s_WS80" starts with its unit and stays
    // whole.
    if (unitText.size() > 2 && id.size() > unitText.size() + 2 && unitText != "Count" && !id.starts_with(unitText)) {
      utilities::ReplaceAllInPlace(id, unitText, "");
    }
  } else if (column.m_nMeasurementType == ToCode(EMeasurementType::TI) && !unitText.empty() &&
             unit == ToCode(EUnit::PERCENT)) {
    // No length limit applies here, because the percent sign is a single character: "TI80%"
    // becomes "TI80".
    utilities::ReplaceAllInPlace(id, unitText, "");
  }
  // Taking a text out of the middle can bring two underscores together, as when "WS_m/s_80" loses
  // its "m/s". This is a single pass, so "A___B" ends as "A__B" and not "A_B".
  utilities::ReplaceAllInPlace(id, "__", "_");
}

// The unit comes from the settings if they name a length, else from the unit all columns share,
// else from one chosen column to which the others are converted. A setting whose unit is not a
// length is passed over as if it were not there.
void SFileTimeSeriesSection::DecideHeightUnits(const CTextFileReadSettings& settings) {
  SectionColumnMap& columns = m_columnData.m_mapColumns;
  if (settings.HasHeightUnits() &&
      utilities::GetUnitCategory(settings.m_heightUnits.value.m_iCode) == ToCode(EUnitQuantity::LENGTH)) {
    m_columnData.m_nHeightUnit = settings.m_heightUnits.value.m_iCode;
    for (auto& [number, column] : columns) {
      column.m_nHeightUnit = ToCode(EUnit::METRES);
    }
    return;
  }
  if (columns.empty()) {
    return;
  }
  // Uniform includes the case that no column has a unit: the shared value is then 0 and metres are
  // assumed. Height numbers are not changed, as there is nothing to convert between.
  const std::int32_t firstUnit = columns.begin()->second.m_nHeightUnit;
  const bool uniform = std::all_of(columns.begin(), columns.end(),
                                   [firstUnit](const auto& entry) { return entry.second.m_nHeightUnit == firstUnit; });
  if (uniform) {
    m_columnData.m_nHeightUnit = firstUnit != 0 ? firstUnit : ToCode(EUnit::METRES);
    for (auto& [number, column] : columns) {
      column.m_nHeightUnit = m_columnData.m_nHeightUnit;
    }
    return;
  }
  // The unit of a typed column first.
  auto target = std::find_if(columns.begin(), columns.end(), [](const auto& entry) {
    return entry.second.m_nHeightUnit != 0 && entry.second.m_nMeasurementType != 0;
  });
  // This second search cannot fail: the units differ, so at least one of them is not 0. The
  // dereference below relies on that.
  if (target == columns.end()) {
    target = std::find_if(columns.begin(), columns.end(),
                          [](const auto& entry) { return entry.second.m_nHeightUnit != 0; });
  }
  const std::int32_t unit = target->second.m_nHeightUnit;
  for (auto& [number, column] : columns) {
    // A height without a unit is taken to be in the chosen unit already and keeps its number. One
    // with another unit is converted: 10 metres become 32.8084 when feet were chosen. The
    // conversion reads the column's old unit, so it must come before the assignment that follows.
    if (column.m_nHeightUnit != 0 && column.m_nHeightUnit != unit) {
      column.m_fHeight = utilities::ConvertUnitsOfValue(column.m_fHeight, column.m_nHeightUnit, unit);
    }
    column.m_nHeightUnit = unit;
  }
  m_columnData.m_nHeightUnit = unit;
}

// Three passes in a fixed order: discard, apply, link. A discarded column can therefore not serve
// as a parent, and parents are found by the IDs they have after renaming, not by those in the
// file.
void SFileTimeSeriesSection::ApplyColumnMetadata(const CTextFileReadSettings& settings) {
  const std::vector<SColumnMetaDataForXML>& descriptions = settings.m_vColumns.value;
  if (descriptions.empty()) {
    return;
  }
  SectionColumnMap& columns = m_columnData.m_mapColumns;
  // Erasing does not shift the descriptions against the columns, because they are matched by the
  // column number in the key and not by place in the map.
  std::erase_if(columns, [&descriptions](const auto& entry) {
    const SColumnMetaDataForXML* description = FindDescription(descriptions, entry.first);
    return description != nullptr && description->m_bDiscard;
  });
  for (auto& [number, column] : columns) {
    if (const SColumnMetaDataForXML* description = FindDescription(descriptions, number)) {
      ApplyDescription(*description, column);
    }
  }
  for (auto& [number, column] : columns) {
    const SColumnMetaDataForXML* description = FindDescription(descriptions, number);
    // Linking needs a named parent and a subtype other than MEAN; a mean is the head of a family
    // and needs no parent.
    if (description == nullptr ||
        !(description->m_osColumnId || description->m_osLabel || description->m_oiType || description->m_oiSubtype) ||
        !description->m_osParentColumn || !description->m_oiSubtype ||
        *description->m_oiSubtype == ToCode(EMeasurementSubtype::MEAN)) {
      continue;
    }
    const auto parent = std::find_if(columns.begin(), columns.end(), [description](const auto& entry) {
      return entry.second.m_sColumnID == *description->m_osParentColumn;
    });
    // An unknown parent is not an error for the import: the column keeps its present subtype and
    // family.
    if (parent == columns.end()) {
      utilities::OutputDebugText("We didn't find the parent column specified in the AIS file child column's XML");
      continue;
    }
    column.m_nStatisticSubtype = *description->m_oiSubtype;
    // The family is copied as it stands now. If the parent has none yet, the child stays at -1 as
    // well.
    column.m_nFamily = parent->second.m_nFamily;
  }
}

// Gives family numbers in stages: each mean founds a family, the format then places the other
// statistics, and turbulence intensity follows last because it needs the families of the speeds.
// Only columns at -1 are changed by the stages coded here, so a family set by the settings
// survives. TranslateFamiliesToColumnNumbers later reads the result.
void SFileTimeSeriesSection::AssignColumnsToGroups(IFileImportFormat& format) {
  SectionColumnMap& columns = m_columnData.m_mapColumns;
  std::int32_t nextFamily = aeolyx_engine_lib::GetNextFamilyNumber(columns);
  for (auto& [number, column] : columns) {
    // Turbulence intensity and quality columns found no family even as means, as they belong to
    // the quantity they describe.
    if (column.m_nFamily == -1 && column.m_nStatisticSubtype == ToCode(EMeasurementSubtype::MEAN) && column.m_nMeasurementType != ToCode(EMeasurementType::TI) &&
        column.m_nMeasurementType != ToCode(EMeasurementType::QUALITY)) {
      column.m_nFamily = nextFamily++;
    }
  }
  const bool ungrouped = std::any_of(columns.begin(), columns.end(), [](const auto& entry) {
    return entry.second.m_pValues && entry.second.m_nFamily == -1;
  });
  if (!ungrouped) {
    return;
  }
  // The columns that hold a family now are every column's candidates.
  const CFamilyIndex index(columns);
  // All candidates are gathered before the first family is handed out. Otherwise a column's
  // candidates would depend on which columns had been placed before it.
  std::vector<IFileImportFormat::FamilyCandidates> candidates;
  for (const auto& [number, column] : columns) {
    if (column.m_nFamily == -1 && column.m_nStatisticSubtype != ToCode(EMeasurementSubtype::MEAN) && column.m_nMeasurementType != ToCode(EMeasurementType::QUALITY)) {
      candidates.emplace_back(number, format.GetFamilyCandidates(columns, index, number));
    }
  }
  for (IFileImportFormat::FamilyCandidates& entry : candidates) {
    // A candidate that names no column is the format's mistake: it is
    // dropped and reported, and the column goes on without it.
    std::erase_if(entry.second, [&](std::size_t candidate) {
      if (columns.contains(candidate)) {
        return false;
      }
      format.ReportException(callbacks::general_exception(
          "WARNING_IMPORT_FAMILY_CANDIDATE_NOT_FOUND",
          "column " + std::to_string(entry.first) + ", candidate " + std::to_string(candidate)));
      return true;
    });
    // With one candidate left there is nothing to weigh, and `at` cannot throw because unknown
    // numbers were just removed. From {0, 99} with no column 99, column 0 remains and its family
    // is taken. With no candidate left the column stays at -1.
    if (entry.second.size() == 1) {
      columns.at(entry.first).m_nFamily = columns.at(entry.second.front()).m_nFamily;
    } else if (entry.second.size() > 1) {
      format.ChooseFamily(entry, columns);
    }
  }
  // Turbulence intensity joins the speed measured at its height.
  const float threshold = GetUserPreferences().GetColocationThresholdInMetres();
  for (auto& [number, column] : columns) {
    // A height of about zero says nothing about where the instrument is, so such a column is not
    // matched and keeps -1.
    if (column.m_nFamily != -1 || column.m_nMeasurementType != ToCode(EMeasurementType::TI) ||
        CompareWithTolerance(column.m_fHeight, 0.0f, threshold) == 0) {
      continue;
    }
    const float height = HeightInMetres(column);
    const auto speed = std::find_if(columns.begin(), columns.end(), [&](const auto& entry) {
      return entry.second.m_nMeasurementType == ToCode(EMeasurementType::HWS) &&
             SameHeight(height, HeightInMetres(entry.second), threshold);
    });
    // The first speed within the threshold decides: intensity at 80.0 m joins a speed at 80.4 m if
    // the threshold is 1 m. With no match a new number is asked of the columns afresh, since an
    // earlier round of this loop may have used one up.
    column.m_nFamily = speed != columns.end() ? speed->second.m_nFamily : aeolyx_engine_lib::GetNextFamilyNumber(columns);
  }
}

// Replaces the loose tie of a shared family number by a direct link to the parent's column number.
// It needs the families to be assigned already; a column still at family -1 finds no parent here.
void SFileTimeSeriesSection::TranslateFamiliesToColumnNumbers() {
  SectionColumnMap& columns = m_columnData.m_mapColumns;
  const bool unlinked = std::any_of(columns.begin(), columns.end(), [](const auto& entry) {
    return entry.second.m_nStatisticSubtype != 0 && entry.second.m_nParentColumn == -1;
  });
  if (!unlinked) {
    return;
  }
  // The mean of each family; a family of several means links its columns
  // to the last of them.
  std::unordered_map<std::int32_t, std::vector<std::size_t>> means;
  for (const auto& [number, mean] : columns) {
    // Turbulence intensity is left out although it can be a mean in a speed's family. Were it
    // counted, an SD column of that family could be linked to the intensity instead of the speed,
    // because the last mean wins.
    if (mean.m_nStatisticSubtype == ToCode(EMeasurementSubtype::MEAN) && mean.m_nFamily >= 0 && mean.m_nMeasurementType != ToCode(EMeasurementType::TI)) {
      means[mean.m_nFamily].push_back(number);
    }
  }
  for (auto& [number, column] : columns) {
    // Relies on the codes of SD, MIN and MAX being greater than that of MEAN. Means and columns
    // without a subtype get no parent.
    const auto found = column.m_nStatisticSubtype > ToCode(EMeasurementSubtype::MEAN) ? means.find(column.m_nFamily) : means.end();
    if (found == means.end()) {
      continue;
    }
    for (auto mean = found->second.rbegin(); mean != found->second.rend(); ++mean) {
      if (*mean != number) {
        column.m_nParentColumn = static_cast<std::int64_t>(*mean);
        break;
      }
    }
  }
  // Must follow the linking: what has no parent by now is treated as a quantity of its own. An SD
  // column without a family thus becomes a mean, and so does a column whose subtype was 0.
  for (auto& [number, column] : columns) {
    if (column.m_nParentColumn == -1) {
      column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
    }
  }
}

// Links each other column to the quality column at its height whose ID shares the longest run of
// characters with its own. The height is a condition, the text only ranks those that meet it.
void SFileTimeSeriesSection::AssignAssociatedColumns() {
  SectionColumnMap& columns = m_columnData.m_mapColumns;
  const bool hasQuality = std::any_of(columns.begin(), columns.end(), [](const auto& entry) {
    return entry.second.m_nMeasurementType == ToCode(EMeasurementType::QUALITY);
  });
  if (!hasQuality) {
    return;
  }
  const float threshold = GetUserPreferences().GetColocationThresholdInMetres();
  for (auto& [number, column] : columns) {
    if (column.m_nMeasurementType == ToCode(EMeasurementType::QUALITY)) {
      continue;
    }
    const float height = HeightInMetres(column);
    std::size_t best = 0;
    for (const auto& [qualityNumber, quality] : columns) {
      if (quality.m_nMeasurementType != ToCode(EMeasurementType::QUALITY) ||
          !SameHeight(height, HeightInMetres(quality), threshold)) {
        continue;
      }
      const std::size_t common = utilities::GetLongestCommonSubstring(quality.m_sColumnID, column.m_sColumnID).size();
      // The first match is taken even if the IDs share nothing, and a later one must be strictly
      // better, so the earlier wins a tie. For "WS80", "Q60" shares one character and "WS80_Q"
      // four, so the latter is chosen.
      if (column.m_nAssociatedColumn == -1 || common > best) {
        column.m_nAssociatedColumn = static_cast<std::int64_t>(qualityNumber);
        best = common;
      }
    }
  }
}

// All IDs are normalized before any are compared, since normalizing can itself create duplicates:
// "--Dir--" and "Dir" both end as "Dir".
void SFileTimeSeriesSection::MakeColumnIdsUnique() {
  const std::string stem = GetUserPreferences().GetDefaultColumnNameStem();
  utilities::StringList ids;
  for (auto& [number, column] : m_columnData.m_mapColumns) {
    NormalizeColumnId(stem, number, column);
    ids.push_back(column.m_sColumnID);
  }
  // On false the columns keep the normalized IDs the loop above has stored in them.
  if (!utilities::MakeNamesUnique(ids, true, ' ')) {
    return;
  }
  // The list was filled in the map's order and the map has not changed since, so walking both
  // together gives each column its own name back.
  auto id = ids.begin();
  for (auto& [number, column] : m_columnData.m_mapColumns) {
    column.m_sColumnID = *id++;
  }
}

void SFileTimeSeriesSection::NormalizeColumnId(const std::string& stem, std::size_t columnNumber,
                                               SColumnDataAndMetaData& column) {
  std::string id = utilities::Trim(utilities::CleanLabel(column.m_sColumnID), "-");
  // An ID with blanks left at its ends, or with fewer than two characters, is replaced as a whole.
  // With the stem "Column", an "x" in column 7 becomes "Column_7".
  if (id != utilities::Trim(id) || id.size() < 2) {
    id = stem + "_" + std::to_string(columnNumber);
  }
  column.m_sColumnID = std::move(id);
}

}  // namespace aeolyx_engine_lib
