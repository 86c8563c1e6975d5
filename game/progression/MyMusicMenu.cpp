/*
 * Keeps a strip of song cards in step with the song library and starts the song whose card is
 * pressed. Each frame the library's songs are copied into plain values and compared with those
 * last drawn; the cards are rewritten only when something differs or dirty_ is set. Rebuild fits
 * the number and places of the cards to the list, and Fill writes one card. A card's press comes
 * back to Play, which needs a cube and a ready song before it moves the page list on.
 */
#include "game/progression/MyMusicMenu.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/PracticeRules.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"
#include "game/menus/MainMenuEventListner.h"
#include "game/progression/MyMusicCard.h"
#include "game/progression/PageListStep.h"
#include "game/progression/PracticeSession.h"

namespace game {

namespace {
// The text table in which Words looks up every field of this page.
constexpr const char* kTable = "MyMusicMenu";
// The reasons a song can give no level; any other name gets the general line.
constexpr const char* kProblems[] = {"NotAudio", "Damaged",     "Empty",    "TooLong",   "Silent",
                                     "NoBeat",   "TooFewBeats", "Vanished", "CacheWrite"};

// Finds a part of a card by its path, with a slash for each level down, as in "Bar/Fill". A part
// the template lacks gives null, and Show and Write then skip it.
engine::GameObject* Part(engine::GameObject& card, const char* path) {
    engine::Transform* t = card.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void Show(engine::GameObject& card, const char* path, bool shown) {
    if (engine::GameObject* part = Part(card, path)) part->SetActive(shown);
}

void Write(engine::GameObject& card, const char* path, const std::string& text) {
    engine::GameObject* part = Part(card, path);
    if (auto* label = part ? part->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}
} // namespace

// An empty string stands for "no text": either there is no language handler or the table has no
// such field.
std::string MyMusicMenu::Words(const std::string& field, int number) const {
    LanguageHandler* texts = Toolbox::Texts();
    std::optional<std::string> words = texts ? texts->FormatText(kTable, field, number) : std::nullopt;
    return words ? *words : std::string();
}

// An empty result leaves the label as it is, so a missing translation does not blank the title or
// the note.
void MyMusicMenu::ApplyLanguage() {
    if (title) {
        if (std::string words = Words("title"); !words.empty()) title->SetText(words);
    }
    if (emptyText) {
        if (std::string words = Words("empty"); !words.empty()) emptyText->SetText(words);
    }
    dirty_ = true; // the cards' words too, at the next frame
}

// Takes a snapshot of the library holding just what a card shows, so that comparing two snapshots
// tells whether a redraw is needed. Without a library the list is empty.
std::vector<MyMusicMenu::Shown> MyMusicMenu::Current() const {
    std::vector<Shown> out;
    SongLibrary* library = SongLibrary::Get();
    if (!library) return out;
    UserPrefs* prefs = Toolbox::Prefs();
    for (const SongLibrary::Song& song : library->Songs()) {
        Shown s;
        s.file = song.file;
        s.title = song.title;
        s.state = song.state;
        s.problem = song.problem;
        s.id = song.id;
        // Rounded down, so 0.996 gives 99 and 100 appears only when the progress is complete.
        // Whole percents also keep tiny advances from redrawing the cards every frame.
        s.percent = static_cast<int>(std::floor(std::clamp(song.progress, 0.0, 1.0) * 100));
        // Results are looked up by the song's id, so a song that is not ready or has no id yet
        // keeps the default best and crowns.
        if (song.state == SongLibrary::State::Ready && prefs && !song.id.empty()) {
            const UserPrefs::SongResult& result = prefs->Song(song.id);
            s.best = result.best;
            s.crowns = result.crowns;
        }
        out.push_back(std::move(s));
    }
    return out;
}

void MyMusicMenu::Update() {
    std::vector<Shown> songs = Current();
    // dirty_ forces a redraw even when the songs are the same, as after a language change, where
    // only the words differ.
    if (!dirty_ && songs == shown_) return;
    dirty_ = false;
    Rebuild(songs);
    // Moved only after Rebuild has read the list; from here on it is what the next frame compares
    // with.
    shown_ = std::move(songs);
}

void MyMusicMenu::Rebuild(const std::vector<Shown>& songs) {
    if (emptyNote) emptyNote->SetActive(songs.empty());
    // The note for an empty list is switched before this check, so it works without a panel or a
    // template too.
    if (!panel || !cardTemplate) return;
    // Cards are kept and rewritten; only a longer list makes new ones.
    while (cards_.size() < songs.size()) {
        engine::GameObject* card = engine().Instantiate(cardTemplate.Get(), &panel->transform());
        if (!card) return;
        cards_.emplace_back(card);
    }
    // Runs over all cards, not just the songs: those beyond the end of the list are hidden and
    // kept for a longer list later.
    for (size_t i = 0; i < cards_.size(); ++i) {
        engine::GameObject* card = cards_[i].Get();
        if (!card) continue;
        card->SetActive(i < songs.size());
        if (i >= songs.size()) continue;
        // Cards stand at even steps from the first: with firstCardX 200 and cardSpacing 300, the
        // third card is at 800 and a strip of three cards is 1300 long.
        if (auto* box = card->GetComponent<engine::RectTransform>())
            box->anchoredPosition.x = firstCardX + cardSpacing * static_cast<float>(i);
        // A card belongs to a place in the strip, not to a song, so its file is set again at each
        // rebuild; otherwise a press could play the song that stood there before.
        if (auto* which = card->GetComponent<MyMusicCard>()) which->file = songs[i].file;
        Fill(*card, songs[i]);
    }
    // The strip is as long as its cards: a short list does not scroll.
    panel->sizeDelta.x = firstCardX * 2 + cardSpacing * static_cast<float>(songs.size());
}

// Shows one of three faces: the bar while waiting or analysing, the result with the play button
// when ready, or the problem when failed. Each part is switched off as well as on, since the card
// may have shown another song or state before.
void MyMusicMenu::Fill(engine::GameObject& card, const Shown& song) {
    using State = SongLibrary::State;
    Write(card, "Title", song.title);
    const bool working = song.state == State::Waiting || song.state == State::Analysing;
    const bool ready = song.state == State::Ready;
    const bool failed = song.state == State::Failed;
    Show(card, "Bar", working);
    if (working) {
        if (engine::GameObject* fill = Part(card, "Bar/Fill"))
            if (auto* image = fill->GetComponent<engine::UiImage>())
                image->SetFillAmount(static_cast<float>(song.percent) / 100.0f);
        // A waiting song has no percentage to tell, so its line takes no number.
        Write(card, "Bar/Value", song.state == State::Waiting ? Words("waiting") : Words("analysing", song.percent));
    }
    Show(card, "Best", ready);
    Show(card, "Crowns", ready);
    Show(card, "Play", ready);
    if (ready) {
        Write(card, "Best", Words("best", song.best));
        // The crowns fill from the first: two crowns show the first and second, unlike the level
        // buttons, where two stars show the outer pair.
        Show(card, "Crowns/Crown1", song.crowns >= 1);
        Show(card, "Crowns/Crown2", song.crowns >= 2);
        Show(card, "Crowns/Crown3", song.crowns >= 3);
        Write(card, "Play/Label", Words("play"));
    }
    Show(card, "Problem", failed);
    if (failed) {
        // The problem's name becomes part of the text field: "NoBeat" reads "problemNoBeat". A
        // name outside the list reads "problemOther", so it still gets a line.
        const bool known = std::any_of(std::begin(kProblems), std::end(kProblems),
                                       [&](const char* name) { return song.problem == name; });
        Write(card, "Problem", Words(known ? "problem" + song.problem : std::string("problemOther")));
    }
}

// Follows the same order as choosing a level: the cube check comes first and changes nothing when
// it refuses, and the page list moves on only after the library has accepted the song. The cube is
// not spent here.
void MyMusicMenu::Play(const std::string& file) {
    UserPrefs* prefs = Toolbox::Prefs();
    SongLibrary* library = SongLibrary::Get();
    if (!prefs || !library) return;
    if (prefs->totalCubes <= 0) {
        if (auto* menu = gameObject().GetComponentInParent<MainMenuEventListner>()) menu->OnPress_Cubes();
        return;
    }
    // A song chosen to play is not a practice, whatever was started before.
    if (PracticeRules::Active())
        if (PracticeSession* practice = PracticeSession::Instance()) practice->End();
    // The song may have changed state since its card was drawn. A refusal keeps the player on this
    // page and has the cards redrawn at the next frame.
    if (!library->Choose(file)) {
        engine::Log::Error("My music: " + file + " is not ready to play");
        dirty_ = true;
        return;
    }
    if (!PageListStep::Step(gameObject(), true, PageListStep::Reach::AnyParent))
        engine::Log::Error("My music page has no parent to call its function!");
}

// The drawn list, the cards and dirty_ are left out: they are working state that the page builds
// up as it runs.
void MyMusicMenu::Bind(engine::TypeBuilder<MyMusicMenu>& type) {
    type.Field("title", &MyMusicMenu::title)
        .Field("emptyText", &MyMusicMenu::emptyText)
        .Field("emptyNote", &MyMusicMenu::emptyNote)
        .Field("panel", &MyMusicMenu::panel)
        .Field("cardTemplate", &MyMusicMenu::cardTemplate)
        .Field("cardSpacing", &MyMusicMenu::cardSpacing)
        .Field("firstCardX", &MyMusicMenu::firstCardX);
}

} // namespace game
