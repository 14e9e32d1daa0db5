#pragma once
// The room of the columns a chunked pass writes its rows into, made in
// steps of rows in file order beside the parse instead of in front of it:
// making the room is mostly the system handing out and clearing pages, and
// those page faults scale badly over threads, while the parse scales well.
// A chunk waits only for the rows it writes. Internal to the import engine.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace aeolyx_engine_lib {

class CPlacedRowsRoom {
 public:
  // The columns grow to the rows every one of them has room for (their
  // fewest), with missing values after the rows they hold.
  explicit CPlacedRowsRoom(std::vector<std::vector<float>*> columns);
  // Those rows: the columns' room.
  std::size_t GetRows() const { return m_nRows; }
  CPlacedRowsRoom(const CPlacedRowsRoom&) = delete;
  CPlacedRowsRoom& operator=(const CPlacedRowsRoom&) = delete;

  // Returns once every column holds at least `rows` rows (at most the
  // room's): makes the next step itself while no other thread makes one,
  // else waits for it. Only the thread making a step resizes the columns,
  // so that the others may write the rows made before while it does.
  void MakeRows(std::size_t rows);
  void MakeAll() { MakeRows(m_nRows); }
  // No step is begun any more; returns when the one being made is done.
  // Afterwards the room does not touch the columns.
  void Stop();

 private:
  std::mutex m_mutex;
  std::condition_variable m_cvMade;
  const std::vector<std::vector<float>*> m_apColumns;
  std::size_t m_nRows;
  std::size_t m_nMade;
  bool m_bMaking = false;
  bool m_bStopped = false;
};

}  // namespace aeolyx_engine_lib
