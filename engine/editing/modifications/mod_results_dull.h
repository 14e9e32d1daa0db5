#pragma once
// The answer of a change that records only whether it changed anything
// (results type 11; the shear-model change).

#include <memory>

#include "engine/model/mod_settings.h"

namespace aeolyx_engine_lib {

class CModResultsDull final : public IModResults {
 public:
  CModResultsDull();
  CModResultsDull(const CModResultsDull&) = default;
  ~CModResultsDull() override;

  bool HasEffect() const override { return m_bChanged; }
  // u16 schema 0 (read and not checked), the results header, the changed
  // byte.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModResults> Clone() const override;

  bool m_bChanged = false;
};

}  // namespace aeolyx_engine_lib
