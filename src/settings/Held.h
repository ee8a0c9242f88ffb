#pragma once
// Files that the main program or a virus scanner holds for a moment: they
// are tried again, for about a second in all.
#include <string>

#include "platform/FunctionRef.h"
#include "platform/FileSystem.h"

inline constexpr int kHeldTries = 20;
inline constexpr unsigned kHeldPause = 50;  // milliseconds

// Whether `code` says that another program holds the file.
bool IsHeld(platform::ErrorCode code);

// Runs `step` again while another program holds the file, for about a
// second; gives its last result.
platform::ErrorCode WhileHeld(platform::FileSystem& fs, FunctionRef<platform::ErrorCode()> step);

// A move over `path` found it held: counts the try in `tries` and pauses
// before the next, or fails naming `path` once about a second has gone by.
void PauseWhileHeldAtTheMove(platform::FileSystem& fs, int& tries, const std::string& path);
