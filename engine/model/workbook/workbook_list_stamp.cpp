/*
 * Packs the state of a workbook's list of datasets into one byte string, which is fit for
 * comparing but not for reading back. GetWorkbookListStamp writes the query's data stamp, then
 * walks the datasets in order, handing each frame to AddFrameToListStamp and from there each
 * column to AddColumnToListStamp. All of them append to a single CListStampWriter, so the order of
 * the calls is part of the stamp: the same datasets or columns in another order give other bytes.
 */
#include "engine/model/workbook/workbook_list_stamp.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/column_property_maps.h"
#include "engine/vocabulary/columns/primary_column_settings.h"

namespace aeolyx_engine_lib {
namespace {

// Texts and numbers in their bytes, each text after its length, so that
// no two different sequences give the same stamp.
class CListStampWriter {
 public:
  // Room for `bytes`: a stamp grown by thousands of small appends was
  // copied again at each doubling.
  explicit CListStampWriter(std::size_t bytes) { m_strStamp.reserve(bytes); }
  // Eight bytes in the machine's own byte order, so stamps compare only between machines that
  // share it. Narrower integers widen to this overload.
  void Add(std::int64_t value) {
    const auto* pBytes = reinterpret_cast<const char*>(&value);
    m_strStamp.append(pBytes, sizeof(value));
  }
  // The length keeps neighbours apart: "ab", "c" is written as 2ab1c and "a", "bc" as 1a2bc. An
  // empty text still leaves its length of 0.
  void Add(const std::string& text) {
    Add(static_cast<std::int64_t>(text.size()));
    m_strStamp += text;
  }
  // Compares by bits and not by value: 0.0f and -0.0f give different stamps, while a NaN matches
  // itself when its bits are the same.
  void AddBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    Add(static_cast<std::int64_t>(bits));
  }
  // Two numbers in every case. An invalid time writes the minimum whatever its ticks hold, and a
  // missing UTC offset stays distinct from an offset of 0.
  void Add(const SDateTime& time) {
    Add(time.m_tp.m_bValid ? time.m_tp.m_iTicks : std::numeric_limits<std::int64_t>::min());
    Add(static_cast<std::int64_t>(time.m_oiUTCOffsetMinutes.value_or(std::numeric_limits<std::int32_t>::min())));
  }
  // Moves the buffer out, so it is the last call on a writer.
  std::string Take() { return std::move(m_strStamp); }

 private:
  std::string m_strStamp;
};

void AddColumnToListStamp(const CDataColumn& column, CListStampWriter& writer) {
  writer.Add(column.GetID());
  writer.Add(column.GetLabel(false));
  writer.Add(column.GetType());
  writer.Add(column.GetSubtype());
  writer.Add(column.GetUnits().m_iUnits);
  writer.Add(column.GetUnits().m_sUnits);
  writer.Add(static_cast<std::int64_t>(column.GetVisibility()));
  // Every property, as labels, heights and colours come from them.
  const SColumnPropertyMaps& properties = column.GetProperties();
  // Key and value share one number without clashes: key 7 gives 15 when true and 14 when false.
  for (const auto& [key, value] : properties.m_mapBoolProperties) {
    writer.Add(static_cast<std::int64_t>(key) * 2 + (value ? 1 : 0));
  }
  for (const auto& [key, value] : properties.m_mapIntProperties) {
    writer.Add(static_cast<std::int64_t>(key));
    writer.Add(static_cast<std::int64_t>(value));
  }
  for (const auto& [key, value] : properties.m_mapNumericProperties) {
    writer.Add(static_cast<std::int64_t>(key));
    writer.AddBits(value);
  }
  for (const auto& [key, value] : properties.m_mapTextProperties) {
    writer.Add(static_cast<std::int64_t>(key));
    writer.Add(value);
  }
  for (const auto& [key, value] : properties.m_mapColorProperties) {
    writer.Add(static_cast<std::int64_t>(key));
    writer.Add(static_cast<std::int64_t>(value));
  }
  writer.Add(static_cast<std::int64_t>(column.GetIDChangeStamp()));
  const CEventSequence<CCalibrationEvent>& events = column.GetOwnCalibrationEvents();
  // A sequence without a time zone must differ from one whose zone is 0.
  writer.Add(events.GetTimeZone().has_value() ? *events.GetTimeZone() : std::numeric_limits<std::int32_t>::min());
  writer.Add(static_cast<std::int64_t>(events.GetEvents().size()));
  // Only the key of each event, its time, is written here; the scale and serial number in its
  // value are not.
  for (const auto& event : events.GetEvents()) {
    writer.Add(event.first);
  }
}

void AddFrameToListStamp(const CDataFrame& frame, CListStampWriter& writer) {
  const CDateRange range = frame.GetDateRange();
  writer.Add(range.GetStart());
  writer.Add(range.GetEnd());
  writer.Add(frame.GetReferenceDate());
  writer.Add(frame.GetTimeStep());
  const SDataFrameMetadata& metadata = frame.GetMetadata();
  writer.Add(metadata.m_sNickname);
  writer.Add(static_cast<std::int64_t>(metadata.m_iHeightUnits));
  for (const CPrimaryColumnSetting& setting : metadata.m_primaryColumnSettings.m_aSettings) {
    writer.Add(setting.m_iType);
    writer.Add(static_cast<std::int64_t>(setting.m_eOption));
    writer.Add(setting.m_idColumn);
  }
  for (const CFlag& flag : frame.GetFlagManager().GetFlagList()) {
    writer.Add(flag.m_sFlagID);
    writer.Add(static_cast<std::int64_t>(flag.m_iColor));
    writer.Add(flag.m_bIncludeInCalculations ? 1 : 0);
  }
  const std::vector<CDataColumn*> columns = frame.GetColumns();
  // A vector of pointers to mutable columns doesn't convert to one of pointers to const, hence the
  // copy.
  const std::vector<const CDataColumn*> readOnly(columns.begin(), columns.end());
  // Flag IDs found for the columns follow the flag definitions, so the stamp depends on both.
  for (const std::string& flagID : frame.GetFlagManager().GetFlagIDsInColumns(readOnly, false)) {
    writer.Add(flagID);
  }
  for (const CDataColumn* column : columns) {
    AddColumnToListStamp(*column, writer);
  }
}

}  // namespace

std::string GetWorkbookListStamp(const CWorkbook& workbook) {
  // A workbook's stamp is as long as the last one on this thread, give or
  // take a few columns.
  thread_local std::size_t lastBytes = 0;
  // Room for an eighth more than last time: after 8000 bytes it reserves 9000. The first call on a
  // thread reserves nothing and simply grows; the size affects speed, never the content.
  CListStampWriter writer(lastBytes + lastBytes / 8);
  for (const std::int64_t value : CWorkbookQuery(&workbook).GetDataStamp()) {
    writer.Add(value);
  }
  for (const std::unique_ptr<CDataset>& dataset : workbook.m_apDatasets) {
    writer.Add(dataset->m_sDatasetID);
    // A dataset without a frame contributes its ID alone.
    if (dataset->m_pDataFrame != nullptr) {
      AddFrameToListStamp(*dataset->m_pDataFrame, writer);
    }
  }
  std::string stamp = writer.Take();
  // Per thread, so concurrent calls need no lock for it.
  lastBytes = stamp.size();
  return stamp;
}

}  // namespace aeolyx_engine_lib
