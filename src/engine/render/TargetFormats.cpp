/*
 * Looks through the OpenGL ES extension names for either of two that allow drawing into half
 * floats.
 */
#include "engine/render/TargetFormats.h"

#include "engine/render/GraphicsDevice.h"

#include <GLES3/gl3.h>

namespace tolvaris {

bool CanDrawIntoHalfFloats(const GraphicsDevice& device) {
    // Without a context there is no extension list to query, so the answer is yes.
    if (!device.HasContext())
        return true;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLuint index = 0; index < static_cast<GLuint>(count); ++index) {
        const std::string_view name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, index));
        if (name == "GL_EXT_color_buffer_half_float" || name == "GL_EXT_color_buffer_float")
            return true;
    }
    return false;
}

} // namespace tolvaris
