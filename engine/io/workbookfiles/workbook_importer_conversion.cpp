// The importer's second half: each prepared time-series section becomes a
// new dataset, and each new dataset is post-processed and recorded.
#include <chrono>
#include <cmath>
#include <map>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/frame/data_frame_changer_import.h"
#include "engine/editing/flags/import_auto_flags.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/kinds/file_types.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {
namespace {

// Key in a column's integer properties under which ConvertSection stores the family number of its
// entry. A negative family means no group, and the property is then not written.
constexpr std::int32_t kGroupProperty = 1;

// Cleans the text into an ID and then drops hyphens at both ends. A file named " .mast one .csv"
// ends up as "mast one". The result can be empty, for instance for a text of hyphens alone, so
// callers must test it before use.
std::string MakeDatasetID(const std::string& text) {
  std::string id = utilities::CleanLabel(text);
  utilities::TrimLeft(id, '-');
  utilities::TrimRight(id, '-');
  return id;
}

// A label that can stand as a column ID as it is.
bool IsUsableColumnLabel(const std::string& label) { return label.size() >= 2 && utilities::Trim(label) == label; }

// Zero stands for "none" on both sides. Without the first two tests, an unknown unit could pass as
// a unit of a column type that has no quantity.
bool IsUnitOfQuantity(std::int32_t unit, std::int32_t quantity) {
  return unit != 0 && quantity != 0 && utilities::GetUnitCategory(unit) == quantity;
}

// Demotes a column to type OTHER, which ties it to no quantity. Type, subtype and units change
// together, so nothing of the former type remains beside the new units.
void MakeOther(CDataColumn& column, const SUnits& units, const CModelWriteKey& key) {
  column.GetTypeForWriting(key) = ToCode(EMeasurementType::OTHER);
  column.GetSubtypeForWriting(key) = ToCode(EMeasurementSubtype::MEAN);
  column.GetUnitsForWriting(key) = units;
}

// Sets the type along with its default unit, so that the column never carries a unit of some
// earlier type. The units are provisional: ConvertSection replaces or confirms them from the
// entry.
void SetType(CDataColumn& column, std::int32_t type, const CModelWriteKey& key) {
  column.GetTypeForWriting(key) = type;
  column.GetUnitsForWriting(key) = SUnits{GetDefaultUnitOfColumnType(type), {}};
}

// The parts of the section's metadata the frame takes.
void TakeSectionMetadata(const SFileTimeSeriesSection& section, CDataFrame& frame, const CModelWriteKey& key) {
  // A height unit of 0 means the file named none; the frame then keeps its own. The write access
  // is asked for only when the value really differs.
  if (section.m_columnData.m_nHeightUnit != 0 &&
      frame.GetMetadata().m_iHeightUnits != section.m_columnData.m_nHeightUnit) {
    frame.GetMetadataForWriting(key).m_iHeightUnits = section.m_columnData.m_nHeightUnit;
  }
  // A default-constructed location counts as not given and must not overwrite what the frame
  // holds.
  if (!(section.m_location == CLocation()) && !(frame.GetMetadata().m_location == section.m_location)) {
    frame.GetMetadataForWriting(key).m_location = section.m_location;
  }
}

}  // namespace

// Called before the column joins the frame, so the "first column of that quantity" is one added
// earlier, and the order of the columns decides which unit wins. If the frame's first speed column
// is in m/s, a new speed column with an unreadable unit text takes m/s too, while one whose text
// names another speed unit becomes OTHER. The values are never converted here.
void ChooseImportedColumnUnits(const CDataFrame& frame, const std::string& unitsText, CDataColumn& column,
                               const CModelWriteKey& key) {
  const std::int32_t type = column.GetType();
  const std::int32_t quantity = GetQuantityOfColumnType(type);
  const std::int32_t recognised = utilities::GetUnitFromText(unitsText);
  // Holds either a recognised code or the raw text, not both. A type without a quantity keeps the
  // text even when it names a known unit.
  SUnits candidate = recognised != 0 && quantity != 0 ? SUnits{recognised, {}} : SUnits{0, unitsText};
  const SUnits defaults{GetDefaultUnitOfColumnType(type), {}};
  const SUnits first = quantity != 0 ? frame.GetSpy().GetUnitsOfFirstColumnOfQuantity(quantity) : SUnits{};
  // Turbulence intensity takes its default unit whatever the heading says, and is therefore never
  // demoted for differing from an earlier column.
  if (type == ToCode(EMeasurementType::TI)) {
    candidate = defaults;
  } else if (quantity != 0 && !IsUnitOfQuantity(candidate.m_iUnits, quantity)) {
    // The text is missing, unknown or names a unit of another quantity: the column keeps its type
    // and follows the frame, so it cannot conflict with the columns already there.
    candidate = first.m_iUnits != 0 ? first : defaults;
  } else if (type == 0 || (first.m_iUnits != 0 && first.m_iUnits != candidate.m_iUnits)) {
    // Reached with a type of 0, or with a valid unit that differs from the one in use. The return
    // keeps the assignment below for columns that keep their type.
    MakeOther(column, candidate, key);
    return;
  }
  column.GetUnitsForWriting(key) = candidate;
}

// Adds the datasets one by one, so when a later section throws, the earlier ones are already in
// the workbook. This is why the caller must look at the results before taking any of them.
void CWorkbookImporter::ConvertFloatData(CRawDataContainer& data, CWorkbook& workbook, CModResultsFileImport& results,
                                         const CTextFileReadSettings& settings) {
  for (const std::unique_ptr<SFileTimeSeriesSection>& section : data.GetSections()) {
    auto dataset = std::make_unique<CDataset>();
    {
      // The changer lives in this block only, so it has ended its work before the dataset is
      // handed to the workbook.
      CDatasetChanger changer(*dataset);
      changer.SetCallbackReceiver(GetReceiver());
      std::string id = MakeDatasetID(section->m_columnData.m_sName);
      // A section without a usable name takes the title of the file. If that is empty as well, no
      // ID is set here.
      if (id.empty()) {
        id = MakeDatasetID(file_functions::GetFileTitleFromPath(results.m_sFilePath));
      }
      if (!id.empty()) {
        changer.SetDatasetID(id);
      }
      ConvertSection(*section, *dataset->m_pDataFrame, settings);
    }
    CDataset* added = workbook.AddDataset(dataset);
    if (added == nullptr) {
      throw callbacks::general_exception("ERROR_IMPORT_ADDING_DATASET", "CWorkbookImporter::ConvertFloatData");
    }
    // Reads the ID back from the added dataset, since the workbook can give it another one: the
    // same file imported twice yields two different IDs. PostProcessDataset asks the results for
    // this mark.
    results.SetDatasetOrigin(added->m_sDatasetID, true);
  }
}

// Works in two passes because an entry may refer to a column with a higher number, which does not
// exist yet while the first pass runs. The map `added` joins the passes: it leads from the file's
// column number to the column in the frame, and lacks every entry that had no values or was
// refused.
void CWorkbookImporter::ConvertSection(SFileTimeSeriesSection& section, CDataFrame& frame,
                                       const CTextFileReadSettings& settings) {
  SectionColumnMap& entries = section.m_columnData.m_mapColumns;
  callbacks::CProgressTask task(GetReceiver(), "FILE_IMPORT", entries.size(), callbacks::kDefaultProgressIntervalMs);
  CDataFrameChangerForImport changer(frame);
  changer.SetTimeContext(section.GetTimeGrid());
  TakeSectionMetadata(section, frame, changer.WriteKey());

  // First pass: one column per entry with values.
  std::map<std::size_t, CDataColumn*> added;
  for (auto& [number, entry] : entries) {
    task.Step();
    if (!entry.m_pValues) {
      continue;
    }
    auto column = std::make_unique<CDataColumn>();
    {
      CDataColumnChangerForOrphans orphan(*column);
      const std::string& label = entry.m_sColumnID;
      // A label such as "W" is too short to be an ID and goes through MakeUniqueColumnID. A usable
      // label is taken as it is, even if the frame already has it; AddColumn then decides.
      column->GetIDForWriting(changer.WriteKey()) = IsUsableColumnLabel(label) ? label : frame.MakeUniqueColumnID(label);
      SetType(*column, entry.m_nMeasurementType, changer.WriteKey());
      column->GetSubtypeForWriting(changer.WriteKey()) = entry.m_nStatisticSubtype;
      column->SetNumericProperty(CDataColumn::HEIGHT, entry.m_fHeight);
      if (!entry.m_sLabel.empty() && entry.m_sLabel != column->GetID()) {
        column->SetTextProperty(CDataColumn::ALTERNATIVE_NAME, entry.m_sLabel);
      }
      std::string unitsLabel = entry.m_sUnits;
      utilities::RemoveCharacters(unitsLabel, "([{)]}");
      // A unit code set by the format wins over the heading's text, which is then kept only as the
      // units label.
      if (entry.m_nUnits != 0) {
        column->GetUnitsForWriting(changer.WriteKey()) = SUnits{entry.m_nUnits, {}};
      } else {
        ChooseImportedColumnUnits(frame, entry.m_sUnits, *column, changer.WriteKey());
      }
      if (!entry.m_sUnits.empty()) {
        column->SetTextProperty(CDataColumn::UNITS_LABEL, unitsLabel);
      }
      if (entry.m_nFamily >= 0) {
        column->GetPropertiesForWriting(changer.WriteKey()).m_mapIntProperties[kGroupProperty] = entry.m_nFamily;
      }
      // The values move: a file's columns are the bulk of an import.
      column->GetValuesForWriting(changer.WriteKey()) = std::move(*entry.m_pValues);
      // The entry has no values from here on; the second pass relies on `added` and the entry's
      // metadata alone.
      entry.m_pValues.reset();
      if (!entry.m_calibrationSequence.IsEmpty()) {
        column->GetOwnCalibrationEventsForWriting(changer.WriteKey()) = entry.m_calibrationSequence;
      }
      // Checked last, once type and units are final, because a code taken straight from the entry
      // has not been compared with the frame's other columns.
      if (!frame.AreColumnUnitsConsistent(*column)) {
        MakeOther(*column, SUnits{0, unitsLabel}, changer.WriteKey());
      } else if ((column->GetMeasurementType() == EMeasurementType::OTHER ||
                  column->GetMeasurementType() == EMeasurementType::QUALITY) &&
                 column->GetUnits().m_iUnits != 0) {
        // Columns of these types keep their units as text only: the file's,
        // or the symbol of the unit the format gave a file without units.
        const std::string text =
            unitsLabel.empty() ? GetDomainPreferences().GetUnitsText(column->GetUnits().m_iUnits) : unitsLabel;
        column->GetUnitsForWriting(changer.WriteKey()) = SUnits{0, text};
      }
    }
    // Copied beforehand, since AddColumn receives the owning pointer itself and the warning below
    // still needs the name.
    const std::string id = column->GetID();
    if (CDataColumn* taken = changer.AddColumn(column)) {
      added[number] = taken;
    } else {
      // A refused column costs a warning, not the import. Links that point to it are skipped
      // later.
      ReportException(callbacks::general_exception("WARNING_FAILED_TO_ADD_COLUMN", id));
    }
  }

  // Second pass: links between the columns made.
  for (const auto& numbered : added) {
    const auto& column = numbered.second;  // not a structured binding: the lambda captures it
    const SColumnDataAndMetaData& entry = entries.at(numbered.first);
    const auto linkTo = [&](std::int64_t target, std::int32_t kind) {
      // Negative numbers mean that the entry names no such column.
      if (target < 0) {
        return;
      }
      if (const auto found = added.find(static_cast<std::size_t>(target)); found != added.end()) {
        changer.LinkColumns(*column, kind, *found->second);
      }
    };
    // Must come before the test for wind directions below, which asks whether this link was made.
    linkTo(entry.m_nParentColumn, LINK_TO_MEAN);
    linkTo(entry.m_nAssociatedColumn, LINK_TO_QUALITY);
    if (column->GetMeasurementType() == EMeasurementType::WD &&
        column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN && !column->HasLinkOfKind(LINK_TO_MEAN)) {
      CColumnExpression expression;
      // A mean direction without a parent gets an expression for a speed column instead of a fixed
      // link, anchored at this column and limited by the frame's colocation threshold.
      expression.SetColumnAnchor(column->GetTriKey(), frame.GetMetadata().m_fColocationThreshold,
                                 ToCode(EMeasurementType::HWS));
      column->GetColumnExpressionsForWriting(changer.WriteKey())[ASSOCIATED_HWS_COLUMN] = expression;
    }
    if (column->GetMeasurementType() == EMeasurementType::TI) {
      // The speed column of a TI column is the first of its group.
      std::int64_t groupFirst = -1;
      if (entry.m_nFamily >= 0) {
        for (const auto& [other, otherEntry] : entries) {
          if (otherEntry.m_nFamily == entry.m_nFamily) {
            groupFirst = static_cast<std::int64_t>(other);
            break;
          }
        }
      }
      const auto speed = groupFirst >= 0 ? added.find(static_cast<std::size_t>(groupFirst)) : added.end();
      // If the TI column is itself the first of its group, it gets no link and keeps its type.
      if (speed != added.end() && speed->second != column) {
        changer.LinkColumns(*column, LINK_TO_SPEED, *speed->second);
      } else if (groupFirst >= 0 && speed == added.end()) {
        // The group's first column never reached the frame, so the intensity has no speed to refer
        // to and does not stay a TI column.
        column->GetTypeForWriting(changer.WriteKey()) = ToCode(EMeasurementType::OTHER);
      }
    }
  }

  const std::vector<SColumnMetaDataForXML>& descriptions = settings.m_vColumns.value;
  // Compared with the count of the file's columns, skipped ones included, rather than with the
  // columns imported. A mismatch, such as 2 descriptions for 29 columns, only warns.
  if (!descriptions.empty() && descriptions.size() != section.m_abSkippedColumns.size()) {
    ReportException(callbacks::general_exception(
        "WARNING_IMPORT_FOUND_AIS_FILE_THAT_FIT_POORLY",
        std::string("The AIS file specified a different number of columns than the imported data file contained")));
  }
  if (settings.m_displacementHeightSettings.IsSet() &&
      !(frame.GetMetadata().m_displacementHeightSettings == settings.m_displacementHeightSettings.value)) {
    frame.GetMetadataForWriting(changer.WriteKey()).m_displacementHeightSettings = settings.m_displacementHeightSettings.value;
  }
}

// Returns false, with the dataset untouched, when it is not one of this import or its file type
// has no format. The three stages each need the one before: flags, colours and rules, then the
// calculated values, then the format's own flagging, which may read those values.
bool CWorkbookImporter::PostProcessDataset(CDataset& dataset, const CTextFileReadSettings& settings,
                                           CModResultsFileImport& results, CImportFileFormatHandler& handler) {
  IFileImportFormat* format = handler.GetFileType(settings.m_eFileType.value);
  if (!results.IsNewDataset(dataset.m_sDatasetID) || format == nullptr) {
    return false;
  }
  CDataFrame& frame = *dataset.m_pDataFrame;
  {
    CDatasetChanger changer(dataset);
    changer.SetCallbackReceiver(GetReceiver());
    {
      CDataFrameChangerBasic frameChanger(frame);
      frameChanger.SetCallbackReceiver(GetReceiver());
      // A new dataset starts from the user's favourite flags; flags the file
      // brought are completed with the special-purpose ones.
      CFlagManager& flags = frame.GetFlagManagerForWriting(frameChanger.WriteKey());
      if (flags.GetFlagList().empty()) {
        flags.ResetToFavoriteFlags();
      } else {
        flags.AssignDefaultSpecialPurposeFlags();
      }
      // Datasets from older workbooks and MCP files keep the colours they
      // were saved with.
      const std::int32_t fileType = settings.m_eFileType.value;
      if (fileType != static_cast<std::int32_t>(EFileTypes::AEOLYX_LEGACY) &&
          fileType != static_cast<std::int32_t>(EFileTypes::AEOLYX_MCP_LEGACY)) {
        frameChanger.AssignPaletteColours();
      }
      // Sets up the calculated columns only; their values follow in the recalculation further
      // down.
      frameChanger.PrepareCalculatedColumns();
    }
    changer.ApplyFavouriteFlagRules();
    // Recorded after the flags and rules are in place, so they belong to the import's revision.
    // Flags set by the format's modification below form a second revision.
    changer.RecordFileImport(settings, results);
  }
  {
    // The basic changer left the calculated columns stale; they are filled
    // here so that the post-import modification and the user see values.
    CDataFrameChangerDoNothingOnDestruction recalculation(frame);
    recalculation.SetCallbackReceiver(GetReceiver());
    recalculation.RecalculateStaleCalculatedColumns();
  }
  ReportStatus("Post-processing...");
  // Null for a format that asks for no modification; the import is then complete.
  if (std::shared_ptr<IModSettings> modification = format->GetPostImportModification(dataset)) {
    const std::shared_ptr<IModResults> applied = ApplyImportAutoFlags(dataset, *modification, GetReceiver());
    const auto* flagged = dynamic_cast<const CModResultsExecuteFlagRules*>(applied.get());
    // The cast gives null for results of another kind as well as for none. For a lidar file with
    // two error codes among its speeds and two among its directions, the status reports 4 data
    // points.
    if (flagged != nullptr && flagged->HasEffect()) {
      std::string count = std::to_string(flagged->CountNewlyFlagged());
      utilities::InsertDigitGrouping(count, true);
      ReportStatus("Automatically flagged " + count + " data points");
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
