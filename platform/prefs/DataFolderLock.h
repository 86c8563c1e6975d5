#pragma once
#include <filesystem>
#include <string>

namespace platform {

// One running copy of the game per data folder, so two copies never save over each other: an
// advisory lock on "<folder>/trellune.lock", held while this object lives and let go by the
// system when the process ends, however it ends. The file holds the holder's process id.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "trellune.lock";

    enum class State {
        Held,          // this process holds the folder
        HeldElsewhere, // another copy does: this one must not run on the folder
        Unavailable,   // no lock can be had here (a read-only folder): nothing will be saved anyway
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // What to tell the player when the state is not Held.
    const std::string& message() const { return message_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string message_;
};

} // namespace platform
