// The key codes the application routes, whatever the platform delivers.
#pragma once

namespace pb::runtime::keys {

inline constexpr int kEnter = 13;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kBack = 16777238;  // Escape, Backspace, the Android back button
inline constexpr int kMenu = 16777234;

}  // namespace pb::runtime::keys
