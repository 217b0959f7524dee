#pragma once
// The names of the files the program itself keeps beside the scripts' folders: the catalogue,
// its backup and the temporary files of saves. No script may be named like them, and only
// they are tidied away at start-up.
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick {

inline constexpr const char* catalogueFileName = "任务列表.dat";

// Beside the target, unique per process and per save: a save never meets another save's file,
// nor a script's folder.
std::string temporaryFileName(std::string_view target, uint32_t processId, uint32_t sequence);
// A temporary file of a save of the target, this version's or the former plain "<target>.tmp".
bool isTemporaryFileOf(std::string_view fileName, std::string_view target);
// The catalogue, its backup, their temporary files: every name the program's saves use in data.
bool isCatalogueFileName(std::string_view fileName);

} // namespace tarnwick
