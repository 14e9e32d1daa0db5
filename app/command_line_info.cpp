/*
 * Feeds the arguments in order to a virtual ParseParam, marking switches and the last argument.
 * The derived record pairs a switch with its value first and then passes the same parameter to the
 * base, so one argument can be both a value and the file name.
 */
#include "app/command_line_info.h"

#include <algorithm>

#include "engine/foundation/texts/string_utilities.h"

CCommandLineInfo::~CCommandLineInfo() = default;

void CCommandLineInfo::ParseParam(const std::string& param, bool isFlag, bool isLast) {
  if (!isFlag && m_strFileName.empty()) {
    m_strFileName = param;
  } else if (!isFlag) {
    m_aOtherFileNames.push_back(param);
  }
  // With no arguments this is never reached, and the command stays FileNew.
  if (isLast && m_nShellCommand == FileNew && !m_strFileName.empty()) {
    m_nShellCommand = FileOpen;
  }
}

void CSmartCmdLineInfo::ParseParam(const std::string& param, bool isFlag, bool isLast) {
  if (isFlag) {
    m_aFlags.emplace_back(param, std::string());
  } else if (!m_aFlags.empty() && m_aFlags.back().second.empty()) {
    m_aFlags.back().second = param;
  }
  CCommandLineInfo::ParseParam(param, isFlag, isLast);
  // Called after the base, so that an override sees the final file name and shell command.
  if (isLast) {
    OnLastParam();
  }
}

void CSmartCmdLineInfo::OnLastParam() {}

std::string CSmartCmdLineInfo::GetValue(const std::string& name) const {
  const auto found = std::find_if(m_aFlags.begin(), m_aFlags.end(), [&name](const auto& flag) {
    return utilities::AreEqualIgnoringCase(flag.first, name);
  });
  return found != m_aFlags.end() ? found->second : std::string();
}

bool CSmartCmdLineInfo::HasFlag(const std::string& name) const {
  return std::any_of(m_aFlags.begin(), m_aFlags.end(),
                     [&name](const auto& flag) { return utilities::AreEqualIgnoringCase(flag.first, name); });
}

void ParseCommandLine(CCommandLineInfo& info, const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Only one dash is stripped: "--help" is stored as "-help", and "-5" is a switch, not a value.
    const bool isFlag = !argument.empty() && argument.front() == '-';
    info.ParseParam(isFlag ? argument.substr(1) : argument, isFlag, i + 1 == arguments.size());
  }
}
