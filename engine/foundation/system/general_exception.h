#pragma once
// The engine's one exception type. Its message is an upper-case key
// ("ERROR_..." or "WARNING_...") that the user interface turns into a
// sentence; the detail carries file names, values and the like. The same
// object serves for thrown errors and for warnings collected by a receiver.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace callbacks {

class general_exception : public std::runtime_error {
 public:
  // Severity codes in use: 0 default, 1 reported while an operation goes on,
  // 3 a failure that ends the operation.
  explicit general_exception(const std::string& key, std::int32_t code = 0);
  general_exception(const std::string& key, std::string detail, std::int32_t code = 0);
  general_exception(const general_exception&) = default;
  general_exception(general_exception&&) noexcept = default;
  general_exception& operator=(const general_exception&) = default;
  general_exception& operator=(general_exception&&) noexcept = default;
  ~general_exception() override;

  const std::string& GetDetail() const { return m_sDetail; }
  std::int32_t GetCode() const { return m_iCode; }
  // Wall-clock time of construction, 100-ns ticks since 1970-01-01 UTC; a
  // copy keeps the time of its source.
  std::int64_t GetCreationTicks() const { return m_iCreationTicks; }

 private:
  std::int64_t m_iCreationTicks;
  std::int32_t m_iCode;
  std::string m_sDetail;
};

}  // namespace callbacks
