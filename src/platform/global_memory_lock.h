#pragma once
// A movable global memory block locked for the life of the object, read as an array of T.
#include "platform/win32.h"

namespace tarnwick::platform {

template <class T> class GlobalMemoryLock {
  public:
    explicit GlobalMemoryLock(HGLOBAL block)
        : block_(block), data_(block ? static_cast<T*>(GlobalLock(block)) : nullptr) {}
    ~GlobalMemoryLock() {
        if (data_)
            GlobalUnlock(block_);
    }
    GlobalMemoryLock(const GlobalMemoryLock&) = delete;
    GlobalMemoryLock& operator=(const GlobalMemoryLock&) = delete;

    // Null when the block could not be locked.
    T* data() const { return data_; }
    // Whole elements the block holds; it may be larger than what was asked for.
    size_t capacity() const { return data_ ? GlobalSize(block_) / sizeof(T) : 0; }

  private:
    HGLOBAL block_;
    T* data_;
};

} // namespace tarnwick::platform
