#pragma once
// Base of every long-running engine object: forwards status texts,
// warnings, errors and cancellation queries to a weakly held receiver. When
// the receiver is gone every report is dropped and every question answers no.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace callbacks {

class ICallbackReceiver;
class general_exception;

class CCallbackTransmitter {
 public:
  CCallbackTransmitter();
  // Copies share the receiver; the mutex is never copied.
  CCallbackTransmitter(const CCallbackTransmitter& other);
  CCallbackTransmitter& operator=(const CCallbackTransmitter& other);
  virtual ~CCallbackTransmitter();

  void SetCallbackReceiver(const std::weak_ptr<ICallbackReceiver>& receiver);
  std::weak_ptr<ICallbackReceiver> GetReceiver() const;

  void ReportStatus(const std::string& text, bool flag = false) const;
  bool IsCancelled() const;
  void RequestCancel() const;
  void ReportException(const general_exception& exception) const;
  void ReportError(const std::string& key, const std::string& detail = {}, std::int32_t code = 0) const;
  bool HasExceptions() const;

 private:
  std::shared_ptr<ICallbackReceiver> LockReceiver() const;

  mutable std::mutex m_mtxReceiver;
  std::weak_ptr<ICallbackReceiver> m_pReceiver;
};

}  // namespace callbacks
