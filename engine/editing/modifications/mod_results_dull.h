#pragma once
// The answer of a modification that records only whether it changed
// anything (the shear-model update, kind 100020).

#include <memory>

#include "engine/model/modifications/mod_settings.h"

namespace aeolyx_engine_lib {

class CModResultsDull final : public IModResults {
 public:
  CModResultsDull();
  CModResultsDull(const CModResultsDull&) = default;
  CModResultsDull& operator=(const CModResultsDull&) = default;
  ~CModResultsDull() override;

  bool HasEffect() const override { return m_bChanged; }
  // u16 schema 0 ("CModResultsDull"), the results header, the changed
  // switch as one byte. A newer schema is refused.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModResults> Clone() const override;

  bool m_bChanged = false;
};

}  // namespace aeolyx_engine_lib
