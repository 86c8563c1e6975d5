#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A scene or template file that cannot be read; the text names the file and the JSON path.
// Thrown only inside the loader and caught at its boundary.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
