// The binary record of a data frame and its XML description.
#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/polymorphic.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/model/append/append_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/vocabulary/columns/column_metadata.h"
#include "engine/vocabulary/time/time_context.h"

// The registration of the column class lives with the column's record.
CEREAL_FORCE_DYNAMIC_INIT(aeolyx_data_column_archive)

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kFrameSchema = 2;
// A column's pointer record holds at least its u32 id and its valid flag.
constexpr std::uint64_t kMinimumColumnBytes = 5;

// Columns are written in place: the record needs no frame, so no copy is
// made; the pointer never owns.
struct SNoDelete {
  void operator()(IDataContainer*) const {}
};

// What a record gives besides the grid, the metadata, the flags, the steps
// and the columns, which go straight into the new frame.
struct SLoadedParts {
  std::uint16_t m_schema = 0;
  bool m_bHasAppendSettings = false;  // false: this frame keeps its own
  std::unique_ptr<SAeolyxAppendSettings> m_pAppendSettings;
  std::unique_ptr<CShearModel> m_pShearModel;
};

std::unique_ptr<SAeolyxAppendSettings> LoadAppendSettings(cereal::BinaryInputArchive& ar, std::uint16_t schema,
                                                          bool& present) {
  std::unique_ptr<SAeolyxAppendSettings> settings;
  if (schema >= 1) {
    present = true;
    if (utilities::LoadOwnClassPointerStart(ar, "CDataFrame::load")) {
      settings = std::make_unique<SAeolyxAppendSettings>();
      settings->load(ar);
    }
    return settings;
  }
  bool valid = false;
  utilities::LoadBool(ar, valid);
  present = valid;
  if (valid) {
    settings = std::make_unique<SAeolyxAppendSettings>();
    settings->LoadFromOlderFrameRecord(ar);
  }
  return settings;
}

// A count of steps that passes the byte checks can still be absurd: the
// grid must reach the last step's end within the range of ticks...
void CheckTimeStepsFitTheGrid(const CDataFrame& frame) {
  const std::uint64_t steps = frame.GetNumberOfTimeSteps();
  const std::int64_t step = frame.GetTimeStep();
  // A plain workbook has no checksum: a step the time model cannot hold is
  // a damaged file, never a frame that opens with it.
  if ((step != 0 || steps > 0) && !IsSupportedTimeStep(step)) {
    throw std::runtime_error("Error in CDataFrame::load: a time step the time model does not support");
  }
  if (steps > kMostTimeSteps) {
    throw std::runtime_error("Error in CDataFrame::load: more time steps than a frame holds");
  }
  const std::int64_t start = std::max<std::int64_t>(frame.GetReferenceDate().GetTicks(), 0);
  if (steps > 0 && (step <= 0 || step > INT64_MAX / 10 ||
                    steps > static_cast<std::uint64_t>((INT64_MAX - start) / (step * 10)))) {
    throw std::runtime_error("Error in CDataFrame::load: more time steps than the frame's grid can hold");
  }
}

// ...and every column holds exactly one value per step (none where the
// archive left the values out, and then the frame has no steps either).
void CheckColumnFitsTheSteps(const CDataFrame& frame, const CDataColumn& column) {
  if (std::cmp_not_equal(column.GetValues().size(), frame.GetNumberOfTimeSteps())) {
    throw std::runtime_error("Error in CDataFrame::load: a column of " + std::to_string(column.GetValues().size()) +
                             " values in a frame of " + std::to_string(frame.GetNumberOfTimeSteps()) + " time steps");
  }
}

// ...and the segments flagged on a column lie on the frame's grid: a chain of
// another step tells that the frame's step, or the chain's, is damaged.
void CheckFlagsFitTheGrid(const CDataFrame& frame, const CDataColumn& column) {
  for (const auto& [flagID, chain] : column.GetFlaggedSegments().GetChains()) {
    if (chain.GetTimeStep() != frame.GetTimeStep()) {
      throw std::runtime_error("Error in CDataFrame::load: segments flagged on a grid of another time step");
    }
  }
}

// The frame is its own reader: CDataFrame::load passes its key.
SLoadedParts LoadFrameRecord(cereal::BinaryInputArchive& ar, CDataFrame& frame, const CModelWriteKey& key) {
  SLoadedParts parts;
  parts.m_schema = utilities::LoadArchiveSchema(ar, kFrameSchema, "data frame");
  CTimeContext grid;
  grid.load(ar);
  frame.SetTimeContext(grid);
  frame.GetMetadataForWriting(key).load(ar);
  frame.GetFlagManagerForWriting(key).load(ar);
  parts.m_pAppendSettings = LoadAppendSettings(ar, parts.m_schema, parts.m_bHasAppendSettings);
  ar(frame.GetNumberOfTimeStepsForWriting(key));
  CheckTimeStepsFitTheGrid(frame);
  const std::uint64_t columnCount = utilities::LoadArchiveCount(ar, kMinimumColumnBytes);
  for (std::uint64_t i = 0; i < columnCount; ++i) {
    std::unique_ptr<CDataColumn> column = CDataColumn::LoadPointer(ar);
    if (column == nullptr) {
      continue;
    }
    CheckColumnFitsTheSteps(frame, *column);
    CheckFlagsFitTheGrid(frame, *column);
    CDataColumn& added = *frame.GetColumnSlotsForWriting(key).emplace_back(std::move(column));
    CDataColumnChangerForOrphans changer(added);
    added.GetDataFrameForWriting(key) = &frame;
  }
  // The columns stay in the order they were saved in: a workbook reopens,
  // and a revision is restored, as it was left.
  if (parts.m_schema >= 2 && utilities::LoadOwnClassPointerStart(ar, "CDataFrame::load")) {
    parts.m_pShearModel = std::make_unique<CShearModel>();
    parts.m_pShearModel->load(ar);
  }
  return parts;
}

// "2020-01-01 00:10" with seconds and fractions only when needed.
std::string FormatPeriodDate(const SDateTime& value, bool withZone) {
  return date_time_functions::FormatDateTime(value, date_time_functions::kDateStyleISO,
                                             date_time_functions::kTimeStyleISO, ' ', withZone, false);
}

void SaveXmlText(cereal::XMLOutputArchive& ar, const char* name, const std::string& text) {
  ar(cereal::make_nvp(name, text));
}

}  // namespace

void CDataFrame::save(cereal::BinaryOutputArchive& ar) const {
  // What the load refuses is never written: the save fails and the file
  // that was there stays.
  if (GetTimeStep() != 0 || m_nTimeSteps > 0) {
    CheckSupportedTimeStep(GetTimeStep());
  }
  ar(kFrameSchema);
  CTimeContext::save(ar);
  m_metadata.save(ar);
  m_flagManager.save(ar);
  utilities::SaveOwnClassPointerStart(ar, m_pAppendSettings != nullptr);
  if (m_pAppendSettings != nullptr) {
    m_pAppendSettings->save(ar);
  }
  std::uint64_t columnCount = 0;
  for (const std::unique_ptr<CDataColumn>& column : m_apColumns) {
    columnCount += column != nullptr ? 1 : 0;
  }
  ar(utilities::ArchiveIncludesValues(ar) ? m_nTimeSteps : std::uint64_t{0}, columnCount);
  for (const std::unique_ptr<CDataColumn>& column : m_apColumns) {
    if (column != nullptr) {
      const std::unique_ptr<IDataContainer, SNoDelete> pointer(column.get());
      ar(pointer);
    }
  }
  utilities::SaveOwnClassPointerStart(ar, m_pShearModel != nullptr);
  if (m_pShearModel != nullptr) {
    m_pShearModel->save(ar);
  }
}

void CDataFrame::load(cereal::BinaryInputArchive& ar) {
  try {
    CDataFrame loaded;
    SLoadedParts parts = LoadFrameRecord(ar, loaded, CModelWriteKey());
    // The whole record was read: take it over.
    SetTimeContext(loaded);
    m_metadata = std::move(loaded.m_metadata);
    m_flagManager = loaded.m_flagManager;
    m_nTimeSteps = loaded.m_nTimeSteps;
    m_bResampled = false;
    m_apColumns = std::move(loaded.m_apColumns);
    m_uColumnListStamp = TakeNewChangeStamp();
    for (const std::unique_ptr<CDataColumn>& column : m_apColumns) {
      column->GetDataFrameForWriting(CModelWriteKey()) = this;
    }
    if (parts.m_bHasAppendSettings) {
      m_pAppendSettings = std::move(parts.m_pAppendSettings);
    }
    if (parts.m_schema >= 2) {
      m_pShearModel = std::move(parts.m_pShearModel);
    }
  } catch (const std::exception&) {
    throw;
  } catch (...) {
    throw std::runtime_error("Unknown exception in CDataFrame::load");
  }
}

void CDataFrame::save(cereal::XMLOutputArchive& ar) const {
  ar.setNextName("data_frame_properties");
  ar.startNode();
  if (!m_metadata.m_sNickname.empty()) {
    SaveXmlText(ar, "nick_name", m_metadata.m_sNickname);
  }
  if (!m_metadata.m_sProjectName.empty()) {
    SaveXmlText(ar, "project_name", m_metadata.m_sProjectName);
  }
  if (!m_metadata.m_sSiteDescription.empty()) {
    SaveXmlText(ar, "site_description", m_metadata.m_sSiteDescription);
  }
  ar.finishNode();
  SaveXmlText(ar, "POR_start", FormatPeriodDate(GetStart(), true));
  SaveXmlText(ar, "POR_end", FormatPeriodDate(GetEnd(), false));
  ar(cereal::make_nvp("time_step_microsec", GetTimeStep()));
  if (m_apColumns.empty()) {
    return;
  }
  ar.setNextName("columns");
  ar.startNode();
  for (const std::unique_ptr<CDataColumn>& column : m_apColumns) {
    if (column == nullptr) {
      continue;
    }
    ar.setNextName("column");
    ar.startNode();
    column->SaveXmlDescription(ar);
    ar.finishNode();
  }
  ar.finishNode();
}

void CDataColumn::SaveXmlDescription(cereal::XMLOutputArchive& ar) const {
  SColumnMetaDataForXML(*this).save(ar);
  ar.setNextName("calibration_periods");
  ar.startNode();
  for (const auto& [ticks, event] : m_calibrationEvents.GetEvents()) {
    SaveXmlText(ar, "start_time",
                date_time_functions::FormatDateTime(m_calibrationEvents.GetInstant(ticks),
                                                    date_time_functions::kDateStyleISO,
                                                    date_time_functions::kTimeStyleMicroseconds, ' ', true, false));
    ar.setNextName("calibration");
    ar.startNode();
    event.save(ar);
    ar.finishNode();
  }
  ar.finishNode();
}

}  // namespace aeolyx_engine_lib
