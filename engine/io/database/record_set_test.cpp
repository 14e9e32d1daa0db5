#include "engine/io/database/record_set.h"

#include "engine/io/database/odbc_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace aeolyx_engine_lib {
namespace {

namespace odbc = platform::odbc;
using Cell = platform::CRecordingOdbcCalls::Cell;

// One row of the given columns, opened through the catalogue call (the
// stand-in opens its next result set on it).
struct SOneRow {
  explicit SOneRow(std::vector<platform::CRecordingOdbcCalls::SColumn> columns, std::vector<Cell> row,
                   bool lengthUnknown = false)
      : db(EDatabaseServerType::MYSQL), set(db.m_connection) {
    db.m_calls.SetBinaryLengthUnknown(lengthUnknown);
    db.m_calls.QueueResultSet({std::move(columns), {std::move(row)}});
    ok = set.GetStatement().RunSQLProcedures("") && set.ExamineResults() && set.HasRecord();
  }
  CFakeDatabase db;
  CRecordSet set;
  bool ok = false;
};

TEST(RecordSet, ANullNumberOrDateIsMissingNotAStaleValue) {
  SOneRow one({{"speed", 8}, {"count", 4}, {"stamp", 93}, {"name", 12}},
              {std::monostate{}, std::monostate{}, std::monostate{}, std::monostate{}});
  ASSERT_TRUE(one.ok);
  double speed = 7.0;
  std::int32_t count = 7;
  std::int64_t ticks = 7;
  EXPECT_FALSE(one.set.GetDouble("speed", speed));
  EXPECT_FALSE(one.set.GetInt("count", count));
  EXPECT_FALSE(one.set.GetDateTime("stamp", ticks));
  EXPECT_EQ(speed, 7.0);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(ticks, 7);
  EXPECT_TRUE(one.set.IsNull("speed"));
  std::string name;
  EXPECT_TRUE(one.set.GetString("name", name));
  EXPECT_EQ(name, "<null>");
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(one.set.GetByteArray("name", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "<null>");
}

// Binary values of several sizes, with and without the total length from
// the driver: always kept whole.
TEST(RecordSet, KeepsLongBinaryValuesWhole) {
  for (const bool unknown : {false, true}) {
    for (const std::size_t size : {std::size_t{1}, std::size_t{8192}, std::size_t{8193}, std::size_t{30000}}) {
      std::vector<std::uint8_t> value(size);
      for (std::size_t i = 0; i < size; ++i) value[i] = static_cast<std::uint8_t>(i * 31 + 7);
      SOneRow one({{"blob", -4}}, {value}, unknown);
      ASSERT_TRUE(one.ok);
      std::vector<std::uint8_t> bytes;
      ASSERT_TRUE(one.set.GetByteArray("blob", bytes));
      EXPECT_EQ(bytes, value) << size << (unknown ? " without total" : " with total");
    }
  }
}

TEST(RecordSet, ConvertsTextToNumbersOnlyWhenTheWholeTextIsOne) {
  struct SCase {
    std::string m_strText;
    bool m_bOk;
    std::int32_t m_nValue;
  };
  for (const SCase& c : {SCase{"12.7", true, 12}, SCase{"-3", true, -3}, SCase{"12 x", false, 0}, SCase{"", true, 0},
                         SCase{"3000000000", false, 0}}) {
    SOneRow one({{"n", 12}}, {c.m_strText});
    ASSERT_TRUE(one.ok);
    std::int32_t value = 0;
    EXPECT_EQ(one.set.GetInt("n", value), c.m_bOk) << c.m_strText;
    EXPECT_EQ(value, c.m_nValue);
  }
}

TEST(RecordSet, TextsAndNumbersReadBackAsTheDriverSentThem) {
  SOneRow one({{"Plain", -9}, {"accented", -9}, {"whole", 8}, {"pi", 8}, {"big", -5}},
              {std::string("wind"), std::string("b\xC3\xB6" "e"), 3.0, 3.14159265, std::int64_t{-9000000000}});
  ASSERT_TRUE(one.ok);
  EXPECT_EQ(one.set.GetColumn(1).m_nType, odbc::kCChar);  // plain ASCII from a wide column
  EXPECT_EQ(one.set.GetColumn(2).m_nType, odbc::kCWChar);
  std::string text;
  EXPECT_FALSE(one.set.HasColumn("Plain"));
  ASSERT_TRUE(one.set.GetString("plain", text));
  EXPECT_EQ(text, "wind");
  ASSERT_TRUE(one.set.GetString("accented", text));
  EXPECT_EQ(text, "b\xC3\xB6" "e");
  ASSERT_TRUE(one.set.GetString("whole", text));
  EXPECT_EQ(text, "3");
  ASSERT_TRUE(one.set.GetString("pi", text));
  EXPECT_EQ(text, "3.14159");
  float f = 0;
  EXPECT_FALSE(one.set.GetFloat("big", f));
  double d = 0;
  EXPECT_TRUE(one.set.GetDouble("big", d));
  EXPECT_EQ(d, -9e9);
  std::uint64_t u = 0;
  EXPECT_FALSE(one.set.GetUInt64("big", u));
}

TEST(RecordSet, ReadsTimestampFractionsToTheMicrosecond) {
  const platform::SOdbcTimestamp nearly{2024, 6, 30, 23, 59, 59, 999999600};
  const platform::SOdbcTimestamp fine{2024, 6, 30, 12, 0, 0, 123456789};
  SOneRow one({{"nearly", 93}, {"fine", 93}, {"iso", 12}}, {nearly, fine, std::string("2024-07-01T00:00:00")});
  ASSERT_TRUE(one.ok);
  std::int64_t a = 0;
  std::int64_t b = 0;
  std::int64_t c = 0;
  ASSERT_TRUE(one.set.GetDateTime("nearly", a));
  ASSERT_TRUE(one.set.GetDateTime("fine", b));
  EXPECT_TRUE(one.set.GetWarning().empty());
  ASSERT_TRUE(one.set.GetDateTime("iso", c));
  EXPECT_EQ(a, c);  // the next whole second
  EXPECT_EQ((b % 10'000'000), 1'234'560);
  EXPECT_FALSE(one.set.GetWarning().empty());
}

TEST(RecordSet, NamesAColumnNumberOutOfRange) {
  SOneRow one({{"a", 4}}, {std::int64_t{1}});
  ASSERT_TRUE(one.ok);
  std::int32_t value = 0;
  EXPECT_FALSE(one.set.GetInt(std::size_t{0}, value));
  EXPECT_EQ(one.db.m_connection.GetLastError(), "Column 0 is not a valid column index for ODBC data structure");
  one.db.m_connection.SetLastError({});
  EXPECT_FALSE(one.set.GetInt(std::size_t{2}, value));
  EXPECT_EQ(one.db.m_connection.GetLastError(),
            "Column 2 was higher than the number of columns returned from `SQLProcedures`");
}

TEST(RecordSet, AResultWithoutRowsExecutesWithoutARecord) {
  CFakeDatabase db(EDatabaseServerType::MYSQL);
  db.m_calls.QueueResultSet({{{"a", 4}}, {}});
  CRecordSet set(db.m_connection);
  ASSERT_TRUE(set.GetStatement().RunSQLProcedures(""));
  EXPECT_TRUE(set.ExamineResults());
  EXPECT_FALSE(set.HasRecord());
  EXPECT_EQ(set.GetColumnCount(), 1u);
}

// The leading numbers and dates are bound and filled by the fetch; from the
// first text on, every field is read by a call of its own (drivers allow
// reading only after the last bound column). Values, NULLs and types are
// those of reading every field: a NULL after a value is missing, not the
// value left in the bound buffer.
TEST(RecordSet, BoundColumnsReadLikeFieldsReadOneByOne) {
  using Row = std::vector<Cell>;
  const platform::SOdbcTimestamp stamp{2024, 3, 1, 10, 20, 0, 0};
  CFakeDatabase db(EDatabaseServerType::MYSQL);
  db.m_calls.QueueResultSet({{{"value", 8}, {"step", 4}, {"stamp", 93}, {"note", 12}, {"after", 8}},
                             {Row{2.5, std::int64_t{7}, stamp, std::string("a"), 1.5},
                              Row{std::monostate{}, std::monostate{}, std::monostate{}, std::monostate{},
                                  std::monostate{}},
                              Row{-1.25, std::int64_t{-3}, stamp, std::string("b"), 4.0}}});
  CRecordSet set(db.m_connection);
  ASSERT_TRUE(set.GetStatement().RunSQLProcedures(""));
  ASSERT_TRUE(set.ExamineResults());
  const auto& calls = db.m_calls.GetCalls();
  EXPECT_EQ(CallsNamed(calls, "BindCol").size(), 3u);
  for (const std::string column : {"1, ", "2, ", "3, "}) {
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [&](const std::string& call) { return call.rfind("GetData(h3, " + column, 0) == 0; }),
              0)
        << column;
  }
  struct SExpected {
    bool m_bHasValue;
    double m_dValue;
    std::int32_t m_nStep;
    std::string m_strNote;
    double m_dAfter;
  };
  std::int64_t stampTicks = 0;
  for (const SExpected& expected : {SExpected{true, 2.5, 7, "a", 1.5}, SExpected{false, 0, 0, "<null>", 0},
                                    SExpected{true, -1.25, -3, "b", 4.0}}) {
    ASSERT_TRUE(set.HasRecord());
    double value = 99;
    std::int32_t step = 99;
    std::int64_t ticks = 99;
    double after = 99;
    std::string note;
    EXPECT_EQ(set.GetDouble("value", value), expected.m_bHasValue);
    EXPECT_EQ(set.GetInt("step", step), expected.m_bHasValue);
    EXPECT_EQ(set.GetDateTime("stamp", ticks), expected.m_bHasValue);
    EXPECT_EQ(set.GetDouble("after", after), expected.m_bHasValue);
    EXPECT_EQ(set.IsNull("value"), !expected.m_bHasValue);
    EXPECT_EQ(std::isnan(set.GetNumericValue(1)), !expected.m_bHasValue);
    ASSERT_TRUE(set.GetString("note", note));
    EXPECT_EQ(note, expected.m_strNote);
    if (expected.m_bHasValue) {
      EXPECT_EQ(value, expected.m_dValue);
      EXPECT_EQ(set.GetNumericValue(1), expected.m_dValue);
      EXPECT_EQ(step, expected.m_nStep);
      EXPECT_EQ(after, expected.m_dAfter);
      if (stampTicks == 0) stampTicks = ticks;
      EXPECT_EQ(ticks, stampTicks);
      EXPECT_EQ(set.GetColumn(1).m_nType, odbc::kCDouble);
      EXPECT_EQ(set.GetColumn(3).m_nType, odbc::kCTimestamp);
    } else {
      EXPECT_EQ(value, 99);
      EXPECT_EQ(ticks, 99);
    }
    set.GetNextRecord();
  }
  EXPECT_FALSE(set.HasRecord() && set.GetNextRecord());
}

// A record set run again describes its new columns: the old bindings go
// before the buffers they point at, and a result led by text binds nothing.
TEST(RecordSet, ARunAgainDropsTheBindingsOfTheLastResult) {
  CFakeDatabase db(EDatabaseServerType::MYSQL);
  db.m_calls.QueueResultSet({{{"a", 8}}, {{1.0}}});
  db.m_calls.QueueResultSet({{{"name", 12}, {"b", 8}}, {{std::string("x"), 2.0}}});
  CRecordSet set(db.m_connection);
  ASSERT_TRUE(set.GetStatement().RunSQLProcedures("") && set.ExamineResults() && set.HasRecord());
  db.m_calls.ClearCalls();
  ASSERT_TRUE(set.GetStatement().RunSQLProcedures("") && set.ExamineResults() && set.HasRecord());
  const auto& calls = db.m_calls.GetCalls();
  EXPECT_EQ(CallsNamed(calls, "UnbindColumns").size(), 1u);
  EXPECT_TRUE(CallsNamed(calls, "BindCol").empty());
  double b = 0;
  ASSERT_TRUE(set.GetDouble("b", b));
  EXPECT_EQ(b, 2.0);
}

}  // namespace
}  // namespace aeolyx_engine_lib
