/*
 * Registers the text component's fields and the names of its alignment values with the type
 * builder, under the strings given here.
 */
#include "engine/ui/Text.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void Text::Bind(TypeBuilder<Text>& type) {
    // The numbers must follow the declaration order of TextAnchor, which runs row by row: row
    // times 3 plus column, so LowerCenter is 2 * 3 + 1 = 7. Reordering the enum means changing
    // this table too.
    type.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                         {"UpperCenter", 1},
                                         {"UpperRight", 2},
                                         {"MiddleLeft", 3},
                                         {"MiddleCenter", 4},
                                         {"MiddleRight", 5},
                                         {"LowerLeft", 6},
                                         {"LowerCenter", 7},
                                         {"LowerRight", 8}})
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize)
        .Field("fitGroup", &Text::fitGroup)
        .Field("bold", &Text::bold)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth);
}

} // namespace engine
