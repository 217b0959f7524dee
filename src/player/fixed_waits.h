#pragma once
// The waits, in milliseconds, that every run makes on its own around a step's injections,
// whatever the step's interval says. A recording subtracts them to keep its recorded pace.
#include <cstdint>

namespace tarnwick::fixedWait {

inline constexpr int32_t beforeRow = 100;
inline constexpr int32_t beforeButton = 20;
inline constexpr int32_t beforeNotch = 50;
inline constexpr int32_t beforeText = 50;
inline constexpr int32_t beforeTextEntry = 50;

} // namespace tarnwick::fixedWait
