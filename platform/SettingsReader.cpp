/*
 * Checks settings against the table at the moment they are read. Nothing is parsed ahead or
 * remembered, so a bad value warns again on each read. The readers go through Find and fall back
 * to the table's default, whereas RefusedChoice needs no reader and returns a message instead of
 * falling back. The reader holds only a reference to the settings, which must outlive it.
 */
#include "platform/SettingsReader.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"

namespace platform {

void SettingsReader::WarnAboutUnknownKeys() const {
    for (const auto& [key, value] : settings_) {
        bool known = false;
        for (const PlatformSetting& setting : PlatformServices::kSettings) known = known || setting.key == key;
        if (!known) engine::Log::Warning("Setting " + key + " is not known; ignored");
    }
}

std::string SettingsReader::RefusedChoice(std::string_view key, std::string_view value) {
    for (const PlatformSetting& setting : PlatformServices::kSettings) {
        if (setting.key != key || setting.kind != Kind::Choice) continue;
        std::string list;
        // The last choice has no bar after it, so min turns npos into the size and the next start
        // lies past the end. For "curl|scripted" start goes 0, 5, 14, and 14 > 13 ends the loop.
        for (std::size_t start = 0; start <= setting.values.size();) {
            const std::size_t bar = std::min(setting.values.find('|', start), setting.values.size());
            const std::string_view choice = setting.values.substr(start, bar - start);
            if (choice == value) return {};
            list += (list.empty() ? "" : ", ") + std::string(choice);
            start = bar + 1;
        }
        return std::string(key) + "=" + std::string(value) + " is not one of " + list;
    }
    return {};
}

// Null means the key was not given, which differs from a key given with an empty value: Text
// returns that empty value, not the default. The pointer leads into the settings map.
const std::string* SettingsReader::Find(std::string_view key) const {
    auto it = settings_.find(std::string(key));
    return it == settings_.end() ? nullptr : &it->second;
}

std::string SettingsReader::Text(Key<Kind::Text> key) const {
    const std::string* value = Find(key->key);
    return value ? *value : std::string(key->values);
}

std::string SettingsReader::Choice(Key<Kind::Choice> key) const {
    std::string_view choices = key->values;
    std::string fallback(choices.substr(0, choices.find('|')));
    const std::string* value = Find(key->key);
    // An absent key is normal and gives the default without a warning.
    if (!value) return fallback;
    for (std::size_t start = 0; start <= choices.size();) {
        std::size_t bar = std::min(choices.find('|', start), choices.size());
        if (choices.substr(start, bar - start) == *value) return *value;
        start = bar + 1;
    }
    engine::Log::Warning("Setting " + std::string(key->key) + "=" + *value + " is not known; using " + fallback);
    return fallback;
}

long SettingsReader::Number(Key<Kind::Number> key) const {
    const long fallback = DefaultNumber(key);
    const std::string* text = Find(key->key);
    if (!text) return fallback;
    long value = 0;
    auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be digits: "12x" stops at the x, "" and "+5" do not parse, and a number
    // too large for long sets ec. "-3" does parse, so it needs the check of its own.
    if (ec != std::errc() || ptr != text->data() + text->size() || value < 0) {
        engine::Log::Warning("Setting " + std::string(key->key) + "=" + *text + " is not a number; using " +
                             std::to_string(fallback));
        return fallback;
    }
    return value;
}

} // namespace platform
