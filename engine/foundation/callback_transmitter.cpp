#include "engine/foundation/callback_transmitter.h"

#include "engine/foundation/callback_receiver.h"
#include "engine/foundation/general_exception.h"

namespace callbacks {

CCallbackTransmitter::CCallbackTransmitter() = default;

CCallbackTransmitter::CCallbackTransmitter(const CCallbackTransmitter& other)
    : m_pReceiver(other.GetReceiver()) {}

CCallbackTransmitter& CCallbackTransmitter::operator=(const CCallbackTransmitter& other) {
  if (this != &other) {
    SetCallbackReceiver(other.GetReceiver());
  }
  return *this;
}

CCallbackTransmitter::~CCallbackTransmitter() = default;

void CCallbackTransmitter::SetCallbackReceiver(const std::weak_ptr<ICallbackReceiver>& receiver) {
  std::lock_guard lock(m_mtxReceiver);
  m_pReceiver = receiver;
}

std::weak_ptr<ICallbackReceiver> CCallbackTransmitter::GetReceiver() const {
  std::lock_guard lock(m_mtxReceiver);
  return m_pReceiver;
}

std::shared_ptr<ICallbackReceiver> CCallbackTransmitter::LockReceiver() const {
  std::lock_guard lock(m_mtxReceiver);
  return m_pReceiver.lock();
}

void CCallbackTransmitter::ReportStatus(const std::string& text, bool flag) const {
  std::lock_guard lock(m_mtxReceiver);
  if (auto receiver = m_pReceiver.lock()) {
    receiver->SetStatusText(text, flag);
  }
}

bool CCallbackTransmitter::IsCancelled() const {
  std::lock_guard lock(m_mtxReceiver);
  auto receiver = m_pReceiver.lock();
  return receiver && receiver->IsCancelRequested();
}

void CCallbackTransmitter::RequestCancel() const {
  if (auto receiver = LockReceiver()) {
    receiver->RequestCancel();
  }
}

void CCallbackTransmitter::ReportException(const general_exception& exception) const {
  if (auto receiver = LockReceiver()) {
    receiver->AddException(exception);
  }
}

void CCallbackTransmitter::ReportError(const std::string& key, const std::string& detail,
                                       std::int32_t code) const {
  ReportException(general_exception(key, detail, code));
}

bool CCallbackTransmitter::HasExceptions() const {
  auto receiver = LockReceiver();
  return receiver && receiver->HasExceptions();
}

}  // namespace callbacks
