/*
 * Pins the byte layout of a stored month list and checks that a changed schema number, on the list
 * or on an entry, makes loading throw.
 */
#include "engine/longterm/year_month.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <sstream>

#include "engine/foundation/general_exception.h"

namespace {

using aeolyx_engine_lib::CYearMonth;
using aeolyx_engine_lib::CYearMonthArray;

TEST(YearMonthArray, BinaryForm) {
  CYearMonthArray written;
  written.m_aMonths = {CYearMonth(2019, 11), CYearMonth(-1, 3), CYearMonth(2019, 11)};
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    written.save(ar);
  }
  EXPECT_EQ(stream.str().size(), 2u + 8 + 3 * (2 + 8 + 8));
  // The first entry starts at offset 10, after the u16 schema and the u64 count, and takes 18
  // bytes. 2019 is 0x07E3, so its low byte E3 comes first.
  EXPECT_EQ(stream.str().substr(10, 18), std::string("\0\0" "\xE3\x07\0\0\0\0\0\0" "\x0B\0\0\0\0\0\0\0", 18));
  CYearMonthArray read;
  // An entry already in the list shows that loading replaces the contents instead of adding to
  // them.
  read.m_aMonths = {CYearMonth()};
  {
    cereal::BinaryInputArchive ar(stream);
    read.load(ar);
  }
  EXPECT_TRUE(read == written);
  EXPECT_EQ(CYearMonth(), CYearMonth(-1, -1));
}

TEST(YearMonthArray, NewerSchemasOfTheListOrAnEntryAreRefused) {
  // Offset 0 is the low byte of the list's schema, offset 10 that of its first entry.
  for (const std::size_t position : {std::size_t{0}, std::size_t{10}}) {
    CYearMonthArray written;
    written.m_aMonths = {CYearMonth(2020, 1)};
    std::stringstream stream;
    {
      cereal::BinaryOutputArchive ar(stream);
      written.save(ar);
    }
    std::string bytes = stream.str();
    bytes[position] = 1;
    std::stringstream newer(bytes);
    cereal::BinaryInputArchive ar(newer);
    CYearMonthArray read;
    try {
      read.load(ar);
      FAIL();
    } catch (const callbacks::general_exception& e) {
      EXPECT_NE(e.GetDetail().find(position == 0 ? "'CYearMonthArray'" : "'CYearMonth'"), std::string::npos);
    }
    EXPECT_TRUE(read.m_aMonths.empty());
  }
}

}  // namespace
