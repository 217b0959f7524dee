#pragma once
// The executable's folder, where the program keeps its data. Its own UTF-16 name is the truth;
// the program builds its paths as GBK texts on the folder's GBK form, which loses every
// character the code page cannot hold (a Korean user name, "ö"). Paths are therefore turned
// back into UTF-16 here, with the folder's own name in front.
#include <string>

namespace tarnwick::platform {

class RunDirectory {
  public:
    RunDirectory() = default;
    // A folder name without a trailing backslash.
    explicit RunDirectory(std::wstring wide);
    // The executable's folder, from the executable's own UTF-16 path.
    static RunDirectory ofExecutable();

    const std::wstring& wide() const { return wide_; }
    // What the program's paths begin with.
    const std::string& text() const { return text_; }
    // A path as UTF-16: one the program built on text() gets the folder's own name back; any
    // other path is converted as it is.
    std::wstring widePath(const std::string& path) const;

  private:
    std::wstring wide_;
    std::string text_;
};

// The process's current directory, so the relative names "data" and "img" denote its folders.
void setCurrentDirectory(const RunDirectory& directory);

} // namespace tarnwick::platform
