#include "engine/io/import/reading/memory_mapped_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/io/import/import_test_files.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;

// The line repeated until the text holds at least `bytes`.
std::string LongText(const std::string& line, std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) {
    text += line;
  }
  return text;
}
using testing_support::ToUtf16Bytes;

// Every line of the file, read from its first character.
std::vector<std::string> ReadAllLines(CMemoryMappedFile& file) {
  std::vector<std::string> lines;
  std::string line;
  file.MoveToLineAt(file.GetFirstChar());
  while (file.ReadLine(line)) {
    lines.push_back(line);
    if (!file.MoveToNextLine()) {
      break;
    }
  }
  return lines;
}

struct SFileCase {
  const char* name;
  std::string bytes;
  bool opens;
  EFileTextEncoding encoding;
  std::vector<std::string> lines;
};

void PrintTo(const SFileCase& c, std::ostream* os) { *os << c.name; }

class OpenFile : public ::testing::TestWithParam<SFileCase> {};

TEST_P(OpenFile, ReadsEncodingsAndLineEnds) {
  const SFileCase& c = GetParam();
  CTestFolder folder;
  auto file = folder.Open(c.bytes);
  ASSERT_EQ(file->IsOpen(), c.opens);
  EXPECT_EQ(file->GetFileSize(), c.opens ? c.bytes.size() : 0u);
  if (!c.opens) {
    EXPECT_EQ(file->GetData(), nullptr);
    EXPECT_EQ(file->GetFirstChar(), nullptr);
    EXPECT_FALSE(file->IsBinaryFile());
    return;
  }
  EXPECT_EQ(file->GetEncoding(), c.encoding);
  EXPECT_EQ(ReadAllLines(*file), c.lines);
}

const std::string kDegreeSign = "\xC2\xB0";

INSTANTIATE_TEST_SUITE_P(
    MemoryMappedFile, OpenFile,
    ::testing::Values(
        SFileCase{"ThreeBytes", "a,b", false, EFileTextEncoding::UTF8, {}},
        SFileCase{"FourBytes", "a,b\n", true, EFileTextEncoding::UTF8, {"a,b"}},
        SFileCase{"Utf16LittleEndianMark", std::string("\xFF\xFE" "A\0", 4), true, EFileTextEncoding::UTF16_LE, {"A"}},
        SFileCase{"Utf32LittleEndianMark", std::string("\xFF\xFE\0\0A\0\0\0", 8), false, EFileTextEncoding::UTF8, {}},
        SFileCase{"Utf32BigEndianMark", std::string("\0\0\xFE\xFF\0\0\0A", 8), false, EFileTextEncoding::UTF8, {}},
        SFileCase{"Utf16BigEndianMark", std::string("\xFE\xFF\0A", 4), true, EFileTextEncoding::UTF16_BE, {"A"}},
        SFileCase{"Utf8Mark", "\xEF\xBB\xBF" "a;b\r\n1;2", true, EFileTextEncoding::UTF8, {"a;b", "1;2"}},
        SFileCase{"Utf16LittleEndianUnmarked", std::string("a\0b\0c\0d\0e\0f", 11), true, EFileTextEncoding::UTF16_LE,
                  {"abcde"}},
        SFileCase{"Utf16BigEndianUnmarked", std::string("\0a\0b\0c\0d\0e\0f", 12), true, EFileTextEncoding::UTF16_BE,
                  {"abcdef"}},
        // High bytes of UTF-16 are kept: the text arrives as UTF-8.
        // (A file whose middle is made of such characters would count as
        // binary: the data lines make up the middle.)
        SFileCase{"Utf16KeepsHighBytes", ToUtf16Bytes(u"Temp \u00b0C;\u20ac\r\n1;2\r\n3;4\r\n5;6", false, true), true,
                  EFileTextEncoding::UTF16_LE, {"Temp " + kDegreeSign + "C;\xE2\x82\xAC", "1;2", "3;4", "5;6"}},
        SFileCase{"Utf16SurrogatePair", ToUtf16Bytes(u"x\U0001F600\nyy", true, true), true,
                  EFileTextEncoding::UTF16_BE, {"x\xF0\x9F\x98\x80", "yy"}},
        // 8-bit text that is not UTF-8 is Windows-1252.
        SFileCase{"Windows1252", "Temp \xB0" "C\t\x80\r\n1\t2\r\n3\t4\r\n5\t6\r\n", true,
                  EFileTextEncoding::WINDOWS_1252, {"Temp " + kDegreeSign + "C\t\xE2\x82\xAC", "1\t2", "3\t4", "5\t6"}},
        SFileCase{"Utf8Unmarked", "Temp " + kDegreeSign + "C\n1\n", true, EFileTextEncoding::UTF8,
                  {"Temp " + kDegreeSign + "C", "1"}},
        SFileCase{"LineFeeds", "a\nb\n\nc", true, EFileTextEncoding::UTF8, {"a", "b", "", "c"}},
        SFileCase{"CarriageReturns", "a\rb\r\rc\r", true, EFileTextEncoding::UTF8, {"a", "b", "", "c"}},
        SFileCase{"MixedLineEnds", "a\r\nb\nc\rd", true, EFileTextEncoding::UTF8, {"a", "b", "c", "d"}},
        SFileCase{"CrCrLf", "a\r\r\nb\r\r\n\r\r\nc\r\r\n", true, EFileTextEncoding::UTF8, {"a", "b", "", "c"}},
        SFileCase{"NulBytesDropped", std::string("a\0b;c\nd\0", 8), true, EFileTextEncoding::UTF8, {"ab;c", "d"}}),
    [](const ::testing::TestParamInfo<SFileCase>& info) { return info.param.name; });

TEST(MemoryMappedFile, CrCrLfFilesAreNoticed) {
  CTestFolder folder;
  auto file = folder.Open("x\r\r\ny\r\r\n");
  EXPECT_TRUE(file->HasCRCRLFLineEnds());
  file->MoveToLineAt(file->GetFirstChar());
  ASSERT_TRUE(file->MoveToNextLine());
  std::string line;
  ASSERT_TRUE(file->ReadLine(line));
  EXPECT_EQ(line, "y");
  ASSERT_TRUE(file->MoveToPreviousLine());
  EXPECT_EQ(file->GetCursor(), file->GetFirstChar());
  EXPECT_FALSE(folder.Open("x\r\ny\r\n")->HasCRCRLFLineEnds());
}

TEST(MemoryMappedFile, DecodesLargeUtf16FilesInPieces) {
  CTestFolder folder;
  // A surrogate pair where a piece of a million units ends.
  std::u16string units(1 << 20, u'a');
  units.back() = 0xD83D;
  units += u"\xDE00\nb";
  auto file = folder.Open(ToUtf16Bytes(units, false, false));
  ASSERT_TRUE(file->IsOpen());
  const std::string text(file->GetFirstChar(), file->GetEnd());
  EXPECT_EQ(text.size(), (1u << 20) - 1 + 4 + 2);
  EXPECT_EQ(text.substr((1u << 20) - 1), "\xF0\x9F\x98\x80\nb");
}

// Of a long text, detection reads its first 8 MiB and its last MiB, whole
// lines of them. The open checks the whole text: a byte that is not UTF-8
// far past the window's first part decodes the text before any detection
// reads it, so that detection reads the text the rows are read from.
TEST(MemoryMappedFile, DetectionReadsTheWindowOfTheTextSettledAtOpening) {
  CTestFolder folder;
  CMemoryMappedFile shortFile;
  ASSERT_TRUE(shortFile.Open(folder.Write("a,b\n1,2\n", "short.csv")));
  EXPECT_EQ(shortFile.GetDetectionEnd(), shortFile.GetEnd());
  EXPECT_EQ(shortFile.GetDetectionTail(), shortFile.GetEnd());
  EXPECT_TRUE(shortFile.IsInDetectionWindow(shortFile.GetFirstChar() + 4));

  const std::string line = "2021-01-01 00:00,12.5,270\n";
  std::string text = LongText(line, std::size_t{20} << 20);
  // One 8-bit degree sign, in the middle of a piece that the open checks
  // on a core of its own.
  const std::size_t lineAt13MiB = (std::size_t{13} << 20) / line.size() * line.size();
  text.replace(lineAt13MiB + 17, 4, "\xB0" "2.5");
  for (const bool notUtf8 : {false, true}) {
    SCOPED_TRACE(notUtf8 ? "a byte that is not UTF-8" : "UTF-8 throughout");
    std::string expected = text;
    if (!notUtf8) {
      expected.replace(lineAt13MiB + 17, 1, "1");
    }
    CMemoryMappedFile file;
    ASSERT_TRUE(file.Open(folder.Write(expected, "long.csv")));
    EXPECT_EQ(file.GetEncoding(), notUtf8 ? EFileTextEncoding::WINDOWS_1252 : EFileTextEncoding::UTF8);
    if (notUtf8) {
      expected.replace(lineAt13MiB + 17, 1, "\xC2\xB0");
    }
    ASSERT_EQ(std::string(file.GetFirstChar(), file.GetEnd()), expected);
    const auto offset = [&file](const char* p) { return static_cast<std::size_t>(p - file.GetFirstChar()); };
    const std::size_t end = offset(file.GetDetectionEnd());
    const std::size_t tail = offset(file.GetDetectionTail());
    EXPECT_EQ(end % line.size(), 0u);
    EXPECT_GE(end, std::size_t{8} << 20);
    EXPECT_LT(end, (std::size_t{8} << 20) + line.size());
    EXPECT_EQ((tail - (notUtf8 ? 1 : 0)) % line.size(), 0u);
    EXPECT_GE(expected.size() - tail, std::size_t{1} << 20);
    EXPECT_LT(expected.size() - tail, (std::size_t{1} << 20) + line.size());
    EXPECT_TRUE(file.IsInDetectionWindow(file.GetFirstChar() + end - 1));
    EXPECT_FALSE(file.IsInDetectionWindow(file.GetFirstChar() + end));
    EXPECT_FALSE(file.IsInDetectionWindow(file.GetFirstChar() + tail - 1));
    EXPECT_TRUE(file.IsInDetectionWindow(file.GetFirstChar() + tail));
  }
}

// A caller that can detect again has a long text checked beside
// detection: the detection window at once (a text not UTF-8 there is
// decoded by the open as before detection), the rest while detection
// reads the window, the text standing as read until the check answers.
TEST(MemoryMappedFile, TheCheckBesideDetectionTellsWhetherTheTextStandsAsDetected) {
  CTestFolder folder;
  const std::string line = "2021-01-01 00:00,12.5,270\n";
  const std::string text = LongText(line, std::size_t{20} << 20);
  struct SCase {
    const char* name;
    std::size_t at;  // where a line's "1" becomes a degree sign in 8 bits; 0: none
    EFileTextEncoding encoding;
    bool asDetected;
  };
  const SCase cases[] = {
      {"UTF-8 throughout", 0, EFileTextEncoding::UTF8, true},
      {"not UTF-8 past the window's start", std::size_t{13} << 20, EFileTextEncoding::UTF8, false},
      {"not UTF-8 in the window's start", std::size_t{1} << 10, EFileTextEncoding::WINDOWS_1252, true},
      {"not UTF-8 in the window's end", text.size() - (std::size_t{1} << 10), EFileTextEncoding::WINDOWS_1252, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string changed = text;
    if (c.at != 0) {
      changed[c.at / line.size() * line.size() + 17] = '\xB0';
    }
    CMemoryMappedFile file;
    ASSERT_TRUE(file.Open(folder.Write(changed, "beside.csv"), CMemoryMappedFile::ETextCheck::BESIDE_DETECTION));
    EXPECT_EQ(file.GetEncoding(), c.encoding);
    EXPECT_EQ(file.IsTextAsDetected(), c.asDetected);
    if (c.encoding == EFileTextEncoding::UTF8) {
      EXPECT_EQ(std::string(file.GetFirstChar(), file.GetEnd()), changed);
    }
    // The file opened before detection settles the same text as ever.
    CMemoryMappedFile before;
    ASSERT_TRUE(before.Open(folder.Write(changed, "before.csv")));
    EXPECT_TRUE(before.IsTextAsDetected());
    EXPECT_EQ(before.GetEncoding(), c.at == 0 ? EFileTextEncoding::UTF8 : EFileTextEncoding::WINDOWS_1252);
  }
  // Closed while its check may still run: the check ends first.
  CMemoryMappedFile closed;
  ASSERT_TRUE(closed.Open(folder.Write(text, "closed.csv"), CMemoryMappedFile::ETextCheck::BESIDE_DETECTION));
  closed.Close();
  EXPECT_TRUE(closed.IsTextAsDetected());
}

// A long text is checked in blocks of kLineBlockBytes; a sequence across
// the end of one is judged as a whole, and so is a byte that belongs to
// none.
TEST(MemoryMappedFile, SequencesAcrossTheBlocksOfTheUtf8CheckAreJudgedWhole) {
  CTestFolder folder;
  const std::string line = "2021-01-01 00:00,12.5,270\n";
  std::string text = LongText(line, std::size_t{9} << 20);
  constexpr std::size_t kBlock = CMemoryMappedFile::kLineBlockBytes;
  struct SCase {
    const char* name;
    std::size_t at;
    std::string bytes;
    bool utf8;
  };
  const SCase cases[] = {
      {"two bytes across", kBlock - 1, "\xC3\xA9", true},
      {"three bytes, one before", kBlock - 1, "\xE2\x82\xAC", true},
      {"three bytes, two before", kBlock - 2, "\xE2\x82\xAC", true},
      {"four bytes, one before", kBlock - 1, "\xF0\x9F\x98\x80", true},
      {"four bytes, three before", kBlock - 3, "\xF0\x9F\x98\x80", true},
      {"four bytes ending the block", kBlock - 4, "\xF0\x9F\x98\x80", true},
      {"a first byte alone ending the block", kBlock - 1, "\xC3", false},
      {"a following byte alone starting the block", kBlock, "\xA9", false},
      {"a sequence cut short across", kBlock - 1, "\xE2\x82", false},
      {"five following bytes across", kBlock - 2, "\x80\x80\x80\x80\x80", false},
      {"a first byte and four following across", kBlock - 3, "\xF0\x9F\x98\x80\x80", false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string changed = text;
    changed.replace(c.at, c.bytes.size(), c.bytes);
    ASSERT_EQ(changed.find('\n', c.at - 4), text.find('\n', c.at - 4));  // within one line
    CMemoryMappedFile file;
    ASSERT_TRUE(file.Open(folder.Write(changed, "blocks.csv")));
    EXPECT_EQ(file.GetEncoding(), c.utf8 ? EFileTextEncoding::UTF8 : EFileTextEncoding::WINDOWS_1252);
    if (c.utf8) {
      EXPECT_EQ(std::string(file.GetFirstChar(), file.GetEnd()), changed);
    }
  }
}

TEST(MemoryMappedFile, RefusesBinaryFiles) {
  CTestFolder folder;
  // The middle of the file is made of bytes beyond '~'.
  std::string binary = "header\r\n" + std::string(2000, '\xC8') + "\r\n";
  auto file = folder.Open(binary);
  EXPECT_FALSE(file->IsOpen());
  EXPECT_TRUE(file->IsBinaryFile());
  EXPECT_EQ(file->GetFileSize(), 0u);

  // NUL bytes count neither way; a few high bytes are text.
  std::string text = "a,b\r\n";
  for (int i = 0; i < 200; ++i) {
    text += std::string("1,2\0\0\0", 6) + (i % 20 == 0 ? "\xB0" : "") + "\r\n";
  }
  auto textFile = folder.Open(text);
  EXPECT_TRUE(textFile->IsOpen());
  EXPECT_FALSE(textFile->IsBinaryFile());

  // Binary UTF-16: the low bytes of the middle are not text.
  std::u16string units = u"ab\r\n";
  units.append(600, u'\u01FF');
  auto wide = folder.Open(ToUtf16Bytes(units, false, true));
  EXPECT_FALSE(wide->IsOpen());
  EXPECT_TRUE(wide->IsBinaryFile());
}

TEST(MemoryMappedFile, RefusesMissingFiles) {
  CMemoryMappedFile file;
  EXPECT_FALSE(file.Open("/nonexistent/folder/file.txt"));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(file.IsBinaryFile());
  // Navigation on a file that is not open never moves or reads.
  std::string line = "x";
  EXPECT_FALSE(file.ReadLine(line));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(file.MoveToNextLine());
  EXPECT_FALSE(file.MoveToNextNonEmptyLine());
  EXPECT_FALSE(file.MoveToPreviousLine());
  file.MoveToStartOfLine();
  file.MoveToFirstNonEmptyLine();
  EXPECT_EQ(file.GetPointerAtFraction(0.5f), nullptr);
  EXPECT_EQ(file.GetLineLength(), 0u);
}

TEST(MemoryMappedFile, MovesLineByLine) {
  CTestFolder folder;
  const std::string text = "  \r\na\r\n\r\n \t\r\nbc\r\nd";
  auto file = folder.Open(text);
  const char* first = file->GetFirstChar();
  file->MoveToFirstNonEmptyLine();
  EXPECT_EQ(file->GetCursor(), first + 4);  // the line "a"
  EXPECT_TRUE(file->IsAtStartOfLine());
  ASSERT_TRUE(file->MoveToNextNonEmptyLine());
  EXPECT_EQ(file->GetCursor(), first + 13);  // "bc": empty and blank lines skipped
  EXPECT_EQ(file->GetLineLength(), 2u);
  ASSERT_TRUE(file->MoveToPreviousLine());
  EXPECT_EQ(file->GetCursor(), first + 9);  // the blank line
  ASSERT_TRUE(file->MoveToPreviousLine());
  EXPECT_EQ(file->GetCursor(), first + 7);  // the empty line
  ASSERT_TRUE(file->MoveToNextNonEmptyLine());
  ASSERT_TRUE(file->MoveToNextNonEmptyLine());
  EXPECT_EQ(file->GetCursor(), first + 17);  // "d"
  EXPECT_FALSE(file->MoveToNextNonEmptyLine());
  EXPECT_TRUE(file->IsPastEnd());
  EXPECT_TRUE(file->IsAtEndOfLine());
  EXPECT_FLOAT_EQ(file->GetFractionRead(), 1.0f);
  file->MoveToStartOfLine();
  EXPECT_EQ(file->GetCursor(), first + 17);  // past the end belongs to the last line

  // A position on the LF of a CR LF belongs to the line it ends.
  file->MoveToLineAt(first + 6);
  EXPECT_EQ(file->GetCursor(), first + 4);
  file->MoveToLineAt(first + 100);  // outside: unchanged
  EXPECT_EQ(file->GetCursor(), first + 4);
  file->MoveToLineAt(first);
  EXPECT_FALSE(file->MoveToPreviousLine());
  EXPECT_FLOAT_EQ(file->GetFractionRead(), 0.0f);
}

TEST(MemoryMappedFile, PointsAtFractions) {
  CTestFolder folder;
  auto file = folder.Open("\xEF\xBB\xBF" + std::string(97, 'x'));
  const char* data = file->GetData();
  EXPECT_EQ(file->GetPointerAtFraction(50.0f), file->GetPointerAtFraction(0.5f));
  EXPECT_EQ(file->GetPointerAtFraction(0.5f), data + 50);
  EXPECT_EQ(file->GetPointerAtFraction(250.0f), file->GetEnd() - 1);
  EXPECT_EQ(file->GetPointerAtFraction(-3.0f), file->GetFirstChar());  // after the mark
  EXPECT_EQ(file->GetPointerAtFraction(1.0f), file->GetEnd() - 1);
}

TEST(MemoryMappedFile, UnicodeTextIsNotBinary) {
  CTestFolder folder;
  // Short UTF-8 lines of many non-ASCII characters: each is one character
  // of text, and positions count characters.
  auto file = folder.Open("\xC2\xB0" "C  \xCE\xB8\xCE\xB5\xCF\x81\n");
  ASSERT_TRUE(file->IsOpen());
  EXPECT_EQ(file->GetLineLength(), 7u);
}

TEST(MemoryMappedTimeSeriesFile, SearchesTheHeader) {
  CTestFolder folder;
  const std::string text = "\r\nLogger: NRG 1234\r\n\r\nSite: Hill (80m)\r\nDate,Speed\r\n2020-01-01,5\r\n";
  auto file = folder.Open(text);
  EXPECT_TRUE(file->ContainsTextInHeader("Site:", 10));
  EXPECT_FALSE(file->ContainsTextInHeader("site:", 10));  // case matters
  EXPECT_FALSE(file->ContainsTextInHeader("Site:", 1));   // only the first line
  utilities::StringList matches;
  ASSERT_TRUE(file->MatchesRegexInHeader("Logger: ([A-Z]+) ([0-9]+)", matches, 5));
  EXPECT_EQ(matches, (utilities::StringList{"Logger: NRG 1234", "NRG", "1234"}));
  EXPECT_FALSE(file->MatchesRegexInHeader("[", matches, 5));  // invalid: no match

  // The data start ends the header.
  file->SetDataStart(file->GetFirstChar() + text.find("2020"));
  EXPECT_TRUE(file->IsInDataSection());
  EXPECT_TRUE(file->IsAtEndOfHeader());
  EXPECT_FALSE(file->ContainsTextInHeader("2020", 10));
  EXPECT_TRUE(file->ContainsTextInHeader("Date,Speed", 10));
}

}  // namespace
