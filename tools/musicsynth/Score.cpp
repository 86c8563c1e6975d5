#include "tools/musicsynth/Score.h"

namespace trellune::musicsynth {

int Score::totalBars() const {
  int bars = 0;
  for (int index : arrangement) bars += sections[static_cast<std::size_t>(index)].bars;
  return bars;
}

}  // namespace trellune::musicsynth
