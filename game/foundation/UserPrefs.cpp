/*
 * Moves the player profile between plain fields in memory and the preferences store, and keeps
 * trying when a write fails. Awake loads the fields once; other code then changes them freely, and
 * Save writes them back in one transaction. Time stamps live in the game manager and are written
 * one at a time, with failed ones held in unsavedTimes_ until a later write succeeds. A failed
 * write sets savePending_, which makes Update repeat the whole Save until one commits. Results for
 * the player's own songs are cached in songs_ on first use and join the same Save.
 */
#include "game/foundation/UserPrefs.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/PracticeRules.h"
#include "game/foundation/SaveNotice.h"
#include "game/foundation/SongRules.h"
#include "game/foundation/TimeStamps.h"
#include "game/foundation/Toolbox.h"
#include "platform/PlatformServices.h"
#include "platform/prefs/PreferencesTransaction.h"

namespace game {

namespace {

// The game manager holds the time stamps; without it they are left alone.
TimeStamps* TimeStampHolder() {
    TimeStamps* flow = Toolbox::Stamps();
    if (!flow) engine::Log::Warning("UserPrefs: no game manager in the registry; time stamps left alone");
    return flow;
}

// Each value is passed as its own fallback, so a missing key keeps what the array already holds:
// on a fresh install levelsUnlockedEnv1 stays 1, 0, 0... and the first level is open.
template <size_t N>
void LoadList(const platform::PreferencesStore& store, const std::array<std::string, N>& keys,
              std::array<int, N>& values) {
    for (size_t i = 0; i < N; ++i) values[i] = store.GetInt(keys[i], values[i]);
}

// Results of the single writes are not checked here; Save calls this inside its transaction and
// judges the whole by Commit.
template <size_t N>
void SaveList(platform::PreferencesStore& store, const std::array<std::string, N>& keys,
              const std::array<int, N>& values) {
    for (size_t i = 0; i < N; ++i) store.SetInt(keys[i], values[i]);
}

// A stored count outside what the game can play with is read as the nearest bound, with a
// warning naming the key; a value in range is kept exactly.
int InRange(const std::string& key, int value, int min, int max) {
    if (value >= min && value <= max) return value;
    // With the offset's limits of -500..500, a stored 900 is read as 500; with the cubes' lower
    // limit of 0, a stored -3 is read as 0. Only the value in memory changes until the next Save.
    const int bounded = std::clamp(value, min, max);
    engine::Log::Warning("UserPrefs: " + key + " " + std::to_string(value) + " is out of range " + std::to_string(min) +
                         ".." + std::to_string(max) + "; read as " + std::to_string(bounded));
    return bounded;
}

// Guards the arrays of kVideoLevelCount entries, which are shorter than the level lists: indices 0
// to 8 pass, while 9 is a valid level index but has no lock key.
bool HasLockKey(int levelNumber) {
    if (levelNumber >= 0 && levelNumber < UserPrefs::kVideoLevelCount) return true;
    engine::Log::Warning("UserPrefs: level " + std::to_string(levelNumber) + " has no lock time key");
    return false;
}

} // namespace

// Null when the services or their preferences are absent, so every caller must test the result
// before using it.
platform::PreferencesStore* UserPrefs::Store() {
    platform::PlatformServices* services = GameServices::Get();
    if (!services || !services->preferences) {
        engine::Log::Error("UserPrefs: no preferences store");
        return nullptr;
    }
    return services->preferences.get();
}

// The order matters: Load would overwrite the unlocked levels if it ran after the fill, and the
// audio offset must come from the loaded value. The filled 1s are ordinary profile values, so the
// next Save stores them.
void UserPrefs::Awake() {
    Load();
    if (unlockAllLevels) levelsUnlockedEnv1.fill(1);
    ApplyPlayerOffset();
}

// Milliseconds become seconds. Dividing by 1000.0 keeps the fraction: 250 gives 0.25, where
// integer division would give 0.
void UserPrefs::ApplyPlayerOffset() { engine().audio().SetPlayerOffset(playerOffset / 1000.0); }

// Every field serves as its own default, so without a store, or for an absent key, it keeps its
// present value. Calling this again replaces unsaved changes wherever a key is stored. Cached song
// results are not read again.
void UserPrefs::Load() {
    engine::Log::Info("LOAD!");
    platform::PreferencesStore* store = Store();
    if (!store) return;
    currentLevel = store->GetInt(_currentLevel, currentLevel);
    totalCoins = store->GetInt(_totalCoins, totalCoins);
    // A death costs a cube only while there is one: a count below none is never the player's.
    totalCubes = InRange(_totalCubes, store->GetInt(_totalCubes, totalCubes), 0, INT_MAX);
    gameAudio = store->GetInt(_gameAudio, gameAudio);
    curCharacter = store->GetInt(_curCharacter, curCharacter);
    highScore = store->GetInt(_highScore, highScore);
    graphicQuality = store->GetInt(_graphicQuality, graphicQuality);
    language = store->GetInt(_language, language);
    videosWatched = store->GetInt(_videosWatched, videosWatched);
    appRated = store->GetInt(_appRated, appRated);
    controlType = store->GetInt(_controlType, controlType);
    firstRun = store->GetInt(_firstRun, firstRun);
    promotionShown = store->GetInt(_promotionShown, promotionShown);
    tutorialShowed = store->GetInt(_tutorialShowed, tutorialShowed);
    curFaceMaterial = store->GetInt(_curFaceMaterial, curFaceMaterial);
    curBodyMaterial = store->GetInt(_curBodyMaterial, curBodyMaterial);
    gdprConsent = store->GetInt(_gdprConsent, gdprConsent);
    LoadList(*store, _levelsEnv1, levelsUnlockedEnv1);
    LoadList(*store, _levelsStarsEnv1, levelsStarsEnv1);
    LoadList(*store, _levelsPercentage, levelsPercentage);
    LoadList(*store, _environment, environmentsUnlocked);
    LoadList(*store, _item1Unlocked, item1Unlocked);
    LoadList(*store, _unlockedByVideo, unlockedByVideo);
    playerOffset =
        InRange(_playerOffset, store->GetInt(_playerOffset, playerOffset), -kMaxPlayerOffset, kMaxPlayerOffset);
    offBeatRuns = store->GetInt(_offBeatRuns, offBeatRuns);
    calibrationHinted = store->GetInt(_calibrationHinted, calibrationHinted);
    // Covers the like, share and rate stamps; the recharge stamp is read separately by LoadTime.
    LoadFbButtonTimes();
}

// Returns a reference into a std::map, whose elements stay in place as others are added, so
// ProgressEntry and CrownsEntry can hand out pointers into it. Writing through the reference
// changes memory only; Save stores it.
UserPrefs::SongResult& UserPrefs::Song(const std::string& id) {
    auto it = songs_.find(id);
    if (it != songs_.end()) return it->second;
    SongResult r;
    if (platform::PreferencesStore* store = Store()) {
        // Out of range is a damaged entry: nothing earned can be more than a whole run.
        const int best = store->GetInt(SongBestKey(id), 0), crowns = store->GetInt(SongCrownsKey(id), 0);
        if (best < 0 || best > 100 || crowns < 0 || crowns > 3)
            engine::Log::Warning("UserPrefs: song " + id + " has a stored best of " + std::to_string(best) + " % and " +
                                 std::to_string(crowns) + " crowns; kept within 0-100 and 0-3");
        // A stored best of 140 becomes 100 and a crown count of -1 becomes 0, so callers start
        // from a value within range.
        r.best = std::clamp(best, 0, 100);
        r.crowns = std::clamp(crowns, 0, 3);
    }
    return songs_.emplace(id, r).first->second;
}

// While a song is active `level` is ignored, even if out of range, so a song's run cannot
// overwrite a level's progress. Otherwise 0 to 9 are valid, and callers must handle null for the
// rest.
int* UserPrefs::ProgressEntry(int level) {
    if (SongRules::Active()) return &Song(SongRules::Current().id).best;
    if (level < 0 || level >= kLevelCount) {
        engine::Log::Error("UserPrefs: no progress entry for level " + std::to_string(level));
        return nullptr;
    }
    return &levelsPercentage[static_cast<size_t>(level)];
}

// Makes the same choice as ProgressEntry, so a run's crowns and progress land under the same song
// or level.
int* UserPrefs::CrownsEntry(int level) {
    if (SongRules::Active()) return &Song(SongRules::Current().id).crowns;
    if (level < 0 || level >= kLevelCount) {
        engine::Log::Error("UserPrefs: no crowns entry for level " + std::to_string(level));
        return nullptr;
    }
    return &levelsStarsEnv1[static_cast<size_t>(level)];
}

void UserPrefs::Save() {
    engine::Log::Info("SAVE!");
    platform::PreferencesStore* store = Store();
    // Returning here does not count as a failed save: no retry is set and no notice opens.
    if (!store) return;
    // One transaction: a crash leaves the old profile or the new one, never a mix.
    platform::PreferencesTransaction save(*store);
    // A practice run leaves the stored level as the player last chose it.
    store->SetInt(_currentLevel, PracticeRules::StoredCurrentLevel(currentLevel));
    store->SetInt(_gameAudio, gameAudio);
    store->SetInt(_totalCoins, totalCoins);
    store->SetInt(_totalCubes, totalCubes);
    store->SetInt(_curCharacter, curCharacter);
    store->SetInt(_highScore, highScore);
    store->SetInt(_graphicQuality, graphicQuality);
    store->SetInt(_language, language);
    store->SetInt(_videosWatched, videosWatched);
    store->SetInt(_appRated, appRated);
    store->SetInt(_controlType, controlType);
    store->SetInt(_firstRun, firstRun);
    store->SetInt(_ship1Upgrade, ship1Upgrade);
    store->SetInt(_tutorialShowed, tutorialShowed);
    store->SetInt(_promotionShown, promotionShown);
    store->SetInt(_curFaceMaterial, curFaceMaterial);
    store->SetInt(_curBodyMaterial, curBodyMaterial);
    store->SetInt(_gdprConsent, gdprConsent);
    SaveList(*store, _levelsEnv1, levelsUnlockedEnv1);
    SaveList(*store, _levelsStarsEnv1, levelsStarsEnv1);
    SaveList(*store, _levelsPercentage, levelsPercentage);
    SaveList(*store, _environment, environmentsUnlocked);
    SaveList(*store, _item1Unlocked, item1Unlocked);
    SaveList(*store, _unlockedByVideo, unlockedByVideo);
    store->SetInt(_playerOffset, playerOffset);
    store->SetInt(_offBeatRuns, offBeatRuns);
    store->SetInt(_calibrationHinted, calibrationHinted);
    // The map holds only songs looked up through Song, so the stored results of other songs are
    // left untouched.
    for (const auto& [id, result] : songs_) {
        store->SetInt(SongBestKey(id), result.best);
        store->SetInt(SongCrownsKey(id), result.crowns);
    }
    // Time stamps whose own write failed go with the next whole save.
    for (const auto& [key, text] : unsavedTimes_) store->SetString(key, text);
    // The commit alone decides the outcome. The fields keep their values either way, so a later
    // try writes whatever they hold by then.
    if (save.Commit()) {
        SaveLanded();
    } else {
        engine::Log::Error("UserPrefs: the profile could not be saved; the stored one is unchanged");
        SaveFailed();
    }
}

// The countdown restarts at each failure, before the early return, so a failed retry waits the
// full interval again. savePending_ stops the notice from opening a second time until a whole save
// lands.
void UserPrefs::SaveFailed() {
    retryIn_ = kRetrySeconds;
    if (savePending_) return;
    savePending_ = true;
    // Once per spell of failed saves; the player is told nothing is lost while the game runs.
    SaveNotice* flow = Toolbox::SaveNotices();
    if (!flow) return;
    // Remembered so that SaveLanded can take the notice down.
    if (engine::GameObject* notice = flow->OpenSaveFailedNotice()) notice_ = notice;
}

// Call this only after a whole Save has committed: that transaction included every entry of
// unsavedTimes_, so clearing them loses nothing. A successful single write must not come here, as
// other fields may still be unsaved.
void UserPrefs::SaveLanded() {
    unsavedTimes_.clear();
    if (!savePending_) return;
    savePending_ = false;
    engine::Log::Info("UserPrefs: the profile is saved again");
    if (notice_) engine().Destroy(notice_.Get());
}

void UserPrefs::Update() {
    if (!savePending_) return;
    // Unscaled time keeps the countdown running when the game's time scale is zero.
    retryIn_ -= engine().time().unscaledDeltaTime();
    if (retryIn_ > 0) return;
    Save(); // the disk may have room again; a failure sets the next try
}

// Writes the coin total alone, outside Save's transaction. On failure the total stays in its
// field, and the retry, a whole Save, carries it along with everything else.
void UserPrefs::SaveCoins() {
    platform::PreferencesStore* store = Store();
    if (store && !store->SetInt(_totalCoins, totalCoins)) SaveFailed();
}

void UserPrefs::WriteTime(const std::string& key, const platform::DateTime& value) {
    platform::PreferencesStore* store = Store();
    if (!store) return;
    const std::string text = value.ToStorageText();
    if (store->SetString(key, text)) {
        // An older failed text under this key must go: ReadTime would prefer it to the newer
        // stored one, and the next Save would write it over that.
        unsavedTimes_.erase(key);
    } else {
        // Kept in storage form, so Save can write it unchanged and ReadTime can parse it like a
        // stored text. A later failure for the same key replaces it.
        unsavedTimes_[key] = text;
        SaveFailed();
    }
}

bool UserPrefs::ReadTime(const std::string& key, platform::DateTime& out) const {
    platform::PreferencesStore* store = Store();
    if (!store) return false;
    const auto unsaved = unsavedTimes_.find(key);
    // After a failed write the store still has the earlier moment, so the waiting text is the
    // current one.
    const std::string text = unsaved != unsavedTimes_.end() ? unsaved->second : store->GetString(key, "");
    // The fallback for a missing key is empty text, so absent and empty entries both end here
    // without a warning.
    if (text.empty()) return false;
    std::optional<platform::DateTime> parsed = platform::DateTime::ParseStorageText(text);
    if (!parsed) {
        engine::Log::Warning("UserPrefs: unreadable time stamp under " + key + " ignored");
        return false;
    }
    out = *parsed;
    return true;
}

void UserPrefs::SaveTime() {
    TimeStamps* flow = TimeStampHolder();
    if (!flow) return;
    WriteTime(_rechargeTime, flow->rechargeTime);
    engine::Log::Info("Recharge Time Saved!");
}

// The result of ReadTime is not needed: when nothing readable is found, the game manager's stamp
// keeps its value.
void UserPrefs::LoadTime() {
    if (TimeStamps* flow = TimeStampHolder()) ReadTime(_rechargeTime, flow->rechargeTime);
}

void UserPrefs::SaveFbLikeTime() {
    if (TimeStamps* flow = TimeStampHolder()) WriteTime(_fbLikeTime, flow->fbLikeTime);
}

void UserPrefs::SaveFbShareTime() {
    if (TimeStamps* flow = TimeStampHolder()) WriteTime(_fbShareTime, flow->fbShareTime);
}

void UserPrefs::SaveRateTime() {
    if (TimeStamps* flow = TimeStampHolder()) WriteTime(_rateTime, flow->rateTime);
}

// Each stamp is read independently, so one that is missing or unreadable does not hold back the
// others.
void UserPrefs::LoadFbButtonTimes() {
    TimeStamps* flow = TimeStampHolder();
    if (!flow) return;
    ReadTime(_fbLikeTime, flow->fbLikeTime);
    ReadTime(_fbShareTime, flow->fbShareTime);
    ReadTime(_rateTime, flow->rateTime);
}

// The two halves are stored at different moments: the lock time is written at once, while the
// opened flag changes in memory and reaches the store with the next Save. Index 0 uses the keys
// ending in 1.
void UserPrefs::SaveLevelLockTimes(platform::DateTime locktime, int levelNumber) {
    if (!HasLockKey(levelNumber)) return;
    unlockedByVideo[static_cast<size_t>(levelNumber)] = 1;
    WriteTime(_levelsLockedTime[static_cast<size_t>(levelNumber)], locktime);
}

platform::DateTime UserPrefs::LoadLevelUnlockTimes(int levelNumber) {
    engine::Log::Error("LoadLock -> " + std::to_string(levelNumber));
    platform::DateTime lockTime;
    // The range test comes first because it protects the array index; an invalid level falls
    // through to the date fallback.
    if (HasLockKey(levelNumber) && ReadTime(_levelsLockedTime[static_cast<size_t>(levelNumber)], lockTime))
        return lockTime;
    platform::PlatformServices* services = GameServices::Get();
    // Without a clock the caller gets a default-constructed DateTime rather than a real date.
    if (!services || !services->clock) return platform::DateTime();
    return services->clock->Now().Date();
}

// Keys added to the profile must be added here as well, since the list is built by hand. Song keys
// are not included, because they depend on each song's id.
std::vector<std::pair<std::string, bool>> UserPrefs::StoredKeys() const {
    std::vector<std::pair<std::string, bool>> keys;
    for (const std::string* key :
         {&_currentLevel, &_gameAudio, &_totalCubes, &_totalCoins, &_curCharacter, &_highScore, &_graphicQuality,
          &_language, &_videosWatched, &_appRated, &_controlType, &_firstRun, &_ship1Upgrade, &_tutorialShowed,
          &_promotionShown, &_curFaceMaterial, &_curBodyMaterial, &_gdprConsent})
        keys.emplace_back(*key, false);
    // Generic because the key arrays differ in length, and each length is a separate std::array
    // type.
    const auto add = [&keys](const auto& list, bool text) {
        for (const std::string& key : list) keys.emplace_back(key, text);
    };
    add(_levelsEnv1, false);
    add(_levelsStarsEnv1, false);
    add(_levelsPercentage, false);
    add(_environment, false);
    add(_item1Unlocked, false);
    add(_unlockedByVideo, false);
    for (const std::string* key : {&_playerOffset, &_offBeatRuns, &_calibrationHinted}) keys.emplace_back(*key, false);
    add(_levelsLockedTime, true);
    for (const std::string* key : {&_rechargeTime, &_fbLikeTime, &_fbShareTime, &_rateTime})
        keys.emplace_back(*key, true);
    return keys;
}

// Methods are bound under string names, so callers that use those names depend on the spelling
// here, not on the C++ identifiers.
void UserPrefs::Bind(engine::TypeBuilder<UserPrefs>& type) {
    type.Field("unlockAllLevels", &UserPrefs::unlockAllLevels)
        .Method("Load", &UserPrefs::Load)
        .Method("Save", &UserPrefs::Save)
        .Method("SaveCoins", &UserPrefs::SaveCoins)
        .Method("SaveTime", &UserPrefs::SaveTime)
        .Method("LoadTime", &UserPrefs::LoadTime)
        .Method("SaveFbLikeTime", &UserPrefs::SaveFbLikeTime)
        .Method("SaveFbShareTime", &UserPrefs::SaveFbShareTime)
        .Method("SaveRateTime", &UserPrefs::SaveRateTime)
        .Method("LoadFbButtonTimes", &UserPrefs::LoadFbButtonTimes);
}

} // namespace game
