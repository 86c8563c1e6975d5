#pragma once

namespace platform {

// How a Vidora video ended.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

} // namespace platform
