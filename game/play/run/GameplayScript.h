#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {
class GameObject;
class AudioListener;
class Light;
} // namespace engine

namespace game {

class camera;

// The run state of one level: progress clock and checkpoints, diamonds of this run, gold paid
// into the profile, revives left, the HUD switch, shadow quality and the revive itself.
class GameplayScript : public engine::Component {
public:
    // The percentages at which the run saves its checkpoints 1 and 2.
    static constexpr int kFirstCheckpoint = 50;
    static constexpr int kSecondCheckpoint = 75;

    int livesAvailable = 4;
    // 0 none, 1 the one at 50 percent, 2 the one at 75 percent.
    int checkpointLevel = 0;
    bool isLevelsScene = false;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> curEnvironment;
    engine::TemplatePtr environmentPrefab;
    engine::Ref<camera> camScript;
    engine::Ref<engine::AudioListener> camListner;
    engine::Ref<engine::Light> dirLight;
    int curLevelDiamondsAchieved = 0;
    // Seconds of running per percent of progress.
    float onePercentRate = 1.14f;
    // The level's beat map (when the cube turns), written into the level scene with the track.
    engine::AssetPath beatMap;
    int currentProgress = 0;
    engine::Vector3 checkpointPlayerPosition{0, 0, 0};
    engine::Vector3 checkpointCamPosition{0, 0, 0};
    bool checkpointPlayerMoveSide = false;
    // The progress clock runs while set.
    bool startTimer = false;

    // Registers in the registry and resets the shared level flags.
    void OnEnable() override;
    // Level start: clock loaded, shadows, ad requests, environment and player switched on.
    void Start() override;
    // The progress clock.
    void FixedUpdate() override;

    void Inc_Progress();
    void SaveCheckpointInfo(int i);
    void Inc_Gold(int val);
    void IncDiamondsAchieved();
    void EnableHud();
    void DisableHud();
    void SetGraphicQuality();
    void EnableThingsInStart();
    void Init_NewEnvironment();
    // Back to the last checkpoint, waiting for a first tap.
    void RevivePlayer();

    float clockTime() const { return time; }

    static void Bind(engine::TypeBuilder<GameplayScript>& type);

private:
    float time = 0;
};

} // namespace game
