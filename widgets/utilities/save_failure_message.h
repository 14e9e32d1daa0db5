#pragma once
// What the user reads when a workbook could not be saved: the same words
// for File > Save and for every command that saves a workbook of its own.

#include <functional>
#include <string>
#include <vector>

#include "engine/foundation/system/general_exception.h"

namespace ui {

struct SSaveFailureMessage {
  std::string m_strText;
  // Some error is a warning (code 3) rather than information.
  bool m_bWarning = false;
};

// One error with its detail, or each error on a line of its own, each in
// the sentence given for it.
SSaveFailureMessage MakeSaveFailureMessage(
    const std::vector<callbacks::general_exception>& errors,
    const std::function<std::string(const callbacks::general_exception&)>& sentence);

}  // namespace ui
