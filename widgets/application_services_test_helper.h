#pragma once
// For tests: a new settings profile in a scratch user folder, installed as
// the application's while the helper lives, with scripted prompts.

#include <memory>

#include "platform/profile_store.h"
#include "platform/scratch_user_home_test_helper.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "widgets/application_services.h"

namespace ui::testing {

class CTestApplicationServices {
 public:
  CTestApplicationServices()
      : m_home("aeolyte_ui_test"), m_pProfile(std::make_unique<platform::CProfileStore>("ZK Zuderuveve", "Aeolyte")) {
    SetApplicationProfile(m_pProfile.get());
    SetApplicationPrompts(&m_prompts);
  }
  CTestApplicationServices(const CTestApplicationServices&) = delete;
  CTestApplicationServices& operator=(const CTestApplicationServices&) = delete;
  ~CTestApplicationServices() {
    SetApplicationPrompts(nullptr);
    SetApplicationProfile(nullptr);
  }

  platform::CProfileStore& Profile() { return *m_pProfile; }
  platform::CScriptedUserPrompts& Prompts() { return m_prompts; }

 private:
  platform::testing::CScratchUserHome m_home;
  std::unique_ptr<platform::CProfileStore> m_pProfile;
  platform::CScriptedUserPrompts m_prompts;
};

}  // namespace ui::testing
