/*
 * Checks when a change counts as one under the tolerance, and the exact bytes of the archive form.
 */
#include "engine/vocabulary/settings/optional_float.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>

#include <sstream>

#include "engine/foundation/system/general_exception.h"

namespace {

using aeolyx_engine_lib::COptionalFloat;

TEST(OptionalFloat, SetValueAndComparisonUseTheTolerance) {
  COptionalFloat value;
  EXPECT_FALSE(value.m_bIsSet);
  EXPECT_TRUE(value.SetValue(0.00005f));  // switched on, the value close to 0 kept
  EXPECT_EQ(value.m_fValue, 0.0f);
  EXPECT_FALSE(value.SetValue(0.00005f));
  EXPECT_TRUE(value.SetValue(4.0f));
  // 0.0002 on 4 is a relative 5e-5, half the tolerance, so the stored 4.0 stays.
  EXPECT_FALSE(value.SetValue(4.0002f));
  EXPECT_EQ(value.m_fValue, 4.0f);
  EXPECT_TRUE(value == COptionalFloat(4.0001f, true));
  EXPECT_TRUE(value != COptionalFloat(4.0f, false));
}

TEST(OptionalFloat, BinaryForm) {
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    COptionalFloat(2.5f, true).save(ar);
  }
  // Schema 0, then 2.5 as the little-endian float 0x40200000, then the switch. The explicit length
  // 7 keeps the string from ending at its first zero byte.
  EXPECT_EQ(out.str(), std::string("\0\0\0\0\x20\x40\1", 7));
  COptionalFloat loaded;
  std::istringstream in(out.str());
  cereal::BinaryInputArchive ar(in);
  loaded.load(ar);
  EXPECT_TRUE(loaded == COptionalFloat(2.5f, true));
  // The same bytes with schema 1, which load refuses.
  std::istringstream newer(std::string("\1\0\0\0\x20\x40\1", 7));
  cereal::BinaryInputArchive newerAr(newer);
  EXPECT_THROW(loaded.load(newerAr), callbacks::general_exception);
}

}  // namespace
