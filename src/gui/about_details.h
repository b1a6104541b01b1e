// Who made the program and who helped: the names and addresses the About dialog shows.
#pragma once

inline constexpr const char* kAuthorNick = "Kovrin";
// The author's nickname as it is written in lower case, shown after the bold one.
inline constexpr const char* kAuthorNickLower = "kovrin";
inline constexpr const char* kAuthorWebSite = "https://vantorix.example.org";
inline constexpr const char* kAuthorEmail = "kovrin@example.org";
inline constexpr const char* kHelperNick = "Helper";
inline constexpr const char* kHelperEmail = "helper@example.org";
