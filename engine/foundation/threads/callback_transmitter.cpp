/*
 * Passes calls on to a receiver that is held only weakly: a forwarding method turns the weak
 * pointer into a temporary shared one, calls through that and drops it. The mutex guards the weak
 * pointer, and the methods use it in two ways. Status texts, the cancellation query and opening,
 * closing, writing and flushing the log keep it locked during the receiver's call, so these calls
 * are serialised within one transmitter. Cancel requests, exceptions and the other queries call
 * after LockReceiver has released it. Report lines use neither mutex nor receiver.
 */
#include "engine/foundation/threads/callback_transmitter.h"

#include "engine/foundation/files/log_file.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/foundation/threads/callback_receiver.h"

namespace callbacks {

CCallbackTransmitter::CCallbackTransmitter() = default;

// GetReceiver reads the other object's pointer under that object's mutex; the new object starts
// with a mutex of its own.
CCallbackTransmitter::CCallbackTransmitter(const CCallbackTransmitter& other)
    : m_pReceiver(other.GetReceiver()), m_pTextReport(other.m_pTextReport) {}

CCallbackTransmitter& CCallbackTransmitter::operator=(const CCallbackTransmitter& other) {
  if (this != &other) {
    // GetReceiver has already released the other object's mutex when SetCallbackReceiver takes
    // this one's. The two are never held together, so two threads assigning a pair of objects to
    // each other cannot deadlock.
    SetCallbackReceiver(other.GetReceiver());
    m_pTextReport = other.m_pTextReport;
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
  // The shared pointer keeps the receiver alive for the caller's use after the mutex is released.
  return m_pReceiver.lock();
}

void CCallbackTransmitter::ReportStatus(const std::string& text, bool flag) const {
  // Held across SetStatusText: std::mutex is not recursive, so the receiver must not call this
  // transmitter's locking methods from there.
  std::lock_guard lock(m_mtxReceiver);
  if (auto receiver = m_pReceiver.lock()) {
    receiver->SetStatusText(text, flag);
  }
}

void CCallbackTransmitter::ClearProgressMessage() const { ReportStatus(std::string(), false); }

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

bool CCallbackTransmitter::OpenLogFile(const std::string& path) const {
  const std::u16string widePath = utilities::WCharFromUTF8(path);
  std::lock_guard lock(m_mtxReceiver);
  auto receiver = m_pReceiver.lock();
  return receiver && receiver->OpenLogFile(widePath, false);
}

void CCallbackTransmitter::CloseLogFile() const {
  std::lock_guard lock(m_mtxReceiver);
  if (auto receiver = m_pReceiver.lock()) {
    receiver->CloseLogFile();
  }
}

bool CCallbackTransmitter::HasLogFile() const {
  auto receiver = LockReceiver();
  return receiver && receiver->HasLogFile();
}

void CCallbackTransmitter::WriteToLog(const std::string& text) const {
  std::lock_guard lock(m_mtxReceiver);
  // Check and write share one lock, so a CloseLogFile through this transmitter cannot come between
  // them.
  if (auto receiver = m_pReceiver.lock(); receiver && receiver->HasLogFile()) {
    receiver->WriteToLog(text);
  }
}

void CCallbackTransmitter::WriteToLogWithTimeStamp(const std::string& text) const {
  // Spares building the line when no log is open. HasLogFile has released the mutex by the time
  // WriteToLog takes it, and WriteToLog checks again because the log may have closed meanwhile.
  if (!HasLogFile()) {
    return;
  }
  const std::string line = GetTimeStampedLogLine(text);
  WriteToLog(line);
}

void CCallbackTransmitter::FlushLog() const {
  std::lock_guard lock(m_mtxReceiver);
  if (auto receiver = m_pReceiver.lock()) {
    receiver->FlushLog();
  }
}

void CCallbackTransmitter::SetTextReport(std::shared_ptr<CTextReport> report) { m_pTextReport = std::move(report); }

void CCallbackTransmitter::IncreaseReportIndent() const {
  if (m_pTextReport) {
    m_pTextReport->IncreaseIndent();
  }
}

void CCallbackTransmitter::DecreaseReportIndent() const {
  if (m_pTextReport) {
    m_pTextReport->DecreaseIndent();
  }
}

void CCallbackTransmitter::AddReportLine(const std::string& text) const {
  if (m_pTextReport) {
    m_pTextReport->AddLine(text);
  }
}

void CCallbackTransmitter::AddReportBlankLine() const {
  if (m_pTextReport) {
    m_pTextReport->AddBlankLine();
  }
}

}  // namespace callbacks
