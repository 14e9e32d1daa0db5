#pragma once
// What a higher layer keeps with a model object: the query view of a frame or
// a workbook, the generated columns of a frame's analyses. The model object
// holds the slot and deletes what it holds when it goes; the higher layer
// makes the object on first request, so that a program that never asks pays
// nothing, and the model object tells it when its caches are stale or its
// work must stop. The model never knows the attached classes.

#include <atomic>
#include <cstdint>

namespace aeolyx_engine_lib {

class IAttachment {
 public:
  IAttachment() = default;
  IAttachment(const IAttachment&) = delete;
  IAttachment& operator=(const IAttachment&) = delete;
  virtual ~IAttachment();

  // The owner changed: mode 1 after values or time steps, 0 after flags or
  // settings. Nothing to do by default.
  virtual void ClearCache(std::int32_t mode);
  // The owner is about to change or go: work started in the background ends
  // before this returns. Nothing to do by default.
  virtual void StopWork();
};

// One attached object, made at most once even when several threads ask for
// it at the same time (the loser of the race deletes its copy). It stays
// until its owner goes, so a reference handed out stays valid as long as the
// owner does.
class CAttachmentSlot {
 public:
  CAttachmentSlot() = default;
  // What is attached is bound to its owner: a copy starts empty.
  CAttachmentSlot(const CAttachmentSlot&) {}
  CAttachmentSlot& operator=(const CAttachmentSlot&) = delete;
  ~CAttachmentSlot() { delete m_pObject.load(std::memory_order_acquire); }

  // The attached object, null before the first request.
  IAttachment* Get() const { return m_pObject.load(std::memory_order_acquire); }
  // The attached object of type T (a class of the caller's layer that
  // derives from IAttachment), made by `make` (returning a new T) on the
  // first request.
  template <typename T, typename Make>
  T& GetOrMake(Make make) const {
    IAttachment* current = Get();
    if (current == nullptr) {
      IAttachment* made = make();
      if (m_pObject.compare_exchange_strong(current, made, std::memory_order_acq_rel, std::memory_order_acquire)) {
        current = made;
      } else {
        delete made;
      }
    }
    return static_cast<T&>(*current);
  }

 private:
  mutable std::atomic<IAttachment*> m_pObject{nullptr};
};

}  // namespace aeolyx_engine_lib
