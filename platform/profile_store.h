#pragma once
// The user's settings of the program, kept where a Linux program keeps
// them: an INI file in the user's configuration folder,
// "<config>/<company>/<product>.ini", with the same sections and value names
// as the registry profile of the system the settings come from ("Settings",
// "Folders", "WindowPlacement-...", "PlotSettings", "Recent File List").
//
// Every write reaches the disk before it returns, as a registry write does,
// so that a value written just before a crash (the crash guard) survives.
// The file is readable and writable by its owner only. One store may be
// used from several threads.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class CProfileStore {
 public:
  // The store of the company's product in the user's configuration folder.
  CProfileStore(const std::string& company, const std::string& product);
  CProfileStore(const CProfileStore&) = delete;
  CProfileStore& operator=(const CProfileStore&) = delete;
  ~CProfileStore();

  // The stored integer; the default when the value is missing or is not an
  // integer.
  std::int32_t ReadProfileInt(const std::string& section, const std::string& entry, std::int32_t defaultValue) const;
  // The stored text; the default when the value is missing.
  std::string ReadProfileString(const std::string& section, const std::string& entry,
                                const std::string& defaultValue) const;
  // True when the value reached the file.
  bool WriteProfileInt(const std::string& section, const std::string& entry, std::int32_t value);
  bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value);
  // Removes one value; true when the file was written.
  bool RemoveProfileValue(const std::string& section, const std::string& entry);

  const std::string& GetFilePath() const;

 private:
  struct SImpl;
  std::unique_ptr<SImpl> m_pImpl;
};

// "<user's configuration folder>/<company>/<product>.ini"; the folder
// follows XDG_CONFIG_HOME.
std::string GetProfileFilePath(const std::string& company, const std::string& product);

}  // namespace platform
