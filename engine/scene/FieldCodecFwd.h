/*
 * Declares, without defining, a template whose second parameter defaults to void.
 */
#pragma once

namespace engine {
template <class T, class Enable = void>
struct FieldCodec;
} // namespace engine
