#pragma once
// Keeps DLLs that the agent loads after its start out of the program folder,
// where any user who may write there could plant one.
#include "platform/Failure.h"

// Restricts the search of DLLs loaded from now on to the system folder,
// through SetDefaultDllDirectories where this Windows has it (Windows 8, or
// Windows 7 with its loader update); error::kSuccess when it holds. Where
// the call is missing nothing else is tried: SetDllDirectory("") does not take
// the program folder out of the search; the result is then kProcNotFound.
[[nodiscard]] platform::ErrorCode RestrictDllSearchToSystemFolder();
