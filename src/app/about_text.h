#pragma once
// What "关于软件" says: the program, its version and the data folder it keeps its scripts in.
#include <string>

namespace tarnwick {

std::string aboutText(const std::string& dataDirectory);

} // namespace tarnwick
