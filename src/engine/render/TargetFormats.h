#pragma once

namespace tolvaris {

class GraphicsDevice;

/// Whether the device can draw into an RHalf texture. OpenGL ES 3.0 only promises that it can sample one.
bool CanDrawIntoHalfFloats(const GraphicsDevice& device);

} // namespace tolvaris
