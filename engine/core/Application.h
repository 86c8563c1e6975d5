#pragma once
#include <functional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What the game asks of the application around it. The app wires the platform's URL opener and
// reachability in; tests leave the defaults or script them.
class Application {
public:
    void OpenURL(const std::string& url);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    const std::string& persistentDataPath() const { return dataPath_; }
    void SetPersistentDataPath(std::string path) { dataPath_ = std::move(path); }
    NetworkReachability internetReachability() const;
    bool isFocused() const { return focused_; }

    void SetUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }
    void SetReachability(std::function<NetworkReachability()> probe) { reachability_ = std::move(probe); }
    void SetFocused(bool focused) { focused_ = focused; }
    const std::string& lastOpenedUrl() const { return lastUrl_; }

private:
    bool quitRequested_ = false;
    bool focused_ = false;
    std::string dataPath_ = ".";
    std::string lastUrl_;
    std::function<void(const std::string&)> opener_;
    std::function<NetworkReachability()> reachability_;
};

} // namespace engine
