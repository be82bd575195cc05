#pragma once

// Opening files named by UTF-8 paths, the names the program passes around (Qt's file names, the command line).
// On Windows the narrow std::fopen reads a name in the ANSI code page, so a database or folder named with
// letters outside it (an accent, a Greek letter) could not be opened or was written under a garbled name there;
// the wide-character call takes every name.

#include <cstdio>
#include <string>

namespace velmarine {

// std::fopen of `path` (UTF-8) with `mode`; nullptr and errno set on failure (EINVAL for a name that is not UTF-8).
std::FILE* openUtf8File(const std::string& path, const char* mode);

}  // namespace velmarine
