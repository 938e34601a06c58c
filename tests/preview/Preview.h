#pragma once

#include <functional>

namespace tolvaris {

class Engine;

/// The whole of a program that draws scenes or templates into a PNG file; answers its exit code.
/// `setUp` may register more components before anything is loaded.
int RunPreview(int argc, char** argv, const std::function<void(Engine&)>& setUp = {});

} // namespace tolvaris
