#include "engine/io/import/reading/memory_mapped_import_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/foundation/system/general_exception.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/reading/line_scanning.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "platform/text_conversion.h"

namespace {

using namespace aeolyx_engine_lib;
using Fields = std::vector<std::string>;
using testing_support::CTestFolder;
using testing_support::ToUtf16Bytes;

struct SSplitCase {
  std::string line;
  char delimiter;
  std::uint64_t maxFields;
  Fields fields;
};

// The fields of the first line; twice, from a single-byte and a UTF-16 file.
Fields SplitFirstLine(CTestFolder& folder, const std::string& bytes, char delimiter, std::uint64_t maxFields) {
  auto file = folder.Open(bytes);
  EXPECT_TRUE(file->IsOpen());
  Fields fields = {"stale", "stale", "stale", "stale", "stale"};
  const std::uint64_t count = file->SplitLineByDelimiter(fields, delimiter, maxFields);
  EXPECT_EQ(count, fields.size());
  EXPECT_TRUE(file->IsAtEndOfLine() || maxFields != CMemoryMappedImportFile::kNoLimit);
  return fields;
}

TEST(ImportFileFields, SplitsLinesByDelimiter) {
  const std::uint64_t all = CMemoryMappedImportFile::kNoLimit;
  const SSplitCase cases[] = {
      {"a,b,c", ',', all, {"a", "b", "c"}},
      {"a,,c", ',', all, {"a", "", "c"}},  // an empty field keeps its column
      {",a", ',', all, {"", "a"}},
      {"a,b,", ',', all, {"a", "b"}},  // a delimiter ends the line: no field
      {"\"x,y\",z", ',', all, {"x,y", "z"}},
      {"\"\",z", ',', all, {"", "z"}},
      {"ab\"c,d", ',', all, {"abc", "d"}},  // a quote inside a field does not quote
      {"\"ab\"cd,e", ',', all, {"abcd", "e"}},
      {"\"open,to the end", ',', all, {"open,to the end"}},
      {"  1   2  3  ", ' ', all, {"1", "2", "3"}},
      {"a\tb\t\tc", '\t', all, {"a", "b", "", "c"}},
      {std::string("a\0x;b", 5), ';', all, {"ax", "b"}},
      {"a|b|c|d", '|', 2, {"a", "b"}},
      {"T \xC2\xB0" "C;x", ';', all, {"T \xC2\xB0" "C", "x"}},
  };
  CTestFolder folder;
  for (const SSplitCase& c : cases) {
    const std::string lines = c.line + "\r\n1,2;3|4\r\n";
    EXPECT_EQ(SplitFirstLine(folder, lines, c.delimiter, c.maxFields), c.fields) << c.line;
    // A UTF-16 file splits like its single-byte twin.
    std::u16string wide = platform::Utf16FromUtf8(lines);
    EXPECT_EQ(SplitFirstLine(folder, ToUtf16Bytes(wide, false, true), c.delimiter, c.maxFields), c.fields) << c.line;
  }
}

// Keeping the first fields of a line alone must not change how many
// fields it has or where the line ends: the count decides whether a row's
// cells can be placed at all.
TEST(ImportFileFields, SplitKeepingFirstFieldsCountsAsTheWholeSplit) {
  const std::string longPlain(40, 'x');
  std::vector<std::pair<std::string, char>> lines = {
      {"a,b,c", ','},
      {"a,,c,,", ','},
      {",a", ','},
      {",", ','},
      {"a,b,", ','},
      {"1,2,\"x,y\",z", ','},  // a delimiter inside quotes past the kept fields
      {"1,2,ab\"c,d,e", ','},
      {"1,2,\"open,to the end", ','},
      {"1,2,\"\",\"\",", ','},
      {std::string("1,2,a\0x,b,c", 12), ','},
      {"  1   2  3  4 ", ' '},
      {"a\tb\t\tc\t", '\t'},
      {"s;" + longPlain + ";" + longPlain + ";;" + longPlain + ";", ';'},
      {"s," + longPlain + ",\"" + longPlain + "\"," + longPlain, ','},
  };
  // Wide lines: fields past the sixteen bytes of one scan, with empty ones,
  // quotes and a trailing delimiter among them.
  std::mt19937 random(3);
  const char alphabet[] = {'1', '2', '.', 'a', ',', ',', ',', '"', ' '};
  for (int n = 0; n < 200; ++n) {
    std::string line;
    const auto length = std::uniform_int_distribution<int>(1, 120)(random);
    for (int i = 0; i < length; ++i) {
      line += alphabet[std::uniform_int_distribution<std::size_t>(0, sizeof alphabet - 1)(random)];
    }
    lines.emplace_back(line, ',');
  }
  CTestFolder folder;
  for (const auto& [line, delimiter] : lines) {
    for (const std::string& ending : {std::string("\r\nnext\r\n"), std::string("\rnext"), std::string()}) {
      // The line after a first one, so that it can end the text.
      const std::string head = "h" + std::string(1, delimiter) + "h\r\n";
      auto file = folder.Open(head + line + ending);
      ASSERT_TRUE(file->IsOpen()) << line << ending;
      const char* lineStart = file->GetFirstChar() + head.size();
      file->MoveToLineAt(lineStart);
      Fields all;
      const std::uint64_t count = file->SplitLine(all, delimiter);
      const char* lineEnd = file->GetCursor();
      for (const std::uint64_t kept : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{3},
                                       CMemoryMappedImportFile::kNoLimit}) {
        file->MoveToLineAt(lineStart);
        Fields fields = {"stale", "stale", "stale", "stale", "stale"};
        EXPECT_EQ(file->SplitLineKeepingFirst(fields, delimiter, kept), count) << line << " keeping " << kept;
        const Fields first(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(kept, count)));
        EXPECT_EQ(fields, first) << line << " keeping " << kept;
        EXPECT_EQ(file->GetCursor(), lineEnd) << line << " keeping " << kept;
      }
    }
  }
}

TEST(ImportFileFields, SplitsFixedWidthLinesKeepingEmptyFields) {
  CTestFolder folder;
  auto file = folder.Open("ab  cd  ef\r\nab\r\n \"x\"      yz  \r\n\xC2\xB0" "C  cd  ef\r\n");
  const std::vector<std::uint64_t> breaks = {3, 7};
  Fields fields;
  EXPECT_EQ(file->SplitLineAtBreaks(fields, breaks), 3u);
  EXPECT_EQ(fields, (Fields{"ab ", "cd ", "ef"}));
  file->MoveToNextLine();
  // A short line: the columns past its end are empty, and still there.
  EXPECT_EQ(file->SplitLineAtBreaks(fields, breaks), 3u);
  EXPECT_EQ(fields, (Fields{"ab", "", ""}));
  file->MoveToNextLine();
  EXPECT_EQ(file->SplitLineAtBreaks(fields, breaks, 2), 2u);
  EXPECT_EQ(fields, (Fields{" x", "   "}));
  file->MoveToNextLine();
  // Positions count characters: the degree sign is one.
  EXPECT_EQ(file->SplitLineAtBreaks(fields, breaks), 3u);
  EXPECT_EQ(fields, (Fields{"\xC2\xB0" "C ", "cd ", "ef"}));
}

TEST(ImportFileFields, ReadsSingleFields) {
  CTestFolder folder;
  auto file = folder.Open("a,b,,\"d,e\",f\r\n  1  2\r\n");
  const char* first = file->GetFirstChar();
  // The columns of the split, also after a quoted delimiter.
  const std::vector<std::string> expected = {"a", "b", "", "d,e", "f", ""};
  for (std::uint64_t i = 0; i < expected.size(); ++i) {
    file->MoveToLineAt(first);
    EXPECT_EQ(file->ReadField(',', i), expected[i]) << i;
  }
  file->MoveToLineAt(first);
  file->MoveToNextLine();
  const char* second = file->GetCursor();
  EXPECT_EQ(file->ReadField(' ', 1), "2");
  file->MoveToLineAt(second);
  std::string text;
  file->ReadFieldAt(text, 0, ' ');
  EXPECT_EQ(text, "1");

  std::uint64_t count = 9;
  std::uint64_t last = 9;
  file->MoveToLineAt(first);
  file->CountNonEmptyFields(',', count, last);
  EXPECT_EQ(count, 4u);
  EXPECT_EQ(last, 4u);
  file->MoveToLineAt(second);
  file->CountNonEmptyFields(';', count, last);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(last, 0u);
}

TEST(ImportFileFields, ReadsLabelsTrimmed) {
  CTestFolder folder;
  auto file = folder.Open(" Date ; Speed (m/s) ;\"Dir\"\r\n1;2;3\r\n");
  CTextFileReadSettings settings;
  settings.m_cDelimiter.Set(';', EHowValueZidSet::DETECTED);
  Fields labels;
  EXPECT_EQ(file->ReadLabelFields(settings, labels), 3u);
  EXPECT_EQ(labels, (Fields{"Date", "Speed (m/s)", "Dir"}));
}

TEST(ImportFileFields, TellsBlocksAndCountsLines) {
  CTestFolder folder;
  const std::string text = "Site\r\n\r\nDate,Speed\r\n1,2\r\n\r\n3,4\r\n";
  auto file = folder.Open(text);
  const char* first = file->GetFirstChar();
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  std::uint64_t c = 0;
  EXPECT_FALSE(file->GetBlockStartLineNumbers(a, b, c));
  EXPECT_EQ(a, CMemoryMappedImportFile::kNoLimit);
  EXPECT_EQ(file->GetNumberOfDataLines(), 6u);  // no data start: the whole file

  file->SetFirstLine(first);
  file->SetLabelLine(first + text.find("Date"));
  file->SetDataStart(first + text.find("1,2"));
  EXPECT_EQ(file->GetNumberOfDataLines(), 3u);  // a blank line counts, the final break does not
  ASSERT_TRUE(file->GetBlockStartLineNumbers(a, b, c));
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 3u);
  EXPECT_EQ(c, 4u);

  const auto at = [&](const char* what) {
    file->MoveToLineAt(first + text.find(what));
    return std::pair{file->IsInHeaderText(), file->IsInLabelLines()};
  };
  EXPECT_EQ(at("Site"), std::pair(true, false));
  EXPECT_EQ(at("Date"), std::pair(false, true));
  EXPECT_EQ(at("3,4"), std::pair(false, false));
  EXPECT_TRUE(file->IsInDataSection());
}

// The vector count of line breaks against a byte by byte one: CR LF
// counts once, a CR or LF alone once, over texts that end anywhere in a
// vector or in a run of four, with a CR LF across the vectors, and run
// past the vectors whose lanes are summed together.
TEST(ImportFileFields, LineBoundCountsEveryKindOfBreak) {
  std::mt19937 random(3);
  const char bytes[] = {'a', '1', ',', '\r', '\n'};
  for (const std::size_t length :
       {std::size_t{0}, std::size_t{15}, std::size_t{17}, std::size_t{63}, std::size_t{64}, std::size_t{65},
        std::size_t{129}, std::size_t{255 * 16 + 5}, std::size_t{5000}, std::size_t{63 * 64 * 4 + 33},
        std::size_t{70001}}) {
    std::string text(length, 'x');
    for (char& c : text) {
      c = bytes[random() % sizeof(bytes)];
    }
    std::uint64_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      breaks += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) ? 1 : 0;
    }
    EXPECT_EQ(import_scanning::CountLinesAtMost(text.data(), text.data() + text.size()), breaks + 1) << length;
  }
  // Every lane full of breaks, LFs alone and CRs alone, and CR LF pairs
  // whose LF opens the next vector or the next run of four.
  for (const char only : {'\n', '\r'}) {
    const std::string lines(64 * 64 + 7, only);
    EXPECT_EQ(import_scanning::CountLinesAtMost(lines.data(), lines.data() + lines.size()), lines.size() + 1);
  }
  for (const std::size_t crAt : {std::size_t{15}, std::size_t{63}, std::size_t{64 + 47}}) {
    std::string text(200, 'x');
    text[crAt] = '\r';
    text[crAt + 1] = '\n';
    EXPECT_EQ(import_scanning::CountLinesAtMost(text.data(), text.data() + text.size()), 2u) << crAt;
  }
}

// The one pass that counts a piece's lines tells whether every byte is
// ASCII: a byte with its high bit anywhere (in a run of four vectors, a
// single vector or the bytes after them) makes the piece not ASCII.
TEST(ImportFileFields, PieceLinesTellWhetherEveryByteIsAscii) {
  std::string plain(230, 'a');
  plain[200] = '\n';
  plain[204] = '\r';
  plain[205] = '\n';
  bool ascii = false;
  EXPECT_EQ(import_scanning::CountLinesOfPiece(plain.data(), plain.data() + plain.size(), ascii), 3u);
  EXPECT_TRUE(ascii);
  for (const std::size_t at : {std::size_t{0}, std::size_t{63}, std::size_t{150}, std::size_t{195}, std::size_t{227}}) {
    std::string text = plain;
    text[at] = '\xB0';
    ascii = true;
    EXPECT_EQ(import_scanning::CountLinesOfPiece(text.data(), text.data() + text.size(), ascii), 3u) << at;
    EXPECT_FALSE(ascii) << at;
  }
}

TEST(ImportFileFields, MovesToLineNumbers) {
  CTestFolder folder;
  auto file = folder.Open("\r\na\r\nb\r\nc");
  const char* first = file->GetFirstChar();
  file->MoveToLineNumber(0);
  EXPECT_EQ(file->GetCursor(), first);
  file->MoveToLineNumber(3);
  EXPECT_EQ(file->GetCursor(), first + 8);
  file->MoveToLineNumber(-1);  // no label line: the first non-empty line
  EXPECT_EQ(file->GetCursor(), first + 2);
  try {
    file->MoveToLineNumber(4);
    ADD_FAILURE();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_IMPORT_USER_DEFINED_LINE_NOT_VALID");
  }
  auto blank = folder.Open("   \r\n \t \r\n");
  try {
    blank->MoveToLineNumber(-1);
    ADD_FAILURE();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_MMF_FOUND_NO_DATA_IN_MAPPED_FILE");
  }
}

TEST(ImportFileFields, FindsPatternsInTheFirstLines) {
  CTestFolder folder;
  // A line long enough to overflow the regular-expression engine's stack
  // is searched only in its first part.
  const std::string longLine(200000, 'a');
  auto file = folder.Open("Logger\r\n\r\n" + longLine + "\r\nSerial 1234\r\n");
  EXPECT_TRUE(file->FindLineMatching("serial [0-9]+", 3, false));
  EXPECT_FALSE(file->FindLineMatching("serial [0-9]+", 3, true));
  EXPECT_FALSE(file->FindLineMatching("serial [0-9]+", 2, false));
  EXPECT_FALSE(file->FindLineMatching("(", 3, false));
  EXPECT_FALSE(file->FindLineMatching(R"(^.*(?:[^0-9.]|^)([0-9.]+)\b.*$)", 2, true));
}

TEST(ImportFileFields, FileThatIsNotOpenCannotBeScanned) {
  CTestFolder folder;
  auto file = folder.Open("ab");
  ASSERT_FALSE(file->IsOpen());
  CTextFileReadSettings settings;
  try {
    file->DetectNumberStyle(settings, 1000);
    ADD_FAILURE();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_MMF_UNABLE_TO_MAP_MEMORY");
  }
}

}  // namespace
