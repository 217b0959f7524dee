#pragma once
// A directory search (FindFirstFileW) closed once, on every path out of the scope.
#include "platform/win32.h"

namespace tarnwick::platform {

class FindHandle {
  public:
    explicit FindHandle(HANDLE search) : search_(search) {}
    ~FindHandle() {
        if (isValid())
            FindClose(search_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;

    bool isValid() const { return search_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return search_; }

  private:
    HANDLE search_;
};

} // namespace tarnwick::platform
