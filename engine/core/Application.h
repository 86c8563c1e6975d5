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
    // The window's drawable size in pixels (the canvas scaling follows it).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height) {
        screenWidth_ = width > 0 ? width : 1;
        screenHeight_ = height > 0 ? height : 1;
    }

    void SetUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }
    void SetReachability(std::function<NetworkReachability()> probe) { reachability_ = std::move(probe); }
    void SetFocused(bool focused) { focused_ = focused; }
    const std::string& lastOpenedUrl() const { return lastUrl_; }

private:
    bool quitRequested_ = false;
    bool focused_ = false;
    int screenWidth_ = 720;
    int screenHeight_ = 1280;
    std::string dataPath_ = ".";
    std::string lastUrl_;
    std::function<void(const std::string&)> opener_;
    std::function<NetworkReachability()> reachability_;
};

} // namespace engine
