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

    // When the lock file is gone (the folder was deleted while the game ran) it is made again
    // and taken; false when that fails or another copy has taken the new one meanwhile (then
    // the state is HeldElsewhere). True while the lock still holds, or when none could be had.
    bool Reclaim();

    State state() const { return state_; }
    // What to tell the player when the state is not Held.
    const std::string& message() const { return message_; }

private:
    // Takes the lock on an open lock file and writes this process's id in it.
    bool Take(int fd);

    std::filesystem::path folder_;
    std::string file_;
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string message_;
};

} // namespace platform
