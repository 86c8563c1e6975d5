#include "game/timing/TurnTiming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeBuilder.h"
#include "game/timing/TapClock.h"
#include "game/timing/TurnTimes.h"

namespace game {

void TurnTiming::Prepare(const engine::Component* run, const std::string& beatMap) {
    if (run_.Get() == run && run) return;
    run_ = const_cast<engine::Component*>(run);
    turns_ = (run ? TurnTimes::Load(engine(), beatMap) : std::nullopt).value_or(std::vector<double>{});
    offsets_.clear();
    // Room for every turn up front: a tap in a running level allocates nothing.
    offsets_.reserve(2 * turns_.size());
    taps_.reserve(2 * turns_.size() + 16);
    fresh_ = true;
}

void TurnTiming::StretchStarted(double musicTime, const engine::Component* run, const std::string& beatMap) {
    if (run_.Get() != run || !run)
        Prepare(run, beatMap);
    else if (!fresh_ && !ended_)
        Settle(end_);
    fresh_ = false;
    taps_.clear();
    ended_ = false;
    endGame_.reset();
    lateTap_.reset();
    leftTrack_.reset();
    start_ = end_ = musicTime;
}

void TurnTiming::Tapped(double musicTime, std::optional<double> gameTime) {
    if (ended_) {
        // A tap just after the death still says how late the player was: the music stopped at
        // the death, so the tap is placed by the game time since then.
        if (lateTap_ || !gameTime || !endGame_) return;
        lateTap_ = end_ + std::max(0.0, *gameTime - *endGame_);
        const std::optional<size_t> k = MissedTurn();
        if (k && *lateTap_ - turns_[*k] <= After(*k)) offsets_.push_back(*lateTap_ - turns_[*k]);
        return;
    }
    taps_.push_back(musicTime);
    end_ = std::max(end_, musicTime);
}

void TurnTiming::InputUpdate() {
    if (!ended_ || lateTap_ || !endGame_) return;
    engine::Engine& world = engine();
    if (world.time().frameTime() - *endGame_ > kListenAfterDeath) return;
    std::optional<double> at;
    engine::Input& input = world.input();
    TapClock::TapKeyDown(input, [&] { at = TapClock::GameTimeOfTap(world); });
    for (const engine::PointerEvent& e : input.pointerEvents()) {
        if (at || e.phase != engine::PointerPhase::Down) continue;
        const engine::Input::PressScope press(input, e.age);
        at = TapClock::GameTimeOfTap(world);
    }
    if (at) Tapped(end_, *at);
}

void TurnTiming::Ended(double musicTime, std::optional<double> gameTime, std::optional<double> leftTrack) {
    if (ended_) return;
    end_ = std::max(end_, musicTime);
    Settle(end_);
    ended_ = true;
    endGame_ = gameTime;
    if (gameTime && leftTrack) leftTrack_ = end_ - std::max(0.0, *gameTime - *leftTrack);
}

std::optional<size_t> TurnTiming::MissedTurn() const {
    // The last turn whose window had opened by the end; missed when it had no tap.
    for (size_t k = turns_.size(); k-- > 0;) {
        if (turns_[k] <= start_) break;
        if (turns_[k] - Before(k) > end_) continue;
        if (TapFor(k) >= 0 || turns_[k] > end_) return std::nullopt;
        return k;
    }
    return std::nullopt;
}

// Half the gap to the neighbour limits the window, so two windows can meet but not overlap: turns
// at 1.0 and 1.3 get 0.15 between them, turns at 1.0 and 2.0 the full 0.25.
double TurnTiming::Before(size_t k) const {
    return k == 0 ? kWindow : std::min(kWindow, 0.5 * (turns_[k] - turns_[k - 1]));
}

double TurnTiming::After(size_t k) const {
    return k + 1 >= turns_.size() ? kWindow : std::min(kWindow, 0.5 * (turns_[k + 1] - turns_[k]));
}

int TurnTiming::TapFor(size_t k) const {
    int best = -1;
    for (size_t i = 0; i < taps_.size(); ++i) {
        const double d = taps_[i] - turns_[k];
        if (d < -Before(k) || d > After(k)) continue;
        if (best < 0 || std::abs(d) < std::abs(taps_[static_cast<size_t>(best)] - turns_[k]))
            best = static_cast<int>(i);
    }
    return best;
}

void TurnTiming::Settle(double until) {
    // The stretch's taps against the turns it ran through.
    for (size_t k = 0; k < turns_.size(); ++k) {
        // A turn just ahead still counts once its window is open: with until at 10.0, a turn at
        // 10.1 opened at 9.85. Turns without a tap add nothing, so misses do not move the average.
        if (turns_[k] <= start_ || turns_[k] - Before(k) > until) continue;
        if (const int tap = TapFor(k); tap >= 0) offsets_.push_back(taps_[static_cast<size_t>(tap)] - turns_[k]);
    }
}

TurnTiming::Verdict TurnTiming::LastTurn() const {
    // The last turn whose window had opened by the end: an early tap counts for the turn ahead.
    for (size_t k = turns_.size(); k-- > 0;) {
        if (turns_[k] <= start_) break;
        if (turns_[k] - Before(k) > end_) continue;
        if (const int tap = TapFor(k); tap >= 0) {
            const double d = taps_[static_cast<size_t>(tap)] - turns_[k];
            const int ms = static_cast<int>(std::lround(std::abs(d) * 1000.0));
            return {d >= 0 ? Verdict::Kind::Late : Verdict::Kind::Early, ms};
        }
        if (turns_[k] <= end_) return MissedVerdict(k);
    }
    return {};
}

TurnTiming::Verdict TurnTiming::MissedVerdict(size_t k) const {
    auto millis = [](double seconds) { return static_cast<int>(std::lround(seconds * 1000.0)); };
    const double window = After(k);
    if (lateTap_ && *lateTap_ - turns_[k] <= window) return {Verdict::Kind::Late, millis(*lateTap_ - turns_[k])};
    // A tap came, too late for the turn's window: the cube had left the track by then, so the
    // player was at least that late. No tap at all is a missed turn.
    bool tappedLate = lateTap_.has_value();
    for (const double tap : taps_) tappedLate = tappedLate || tap - turns_[k] > window;
    if (tappedLate && leftTrack_ && *leftTrack_ > turns_[k])
        return {Verdict::Kind::AtLeastLate, millis(*leftTrack_ - turns_[k])};
    return {Verdict::Kind::Missed, 0};
}

std::optional<double> TurnTiming::AverageOffset() const {
    if (offsets_.empty()) return std::nullopt;
    double sum = 0;
    for (double o : offsets_) sum += o;
    return sum / static_cast<double>(offsets_.size());
}

std::optional<double> TurnTiming::FinishRun(double musicTime) {
    // After Ended the stretch is already settled, and only the average is left to give.
    if (!ended_) {
        end_ = std::max(end_, musicTime);
        Settle(end_);
        ended_ = true;
    }
    return AverageOffset();
}

void TurnTiming::Bind(engine::TypeBuilder<TurnTiming>&) {
    engine::StaticResets::Add(&Singleton<TurnTiming>::ResetStatics);
}

} // namespace game
