#pragma once
#include <string>
#include <string_view>

#include "platform/PlatformServices.h"

namespace platform {

// Reads the platform settings by the keys of PlatformServices::kSettings. An absent value gives
// the key's default; a bad one gives it too, with a warning. A key missing from the table, or read
// as the wrong kind, does not compile.
class SettingsReader {
public:
    using Kind = PlatformSetting::Kind;

    // A key of the table, of the kind its reader expects; checked while compiling.
    template <Kind K>
    class Key {
    public:
        consteval Key(const char* name) : setting_(Find(name)) {
            if (setting_->kind != K) throw "platform setting read as the wrong kind";
        }
        constexpr const PlatformSetting& operator*() const { return *setting_; }
        constexpr const PlatformSetting* operator->() const { return setting_; }

    private:
        static consteval const PlatformSetting* Find(std::string_view name) {
            for (const PlatformSetting& setting : PlatformServices::kSettings)
                if (setting.key == name) return &setting;
            throw "not a platform setting";
        }
        const PlatformSetting* setting_;
    };

    explicit SettingsReader(const PlatformServices::Settings& settings) : settings_(settings) {}

    // Logs a warning for every given key the table does not have.
    void WarnAboutUnknownKeys() const;
    // Why a value cannot be given to a choice key ("download=none is not one of curl, scripted"),
    // or empty when it can, or when the key is not a choice (unknown keys only warn).
    static std::string RefusedChoice(std::string_view key, std::string_view value);

    bool Has(Key<Kind::Text> key) const { return settings_.count(std::string(key->key)) > 0; }
    std::string Text(Key<Kind::Text> key) const;
    // One of the key's values.
    std::string Choice(Key<Kind::Choice> key) const;
    // A whole number from 0 up.
    long Number(Key<Kind::Number> key) const;

    // The table's defaults.
    static constexpr std::string_view DefaultText(Key<Kind::Text> key) { return key->values; }
    static constexpr long DefaultNumber(Key<Kind::Number> key) {
        long value = 0;
        for (char c : key->values) value = value * 10 + (c - '0');
        return value;
    }

private:
    const std::string* Find(std::string_view key) const;

    const PlatformServices::Settings& settings_;
};

} // namespace platform
