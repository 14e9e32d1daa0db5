#include "app/message_catalogue.h"

#include "app/message_tables.h"
#include "engine/foundation/system/general_exception.h"

namespace {

bool IsLineBreakOrTab(char c) { return c == '\t' || c == '\n' || c == '\r'; }

// Reads up to the next tab or line end, leaving out double quotes.
std::string ReadField(std::string_view table, std::size_t& position) {
  std::string field;
  while (position < table.size() && !IsLineBreakOrTab(table[position])) {
    if (table[position] != '"') {
      field += table[position];
    }
    ++position;
  }
  return field;
}

void SkipLineBreaksAndTabs(std::string_view table, std::size_t& position) {
  while (position < table.size() && IsLineBreakOrTab(table[position])) {
    ++position;
  }
}

// One line of a table: its key and, for a counting key followed by a tab,
// its texts (a tab inside a message starts another text). Returns whether
// text remains after the line.
bool ParseCatalogueLine(std::string_view table, std::size_t& position, std::string& key,
                        std::vector<std::string>& texts) {
  key.clear();
  texts.clear();
  SkipLineBreaksAndTabs(table, position);
  key = ReadField(table, position);
  const bool counts = key.compare(0, 5, "ERROR") == 0 || key.compare(0, 7, "WARNING") == 0;
  bool moreTexts = counts && position < table.size() && table[position] == '\t';
  while (moreTexts) {
    SkipLineBreaksAndTabs(table, position);
    texts.push_back(ReadField(table, position));
    moreTexts = position < table.size() && table[position] == '\t';
  }
  return position < table.size();
}

}  // namespace

CMessageCatalogue::CMessageCatalogue(std::string_view errorTable, std::string_view warningTable) {
  m_mapMessages["na"] = {"Unknown Error", "Unknown Error, eh?"};
  LoadTable(errorTable);
  LoadTable(warningTable);
}

const CMessageCatalogue& CMessageCatalogue::Get() {
  static const CMessageCatalogue catalogue(g_szErrorMessageTable, g_szWarningMessageTable);
  return catalogue;
}

void CMessageCatalogue::LoadTable(std::string_view table) {
  // A NUL ends a table, as it ends the text the tables are written in.
  table = table.substr(0, table.find('\0'));
  std::size_t position = 0;
  std::string key;
  std::vector<std::string> texts;
  bool more = !table.empty();
  while (more) {
    more = ParseCatalogueLine(table, position, key, texts);
    // A later line of the same key replaces the earlier one.
    if (!texts.empty()) {
      m_mapMessages[key] = texts;
    }
  }
}

std::string CMessageCatalogue::GetMessage(const std::string& key) const {
  const auto found = m_mapMessages.find(key);
  return found != m_mapMessages.end() && !found->second.front().empty() ? found->second.front() : key;
}

std::string CMessageCatalogue::GetMessageForException(const callbacks::general_exception& exception) const {
  const std::string key = exception.what();
  if (m_mapMessages.count(key) != 0) {
    return GetMessage(key);
  }
  return exception.GetDetail().empty() ? key : key + ", Detail: " + exception.GetDetail();
}
