/*
 * Lets a stream write directly into the free room of a CParallelDeflater. When the room is full or
 * a shared block arrives, the bytes put so far are committed and the put area moves to the room
 * the deflater offers next. Finish commits the remainder and leaves no put area behind.
 */
#include "engine/foundation/streams/deflating_streambuf.h"

#include <algorithm>
#include <ostream>

#include "engine/foundation/threads/thread_pool.h"

namespace utilities {

CDeflatingStreambuf::CDeflatingStreambuf(std::ostream& target, std::size_t blockBytes)
    : m_pDeflater(std::make_unique<CParallelDeflater>(target, task_manager::g_ThreadPool, kWorkbookDeflateLevel,
                                                      blockBytes)) {
  SetPutArea();
}

CDeflatingStreambuf::~CDeflatingStreambuf() = default;

std::uint64_t CDeflatingStreambuf::GetBytesIn() const { return m_pDeflater->GetBytesIn(); }

std::uint64_t CDeflatingStreambuf::GetBytesOut() const { return m_pDeflater->GetBytesOut(); }

void CDeflatingStreambuf::SetPutArea() {
  const std::span<char> room = m_pDeflater->GetFreeRoom();
  setp(room.data(), room.data() + room.size());
}

bool CDeflatingStreambuf::PassOn() {
  const bool passed = m_pDeflater->Commit(static_cast<std::size_t>(pptr() - pbase()));
  SetPutArea();
  if (m_onBlock) {
    m_onBlock(m_pDeflater->GetBytesIn());
  }
  // An empty room counts as failure too: overflow would otherwise write past the put area, and
  // xsputn would loop without storing anything.
  return passed && pptr() != epptr();
}

bool CDeflatingStreambuf::PutShared(const std::shared_ptr<const void>& owner, const char* bytes, std::size_t count,
                                    long holders) {
  // The bytes already put precede the shared block in the stream, so they are committed before it
  // is appended.
  const bool passed = m_pDeflater->Commit(static_cast<std::size_t>(pptr() - pbase()));
  const bool appended = passed && m_pDeflater->AppendShared(owner, bytes, count, holders);
  SetPutArea();
  if (m_onBlock) {
    m_onBlock(m_pDeflater->GetBytesIn());
  }
  return appended;
}

CDeflatingStreambuf::int_type CDeflatingStreambuf::overflow(int_type ch) {
  if (!PassOn()) {
    return traits_type::eof();
  }
  // An eof argument hands on the block without adding a character.
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  return traits_type::not_eof(ch);
}

// Large blocks (column values) are copied once, into the blocks that the
// workers compress.
std::streamsize CDeflatingStreambuf::xsputn(const char* bytes, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    // A failure ends the loop, and the count returned tells how much was taken.
    if (pptr() == epptr() && !PassOn()) {
      break;
    }
    const std::streamsize part = std::min<std::streamsize>(count - done, epptr() - pptr());
    std::copy(bytes + done, bytes + done + part, pptr());
    pbump(static_cast<int>(part));
    done += part;
  }
  return done;
}

bool CDeflatingStreambuf::Finish() {
  const bool passed = m_pDeflater->Commit(static_cast<std::size_t>(pptr() - pbase()));
  setp(nullptr, nullptr);
  // The deflater's Finish stands first so that it runs even when the last commit failed.
  return m_pDeflater->Finish() && passed;
}

}  // namespace utilities
