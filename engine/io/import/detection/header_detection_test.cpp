/*
 * Checks how header lines, file type and number style are found in small texts written out in each
 * test. Most tests build an SScannedFile, which opens the text and runs the delimiter scan that
 * header detection relies on, then call one detection method and compare the resulting line
 * pointers with positions in the text. CTestFormat and CHeaderTestHandler replace the real
 * formats, so a test decides what a format answers and can count how often it was asked. The
 * number style tests need no scan and set the delimiter themselves. One test instead imports a
 * data file and follows the labels through to the columns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/foundation/system/general_exception.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;
using shared_constants::ENumberStyle;

// A format whose answers the test sets.
class CTestFormat : public IFileImportFormat {
 public:
  explicit CTestFormat(std::int32_t typeID, CColumnLabelRules rules = {}) : m_iType(typeID), m_rules(std::move(rules)) {}

  std::string GetFileTypeName() const override { return "test " + std::to_string(m_iType); }
  std::int32_t GetFileTypeID() const override { return m_iType; }
  // Without an m_locate the format declines, and detection goes on to its general search.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                         CTimedScanResults& /*scan*/) override {
    return m_locate && m_locate(file);
  }
  // Counts the question before answering it, so that a refusal is counted too. A format without a
  // marker refuses every file.
  bool IsFileTypeByColumnLabels(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) override {
    ++m_nLabelQuestions;
    return !m_sLabelMarker.empty() && file.ContainsTextInHeader(m_sLabelMarker, 20);
  }
  CColumnLabelRules GetColumnLabelRules() const override { return m_rules; }

  std::int32_t m_iType;
  CColumnLabelRules m_rules;
  std::function<bool(CMemoryMappedImportFile&)> m_locate;
  std::string m_sLabelMarker;
  int m_nLabelQuestions = 0;
};

// Holds just the formats a test adds, in the order they are added, which is the order in which
// they are asked about column labels.
class CHeaderTestHandler : public CImportFileFormatHandler {
 public:
  CTestFormat& Add(std::unique_ptr<CTestFormat> format) {
    // Taken before the move, as the pointer is empty afterwards. The reference stays good while
    // the handler lives, because the container holds pointers and growing it does not move the
    // format.
    CTestFormat& added = *format;
    m_apFormats.push_back(std::move(format));
    return added;
  }
};

// A delimited file after its delimiter scan, as the importer holds it.
struct SScannedFile {
  // Expects the scan to settle on the given delimiter alone. DetectLabelAndDataLines then finds
  // its counts ready and does not scan again.
  SScannedFile(CTestFolder& folder, const std::string& text, char delimiter) {
    file = folder.Open(text);
    EXPECT_TRUE(file->ScanForDelimiter("\t,;| ", results, -1));
    EXPECT_EQ(results.GetCandidates(), std::string(1, delimiter));
    settings.m_cDelimiter.Set(delimiter, EHowValueZidSet::DETECTED);
  }
  // Gives the first occurrence of the text, so "2020" stands for the first data line. The text has
  // to occur in the file.
  const char* Line(const std::string& start) const { return file->GetFirstChar() + Text().find(start); }
  std::string Text() const { return std::string(file->GetFirstChar(), file->GetEnd()); }

  std::unique_ptr<CMemoryMappedImportFile> file;
  CTimedScanResults results;
  CTextFileReadSettings settings;
};

// Builds lines one minute apart, such as "2020-01-01 00:07,5.1,180" for i = 7: three fields and
// two separators. The count must not exceed 60, or the minutes stop being valid.
std::string DataLines(const std::string& separator, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const std::string minute = (i < 10 ? "0" : "") + std::to_string(i);
    text += "2020-01-01 00:" + minute + separator + "5.1" + separator + "180\r\n";
  }
  return text;
}

TEST(HeaderDetection, FileWithoutHeader) {
  CTestFolder folder;
  SScannedFile scanned(folder, DataLines(",", 20), ',');
  // The first line is dated and has no line above it, so label line and data start coincide, which
  // counts as no header.
  EXPECT_FALSE(scanned.file->DetectHeaderLines(nullptr, scanned.settings, scanned.results));
  EXPECT_EQ(scanned.file->GetDataStart(), scanned.file->GetFirstChar());
  EXPECT_EQ(scanned.file->GetLabelLine(), scanned.file->GetFirstChar());
  EXPECT_EQ(scanned.file->GetFirstLine(), scanned.file->GetFirstChar());
  // The time stamps found become the settings' configuration.
  EXPECT_EQ(scanned.settings.m_dateTimeConfiguration.how_value_zid_set, EHowValueZidSet::DETECTED);
  EXPECT_TRUE(scanned.settings.m_dateTimeConfiguration.value.HasTimeOfDay());
}

TEST(HeaderDetection, LabelLineAboveDatedData) {
  CTestFolder folder;
  // The first two lines hold no comma, so the run of two commas begins at "Date". The search
  // starts there and finds the data one line further down.
  SScannedFile scanned(folder, "Logger X\r\nSite: Hill\r\nDate,Speed,Dir\r\n" + DataLines(",", 20), ',');
  EXPECT_TRUE(scanned.file->DetectHeaderLines(nullptr, scanned.settings, scanned.results));
  EXPECT_EQ(scanned.file->GetFirstLine(), scanned.file->GetFirstChar());
  EXPECT_EQ(scanned.file->GetLabelLine(), scanned.Line("Date"));
  EXPECT_EQ(scanned.file->GetDataStart(), scanned.Line("2020"));
}

TEST(HeaderDetection, LabelLineMovesDownToTheDataBlock) {
  CTestFolder folder;
  // The first line with as many delimiters as the data is a header line
  // above an empty line: the labels are those at the top of the data.
  SScannedFile scanned(folder, "Site,X\r\nInfo,a,b\r\n\r\nDate,Speed,Dir\r\n" + DataLines(",", 20), ',');
  EXPECT_TRUE(scanned.file->DetectHeaderLines(nullptr, scanned.settings, scanned.results));
  EXPECT_EQ(scanned.file->GetLabelLine(), scanned.Line("Date"));
  EXPECT_EQ(scanned.file->GetDataStart(), scanned.Line("2020"));
}

// An empty line right above the data only parts it from the labels: the
// columns keep their labels and what the labels tell.
TEST(HeaderDetection, AnEmptyLineBelowTheLabelsKeepsThem) {
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  testing_support::SImportedSections read(testing_support::TestDataPath("generic/blank_line_after_labels.csv"), 0,
                                          receiver);
  // Stops the test here, since everything below reads from the prepared import.
  ASSERT_TRUE(read.prepared);
  std::string line;
  read.file->MoveToLineAt(read.file->GetLabelLine());
  read.file->ReadLine(line);
  EXPECT_EQ(line, "Timestamp,WS80m_Avg,WD78m_Avg,T2m_Avg");
  EXPECT_EQ(read.Section().m_aTimeStamps.size(), 24u);
  const struct {
    const char* id;
    std::int32_t type;
    float height;
  } expected[] = {{"WS80m_Avg", 3, 80.0f}, {"WD78m_Avg", 5, 78.0f}, {"T2m_Avg", 6, 2.0f}};
  // Types and heights follow from the labels: "WS80m_Avg" gives 80 and "T2m_Avg" gives 2. If the
  // label line had been moved onto the data, the columns could not be found by these names.
  for (const auto& e : expected) {
    EXPECT_EQ(read.Column(e.id).m_nMeasurementType, e.type) << e.id;
    EXPECT_EQ(read.Column(e.id).m_nStatisticSubtype, 1) << e.id;
    EXPECT_FLOAT_EQ(read.Column(e.id).m_fHeight, e.height) << e.id;
  }
}

TEST(HeaderDetection, LabelsAboveAUnitsLine) {
  CTestFolder folder;
  // Every line holds the delimiter equally often: the upper of the lines
  // of letters above the first time stamp is the label line.
  SScannedFile scanned(folder, "Date;Speed;Dir\r\nyyyy;m/s;deg\r\n" + DataLines(";", 20), ';');
  EXPECT_TRUE(scanned.file->DetectHeaderLines(nullptr, scanned.settings, scanned.results));
  EXPECT_EQ(scanned.file->GetLabelLine(), scanned.file->GetFirstChar());
  EXPECT_EQ(scanned.file->GetDataStart(), scanned.Line("2020"));
}

TEST(HeaderDetection, LabelLineOfAnotherDelimiterCount) {
  CTestFolder folder;
  // The label line ends in a delimiter: the data start is found on the
  // first line of the dominant count, and the line above that splits alike
  // and is no data becomes the label line.
  SScannedFile scanned(folder, "Date;Speed;Dir;\r\n" + DataLines(";", 20), ';');
  EXPECT_TRUE(scanned.file->DetectHeaderLines(nullptr, scanned.settings, scanned.results));
  EXPECT_EQ(scanned.file->GetLabelLine(), scanned.file->GetFirstChar());
  EXPECT_EQ(scanned.file->GetDataStart(), scanned.Line("2020"));
}

TEST(HeaderDetection, WithoutDatesOrNumbersTheHeaderIsGuessedFromTheCounts) {
  CTestFolder folder;
  // Every line holds three delimiters, no line is dated or numeric: the
  // fullest line becomes the data start and the first line the label line.
  std::string text = "Title,x,,\r\nTime,Speed,Dir,Note\r\n";
  for (int i = 0; i < 20; ++i) {
    text += "north,abc,def,ghi\r\n";
  }
  SScannedFile scanned(folder, text, ',');
  // Starts as true to show that the call resets it.
  bool laidOut = true;
  // Called directly rather than through DetectHeaderLines, so that the guess is checked before any
  // later step can move the label line.
  EXPECT_TRUE(scanned.file->DetectLabelAndDataLines(nullptr, scanned.settings, scanned.results, laidOut));
  EXPECT_FALSE(laidOut);
  EXPECT_EQ(scanned.file->GetLabelLine(), scanned.file->GetFirstChar());
  EXPECT_EQ(scanned.file->GetDataStart(), scanned.Line("Time"));
}

TEST(HeaderDetection, FormatsThatPlaceTheLines) {
  CTestFolder folder;
  CHeaderTestHandler handler;
  CTestFormat& own = handler.Add(std::make_unique<CTestFormat>(24));
  own.m_locate = [](CMemoryMappedImportFile& file) {
    file.SetFirstLine(file.GetFirstChar());
    file.SetLabelLine(file.GetFirstChar() + 6);
    file.SetDataStart(file.GetFirstChar() + 17);
    return true;
  };
  SScannedFile scanned(folder, "Nomad\r\nA;B;C;D\r\n1;2;3;4\r\n5;6;7;8\r\n", ';');
  // The format is asked to place the lines only if the type is set and not 0.
  scanned.settings.m_eFileType.Set(24, EHowValueZidSet::DETECTED);
  bool laidOut = false;
  EXPECT_TRUE(scanned.file->DetectLabelAndDataLines(&own, scanned.settings, scanned.results, laidOut));
  EXPECT_TRUE(laidOut);
  // Comes from splitting the data line "1;2;3;4": four fields, hence three delimiters.
  EXPECT_EQ(scanned.file->GetDelimitersPerLine(), 3u);

  // Type 12 reports its header without placing the lines.
  CTestFormat woodsHole(12);
  woodsHole.m_locate = [](CMemoryMappedImportFile&) { return true; };
  scanned.settings.m_eFileType.Set(12, EHowValueZidSet::DETECTED);
  EXPECT_TRUE(scanned.file->DetectLabelAndDataLines(&woodsHole, scanned.settings, scanned.results, laidOut));
  // laidOut was true after the previous call, so this also shows that it is cleared for a format
  // that does not place its lines.
  EXPECT_FALSE(laidOut);
}

TEST(HeaderDetection, PrescribedDelimiterThatIsNotInTheFile) {
  CTestFolder folder;
  SScannedFile scanned(folder, "Date,Speed\r\n" + DataLines(",", 5), ',');
  // The scan results still belong to the comma, which forces a new scan for ';'. The text holds
  // none, so no candidate remains and the call throws.
  scanned.settings.m_cDelimiter.Set(';', EHowValueZidSet::BY_USER);
  bool laidOut = false;
  try {
    scanned.file->DetectLabelAndDataLines(nullptr, scanned.settings, scanned.results, laidOut);
    // Reached only if the call returns instead of throwing.
    ADD_FAILURE();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_IMPORT_COULD_NOT_DETERMINE_DELIMITER");
  }
  // Without a delimiter there is nothing to detect with.
  CTextFileReadSettings none;
  // An unset delimiter is refused before the scan results are looked at, so passing those of the
  // other file does no harm.
  EXPECT_FALSE(scanned.file->DetectLabelAndDataLines(nullptr, none, scanned.results, laidOut));
}

TEST(HeaderDetection, FileTypeFromColumnLabels) {
  CTestFolder folder;
  CHeaderTestHandler handler;
  // Added first and without a marker, it is asked before the others and declines, which is why its
  // count is 1 after the first search.
  CTestFormat& generic = handler.Add(std::make_unique<CTestFormat>(0));
  CTestFormat& table = handler.Add(std::make_unique<CTestFormat>(8));
  table.m_sLabelMarker = "WindTable";
  CTestFormat& zephir = handler.Add(std::make_unique<CTestFormat>(49));
  const std::string text = "Title\r\nWindTable,Speed,Dir\r\n" + DataLines(",", 10);

  SScannedFile scanned(folder, text, ',');
  EXPECT_TRUE(scanned.file->DetectHeaderLinesAndFileType(handler, scanned.results, scanned.settings));
  EXPECT_EQ(scanned.settings.m_eFileType.value, 8);
  EXPECT_EQ(scanned.settings.m_eFileType.how_value_zid_set, EHowValueZidSet::DETECTED);
  EXPECT_EQ(generic.m_nLabelQuestions, 1);
  EXPECT_EQ(zephir.m_nLabelQuestions, 0);  // the first that recognises the file ends the search
  const auto& texts = folder.GetReceiver()->m_asTexts;
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Detecting the header lines..."), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Scanning column labels for file type..."), texts.end());

  // A known type is kept; types 49 and 50 confirm it from their labels.
  SScannedFile prescribed(folder, text, ',');
  prescribed.settings.m_eFileType.Set(49, EHowValueZidSet::BY_USER);
  // Format 49 has no marker and declines, yet the type prescribed by the user stays and the call
  // returns true.
  EXPECT_TRUE(prescribed.file->DetectHeaderLinesAndFileType(handler, prescribed.results, prescribed.settings));
  EXPECT_EQ(prescribed.settings.m_eFileType.value, 49);
  // This one question is the confirmation. The first search ended at format 8 and never reached
  // this format.
  EXPECT_EQ(zephir.m_nLabelQuestions, 1);

  // No format knows the labels.
  table.m_sLabelMarker = "Nothing";
  // All three formats now decline, so the type keeps its value of 0 and the call returns false
  // even though the file has a label line.
  SScannedFile unknown(folder, text, ',');
  EXPECT_FALSE(unknown.file->DetectHeaderLinesAndFileType(handler, unknown.results, unknown.settings));
  EXPECT_EQ(unknown.settings.m_eFileType.value, 0);
}

TEST(HeaderDetection, FixedWidthLabelLineByTheFormatsRules) {
  CTestFolder folder;
  CHeaderTestHandler handler;
  handler.Add(std::make_unique<CTestFormat>(7, CColumnLabelRules({{3, 0, "^.*(anem).*$"}})));
  // The line above the data has text at a break: only the format's label
  // rule makes it the label line.
  std::string text = "x  Anem12 xy  b\r\n";
  for (int i = 0; i < 20; ++i) {
    text += std::string(i % 2 == 0 ? "10" : "11") + "  5.10  180  3\r\n";
  }
  SScannedFile scanned(folder, text, ' ');
  // DetectFixedWidth is called on its own here, so the data start that the header search would
  // have set has to be given first.
  scanned.file->SetDataStart(scanned.Line("10"));
  scanned.settings.m_eFileType.Set(7, EHowValueZidSet::FILETYPE);
  scanned.file->DetectFixedWidth(' ', 7, handler);
  // Four columns of data are parted by three breaks.
  ASSERT_EQ(scanned.file->GetFixedWidthBreaks().size(), 3u);
  EXPECT_EQ(scanned.file->GetLabelLine(), scanned.file->GetFirstChar());
  // Without the format the line stays a header line.
  SScannedFile plain(folder, text, ' ');
  // A fresh file, because the label line found above would still be set in the first one.
  plain.file->SetDataStart(plain.Line("10"));
  plain.file->DetectFixedWidth(' ', 0, handler);
  EXPECT_EQ(plain.file->GetLabelLine(), nullptr);
}

struct SNumberStyleCase {
  const char* name;
  std::string text;
  char delimiter;
  bool found;
  ENumberStyle style;
};

// GoogleTest picks this up by its name and parameter type and shows the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const SNumberStyleCase& c, std::ostream* os) { *os << c.name; }

class NumberStyle : public ::testing::TestWithParam<SNumberStyleCase> {};

TEST_P(NumberStyle, IsFoundFromTheDataLines) {
  const SNumberStyleCase& c = GetParam();
  CTestFolder folder;
  auto file = folder.Open(c.text);
  CTextFileReadSettings settings;
  settings.m_cDelimiter.Set(c.delimiter, EHowValueZidSet::DETECTED);
  // No data start is set, so reading begins at the line given by the default settings. The limit
  // of 1000 fields is far above what these texts hold and plays no part.
  EXPECT_EQ(file->DetectNumberStyle(settings, 1000), c.found);
  EXPECT_EQ(settings.m_eNumberStyle.value, c.style);
  // A failed detection must leave the setting unset, not merely without a useful value.
  EXPECT_EQ(settings.m_eNumberStyle.IsSet(), c.found);
}

// The votes decide each case. "DecimalComma" has three commas against no point, and its "4" does
// not vote. "DayCommaYear" skips both dates and is left with the points of 5.5 and 6.5. "Grouping"
// has two numbers and no vote, and the tie goes to WESTERN. "NoNumbers" has no digit at all, so
// nothing is set.
INSTANTIATE_TEST_SUITE_P(
    HeaderDetection, NumberStyle,
    ::testing::Values(SNumberStyleCase{"DecimalComma", "a;b\r\n1,5;2,25\r\n3,0;4\r\n", ';', true, ENumberStyle::EUROPEAN},
                      SNumberStyleCase{"DecimalPoint", "1.5,2.25\r\n3,4\r\n", ',', true, ENumberStyle::WESTERN},
                      // A day, a comma and a year is no number.
                      SNumberStyleCase{"DayCommaYear", "12,2019;5.5\r\n01,2020;6.5\r\n", ';', true,
                                       ENumberStyle::WESTERN},
                      SNumberStyleCase{"Grouping", "1,500;2\r\n", ';', true, ENumberStyle::WESTERN},
                      SNumberStyleCase{"NoNumbers", "a;b\r\nc;d\r\n", ';', false, ENumberStyle::UNKNOWN}),
    [](const ::testing::TestParamInfo<SNumberStyleCase>& info) { return info.param.name; });

TEST(HeaderDetection, NumberStyleNeverOverwritesTheUsersChoice) {
  CTestFolder folder;
  auto file = folder.Open("1,5;2,5\r\n3,5;4,5\r\n");
  CTextFileReadSettings settings;
  settings.m_cDelimiter.Set(';', EHowValueZidSet::DETECTED);
  settings.m_eNumberStyle.Set(ENumberStyle::WESTERN, EHowValueZidSet::BY_USER);
  // Four decimal commas speak for EUROPEAN, but setting a detected value leaves the user's one in
  // place. The result is still true, because it reports that numbers were found and not that the
  // setting changed.
  EXPECT_TRUE(file->DetectNumberStyle(settings, 1000));
  EXPECT_EQ(settings.m_eNumberStyle.value, ENumberStyle::WESTERN);
}

}  // namespace
