/*
 * Turns one worksheet of an .xls or .xlsx workbook into a new tab-separated text file, one line
 * per row written. ExportSpreadsheetForImport picks the reader by the file's ending and hands it a
 * CTextRows, whose file is deleted again unless Close succeeds. Both readers go the same way: list
 * the worksheets, let the caller choose one, gather the first rows as typed cells so that the
 * caller can name the stamp columns, then go through the sheet from its start and write the rows.
 * The .xls path asks the FreeXL library cell by cell, while the .xlsx path streams zip entries
 * through expat into small handler structs. A row callback that answers false ends the export
 * early as a success, with the rows written so far kept.
 */
#include "platform/spreadsheet_export.h"

#include <expat.h>
#include <freexl.h>
#include <minizip/unzip.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>

#include "platform/mapped_file.h"
#include "platform/xls_number_cells.h"

namespace platform {
namespace {

// Excel's own limits of a worksheet.
constexpr std::uint64_t kMaximumColumns = 16384;
// One inflated chunk goes to expat in one call, which takes its length as an int, so the size has
// to stay well within that range.
constexpr std::size_t kInflateChunkBytes = 1 << 16;
constexpr std::size_t kWriteBufferBytes = 1 << 20;
constexpr double kSecondsPerDay = 86400.0;

// ---- The text file -------------------------------------------------------------------

// Rows written through a buffer; every write and the closing are checked.
class CTextRows {
 public:
  // A new file only: one that exists is never written over nor removed.
  explicit CTextRows(const std::string& path) : m_sPath(path), m_pFile(std::fopen(path.c_str(), "wbx")) {}
  // The object owns both the open file and its place on disk; a copy would close the same file
  // twice and could delete a finished text.
  CTextRows(const CTextRows&) = delete;
  CTextRows& operator=(const CTextRows&) = delete;
  ~CTextRows() {
    // The pointer is null in two cases, and the file must stay in both: the open failed, perhaps
    // because a file of that name exists, or Close has already settled its fate. In every other
    // case the export was abandoned, and the partial text goes.
    if (m_pFile != nullptr) {
      std::fclose(m_pFile);
      std::remove(m_sPath.c_str());
    }
  }

  bool IsOpen() const { return m_pFile != nullptr; }
  // A row of cells; a tab or line break inside a cell becomes a blank.
  void WriteRow(const std::vector<std::string>& cells) {
    // Nothing is quoted or escaped, so the separators may not occur inside a cell. A cell "a\tb"
    // is written as "a b", and a CR LF pair becomes two blanks. An empty row gives an empty line.
    for (std::size_t n = 0; n < cells.size(); ++n) {
      if (n > 0) {
        m_sBuffer.push_back('\t');
      }
      for (const char c : cells[n]) {
        m_sBuffer.push_back(c == '\t' || c == '\r' || c == '\n' ? ' ' : c);
      }
    }
    m_sBuffer.push_back('\n');
    // The check comes after a whole row, so the buffer can grow past the limit by the length of
    // one row. A failed write is not reported here; it shows when Close is called.
    if (m_sBuffer.size() >= kWriteBufferBytes) {
      Flush();
    }
  }
  // Whether the whole text reached the file and it closed; a file that
  // did not is removed.
  bool Close() {
    // Needs an open file and may be called once, since the pointer is null afterwards. The file is
    // closed even when a write has failed, and the result of fclose counts too, because the C
    // library may write its last buffered bytes only then.
    Flush();
    const bool closed = std::fclose(m_pFile) == 0;
    m_pFile = nullptr;
    if (!(m_bGood && closed)) {
      std::remove(m_sPath.c_str());
      return false;
    }
    return true;
  }

 private:
  void Flush() {
    // A failure sticks: once m_bGood is false, later rows are dropped without a write, as the text
    // already has a gap. The buffer is emptied either way, so it does not grow after an error.
    if (m_bGood && !m_sBuffer.empty() &&
        std::fwrite(m_sBuffer.data(), 1, m_sBuffer.size(), m_pFile) != m_sBuffer.size()) {
      m_bGood = false;
    }
    m_sBuffer.clear();
  }

  std::string m_sPath;
  std::FILE* m_pFile;
  std::string m_sBuffer;
  bool m_bGood = true;
};

// ---- Values --------------------------------------------------------------------------

// The shortest text that reads back as the same value.
std::string FormatNumber(double value) {
  std::array<char, 64> text{};
  // The result does not depend on the locale, so the decimal sign is a point: 0.1 gives "0.1". The
  // text is not null-terminated, which is why its end is taken from the result's pointer.
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

// A serial date (days since the workbook's epoch, fraction of a day as the
// time) as "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DD" or "HH:MM:SS".
std::string FormatSerialDate(double serial, bool date1904, bool withDate, bool withTime) {
  // A value outside the range is written as a plain number instead of a date. The test for finite
  // values comes first, because rounding NaN or infinity to an integer below has no defined
  // result.
  if (!std::isfinite(serial) || serial < 0.0 || serial > 2958466.0) {
    return FormatNumber(serial);
  }
  // Rounding to whole seconds happens before the split into day and time, so that a carry reaches
  // the date. 45292.5 becomes 3913272000 seconds, which is 45292 days and 43200 seconds:
  // 2024-01-01 12:00:00. A serial a hair below 2 becomes day 2 at 00:00:00, not day 1 at 24:00:00.
  auto seconds = static_cast<std::int64_t>(std::llround(serial * kSecondsPerDay));
  const auto wholeDays = static_cast<std::int64_t>(seconds / static_cast<std::int64_t>(kSecondsPerDay));
  seconds -= wholeDays * static_cast<std::int64_t>(kSecondsPerDay);
  using namespace std::chrono;
  // Day 0 of the 1900 system is 1899-12-30, so that serials from March
  // 1900 on are right (the system counts 1900 as a leap year).
  const sys_days epoch = date1904 ? sys_days(year(1904) / January / 1) : sys_days(year(1899) / December / 30);
  const year_month_day date(epoch + std::chrono::days(wholeDays));
  std::array<char, 32> text{};
  std::string result;
  // With neither part asked for, the date is written, so the result is not empty.
  if (withDate || !withTime) {
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    result = text.data();
  }
  if (withTime) {
    std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    if (!result.empty()) {
      result += ' ';
    }
    result += text.data();
  }
  return result;
}

// A number of a stamp column as its stamp.
std::string FormatStamp(double serial, bool date1904, EStampColumn kind) {
  // Any kind other than Time shows the date and any kind other than Date shows the time, so a kind
  // that is neither of them shows both.
  return FormatSerialDate(serial, date1904, kind != EStampColumn::Time, kind != EStampColumn::Date);
}

// The pointer leads into the map itself and holds as long as that entry stays there. Null means
// that the column is no stamp column and its cells keep their own formatting.
const EStampColumn* FindStampColumn(const StampColumns& stamps, std::size_t column) {
  const auto found = stamps.find(column);
  return found != stamps.end() ? &found->second : nullptr;
}

// The codes of the built-in number formats that show something other than
// plain digits; "General" for the rest.
std::string BuiltInFormatCode(long id) {
  static const std::map<long, std::string> codes{
      {14, "m/d/yyyy"},      {15, "d-mmm-yy"},       {16, "d-mmm"},        {17, "mmm-yy"},
      {18, "h:mm AM/PM"},    {19, "h:mm:ss AM/PM"},  {20, "h:mm"},         {21, "h:mm:ss"},
      {22, "m/d/yyyy h:mm"}, {45, "mm:ss"},          {46, "[h]:mm:ss"},    {47, "mm:ss.0"}};
  const auto found = codes.find(id);
  return found != codes.end() ? found->second : "General";
}

// ---- .xls ------------------------------------------------------------------------------

class CXlsHandle {
 public:
  // A handle that failed to open is still closed: the library keeps what
  // it read until then.
  explicit CXlsHandle(const std::string& path) : m_bOpen(freexl_open(path.c_str(), &m_pHandle) == FREEXL_OK) {}
  // The handle is closed in the destructor, so a copy would close it a second time.
  CXlsHandle(const CXlsHandle&) = delete;
  CXlsHandle& operator=(const CXlsHandle&) = delete;
  ~CXlsHandle() {
    if (m_pHandle != nullptr) {
      freexl_close(m_pHandle);
    }
  }
  // Null after a failed open even when the library has left a handle behind, so callers can't read
  // from a half-opened workbook while the destructor still releases it.
  const void* Get() const { return m_bOpen ? m_pHandle : nullptr; }

 private:
  // The order of these two members matters: the open call that initialises m_bOpen writes into
  // m_pHandle. Declared the other way round, the null initialiser would run after the open and
  // wipe the handle.
  const void* m_pHandle = nullptr;
  bool m_bOpen;
};

// The day serial of the library's date texts: "YYYY-MM-DD",
// "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS".
double SerialOfDateText(const char* text) {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  double serial = 0.0;
  // The count of fields tells the forms apart. A date alone fills 3 and leaves the time at zero, a
  // date with time fills 6, and a time alone stops after 1 at its colon and goes to the second
  // scan. "1900-01-01 06:00:00" gives 2 days since 1899-12-30 plus 21600 / 86400, so 2.25.
  const int fields = std::sscanf(text, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
  if (fields >= 3) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year(year) / month / day};
    serial = static_cast<double>((date - sys_days(std::chrono::year(1899) / December / 30)).count());
  } else if (std::sscanf(text, "%d:%d:%d", &hour, &minute, &second) != 3) {
    // The failed scans may have filled some of the fields, so they are cleared: a text in none of
    // the forms gives 0.
    hour = minute = second = 0;
  }
  return serial + (hour * 3600 + minute * 60 + second) / kSecondsPerDay;
}

// The days from 1899-12-30 to 1904-01-01, where the other date system's
// serials count from.
constexpr double kDate1904Offset = 1462.0;

// The library gives no number formats and a time-formatted cell's time
// alone: the workbook's own records, where they read, give the cell's
// format code and its whole value; else the library's date types stand
// for the formats.
SSpreadsheetCell HeadCellOfXls(const FreeXL_CellValue& value, const SXlsNumberCells& stored, std::uint32_t row,
                               unsigned short column) {
  const auto found = stored.m_mapCells.find({row, column});
  const SXlsNumberCell* own = found != stored.m_mapCells.end() ? &found->second : nullptr;
  // The fallback serves only when the workbook's records hold nothing for the cell. Otherwise the
  // workbook's custom codes are asked first and the built-in table second, so a custom code wins
  // over a built-in one with the same number.
  const auto code = [&](const char* fallback) {
    if (own == nullptr) {
      return std::string(fallback);
    }
    const auto custom = stored.m_mapCodes.find(own->m_nFormat);
    return custom != stored.m_mapCodes.end() ? custom->second : BuiltInFormatCode(own->m_nFormat);
  };
  SSpreadsheetCell cell;
  switch (value.type) {
    case FREEXL_CELL_INT:
    case FREEXL_CELL_DOUBLE:
      cell.m_eKind = ESpreadsheetCellKind::Number;
      cell.m_dNumber = value.type == FREEXL_CELL_INT ? value.value.int_value : value.value.double_value;
      cell.m_sNumberFormat = code("General");
      break;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      cell.m_eKind = ESpreadsheetCellKind::Number;
      if (own != nullptr) {
        // The caller gets date cells counted from 1899-12-30 whichever system the workbook uses. A
        // stored 0 in a 1904 workbook is 1904-01-01 and becomes 1462, the number the same day has
        // in the 1900 system.
        cell.m_dNumber = own->m_dValue + (stored.m_bDate1904 ? kDate1904Offset : 0.0);
      } else {
        cell.m_dNumber = value.value.text_value != nullptr ? SerialOfDateText(value.value.text_value) : 0.0;
      }
      cell.m_sNumberFormat = code(value.type == FREEXL_CELL_DATE       ? "yyyy-mm-dd"
                                  : value.type == FREEXL_CELL_DATETIME ? "yyyy-mm-dd hh:mm:ss"
                                                                       : "hh:mm:ss");
      break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
      cell.m_eKind = ESpreadsheetCellKind::Text;
      cell.m_sText = value.value.text_value != nullptr ? value.value.text_value : "";
      break;
    default:
      break;
  }
  return cell;
}

std::int32_t ExportXls(const std::string& path, CTextRows& output, const FChooseWorksheet& choose,
                       const FDetectStampColumns& detect, const FRowWritten& rowWritten, std::string& error) {
  const CXlsHandle xls(path);
  unsigned int sheets = 0;
  if (xls.Get() == nullptr || freexl_get_info(xls.Get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) {
    error = "the file does not read as an Excel 97-2003 workbook";
    return kSpreadsheetExportFailed;
  }
  std::vector<std::string> names;
  for (unsigned int n = 0; n < sheets; ++n) {
    const char* name = nullptr;
    freexl_get_worksheet_name(xls.Get(), static_cast<unsigned short>(n), &name);
    // A worksheet without a readable name still takes its place as an empty string, because the
    // index chosen from this list is passed to the library as the worksheet's number.
    names.emplace_back(name != nullptr ? name : "");
  }
  if (names.empty()) {
    error = "the workbook has no worksheet";
    return kSpreadsheetExportFailed;
  }
  // Without a chooser the first worksheet is taken. A negative answer cancels and is reported
  // apart from a failure; an index past the end falls back to the first worksheet.
  std::int64_t chosen = choose ? choose(names) : 0;
  if (chosen < 0) {
    error = "the choice of the worksheet was cancelled";
    return kSpreadsheetExportCancelled;
  }
  if (chosen >= static_cast<std::int64_t>(names.size())) {
    chosen = 0;
  }
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (freexl_select_active_worksheet(xls.Get(), static_cast<unsigned short>(chosen)) != FREEXL_OK ||
      freexl_worksheet_dimensions(xls.Get(), &rows, &columns) != FREEXL_OK) {
    error = "the worksheet does not read";
    return kSpreadsheetExportFailed;
  }
  // The product is formed in 64 bits, as two large dimensions could wrap around in 32. It has to
  // be checked before the head rows are allocated from the same dimensions.
  if (static_cast<std::uint64_t>(rows) * columns > kMaximumWorksheetCells) {
    error = "the worksheet has more cells than can be imported";
    return kSpreadsheetExportFailed;
  }
  StampColumns stamps;
  if (detect) {
    // Each head row has the full width from the start, so a cell that does not read stays in place
    // as a default cell and the columns after it do not shift.
    SpreadsheetRows head(std::min<std::size_t>(rows, kSpreadsheetHeadRows), std::vector<SSpreadsheetCell>(columns));
    SXlsNumberCells stored;
    CMappedFile file;
    // The file is opened a second time to get at the records the library does not hand out. If
    // that fails, stored stays empty and HeadCellOfXls works from the library's date types, so the
    // export goes on.
    if (file.Open(path) && file.GetData() != nullptr) {
      ReadXlsNumberCells(std::string_view(file.GetData(), file.GetSize()), names[static_cast<std::size_t>(chosen)],
                         static_cast<std::uint32_t>(head.size()), stored);
    }
    for (std::size_t row = 0; row < head.size(); ++row) {
      for (unsigned short column = 0; column < columns; ++column) {
        FreeXL_CellValue value{};
        if (freexl_get_cell_value(xls.Get(), static_cast<unsigned int>(row), column, &value) == FREEXL_OK) {
          head[row][column] = HeadCellOfXls(value, stored, static_cast<std::uint32_t>(row), column);
        }
      }
    }
    stamps = detect(head);
  }
  std::vector<std::string> cells;
  for (unsigned int row = 0; row < rows; ++row) {
    // The row starts out as wide as the sheet with empty cells, so a cell that fails to read is
    // left blank and its neighbours keep their columns.
    cells.assign(columns, std::string());
    for (unsigned short column = 0; column < columns; ++column) {
      FreeXL_CellValue value{};
      if (freexl_get_cell_value(xls.Get(), row, column, &value) != FREEXL_OK) {
        continue;
      }
      const EStampColumn* stamp = FindStampColumn(stamps, column);
      // Only cells the library reports as numbers are turned into stamps here. Texts, and dates
      // the library has already made into text, are copied as they are even in a stamp column.
      if (stamp != nullptr && (value.type == FREEXL_CELL_INT || value.type == FREEXL_CELL_DOUBLE)) {
        cells[column] = FormatStamp(value.type == FREEXL_CELL_INT ? value.value.int_value : value.value.double_value,
                                    false, *stamp);
        continue;
      }
      switch (value.type) {
        case FREEXL_CELL_INT:
          cells[column] = std::to_string(value.value.int_value);
          break;
        case FREEXL_CELL_DOUBLE:
          cells[column] = FormatNumber(value.value.double_value);
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
          cells[column] = value.value.text_value != nullptr ? value.value.text_value : "";
          break;
        default:
          break;
      }
    }
    // Blank cells at the end of a row are dropped, so lines can differ in their number of cells. A
    // wholly blank row still gives an empty line, which keeps the lines in step with the sheet's
    // rows.
    while (!cells.empty() && cells.back().empty()) {
      cells.pop_back();
    }
    output.WriteRow(cells);
    // The callback runs after the row went to the output and gets the sheet's total number of
    // rows. A false answer leaves the loop, and the export still counts as done.
    if (rowWritten && !rowWritten(rows)) {
      break;
    }
  }
  return kSpreadsheetExported;
}

// ---- .xlsx -----------------------------------------------------------------------------

// The element's name without its namespace prefix.
std::string_view LocalName(const XML_Char* name) {
  // The result is a view into the parser's own text, valid during the callback; a handler that
  // needs it longer has to copy it.
  const std::string_view text(name);
  const std::size_t colon = text.find(':');
  return colon == std::string_view::npos ? text : text.substr(colon + 1);
}

const XML_Char* FindAttribute(const XML_Char** attributes, std::string_view wanted) {
  // Expat passes names and values in turns, ended by a null. Since prefixes are ignored, "id"
  // finds the "r:id" of a sheet element, while its "sheetId" does not match. The value belongs to
  // the parser and lasts for the callback only.
  for (std::size_t n = 0; attributes[n] != nullptr; n += 2) {
    if (LocalName(attributes[n]) == wanted) {
      return attributes[n + 1];
    }
  }
  return nullptr;
}

// An expat parser that calls back into one handler object.
template <typename THandler>
class CXmlParser {
 public:
  explicit CXmlParser(THandler& handler) : m_pParser(XML_ParserCreate(nullptr)) {
    // The parser keeps the handler's address, so the handler must outlive it. Expat may deliver
    // one run of text in several calls, which is why the handlers append in Text rather than
    // assign.
    XML_SetUserData(m_pParser, &handler);
    XML_SetElementHandler(
        m_pParser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
          static_cast<THandler*>(data)->Start(LocalName(name), attributes);
        },
        [](void* data, const XML_Char* name) { static_cast<THandler*>(data)->End(LocalName(name)); });
    XML_SetCharacterDataHandler(m_pParser, [](void* data, const XML_Char* text, int length) {
      static_cast<THandler*>(data)->Text(std::string_view(text, static_cast<std::size_t>(length)));
    });
  }
  CXmlParser(const CXmlParser&) = delete;
  CXmlParser& operator=(const CXmlParser&) = delete;
  ~CXmlParser() { XML_ParserFree(m_pParser); }

  bool Parse(std::string_view bytes, bool last) {
    // The call with last set tells expat that the document is over; a document that breaks off
    // inside an element is found out only then.
    return XML_Parse(m_pParser, bytes.data(), static_cast<int>(bytes.size()), last ? 1 : 0) == XML_STATUS_OK;
  }

 private:
  XML_Parser m_pParser;
};

class CZipFile {
 public:
  explicit CZipFile(const std::string& path) : m_pZip(unzOpen64(path.c_str())) {}
  CZipFile(const CZipFile&) = delete;
  CZipFile& operator=(const CZipFile&) = delete;
  ~CZipFile() {
    // The zip has one current entry at a time, so entries are read one after another. This also
    // closes the archive when a reader returns early with an error.
    if (m_pZip != nullptr) {
      unzClose(m_pZip);
    }
  }
  bool IsOpen() const { return m_pZip != nullptr; }
  bool HasEntry(const std::string& name) { return unzLocateFile(m_pZip, name.c_str(), 0) == UNZ_OK; }

  // Feeds the entry's inflated bytes to the sink in chunks. False when the
  // entry is missing, declares more than `limit` bytes (checked before
  // inflating), inflates to more than it declared, or does not inflate.
  template <typename Sink>
  bool ReadEntry(const std::string& name, std::uint64_t limit, Sink sink) {
    if (unzLocateFile(m_pZip, name.c_str(), 0) != UNZ_OK) {
      return false;
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(m_pZip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.uncompressed_size > limit || unzOpenCurrentFile(m_pZip) != UNZ_OK) {
      return false;
    }
    std::vector<char> chunk(kInflateChunkBytes);
    std::uint64_t total = 0;
    bool good = true;
    while (good) {
      const int read = unzReadCurrentFile(m_pZip, chunk.data(), static_cast<unsigned>(chunk.size()));
      if (read < 0) {
        good = false;
        break;
      }
      total += static_cast<std::uint64_t>(read);
      if (total > info.uncompressed_size) {
        good = false;
        break;
      }
      // The sink gets one more call after the data, with no bytes and the last flag set, so that a
      // parser can finish. An entry of 100000 bytes arrives as 65536, 34464 and then 0 bytes. A
      // false answer from the sink ends the reading.
      good = sink(std::string_view(chunk.data(), static_cast<std::size_t>(read)), read == 0);
      if (read == 0) {
        break;
      }
    }
    // The close stands first so that it runs after a failure too; otherwise the entry would stay
    // open. It also reports a checksum that does not match once the entry has been read to its
    // end.
    return unzCloseCurrentFile(m_pZip) == UNZ_OK && good;
  }

  // Parses the entry with the handler.
  template <typename THandler>
  bool ParseEntry(const std::string& name, THandler& handler) {
    CXmlParser<THandler> parser(handler);
    // The handler is asked after every chunk, not after every element. False therefore also comes
    // back when a handler has what it wants and stops on purpose, and the caller must ask the
    // handler which it was.
    return ReadEntry(name, kMaximumXlsxPartBytes,
                     [&parser, &handler](std::string_view bytes, bool last) {
                       return parser.Parse(bytes, last) && handler.IsGood();
                     });
  }

 private:
  unzFile m_pZip;
};

// The worksheets of xl/workbook.xml with their relation IDs, and the date
// system.
struct SWorkbookPart {
  std::vector<std::string> m_asNames;
  std::vector<std::string> m_asRelations;
  bool m_bDate1904 = false;

  bool IsGood() const { return true; }
  void Start(std::string_view name, const XML_Char** attributes) {
    if (name == "sheet") {
      const XML_Char* sheet = FindAttribute(attributes, "name");
      const XML_Char* relation = FindAttribute(attributes, "id");
      // Both lists grow together, so one index serves for the name and the relation. A missing
      // attribute is stored as an empty string to keep them aligned.
      m_asNames.emplace_back(sheet != nullptr ? sheet : "");
      m_asRelations.emplace_back(relation != nullptr ? relation : "");
    } else if (name == "workbookPr") {
      const XML_Char* system = FindAttribute(attributes, "date1904");
      m_bDate1904 = system != nullptr && (std::strcmp(system, "1") == 0 || std::strcmp(system, "true") == 0);
    }
  }
  void End(std::string_view /*name*/) {}
  void Text(std::string_view /*text*/) {}
};

// Relation ID -> target of xl/_rels/workbook.xml.rels.
struct SRelationsPart {
  std::map<std::string, std::string> m_mapTargets;

  bool IsGood() const { return true; }
  void Start(std::string_view name, const XML_Char** attributes) {
    if (name == "Relationship") {
      const XML_Char* id = FindAttribute(attributes, "Id");
      const XML_Char* target = FindAttribute(attributes, "Target");
      if (id != nullptr && target != nullptr) {
        m_mapTargets[id] = target;
      }
    }
  }
  void End(std::string_view /*name*/) {}
  void Text(std::string_view /*text*/) {}
};

// The texts of xl/sharedStrings.xml; phonetic runs left out.
struct SSharedStringsPart {
  std::vector<std::string> m_asStrings;
  std::uint64_t m_nBytes = 0;
  bool m_bInText = false;
  int m_iPhonetic = 0;

  // Checks the total of the gathered texts, not a single one.
  bool IsGood() const { return m_nBytes <= kMaximumXlsxPartBytes; }
  void Start(std::string_view name, const XML_Char** /*attributes*/) {
    if (name == "si") {
      // Every "si" makes an entry, even one without text, because cells refer to the strings by
      // position. A formatted string is split over several "t" elements, which are joined: "Ab"
      // and "cd" become "Abcd".
      m_asStrings.emplace_back();
    } else if (name == "rPh") {
      ++m_iPhonetic;
    } else if (name == "t") {
      m_bInText = m_iPhonetic == 0 && !m_asStrings.empty();
    }
  }
  void End(std::string_view name) {
    if (name == "rPh") {
      --m_iPhonetic;
    } else if (name == "t") {
      m_bInText = false;
    }
  }
  void Text(std::string_view text) {
    if (m_bInText) {
      m_asStrings.back().append(text);
      m_nBytes += text.size();
    }
  }
};

// Whether a number format shows a date or a time: a built-in date format,
// or a custom code with date or time letters outside quotes and brackets.
struct SDateFormat {
  bool m_bDate = false;
  bool m_bTime = false;
};

// Letters count only where they stand for a part of the date. Without the skipping, the "d" of
// "[Red]0.0" or of a quoted "days" would make a plain number a date. A backslash makes the next
// character literal, so that one is passed over as well. "yyyy-mm-dd" gives a date and "h:mm" a
// time.
SDateFormat ClassifyFormatCode(const std::string& code) {
  SDateFormat format;
  bool quoted = false;
  bool bracket = false;
  for (std::size_t n = 0; n < code.size(); ++n) {
    const char c = code[n];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == '[') {
      bracket = true;
    } else if (!quoted && c == ']') {
      bracket = false;
    } else if (!quoted && c == '\\') {
      ++n;
    } else if (!quoted && !bracket) {
      const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      format.m_bDate = format.m_bDate || lower == 'd' || lower == 'y';
      format.m_bTime = format.m_bTime || lower == 'h' || lower == 's';
      // "m" is a month next to days or years, else minutes.
      format.m_bDate = format.m_bDate || (lower == 'm' && !format.m_bTime);
    }
  }
  return format;
}

// Serves for styles whose format number has no custom code in the workbook. An unlisted number
// shows neither date nor time, and the cell is written as a plain number.
SDateFormat ClassifyBuiltInFormat(long id) {
  if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 50 && id <= 58)) {
    return {true, false};
  }
  if (id == 22) {
    return {true, true};
  }
  if ((id >= 18 && id <= 21) || (id >= 32 && id <= 36) || (id >= 45 && id <= 47)) {
    return {false, true};
  }
  return {};
}

// The date formats of the cell styles of xl/styles.xml, by style index.
struct SStylesPart {
  std::map<long, std::string> m_mapCustomCodes;
  std::vector<long> m_anStyleFormats;
  bool m_bInCellStyles = false;

  bool IsGood() const { return m_anStyleFormats.size() <= kMaximumWorksheetCells; }
  void Start(std::string_view name, const XML_Char** attributes) {
    if (name == "numFmt") {
      const XML_Char* id = FindAttribute(attributes, "numFmtId");
      const XML_Char* code = FindAttribute(attributes, "formatCode");
      if (id != nullptr && code != nullptr) {
        m_mapCustomCodes[std::strtol(id, nullptr, 10)] = code;
      }
    } else if (name == "cellXfs") {
      // "xf" elements also occur in other lists of the styles part, but a cell's style index
      // counts those inside "cellXfs" alone. Taking in the others would shift every index.
      m_bInCellStyles = true;
    } else if (name == "xf" && m_bInCellStyles) {
      const XML_Char* id = FindAttribute(attributes, "numFmtId");
      // A style without a format number is stored as 0 and not skipped, again to keep the indexes
      // right.
      m_anStyleFormats.push_back(id != nullptr ? std::strtol(id, nullptr, 10) : 0);
    }
  }
  void End(std::string_view name) {
    if (name == "cellXfs") {
      m_bInCellStyles = false;
    }
  }
  void Text(std::string_view /*text*/) {}

  // Format numbers are resolved after the parse, so the order of the elements in the part does not
  // matter. This list and that of GetDateFormats come from the same styles and have equal length,
  // which lets CWorksheetPart check an index against one and use it on both.
  std::vector<std::string> GetFormatCodes() const {
    std::vector<std::string> codes;
    for (const long id : m_anStyleFormats) {
      const auto custom = m_mapCustomCodes.find(id);
      codes.push_back(custom != m_mapCustomCodes.end() ? custom->second : BuiltInFormatCode(id));
    }
    return codes;
  }

  std::vector<SDateFormat> GetDateFormats() const {
    std::vector<SDateFormat> formats;
    for (const long id : m_anStyleFormats) {
      const auto custom = m_mapCustomCodes.find(id);
      formats.push_back(custom != m_mapCustomCodes.end() ? ClassifyFormatCode(custom->second)
                                                         : ClassifyBuiltInFormat(id));
    }
    return formats;
  }
};

// The column index of a cell reference ("C12" is 2); -1 for none.
std::int64_t ColumnOfReference(const char* reference) {
  std::int64_t column = 0;
  std::size_t n = 0;
  for (; reference[n] >= 'A' && reference[n] <= 'Z'; ++n) {
    // The letters are digits from 1 to 26 with no zero: "AB7" is 1, then 1 * 26 + 2 = 28, so index
    // 27. The limit is tested inside the loop so that a long run of letters can't overflow the
    // number. Lower-case letters count as no reference.
    column = column * 26 + (reference[n] - 'A' + 1);
    if (column > static_cast<std::int64_t>(kMaximumColumns)) {
      return -1;
    }
  }
  return n == 0 ? -1 : column - 1;
}

// The number formats of a workbook, by style index.
struct SCellFormats {
  std::vector<SDateFormat> m_aDates;
  std::vector<std::string> m_asCodes;
};

// The cells of a worksheet part, written row by row as they are parsed;
// or, given no output, the first rows gathered for the detection (the
// parse then stops after them).
class CWorksheetPart {
 public:
  // The strings, formats and stamps are kept as references and must outlive the object. A null
  // output selects the gathering of the head, where rowWritten is not called.
  CWorksheetPart(CTextRows* output, const std::vector<std::string>& strings, const SCellFormats& formats,
                 bool date1904, const StampColumns& stamps, const FRowWritten& rowWritten)
      : m_pOutput(output),
        m_asStrings(strings),
        m_formats(formats),
        m_bDate1904(date1904),
        m_stamps(stamps),
        m_fRowWritten(rowWritten) {}

  // False for an error and equally for a wanted end; either makes CZipFile stop inflating. After a
  // failed parse, IsHeadComplete or IsStopped tells a wanted end from an error.
  bool IsGood() const { return m_sError.empty() && !IsHeadComplete() && !m_bStopped; }
  // The writing was stopped after a row: what is written stands.
  bool IsStopped() const { return m_bStopped; }
  bool IsHeadComplete() const { return m_pOutput == nullptr && m_aHead.size() >= kSpreadsheetHeadRows; }
  const SpreadsheetRows& GetHead() const { return m_aHead; }
  const std::string& GetError() const { return m_sError; }

  void Start(std::string_view name, const XML_Char** attributes) {
    // The rest of the chunk parsed when the rows are complete or stopped.
    if (IsHeadComplete() || m_bStopped) {
      return;
    }
    if (name == "dimension") {
      CheckDimension(FindAttribute(attributes, "ref"));
    } else if (name == "row") {
      m_asCells.clear();
      m_aHeadRow.clear();
      m_nNextColumn = 0;
    } else if (name == "c") {
      const XML_Char* reference = FindAttribute(attributes, "r");
      const XML_Char* type = FindAttribute(attributes, "t");
      const XML_Char* style = FindAttribute(attributes, "s");
      // A cell without a reference follows the one before it; the first in a row goes to column 0.
      // A reference that can't be read gives -1, which EndCell reports as an error.
      m_nColumn = reference != nullptr ? ColumnOfReference(reference) : m_nNextColumn;
      m_sType = type != nullptr ? type : "n";
      m_nStyle = style != nullptr ? std::strtol(style, nullptr, 10) : -1;
      m_sValue.clear();
      // Cells are counted as they come, since the declared dimension may be absent or too small.
      if (++m_nCells > kMaximumWorksheetCells) {
        m_sError = "the worksheet has more cells than can be imported";
      }
    } else if (name == "v" || name == "t") {
      // "v" holds the stored value and "t" the text of an inline string. Anything else inside a
      // cell, such as a formula's text in "f", is passed over.
      m_bInValue = true;
    }
  }
  void End(std::string_view name) {
    if (IsHeadComplete() || m_bStopped) {
      return;
    }
    if (name == "v" || name == "t") {
      m_bInValue = false;
    } else if (name == "c") {
      EndCell();
    } else if (name == "row") {
      if (m_pOutput == nullptr) {
        // The moved-out row is cleared at the next "row" start before it is filled again.
        m_aHead.push_back(std::move(m_aHeadRow));
        return;
      }
      while (!m_asCells.empty() && m_asCells.back().empty()) {
        m_asCells.pop_back();
      }
      m_pOutput->WriteRow(m_asCells);
      // The callback gets the number of rows the sheet declared, or 0 when it declared no usable
      // range. An empty callback lets the writing go on to the end.
      m_bStopped = m_fRowWritten && !m_fRowWritten(m_nDeclaredRows);
    }
  }
  void Text(std::string_view text) {
    if (IsHeadComplete() || m_bStopped) {
      return;
    }
    if (m_bInValue) {
      m_sValue.append(text);
      if (m_sValue.size() > kMaximumXlsxPartBytes) {
        m_sError = "a cell is too large";
      }
    }
  }

 private:
  void CheckDimension(const XML_Char* reference) {
    if (reference == nullptr) {
      return;
    }
    // "A1:C100": rows x columns of the declared range.
    const char* colon = std::strchr(reference, ':');
    if (colon == nullptr) {
      return;
    }
    // "B2:D11" gives columns 1 to 3 and rows 2 to 11, so 3 x 10 = 30 cells. This allows an
    // oversized sheet to be refused before its rows are read. A range without a colon is ignored,
    // and the count in Start still applies.
    const std::int64_t firstColumn = ColumnOfReference(reference);
    const std::int64_t lastColumn = ColumnOfReference(colon + 1);
    const char* firstRow = reference + std::strspn(reference, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const char* lastRow = colon + 1 + std::strspn(colon + 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const long long rows = std::strtoll(lastRow, nullptr, 10) - std::strtoll(firstRow, nullptr, 10) + 1;
    m_nDeclaredRows = rows > 0 ? static_cast<std::uint64_t>(rows) : 0;
    if (firstColumn >= 0 && lastColumn >= firstColumn && rows > 0 &&
        static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(lastColumn - firstColumn + 1) >
            kMaximumWorksheetCells) {
      m_sError = "the worksheet has more cells than can be imported";
    }
  }

  void EndCell() {
    if (m_nColumn < 0) {
      m_sError = "a cell reference is outside the worksheet";
      return;
    }
    std::string text;
    SSpreadsheetCell cell;
    // A missing style is -1 and becomes a huge index here, so the index may be used only when
    // styled is true.
    const auto style = static_cast<std::size_t>(m_nStyle);
    const bool styled = m_nStyle >= 0 && style < m_formats.m_aDates.size();
    if (m_sType == "s") {
      const long index = std::strtol(m_sValue.c_str(), nullptr, 10);
      // The value is a position in the shared strings. One outside the list leaves the cell blank
      // but still a text.
      if (index >= 0 && static_cast<std::size_t>(index) < m_asStrings.size()) {
        text = m_asStrings[static_cast<std::size_t>(index)];
      }
      cell.m_eKind = ESpreadsheetCellKind::Text;
    } else if (m_sType == "n" && !m_sValue.empty()) {
      char* end = nullptr;
      const double value = std::strtod(m_sValue.c_str(), &end);
      const SDateFormat date = styled ? m_formats.m_aDates[style] : SDateFormat{};
      const EStampColumn* stamp = FindStampColumn(m_stamps, static_cast<std::size_t>(m_nColumn));
      if (*end == '\0') {
        cell.m_eKind = ESpreadsheetCellKind::Number;
        cell.m_dNumber = value;
        cell.m_sNumberFormat = styled ? m_formats.m_asCodes[style] : "General";
      }
      // The order decides: a value that is not wholly a number is copied as it stands, then the
      // caller's stamp column wins over the cell's own style, then a date style over plain digits.
      if (*end != '\0') {
        text = m_sValue;
      } else if (stamp != nullptr) {
        text = FormatStamp(value, m_bDate1904, *stamp);
      } else if (date.m_bDate || date.m_bTime) {
        // A time of day hidden by a date-only format is kept: 45292.5 under "yyyy-mm-dd" is
        // written as "2024-01-01 12:00:00", while 45292 gives "2024-01-01".
        const bool withTime = date.m_bTime || value != std::floor(value);
        text = FormatSerialDate(value, m_bDate1904, date.m_bDate, withTime);
      } else {
        text = FormatNumber(value);
      }
    } else {
      // Takes the other types, such as booleans and errors, and numbers without a value. Their
      // text is written unchanged, but the detection sees them as empty cells unless they are
      // strings.
      text = m_sValue;
      cell.m_eKind = m_sType == "str" || m_sType == "inlineStr" ? ESpreadsheetCellKind::Text
                                                                 : ESpreadsheetCellKind::Empty;
    }
    const auto column = static_cast<std::size_t>(m_nColumn);
    if (m_pOutput == nullptr) {
      // Cells that the sheet leaves out are filled in: after "A1", a cell "C1" widens the row to
      // three with an empty one between. If a column occurs twice, the later cell replaces the
      // earlier.
      if (m_aHeadRow.size() <= column) {
        m_aHeadRow.resize(column + 1);
      }
      if (cell.m_eKind == ESpreadsheetCellKind::Text) {
        cell.m_sText = std::move(text);
      }
      m_aHeadRow[column] = std::move(cell);
      m_nNextColumn = m_nColumn + 1;
      return;
    }
    if (m_asCells.size() <= column) {
      m_asCells.resize(column + 1);
    }
    m_asCells[column] = std::move(text);
    m_nNextColumn = m_nColumn + 1;
  }

  CTextRows* m_pOutput;
  const std::vector<std::string>& m_asStrings;
  const SCellFormats& m_formats;
  bool m_bDate1904;
  const StampColumns& m_stamps;
  // Held by value, unlike the members above: the head pass hands in a temporary, and a reference
  // to it would dangle once the constructor call is over.
  FRowWritten m_fRowWritten;
  std::uint64_t m_nDeclaredRows = 0;
  bool m_bStopped = false;
  SpreadsheetRows m_aHead;
  std::vector<SSpreadsheetCell> m_aHeadRow;
  std::vector<std::string> m_asCells;
  std::string m_sType;
  std::string m_sValue;
  std::string m_sError;
  std::int64_t m_nColumn = 0;
  std::int64_t m_nNextColumn = 0;
  long m_nStyle = -1;
  std::uint64_t m_nCells = 0;
  bool m_bInValue = false;
};

// The part a workbook relation's target names: relative to "xl/", or
// from the package root when it begins with "/".
std::string PartOfTarget(const std::string& target) {
  // "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both become
  // "xl/worksheets/sheet1.xml", the form in which the zip names its entries.
  return target.starts_with('/') ? target.substr(1) : "xl/" + target;
}

std::int32_t ExportXlsx(const std::string& path, CTextRows& output, const FChooseWorksheet& choose,
                        const FDetectStampColumns& detect, const FRowWritten& rowWritten, std::string& error) {
  CZipFile zip(path);
  SWorkbookPart workbook;
  SRelationsPart relations;
  if (!zip.IsOpen() || !zip.ParseEntry("xl/workbook.xml", workbook) ||
      !zip.ParseEntry("xl/_rels/workbook.xml.rels", relations)) {
    error = "the file does not read as an Excel workbook";
    return kSpreadsheetExportFailed;
  }
  if (workbook.m_asNames.empty()) {
    error = "the workbook has no worksheet";
    return kSpreadsheetExportFailed;
  }
  std::int64_t chosen = choose ? choose(workbook.m_asNames) : 0;
  if (chosen < 0) {
    error = "the choice of the worksheet was cancelled";
    return kSpreadsheetExportCancelled;
  }
  if (chosen >= static_cast<std::int64_t>(workbook.m_asNames.size())) {
    chosen = 0;
  }
  // The sheet's entry is found in two steps, from the chosen index to its relation ID and from
  // there to the target, so it does not rest on the numbering of the sheet files.
  const auto target = relations.m_mapTargets.find(workbook.m_asRelations[static_cast<std::size_t>(chosen)]);
  if (target == relations.m_mapTargets.end()) {
    error = "the worksheet is missing from the workbook";
    return kSpreadsheetExportFailed;
  }
  // Shared strings and styles are optional parts.
  SSharedStringsPart strings;
  SStylesPart styles;
  const auto readOptional = [&zip](const std::string& name, auto& part) {
    // An absent part counts as read and leaves its handler empty; a part that is there but does
    // not parse fails the export, as its texts or dates would be lost.
    return !zip.HasEntry(name) || zip.ParseEntry(name, part);
  };
  if (!readOptional("xl/sharedStrings.xml", strings) || !readOptional("xl/styles.xml", styles)) {
    error = "the workbook's texts or styles do not read";
    return kSpreadsheetExportFailed;
  }
  const SCellFormats formats{styles.GetDateFormats(), styles.GetFormatCodes()};
  const std::string part = PartOfTarget(target->second);
  StampColumns stamps;
  if (detect) {
    // The worksheet is parsed twice, first for its head and then for the output, because the stamp
    // columns must be known before the first row is written. Here stamps is still empty.
    CWorksheetPart head(nullptr, strings.m_asStrings, formats, workbook.m_bDate1904, stamps, {});
    // A full head stops the parse and so returns false, which is no error. A sheet with fewer rows
    // than that is read to its end and returns true.
    if (!zip.ParseEntry(part, head) && !head.IsHeadComplete()) {
      error = head.GetError().empty() ? "the worksheet does not read" : head.GetError();
      return kSpreadsheetExportFailed;
    }
    stamps = detect(head.GetHead());
  }
  CWorksheetPart sheet(&output, strings.m_asStrings, formats, workbook.m_bDate1904, stamps, rowWritten);
  // The same holds for a stop asked for by rowWritten: the parse returns false, but the rows
  // written stand.
  if (!zip.ParseEntry(part, sheet) && !sheet.IsStopped()) {
    error = sheet.GetError().empty() ? "the worksheet does not read" : sheet.GetError();
    return kSpreadsheetExportFailed;
  }
  return kSpreadsheetExported;
}

// The ending has to be given in lower case, as only the letters A to Z of the text are folded:
// "Report.XLSX" matches ".xlsx".
bool EndsWithIgnoringCase(const std::string& text, std::string_view ending) {
  if (text.size() < ending.size()) {
    return false;
  }
  for (std::size_t n = 0; n < ending.size(); ++n) {
    const char c = text[text.size() - ending.size() + n];
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != ending[n]) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::int32_t ExportSpreadsheetForImport(const std::string& spreadsheetPath, const std::string& textPath,
                                        const FChooseWorksheet& choose, std::string& error,
                                        const FDetectStampColumns& detect, const FRowWritten& rowWritten) {
  error.clear();
  const bool xlsx = EndsWithIgnoringCase(spreadsheetPath, ".xlsx");
  // The ending is checked before the text file is made, so a wrong file name leaves nothing on
  // disk.
  if (!xlsx && !EndsWithIgnoringCase(spreadsheetPath, ".xls")) {
    error = "the file is no Excel workbook";
    return kSpreadsheetExportFailed;
  }
  // The text file is made before the workbook is opened. textPath must name no existing file, or
  // the export fails here and leaves that file as it was.
  CTextRows output(textPath);
  if (!output.IsOpen()) {
    error = "the text file could not be made";
    return kSpreadsheetExportFailed;
  }
  const std::int32_t result = xlsx ? ExportXlsx(spreadsheetPath, output, choose, detect, rowWritten, error)
                                   : ExportXls(spreadsheetPath, output, choose, detect, rowWritten, error);
  if (result != kSpreadsheetExported) {
    // Leaves without calling Close, so the destructor of output removes the partial text after a
    // failure or a cancel.
    return result;
  }
  if (!output.Close()) {
    error = "the text file could not be written";
    return kSpreadsheetExportFailed;
  }
  return kSpreadsheetExported;
}

}  // namespace platform
