// The shear-parameter tables in the workbook file (cereal's binary archive)
// and in settings files (its XML and JSON archives). Every count read is
// held to the bytes left and to the table's kind (12 months, 24 hours, at
// most 360 sectors) before anything is allocated for it.
#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cstring>
#include <limits>

#include "engine/analysis/statistics/shear_model/shear_parameter_tables.h"
#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_archives.h"
#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {
namespace {

// The schema numbers are written as 16 bits because of their declared type; another type here
// would change the layout of every body.
constexpr std::uint16_t kBaseSchema = 0;
constexpr std::uint16_t kPlainSchema = 1;
// The hourly body alone is at schema 2, since it dropped the count that the other tables still
// write.
constexpr std::uint16_t kHourSchema = 2;
constexpr std::uint16_t kCombinedSchema = 1;
constexpr const char* kBaseClassName = "vizadiva shear parameter";
// Files of this workbook schema hold hourly bodies with or without a count.
constexpr std::uint16_t kWorkbookSchemaOfOptionalHourCount = 8;
// The smallest body of an element of a combined table: schemas, state and
// a count.
constexpr std::uint64_t kSmallestBodyBytes = 2 + 2 + 1 + 8;
constexpr std::size_t kArchivedHours = CVizadivaShearParameterByHour::kHours;

[[noreturn]] void ThrowDamaged() { throw callbacks::general_exception("ERROR_LFO_AEOLYX_DAMAGED"); }

// ---- Binary ----

void SaveValues(cereal::BinaryOutputArchive& ar, const std::vector<float>& values) {
  // The count goes first because the reader sizes its vector from it. The floats follow as one raw
  // block in the machine's own byte order.
  ar(static_cast<std::uint64_t>(values.size()));
  ar(cereal::binary_data(values.data(), values.size() * sizeof(float)));
}

// Returns a new vector, so a count that is refused or a read that throws leaves the caller's
// values as they were.
std::vector<float> LoadValues(cereal::BinaryInputArchive& ar, std::size_t most) {
  const std::uint64_t count = utilities::LoadArchiveCount(ar, sizeof(float));
  // The limit is the table's own: a sector table with a count of 361 is refused, one with 360 is
  // read. This has to come before the vector is allocated.
  if (count > most) {
    ThrowDamaged();
  }
  std::vector<float> values(static_cast<std::size_t>(count));
  ar(cereal::binary_data(values.data(), values.size() * sizeof(float)));
  return values;
}

// The first form of the hourly body: a count and that many values, of
// which the first 24 are taken; the other hours stay 0.
void LoadCountedHours(cereal::BinaryInputArchive& ar, std::array<float, kArchivedHours>& values) {
  const std::uint64_t count = utilities::LoadArchiveCount(ar, sizeof(float));
  // Clears what the table held before, so that a short list leaves zeros and not old values. A
  // count of 10 sets hours 0 to 9 and leaves 10 to 23 at 0.
  values.fill(0.0f);
  for (std::uint64_t i = 0; i < count; ++i) {
    float value = 0.0f;
    // Values beyond the 24th must still be read, or the archive would stand in the middle of this
    // body when the next item is loaded. A count of 30 stores 24 values and drops 6.
    ar(value);
    if (i < kArchivedHours) {
      values[static_cast<std::size_t>(i)] = value;
    }
  }
}

// Each inner table writes its complete body, with its own schema and state, so the inner states
// survive a round trip through the workbook file.
template <class TTable>
void SaveTables(cereal::BinaryOutputArchive& ar, const std::vector<TTable>& tables) {
  ar(static_cast<std::uint64_t>(tables.size()));
  for (const TTable& table : tables) {
    table.save(ar);
  }
}

template <class TTable>
void LoadTables(cereal::BinaryInputArchive& ar, std::size_t most, std::vector<TTable>& tables) {
  // The smallest body is 13 bytes, which is a sector table without values. An hourly body of
  // schema 2 takes 101 bytes, so for that kind the figure is only a lower bound on what must
  // follow.
  const std::uint64_t count = utilities::LoadArchiveCount(ar, kSmallestBodyBytes);
  if (count > most) {
    ThrowDamaged();
  }
  // The tables are read into a separate vector and swapped in at the end. If any inner load
  // throws, the caller's tables remain complete. The new length is the count read, which may be
  // below the number of months or hours.
  std::vector<TTable> read(static_cast<std::size_t>(count));
  for (TTable& table : read) {
    table.load(ar);
  }
  tables.swap(read);
}

// ---- Text ----

// Opens the named list and answers its length; a list longer than the
// table's kind allows is refused.
template <class TArchive>
std::size_t StartTextList(TArchive& ar, const char* name, std::size_t most) {
  // The name applies to the next node opened, so it has to be set before startNode. The node is
  // left open for the caller, who must call finishNode after reading the items.
  ar.setNextName(name);
  ar.startNode();
  cereal::size_type count = 0;
  // The text archives store no count; loadSize takes it from the entries found in the node.
  ar.loadSize(count);
  if (count > most) {
    throw callbacks::general_exception("ERROR_SETTINGS_TOO_MANY_ENTRIES");
  }
  return static_cast<std::size_t>(count);
}

// The two overloads let LoadTextTables be one template although the archives step into a list item
// differently.
void EnterListItem(cereal::XMLInputArchive& ar) { utilities::StartNextXmlListItem(ar); }
void EnterListItem(cereal::JSONInputArchive& ar) { ar.startNode(); }

template <class TArchive>
void SaveTextValues(TArchive& ar, const char* name, const float* values, std::size_t count) {
  ar.setNextName(name);
  ar.startNode();
  // The size tag must come before the first value: in JSON it turns the node into an array, in XML
  // it marks the node as a list of variable length. It writes no number.
  ar(cereal::make_size_tag(static_cast<cereal::size_type>(count)));
  for (std::size_t i = 0; i < count; ++i) {
    ar(values[i]);
  }
  ar.finishNode();
}

template <class TArchive>
std::vector<float> LoadTextValues(TArchive& ar, const char* name, std::size_t most) {
  // StartTextList checks the length before the vector is allocated, and leaves the node open for
  // the loop and the finishNode below.
  std::vector<float> values(StartTextList(ar, name, most));
  for (float& value : values) {
    ar(value);
  }
  ar.finishNode();
  return values;
}

// Every hour takes the last value read, then the hours the list has take
// its values; an empty list changes nothing. Values past the 24th are read
// and passed over.
template <class TArchive>
void LoadTextHours(TArchive& ar, const char* name, std::array<float, kArchivedHours>& hours) {
  ar.setNextName(name);
  ar.startNode();
  cereal::size_type count = 0;
  ar.loadSize(count);
  // Reading goes into a local array, so hours is unchanged if a value cannot be read.
  std::array<float, kArchivedHours> read{};
  float last = 0.0f;
  for (cereal::size_type i = 0; i < count; ++i) {
    ar(last);
    if (i < kArchivedHours) {
      read[static_cast<std::size_t>(i)] = last;
    }
  }
  // The node is closed before the test for an empty list, so that both ways out leave the archive
  // at the same level.
  ar.finishNode();
  if (count == 0) {
    return;
  }
  for (std::size_t i = 0; i < kArchivedHours; ++i) {
    // The values 0.1, 0.2 and 0.3 give hours 0 to 2 those values and hours 3 to 23 the last one,
    // 0.3. With 24 or more values the fallback is not used.
    hours[i] = i < count ? read[i] : last;
  }
}

// Writes two levels per table: an item node and, inside it, the node that the table's own save
// opens. For the month-and-hour table both levels carry the hourly element name, and the 24 values
// lie in the inner one. LoadTextTables expects the same nesting.
template <class TArchive, class TTable>
void SaveTextTables(TArchive& ar, const char* name, const std::vector<TTable>& tables) {
  ar.setNextName(name);
  ar.startNode();
  ar(cereal::make_size_tag(static_cast<cereal::size_type>(tables.size())));
  for (const TTable& table : tables) {
    ar.setNextName(table.GetElementName());
    ar.startNode();
    table.save(ar);
    ar.finishNode();
  }
  ar.finishNode();
}

template <class TArchive, class TTable>
void LoadTextTables(TArchive& ar, const char* name, std::size_t most, std::vector<TTable>& tables) {
  std::vector<TTable> read(StartTextList(ar, name, most));
  for (TTable& table : read) {
    // Enters the item node; the load that follows opens and closes the inner node by its name, and
    // finishNode then leaves the item. Dropping one of these steps would shift all later items.
    EnterListItem(ar);
    table.load(ar);
    ar.finishNode();
  }
  ar.finishNode();
  // Replaces the caller's tables only after the whole list has been read.
  tables.swap(read);
}

}  // namespace

// Writes 3 bytes, a 16-bit schema and an 8-bit state. LoadBase must read the same types in the
// same order.
void CVizadivaShearParameter::SaveBase(cereal::BinaryOutputArchive& ar) const {
  ar(kBaseSchema, static_cast<std::uint8_t>(GetState()));
}

void CVizadivaShearParameter::LoadBase(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kBaseSchema, kBaseClassName);
  std::uint8_t state = 0;
  ar(state);
  // Any byte other than 0 means outdated, so a 5 in the file is loaded as outdated and saved again
  // as 1.
  SetState(state);
}

// ---- By sector ----

void CVizadivaShearParameterBySector::save(cereal::BinaryOutputArchive& ar) const {
  // The order of own schema, base and values is the file format; load below follows it step by
  // step.
  ar(kPlainSchema);
  SaveBase(ar);
  SaveValues(ar, m_afValues);
}

void CVizadivaShearParameterBySector::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kPlainSchema, "CVizadivaShearParameterBySector");
  LoadBase(ar);
  m_afValues = LoadValues(ar, kMostSectors);
}

void CVizadivaShearParameterBySector::save(cereal::XMLOutputArchive& ar) const { save(ar, GetElementName()); }

void CVizadivaShearParameterBySector::load(cereal::XMLInputArchive& ar) { load(ar, GetElementName()); }

void CVizadivaShearParameterBySector::save(cereal::XMLOutputArchive& ar, const char* elementName) const {
  SaveTextValues(ar, elementName, m_afValues.data(), m_afValues.size());
}

void CVizadivaShearParameterBySector::load(cereal::XMLInputArchive& ar, const char* elementName) {
  m_afValues = LoadTextValues(ar, elementName, kMostSectors);
  // The text entry holds values only, with no state, so a table that was current when saved comes
  // back outdated.
  SetState(1);
}

void CVizadivaShearParameterBySector::save(cereal::JSONOutputArchive& ar) const { save(ar, GetElementName()); }

void CVizadivaShearParameterBySector::load(cereal::JSONInputArchive& ar) { load(ar, GetElementName()); }

void CVizadivaShearParameterBySector::save(cereal::JSONOutputArchive& ar, const char* elementName) const {
  SaveTextValues(ar, elementName, m_afValues.data(), m_afValues.size());
}

void CVizadivaShearParameterBySector::load(cereal::JSONInputArchive& ar, const char* elementName) {
  m_afValues = LoadTextValues(ar, elementName, kMostSectors);
  SetState(1);
}

// ---- By month ----

void CVizadivaShearParameterByMonth::save(cereal::BinaryOutputArchive& ar) const {
  ar(kPlainSchema);
  SaveBase(ar);
  SaveValues(ar, m_afValues);
}

void CVizadivaShearParameterByMonth::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kPlainSchema, "CVizadivaShearParameterByMonth");
  LoadBase(ar);
  // Up to 12 values are accepted and the length is taken from the file, so the table may hold
  // fewer than 12 after a load.
  m_afValues = LoadValues(ar, kMonths);
}

void CVizadivaShearParameterByMonth::save(cereal::XMLOutputArchive& ar) const {
  SaveTextValues(ar, GetElementName(), m_afValues.data(), m_afValues.size());
}

void CVizadivaShearParameterByMonth::load(cereal::XMLInputArchive& ar) {
  m_afValues = LoadTextValues(ar, GetElementName(), kMonths);
  SetState(1);
}

void CVizadivaShearParameterByMonth::save(cereal::JSONOutputArchive& ar) const {
  SaveTextValues(ar, GetElementName(), m_afValues.data(), m_afValues.size());
}

void CVizadivaShearParameterByMonth::load(cereal::JSONInputArchive& ar) {
  m_afValues = LoadTextValues(ar, GetElementName(), kMonths);
  SetState(1);
}

// ---- By hour ----

void CVizadivaShearParameterByHour::save(cereal::BinaryOutputArchive& ar) const {
  ar(kHourSchema);
  SaveBase(ar);
  // m_afValues is a std::array, so sizeof covers the 24 floats themselves, 96 bytes. The same
  // expression on a vector would give the size of the vector object.
  ar(cereal::binary_data(m_afValues.data(), sizeof(m_afValues)));
}

// Chooses among three layouts by the body's schema and the workbook's schema. A body of schema 2
// goes straight to the 24 plain values, whatever the workbook's schema is.
void CVizadivaShearParameterByHour::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kHourSchema, "CVizadivaShearParameterByHour");
  LoadBase(ar);
  // If this yields the maximum passed in, neither comparison below holds and the body is read as
  // 24 plain values.
  const std::uint16_t workbook =
      utilities::GetArchiveWorkbookSchema(ar, std::numeric_limits<std::uint16_t>::max());
  if (schema < kHourSchema && workbook < kWorkbookSchemaOfOptionalHourCount) {
    LoadCountedHours(ar, m_afValues);
    return;
  }
  std::size_t first = 0;
  if (schema < kHourSchema && workbook == kWorkbookSchemaOfOptionalHourCount) {
    // A count of 24 before the values, or the bytes of the first two values.
    std::uint64_t lead = 0;
    ar(lead);
    // The first 8 bytes decide. If they equal 24 they were a count, and all 24 values follow.
    // Otherwise they are already the values of hours 0 and 1. On a little-endian machine real
    // values could be mistaken for the count only if hour 0 were about 3.4e-44 and hour 1 exactly
    // 0.
    if (lead != kArchivedHours) {
      std::memcpy(m_afValues.data(), &lead, sizeof(lead));
      // Two floats are already in place, so first becomes 2 and the final read takes the remaining
      // 22 values, 88 bytes.
      first = sizeof(lead) / sizeof(float);
    }
  }
  ar(cereal::binary_data(m_afValues.data() + first, (kArchivedHours - first) * sizeof(float)));
}

void CVizadivaShearParameterByHour::save(cereal::XMLOutputArchive& ar) const {
  SaveTextValues(ar, GetElementName(), m_afValues.data(), m_afValues.size());
}

void CVizadivaShearParameterByHour::load(cereal::XMLInputArchive& ar) {
  // The member itself is passed in because an empty list must leave its present values. The state
  // is still set to outdated in that case.
  LoadTextHours(ar, GetElementName(), m_afValues);
  SetState(1);
}

void CVizadivaShearParameterByHour::save(cereal::JSONOutputArchive& ar) const {
  SaveTextValues(ar, GetElementName(), m_afValues.data(), m_afValues.size());
}

void CVizadivaShearParameterByHour::load(cereal::JSONInputArchive& ar) {
  LoadTextHours(ar, GetElementName(), m_afValues);
  SetState(1);
}

// ---- By month and hour ----

void CVizadivaShearParameterByMonthAndHour::save(cereal::BinaryOutputArchive& ar) const {
  ar(kCombinedSchema);
  SaveBase(ar);
  SaveTables(ar, m_aTables);
}

void CVizadivaShearParameterByMonthAndHour::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kCombinedSchema, "CVizadivaShearParameterByMonthAndHour");
  LoadBase(ar);
  // The state read by LoadBase belongs to the combined table; each hourly table then loads its own
  // state with its body.
  LoadTables(ar, CVizadivaShearParameterByMonth::kMonths, m_aTables);
}

void CVizadivaShearParameterByMonthAndHour::save(cereal::XMLOutputArchive& ar) const {
  SaveTextTables(ar, GetElementName(), m_aTables);
}

void CVizadivaShearParameterByMonthAndHour::load(cereal::XMLInputArchive& ar) {
  LoadTextTables(ar, GetElementName(), CVizadivaShearParameterByMonth::kMonths, m_aTables);
  SetState(1);
}

void CVizadivaShearParameterByMonthAndHour::save(cereal::JSONOutputArchive& ar) const {
  SaveTextTables(ar, GetElementName(), m_aTables);
}

void CVizadivaShearParameterByMonthAndHour::load(cereal::JSONInputArchive& ar) {
  LoadTextTables(ar, GetElementName(), CVizadivaShearParameterByMonth::kMonths, m_aTables);
  SetState(1);
}

// ---- By sector and month, by sector and hour ----

void CVizadivaShearParameterBySectorAndTime::save(cereal::BinaryOutputArchive& ar) const {
  ar(kCombinedSchema);
  SaveBase(ar);
  SaveTables(ar, m_aTables);
}

void CVizadivaShearParameterBySectorAndTime::load(cereal::BinaryInputArchive& ar) {
  // GetElementName is virtual, so this shared function passes the name of the derived month or
  // hour table.
  utilities::LoadArchiveSchema(ar, kCombinedSchema, GetElementName());
  LoadBase(ar);
  // m_nDivisions comes from the constructor and not from the file: 12 for the table by sector and
  // month, 24 for the one by sector and hour. It limits the count, but a smaller count is
  // accepted.
  LoadTables(ar, m_nDivisions, m_aTables);
}

void CVizadivaShearParameterBySectorAndTime::save(cereal::XMLOutputArchive& ar) const { save(ar, GetElementName()); }

void CVizadivaShearParameterBySectorAndTime::load(cereal::XMLInputArchive& ar) { load(ar, GetElementName()); }

void CVizadivaShearParameterBySectorAndTime::save(cereal::XMLOutputArchive& ar, const char* elementName) const {
  SaveTextTables(ar, elementName, m_aTables);
}

void CVizadivaShearParameterBySectorAndTime::load(cereal::XMLInputArchive& ar, const char* elementName) {
  LoadTextTables(ar, elementName, m_nDivisions, m_aTables);
  SetState(1);
}

void CVizadivaShearParameterBySectorAndTime::save(cereal::JSONOutputArchive& ar) const { save(ar, GetElementName()); }

void CVizadivaShearParameterBySectorAndTime::load(cereal::JSONInputArchive& ar) { load(ar, GetElementName()); }

void CVizadivaShearParameterBySectorAndTime::save(cereal::JSONOutputArchive& ar, const char* elementName) const {
  SaveTextTables(ar, elementName, m_aTables);
}

void CVizadivaShearParameterBySectorAndTime::load(cereal::JSONInputArchive& ar, const char* elementName) {
  LoadTextTables(ar, elementName, m_nDivisions, m_aTables);
  SetState(1);
}

// ---- Owned tables ----

template <class TTable>
void SaveShearParameterTable(cereal::BinaryOutputArchive& ar, const TTable* table) {
  utilities::SaveOwnClassPointerStart(ar, table != nullptr);
  if (table != nullptr) {
    table->save(ar);
  }
}

template <class TTable>
std::unique_ptr<TTable> LoadShearParameterTable(cereal::BinaryInputArchive& ar) {
  if (!utilities::LoadOwnClassPointerStart(ar, "LoadShearParameterTable")) {
    return nullptr;
  }
  // The table is created as exactly TTable, because the record carries no class name to choose
  // from. The unique_ptr frees it if load throws.
  auto table = std::make_unique<TTable>();
  table->load(ar);
  return table;
}

// The header only declares these two templates, so other source files link against the
// instantiations listed here. A new table class needs one line in this group and one in the next.
template void SaveShearParameterTable(cereal::BinaryOutputArchive&, const CVizadivaShearParameterBySector*);
template void SaveShearParameterTable(cereal::BinaryOutputArchive&, const CVizadivaShearParameterByMonth*);
template void SaveShearParameterTable(cereal::BinaryOutputArchive&, const CVizadivaShearParameterByHour*);
template void SaveShearParameterTable(cereal::BinaryOutputArchive&, const CVizadivaShearParameterByMonthAndHour*);
template void SaveShearParameterTable(cereal::BinaryOutputArchive&, const CVizadivaShearParameterBySectorAndMonth*);
template void SaveShearParameterTable(cereal::BinaryOutputArchive&, const CVizadivaShearParameterBySectorAndHour*);
// TTable appears only in the return type, from which these lines take it. A caller has to name it,
// as in LoadShearParameterTable<CVizadivaShearParameterByHour>(ar).
template std::unique_ptr<CVizadivaShearParameterBySector> LoadShearParameterTable(cereal::BinaryInputArchive&);
template std::unique_ptr<CVizadivaShearParameterByMonth> LoadShearParameterTable(cereal::BinaryInputArchive&);
template std::unique_ptr<CVizadivaShearParameterByHour> LoadShearParameterTable(cereal::BinaryInputArchive&);
template std::unique_ptr<CVizadivaShearParameterByMonthAndHour> LoadShearParameterTable(cereal::BinaryInputArchive&);
template std::unique_ptr<CVizadivaShearParameterBySectorAndMonth> LoadShearParameterTable(cereal::BinaryInputArchive&);
template std::unique_ptr<CVizadivaShearParameterBySectorAndHour> LoadShearParameterTable(cereal::BinaryInputArchive&);

}  // namespace aeolyx_engine_lib
