#pragma once
// Turns the engine's error and warning keys into the sentences users read.
//
// The catalogue is filled from two text tables, errors then warnings, in
// which only lines that begin with "ERROR" or "WARNING" count: the key, a
// tab and the message in double quotes. The process-wide catalogue is
// built from the program's own tables on its first use, from any thread,
// and never changes afterwards.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace callbacks {
class general_exception;
}

class CMessageCatalogue {
 public:
  // A catalogue of the two tables and the built-in entry "na".
  CMessageCatalogue(std::string_view errorTable, std::string_view warningTable);

  // The catalogue of the program's tables.
  static const CMessageCatalogue& Get();

  // The message of the key; the key itself when it is unknown or has no
  // message. Keys are compared exactly.
  std::string GetMessage(const std::string& key) const;
  // The message of the exception's key; for an unknown key, the key and,
  // when the exception has a detail, ", Detail: " and the detail.
  std::string GetMessageForException(const callbacks::general_exception& exception) const;

 private:
  void LoadTable(std::string_view table);

  // Key to its texts; the first text is the message.
  std::map<std::string, std::vector<std::string>> m_mapMessages;
};
