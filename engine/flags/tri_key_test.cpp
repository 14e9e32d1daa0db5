/*
 * Pins the exact bytes of a saved key, reads them back and checks that a newer schema is refused.
 */
#include "engine/flags/tri_key.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <sstream>

#include "engine/foundation/general_exception.h"

namespace {

using aeolyx_engine_lib::TriKey;

TEST(TriKey, BinaryFormHoldsAllThreeTexts) {
  const TriKey key("D7", "", "S80");
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    key.save(ar);
  }
  // The explicit length of 31 keeps the zero bytes, at which a plain literal would end.
  EXPECT_EQ(stream.str(), std::string("\0\0" "\x02\0\0\0\0\0\0\0" "D7" "\0\0\0\0\0\0\0\0" "\x03\0\0\0\0\0\0\0" "S80",
                                      2 + 8 + 2 + 8 + 8 + 3));
  TriKey read("x", "y", "z");
  {
    cereal::BinaryInputArchive ar(stream);
    read.load(ar);
  }
  EXPECT_EQ(read, key);

  // Two little-endian bytes give schema 1; the load throws before it needs any text.
  std::stringstream newer(std::string("\x01\0", 2));
  cereal::BinaryInputArchive ar(newer);
  try {
    read.load(ar);
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_EQ(e.GetDetail(), "The 'trikey' class had an archive schema too recent for this version of Aeolyte");
  }
}

}  // namespace
