#pragma once

// Names the game goes by on disk and on screen.
namespace GameInfo {
inline constexpr const char* kTitle = "Glint Cascade";
// Folder of the player's data under the user's data folder.
inline constexpr const char* kDataFolder = "GlintCascade";
// The release, as the build names it ("1.0.0").
const char* version();
}  // namespace GameInfo
