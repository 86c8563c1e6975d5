/*
 * Finds a score's items by name and adds up its length in bars.
 */
#include "tools/musicsynth/Score.h"

namespace musicsynth {
namespace {

template <typename T>
int IndexOf(const std::vector<T>& items, const std::string& name) {
    // The first match wins if a name occurs twice.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace

int Score::totalBars() const {
    int bars = 0;
    // A section counts once per appearance: 4 bars listed twice add 8. The indices must be valid,
    // as they go unchecked.
    for (int index : arrangement) bars += sections[static_cast<size_t>(index)].bars;
    return bars;
}

int Score::InstrumentIndex(const std::string& name) const { return IndexOf(instruments, name); }

int Score::PatternIndex(const std::string& name) const { return IndexOf(patterns, name); }

int Score::SectionIndex(const std::string& name) const { return IndexOf(sections, name); }

} // namespace musicsynth
