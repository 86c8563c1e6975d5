#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The advertising-consent page of the main menu: explains the choice in the current language,
// links to the privacy policy and the terms, and keeps the answer in the profile (1 personalized,
// 2 non-personalized ads) without saving it: the menu's next save writes it.
class ConsentHandler : public engine::Component {
public:
    static constexpr int kPersonalized = 1;
    static constexpr int kNonPersonalized = 2;

    engine::Ref<engine::Text> Test1;
    engine::Ref<engine::Text> Test2;
    engine::Ref<engine::Text> Test3;
    engine::Ref<engine::Text> Test4;
    engine::Ref<engine::Text> Test5;
    engine::Ref<engine::Text> PrivacyTxt;
    engine::Ref<engine::Text> TosTxt;
    engine::Ref<engine::Text> PersonalizedTxt;
    engine::Ref<engine::Text> NonPersonalizedTxt;

    void OnEnable() override;
    void OnPress_PrivacyLink();
    void OnPress_TermsOfServiceLink();
    void OnPress_PersonalizedAds();
    void OnPress_NonPersonalizedAds();

    static void Bind(engine::TypeBuilder<ConsentHandler>& type);

private:
    void Answer(int consent);
};

} // namespace game
