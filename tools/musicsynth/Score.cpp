#include "tools/musicsynth/Score.h"

namespace musicsynth {

int Score::totalBars() const {
    int bars = 0;
    for (int index : arrangement) bars += sections[static_cast<size_t>(index)].bars;
    return bars;
}

} // namespace musicsynth
