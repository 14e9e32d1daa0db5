#pragma once
// Test access to the model's mutable accessors: fixtures build columns and
// frames directly. Only test sources include this header.

#include "engine/model/workbook/model_write_key.h"

namespace aeolyx_engine_lib {

class CModelWriteKeyForTests {
 public:
  static CModelWriteKey Make() { return CModelWriteKey(); }
};

inline CModelWriteKey TestWriteKey() { return CModelWriteKeyForTests::Make(); }

}  // namespace aeolyx_engine_lib
