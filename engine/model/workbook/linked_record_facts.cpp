/*
 * Turns the facts of a linked record into one text and reads them back. Writing appends
 * length-prefixed items in a fixed order, and reading moves a cursor through the same order, so
 * the two functions must change together. The reader fills a local object and hands it over only
 * once the whole text has been used. The point count is not in the text, so a read leaves it unset
 * and a caller has to set it afterwards.
 */
#include "engine/model/workbook/linked_record_facts.h"

#include <charconv>
#include <cstddef>
#include <system_error>
#include <utility>

namespace aeolyx_engine_lib {

namespace {

// Each item its length, ":" and its bytes, so that an ID or a user name of
// any characters stands alone.
constexpr const char* kFactsForm = "1";
constexpr std::size_t kMostItems = 1'000'000;

// The ID "12:3;x" becomes "6:12:3;x": the reader takes the 6 and then skips six bytes unseen, so a
// colon inside an item ends nothing.
void Put(std::string& text, const std::string& item) { text += std::to_string(item.size()) + ":" + item; }

// Without a format, to_chars writes a double in the shortest form that reads back to the same
// value, so 0.1 goes in as "3:0.1".
template <typename Number>
void PutNumber(std::string& text, Number number) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
  Put(text, std::string(buffer, result.ptr));
}

// Keeps a reference to the text, which must outlive the reader. A failed Take leaves the cursor
// where it was.
class CReader {
 public:
  explicit CReader(const std::string& text) : m_text(text) {}
  bool Take(std::string& item) {
    std::size_t length = 0;
    const char* begin = m_text.data() + m_at;
    const char* end = m_text.data() + m_text.size();
    const auto result = std::from_chars(begin, end, length);
    if (result.ec != std::errc() || result.ptr == end || *result.ptr != ':') return false;
    const auto first = static_cast<std::size_t>(result.ptr + 1 - m_text.data());
    // Compared by subtraction, because first + length could wrap round for a huge length.
    if (length > m_text.size() - first) return false;
    item = m_text.substr(first, length);
    m_at = first + length;
    return true;
  }
  template <typename Number>
  bool TakeNumber(Number& number) {
    std::string item;
    if (!Take(item) || item.empty()) return false;
    const auto result = std::from_chars(item.data(), item.data() + item.size(), number);
    // The number must fill its item: "12x" is refused, not read as 12.
    return result.ec == std::errc() && result.ptr == item.data() + item.size();
  }
  bool AtEnd() const { return m_at == m_text.size(); }

 private:
  const std::string& m_text;
  std::size_t m_at = 0;
};

}  // namespace

std::string LinkedRecordFactsText(const SLinkedRecordFacts& facts) {
  if (!facts.m_bKnown) return {};
  std::string text;
  Put(text, kFactsForm);
  Put(text, facts.m_sName);
  PutNumber(text, facts.m_start);
  PutNumber(text, facts.m_end);
  PutNumber(text, facts.m_nTimeStep);
  PutNumber(text, facts.m_columns.size());
  for (const SLinkedRecordFacts::SColumn& column : facts.m_columns) {
    Put(text, column.m_sDatabaseID);
    PutNumber(text, column.m_dHeight);
  }
  PutNumber(text, facts.m_history.size());
  for (const SLinkedRecordFacts::SHistoryRow& row : facts.m_history) {
    PutNumber(text, row.m_iType);
    PutNumber(text, row.m_iTimeSteps);
    Put(text, row.m_sUser);
  }
  return text;
}

bool ReadLinkedRecordFactsText(const std::string& text, SLinkedRecordFacts& facts) {
  facts = {};
  SLinkedRecordFacts read;
  CReader reader(text);
  std::string form;
  std::size_t count = 0;
  // A column needs at least two items of two bytes or more ("0:"), so an honest count never
  // exceeds a quarter of the text's size. The test comes before resize, so a short damaged text
  // cannot claim a huge allocation.
  if (!reader.Take(form) || form != kFactsForm || !reader.Take(read.m_sName) || !reader.TakeNumber(read.m_start) || !reader.TakeNumber(read.m_end) ||
      !reader.TakeNumber(read.m_nTimeStep) || !reader.TakeNumber(count) || count > kMostItems || count > text.size() / 4) {
    return false;
  }
  read.m_columns.resize(count);
  for (SLinkedRecordFacts::SColumn& column : read.m_columns) {
    if (!reader.Take(column.m_sDatabaseID) || !reader.TakeNumber(column.m_dHeight)) return false;
  }
  if (!reader.TakeNumber(count) || count > kMostItems || count > text.size() / 4) return false;
  read.m_history.resize(count);
  for (SLinkedRecordFacts::SHistoryRow& row : read.m_history) {
    if (!reader.TakeNumber(row.m_iType) || !reader.TakeNumber(row.m_iTimeSteps) || !reader.Take(row.m_sUser)) {
      return false;
    }
  }
  if (!reader.AtEnd()) return false;
  read.m_bKnown = true;
  facts = std::move(read);
  return true;
}

}  // namespace aeolyx_engine_lib
