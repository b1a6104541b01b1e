// The program's name and version, shared by both front ends.
#pragma once

inline constexpr const char* kProgramName = "Vantorix Config Converter";
inline constexpr const char* kProgramVersion = "1.0";
