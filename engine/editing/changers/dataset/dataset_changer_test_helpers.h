#pragma once
// Runners for tests of the dataset changer.

#include <cstdint>
#include <utility>

#include "engine/editing/changers/dataset/dataset_changer.h"

namespace aeolyx_engine_lib::testing {

// Installs a runner for a kind for the life of the object.
class CScopedRunner {
 public:
  CScopedRunner(std::int32_t kind, CDatasetChanger::FRunner runner)
      : m_iKind(kind), m_previous(CDatasetChanger::SetRunner(kind, std::move(runner))) {}
  ~CScopedRunner() { CDatasetChanger::SetRunner(m_iKind, std::move(m_previous)); }

 private:
  std::int32_t m_iKind;
  CDatasetChanger::FRunner m_previous;
};

}  // namespace aeolyx_engine_lib::testing
