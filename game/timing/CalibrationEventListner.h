#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sound/AudioClip.h"
#include "game/localization/LocalizedScreen.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
} // namespace engine

namespace game {

// The calibration popup, opened from the settings page: it plays a steady click track on the music
// channel and the player taps along. The median offset of the taps from the clicks (outliers left
// out) becomes the player's timing offset, kept in the profile and handed to the audio device for
// every level's music clock. Reset puts it back to 0. While it listens the old offset is off the
// clock, so what is measured is the whole offset, not what is left of it.
class CalibrationEventListner : public engine::Component, public LocalizedScreen {
public:
    // The click track and when its clicks sound: clickCount clicks, clickInterval apart from
    // firstClick (seconds into the track). The template keeps them in step with the track.
    engine::AudioClipPtr clickTrack;
    engine::Ref<engine::AudioSource> clickSource;
    float firstClick = 2.0f;
    float clickInterval = 0.5f;
    int clickCount = 16;

    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::Text> hintTxt;
    engine::Ref<engine::Text> offsetLabelTxt;
    engine::Ref<engine::Text> offsetValueTxt;
    engine::Ref<engine::Text> statusTxt;
    engine::Ref<engine::Text> startTxt;
    engine::Ref<engine::Text> resetTxt;
    // Lit for a moment on every click, for a player who cannot hear them well.
    engine::Ref<engine::GameObject> pulse;

    // Texts in the current language and the stored offset.
    void OnEnable() override;
    // A listening popup that goes gives the clock its old offset back.
    void OnDisable() override;
    // Taps from the keyboard (A, Space, Return), read with the pointer taps.
    void InputUpdate() override;
    // The back key closes; the end of the clicks settles the offset.
    void Update() override;

    void SetTxtsLanguage();
    void ApplyLanguage() override { SetTxtsLanguage(); }

    void Press_Start();
    // One tap along the clicks (the tap area); ignored while not listening.
    void Press_Tap();
    void Press_Reset();
    void Press_Close();

    bool listening() const { return listening_; }
    const std::vector<double>& taps() const { return taps_; }

    static void Bind(engine::TypeBuilder<CalibrationEventListner>& type);

private:
    void Finish();
    void StopListening();
    void ShowOffset();
    void ShowStatus(const char* field);

    std::vector<double> taps_;
    bool listening_ = false;
    bool closing_ = false;
    double heldOffset_ = 0; // the device's offset before listening
    float pulseLeft_ = 0;
    int nextPulse_ = 0;
};

} // namespace game
