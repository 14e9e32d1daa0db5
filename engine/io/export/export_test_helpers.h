#pragma once
// A workbook for export tests: one dataset "M1" on a ten-minute grid with
// columns of given values, two flags (one counting in calculations, one
// not) set on chosen steps, and a receiver that keeps what is reported.

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib::testing {

class CExportReceiver : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& text, bool) override { m_asStatus.push_back(text); }
  std::thread::id GetOwnerThreadId() const override { return std::this_thread::get_id(); }
  void WriteToLog(const std::string& text) override { m_asLog.push_back(text); }
  bool HasError(const std::string& key) const {
    for (const callbacks::general_exception& e : GetExceptions()) {
      if (key == e.what()) {
        return true;
      }
    }
    return false;
  }

  std::vector<std::string> m_asStatus;
  std::vector<std::string> m_asLog;
};

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

inline std::vector<std::string> SplitFields(const std::string& line, char delimiter) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream stream(line);
  while (std::getline(stream, field, delimiter)) {
    fields.push_back(field);
  }
  if (!line.empty() && line.back() == delimiter) {
    fields.emplace_back();
  }
  return fields;
}

inline std::string ReadTextFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// What a shell command writes to its standard output.
inline std::string RunCommand(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string output;
  char buffer[4096];
  while (pipe != nullptr && std::fgets(buffer, sizeof(buffer), pipe.get()) != nullptr) {
    output += buffer;
  }
  return output;
}

// The text of an XPath expression over an XML file, by xmllint (Debian
// libxml2-utils): "string(/virarurar/metadata/site_name)".
inline std::string XPathText(const std::string& path, const std::string& expression) {
  std::string text = RunCommand("xmllint --xpath '" + expression + "' '" + path + "' 2>/dev/null");
  if (!text.empty() && text.back() == '\n') {
    text.pop_back();
  }
  return text;
}

inline bool IsWellFormedXML(const std::string& path) {
  return std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()) == 0;
}

inline CDataset& AddExportDataset(CWorkbook& workbook, const std::string& id, const char* start, std::uint64_t steps) {
  auto dataset = std::make_unique<CDataset>();
  dataset->m_sDatasetID = id;
  dataset->m_pWorkbook = &workbook;
  SetGrid(*dataset->m_pDataFrame, start, kTenMinutes, steps);
  dataset->m_pDataFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Check", 0, true, true, ""));
  dataset->m_pDataFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
  workbook.m_apDatasets.push_back(std::move(dataset));
  return *workbook.m_apDatasets.back();
}

// The frame's site at signed decimal degrees: the formats whose position
// is numbers only write nothing for a site never located.
inline void PlaceSite(CDataFrame& frame, double latitude, double longitude) {
  frame.GetMetadataForWriting(TestWriteKey()).m_location.SetLatitudeLongitude(latitude, longitude);
}

// A column without preferred decimals (five significant digits) whose
// units read "m/s".
inline CDataColumn& AddValueColumn(CDataFrame& frame, const std::string& id, const std::vector<float>& values) {
  CDataColumn& column = AddColumn(frame, id, 0, 1, 80.0f);
  column.SetTextProperty(CDataColumn::UNITS_LABEL, "m/s");
  column.GetValuesForWriting(TestWriteKey()) = values;
  return column;
}

inline void SetFlag(CDataColumn& column, const std::string& flagID, std::int64_t first, std::int64_t last) {
  CSegmentChain chain(column.GetTimeContext(), CSegment(first, last));
  column.GetFlaggedSegmentsForWriting(TestWriteKey()).MergeChain(flagID, chain);
  column.ClearCache(0);
}

}  // namespace aeolyx_engine_lib::testing
