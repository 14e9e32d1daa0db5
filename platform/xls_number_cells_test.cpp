#include "platform/xls_number_cells.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string FixtureBytes(const std::string& name) {
  const char* folder = std::getenv("AEOLYTE_TEST_DATA");
  std::ifstream input(std::string(folder != nullptr ? folder : "testdata") + "/import_formats/spreadsheet/" + name,
                      std::ios::binary);
  std::ostringstream bytes;
  bytes << input.rdbuf();
  return bytes.str();
}

// The code of a cell's format: the workbook's own, else its built-in ID.
std::string CodeOf(const platform::SXlsNumberCells& cells, const platform::SXlsNumberCell& cell) {
  const auto found = cells.m_mapCodes.find(cell.m_nFormat);
  return found != cells.m_mapCodes.end() ? found->second : "built-in " + std::to_string(cell.m_nFormat);
}

// stamps.xls (make_stamp_fixtures.py): row 1 holds 2020-01-31 10:00 as
// "yyyy-mm-dd hh:mm", its date as "dd.mm.yyyy" and the whole stamp under
// "hh:mm:ss" (the value keeps its date), then plain numbers.
TEST(XlsNumberCells, EachNumberWithItsValueAndFormat) {
  const std::string file = FixtureBytes("stamps.xls");
  platform::SXlsNumberCells cells;
  ASSERT_TRUE(platform::ReadXlsNumberCells(file, "Data", 2, cells));
  EXPECT_FALSE(cells.m_bDate1904);
  const double stamp = 43861.0 + 10.0 / 24.0;
  const struct {
    std::uint32_t m_nColumn;
    double m_dValue;
    const char* m_sCode;
  } expected[] = {{0, stamp, "yyyy-mm-dd hh:mm"}, {1, 43861.0, "dd.mm.yyyy"}, {2, stamp, "hh:mm:ss"},
                  {3, 20200131.0, "General"},  {4, 31.0, "General"},    {5, 1000.0, "General"},
                  {6, 5.25, "General"},        {7, 43861.0, "General"}, {8, stamp, "General"}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.m_nColumn);
    const auto found = cells.m_mapCells.find({1, e.m_nColumn});
    ASSERT_NE(found, cells.m_mapCells.end());
    EXPECT_NEAR(found->second.m_dValue, e.m_dValue, 1e-9);
    EXPECT_EQ(CodeOf(cells, found->second), e.m_sCode);
  }
  // Only the rows asked for; the labels of row 0 are no numbers.
  EXPECT_EQ(cells.m_mapCells.size(), 9u);
  ASSERT_TRUE(platform::ReadXlsNumberCells(file, "Data", 10, cells));
  EXPECT_EQ(cells.m_mapCells.size(), 27u);
  EXPECT_NEAR(cells.m_mapCells.at({3, 2}).m_dValue, stamp + 2.0 / 144.0, 1e-9);
}

TEST(XlsNumberCells, OtherWorksheetsAndOtherFiles) {
  platform::SXlsNumberCells cells;
  const std::string book = FixtureBytes("book.xls");
  // A worksheet of texts only; one the workbook lacks.
  EXPECT_TRUE(platform::ReadXlsNumberCells(book, "Notes", 100, cells));
  EXPECT_TRUE(cells.m_mapCells.empty());
  EXPECT_FALSE(platform::ReadXlsNumberCells(book, "Nowhere", 100, cells));
  EXPECT_TRUE(platform::ReadXlsNumberCells(book, "Data", 100, cells));
  EXPECT_EQ(cells.m_mapCells.size(), 18u);
  // No compound file, or an .xlsx one.
  EXPECT_FALSE(platform::ReadXlsNumberCells("", "Data", 100, cells));
  EXPECT_FALSE(platform::ReadXlsNumberCells(FixtureBytes("book.xlsx"), "Data", 100, cells));
  EXPECT_TRUE(cells.m_mapCells.empty());
}

// Damaged files are refused, whatever part is damaged, and nothing is read
// outside them.
TEST(XlsNumberCells, DamagedFilesAreRefused) {
  const std::string file = FixtureBytes("stamps.xls");
  ASSERT_EQ(file.size(), 5632u);
  const auto patched = [&file](std::size_t at, std::uint32_t value) {
    std::string bytes = file;
    std::memcpy(bytes.data() + at, &value, sizeof value);
    return bytes;
  };
  // The first table sector (8) and the directory's sector (9) of the file.
  constexpr std::size_t kTable = (8 + 1) * 512;
  const struct {
    const char* m_sCase;
    std::string m_sBytes;
  } cases[] = {
      {"cut in half", file.substr(0, file.size() / 2)},
      {"cut to its header", file.substr(0, 512)},
      {"an unknown sector size", patched(0x1E, 10)},
      {"more table sectors than the file has", patched(0x2C, 0xFFFFFFF0u)},
      {"a table sector past the end", patched(0x4C, 1000)},
      {"a directory past the end", patched(0x30, 1000)},
      {"a directory chain round itself", patched(kTable + 4 * 9, 9)},
      {"every sector chained to the first", [&] {
         std::string bytes = file;
         for (std::size_t entry = 0; entry < 10; ++entry) {
           const std::uint32_t first = 0;
           std::memcpy(bytes.data() + kTable + 4 * entry, &first, sizeof first);
         }
         return bytes;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    platform::SXlsNumberCells cells;
    EXPECT_FALSE(platform::ReadXlsNumberCells(c.m_sBytes, "Data", 100, cells));
    EXPECT_TRUE(cells.m_mapCells.empty());
  }
}

}  // namespace
