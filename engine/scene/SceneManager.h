#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AsyncOperation.h"

namespace engine {

class Engine;
class JsonValue;

// Loads scenes by name (<assets>/Scenes/NAME.json) or by file path. Loads replace every object
// that is not persistent; they are applied between frames, never inside an update.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Queued; the scene changes at the end of the current frame.
    void LoadScene(const std::string& name);
    // Parses on a worker thread, then builds at the end of the frame in which parsing finished.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Replaces the scene at once (start-up, tests); outside a frame only. False on a bad file.
    bool LoadSceneNow(const std::string& name);

    const std::string& activeSceneName() const { return active_; }
    // True while a background load is still reading or parsing its file.
    bool IsParsing() const;
    const std::string& lastError() const { return lastError_; }
    // Called after each successful load with the scene name.
    void AddSceneLoadedListener(std::function<void(const std::string&)> listener);

    // Called by the frame loop between frames.
    void ApplyPendingLoads();

private:
    struct Pending;
    bool Replace(const std::string& name, const std::string& file, const JsonValue& doc);
    void Fail(const std::string& message);

    Engine& engine_;
    std::string active_;
    std::string lastError_;
    std::vector<std::unique_ptr<Pending>> pending_;
    std::vector<std::function<void(const std::string&)>> listeners_;
};

} // namespace engine
