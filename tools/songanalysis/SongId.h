#pragma once
#include <string>

namespace songanalysis {

// A song's identity is its content: the first 16 hex digits of the file's SHA-256. Renaming or
// copying a song keeps its analysis and its progress. Throws SongError (Vanished) when the file
// cannot be read.
std::string SongId(const std::string& path);

} // namespace songanalysis
