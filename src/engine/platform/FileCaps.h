// The largest file each kind of reader takes in, in bytes: a file far beyond any real one of
// its kind is refused before it is read, so that a mistaken path (a disk image, a log) cannot
// fill memory.
#pragma once

#include <cstddef>

namespace engine::FileCaps {

inline constexpr size_t kMiB = size_t{1} << 20;

// The save file: every level of a large catalogue with its lines stays well under a megabyte.
inline constexpr size_t kSave = 64 * kMiB;
// Preferences, the device id, scheduled reminders, service settings and their patches.
inline constexpr size_t kSettings = 4 * kMiB;
// The JSON documents under content/ (the catalogue, rooms, styles) and a level tool's plan.
inline constexpr size_t kContent = 16 * kMiB;
// One level file: a 64 x 64 board with its solution is some tens of kilobytes.
inline constexpr size_t kLevel = 1 * kMiB;
// An input script or a gesture script: ten thousand lines a minute for an hour is about 16 MB.
inline constexpr size_t kScript = 32 * kMiB;
// An SVG icon.
inline constexpr size_t kIcon = 4 * kMiB;
// A font file (the largest common ones, for all of CJK, are about 20 MB).
inline constexpr size_t kFont = 64 * kMiB;
// A pre-drawn picture or pre-synthesised sound.
inline constexpr size_t kPrebuilt = 64 * kMiB;
// The server's key: 64 hex digits and a line end.
inline constexpr size_t kSecret = 4096;

}  // namespace engine::FileCaps
