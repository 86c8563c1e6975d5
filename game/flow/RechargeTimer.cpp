/*
 * Runs the cube recharge on the fields of GameManager, with canRecharge telling whether a wait is
 * running and rechargeTime when it ends. Start sets both, Tick compares the due time with the
 * clock and calls Grant, and Grant adds the cube and starts the next wait while cubes are missing.
 * CatchUp does the same for time spent away, in one calculation instead of by ticking. Store
 * schedules the reminder and saves the profile.
 */
#include "game/flow/RechargeTimer.h"

#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/TotalsScreen.h"
#include "game/foundation/UserPrefs.h"
#include "platform/PlatformServices.h"
#include "platform/clock/TimeZoneWatch.h"

namespace game {

namespace {
// Without a clock the time stands at MinValue, so a wait begun by Start does not come due.
platform::DateTime Now() {
    platform::PlatformServices* services = GameServices::Get();
    if (!services || !services->clock) return platform::DateTime::MinValue();
    return services->clock->Now();
}
} // namespace

int RechargeTimer::DelaySeconds() const {
    if (Constants* settings = Toolbox::Settings()) return settings->CubeRechargeDelay();
    engine::Log::Error("GameManager: no settings, recharging at the built-in delay");
    return Constants::kCubeRechargeDelay;
}

void RechargeTimer::Start() {
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return;
    // A running wait keeps its due time, so calling this again does not push the cube further off.
    if (prefs->totalCubes <= kFullCubes - 1 && !flow_.canRecharge) {
        flow_.rechargeTime = Now().AddSeconds(DelaySeconds());
        flow_.canRecharge = true;
    }
}

void RechargeTimer::Tick(float frameTime) {
    if (!flow_.canRecharge) return;
    flow_.temptime -= frameTime;
    // This count of seconds only shortens the reminder in Store; whether the cube is due is
    // decided by the clock below.
    if (flow_.temptime <= 0) {
        flow_.temptime = 1;
        ++flow_.rechargeStartedSeconds;
    }
    const platform::DateTime now = Now();
    if (now >= flow_.rechargeTime) {
        engine::Log::Error(">>DATETIME(NOW) > " + now.ToString());
        engine::Log::Error(">>RechargeTime > " + flow_.rechargeTime.ToString());
        // Must be cleared before Grant, because Start does nothing while canRecharge is set and
        // the next wait would not begin.
        flow_.canRecharge = false;
        flow_.rechargeStartedSeconds = 0;
        Grant();
    }
}

void RechargeTimer::Grant() {
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return;
    using Kind = TotalsScreen::Kind;
    if (TotalsScreen* screen = TotalsScreen::FirstLive({Kind::MainMenu, Kind::LevelFail, Kind::LevelComplete}))
        screen->UpdateTotalCubesText(1);
    else if (prefs->totalCubes < INT_MAX)
        ++prefs->totalCubes;
    // The count is read again after the credit. If a wait is still running when Grant is called,
    // Start leaves it as it is.
    if (prefs->totalCubes <= kFullCubes - 1)
        Start();
    else
        flow_.canRecharge = false;
}

void RechargeTimer::CatchUp() {
    // Away long enough to have changed zones: local times follow the new one from here on.
    platform::TimeZoneWatch::CheckNow();
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return;
    const std::int64_t missing = Missing(prefs->totalCubes);
    if (missing <= 0) return;
    // Comes before the comparison below, which needs the stored due time.
    prefs->LoadTime();
    const std::int64_t delay = DelaySeconds();
    const platform::DateTime now = Now();
    // A due time that is exactly now is not passed yet: the timer grants it.
    if (!(now > flow_.rechargeTime)) {
        flow_.canRecharge = true;
        return;
    }
    // Every due time passed grants a cube: the stored one and each `delay` after it that is
    // still before now. Counted in one step, however many cubes are missing.
    const std::int64_t delayTicks = delay * platform::DateTime::kTicksPerSecond;
    // With no wait between them (a zero or negative delay) every missing cube is due.
    const std::int64_t due = delayTicks > 0 ? (now.TicksSince(flow_.rechargeTime) - 1) / delayTicks + 1 : missing;
    // Capped at full however long the absence was. Past this point due is less than missing, so
    // the sum below stays under kFullCubes and fits an int.
    if (due >= missing) {
        prefs->totalCubes = kFullCubes;
        flow_.canRecharge = false;
        return;
    }
    prefs->totalCubes = static_cast<int>(prefs->totalCubes + due);
    // Moves on by whole delays, so the part of the wait already served is kept. With a 60 s delay
    // and a due time 150 s ago, three cubes were due (150, 90 and 30 s ago) and the next comes in
    // 30 s.
    flow_.rechargeTime = flow_.rechargeTime.AddTicks(due * delayTicks);
    flow_.canRecharge = true;
}

void RechargeTimer::Store() {
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return;
    const std::int64_t missing = Missing(prefs->totalCubes);
    if (flow_.canRecharge && missing > 0) {
        // Time until the last missing cube: with a 60 s delay, 3 missing and 20 s counted, 160 s.
        ScheduleReminder(DelaySeconds() * missing - flow_.rechargeStartedSeconds);
        prefs->SaveTime();
    }
    // Saved even when the cubes are full or no wait is running.
    prefs->Save();
}

void RechargeTimer::ScheduleReminder(std::int64_t seconds) {
    platform::PlatformServices* services = GameServices::Get();
    if (!services || !services->notifications) {
        engine::Log::Error("GameManager: no notification service, reminder not scheduled");
        return;
    }
    // The id below is random and not kept, so an earlier reminder cannot be cancelled singly;
    // clearing them all leaves one pending.
    services->notifications->CancelAll();
    platform::Notification reminder;
    reminder.id = flow_.engine().random().Range(0, 2147483647);
    reminder.delaySeconds = seconds;
    reminder.title = "Trellune";
    reminder.message = "Cubes has been recharged";
    reminder.ticker = "Lets Play Again";
    reminder.sound = true;
    reminder.vibrate = true;
    reminder.lights = true;
    reminder.smallIcon = platform::NotificationService::kHeartIcon;
    reminder.smallIconColor = {0.0f, 0.5f, 0.0f, 1.0f};
    reminder.largeIcon = "app_icon";
    services->notifications->Schedule(reminder);
}

} // namespace game
