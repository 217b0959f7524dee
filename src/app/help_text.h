#pragma once
// The usage text: shown by "使用说明" and shipped beside the executable as 使用说明.txt. Its
// source is res/help.txt; here it is GBK, every line ending in CR LF.
namespace tarnwick {

extern const char* const helpText;

} // namespace tarnwick
