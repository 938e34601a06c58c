#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tolvaris {

struct PreviewOptions {
    std::vector<std::string> inputs;
    std::string output;
    int width = 540;
    int height = 960;
    /// Empty, or where the camera stands and what it looks at.
    std::vector<float> camera;
    std::optional<float> fieldOfView;
    float turn = 25;
    float pitch = 20;
    double seconds = 0.1;
    bool roughEdges = false;
};

/// The options, or the exit code after help or a complaint was printed.
std::variant<PreviewOptions, int> ParsePreviewOptions(int argc, char** argv);

} // namespace tolvaris
