#pragma once

#include "engine/render/ShaderValues.h"

#include <string>

namespace tolvaris {

class SceneValue;

enum class BlendMode { Opaque, Alpha, Premultiplied, Additive, Multiply };
enum class CullMode { Back, Front, None };

/// A shader with the values and the state to draw with. Copy it to vary it.
struct Material {
    std::string name;
    /// Names `shaders/<shader>.glsl`: one file compiled twice, with `VERTEX` and with `FRAGMENT` defined. The version
    /// and precision lines are supplied, and `#include "x.glsl"` reads another file of that folder.
    std::string shader = "Lit";
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    /// Only opaque materials ever write depth.
    bool depthWrite = true;
    /// Drawn after everything else, see-through or not, whatever the sorting orders: a solid model drawn once more
    /// with a copy of its material that says so shows wherever it is the nearest solid thing, over the glass in front.
    bool last = false;
    /// With `last`: drawn only where nothing else drawn `last` shows. A copy grown all round then traces the outline of
    /// its model, and not the edges where one of the model's parts lies over another.
    bool rim = false;
    /// See-through as one surface: of the faces that one model (or one strewn copy) sends at one sorting place, only
    /// the nearest shows, so that its inner and back faces do not add up. Nor does it cover what is drawn `last`.
    bool ghost = false;
    /// From 1: drawn only where something solid and nearer hides it and nothing drawn `last` shows, each pixel once,
    /// after all else and by this number from low to high. In one flat colour, the hidden part of a model shows as
    /// its silhouette, and a copy grown all round and numbered higher adds an outline around that.
    int behind = 0;
    /// Each is `#define`d for the shader.
    std::vector<std::string> keywords;
    ShaderValues values;

    /// A material for flat drawing: no depth, no culling.
    static Material Flat(std::string shaderName, BlendMode blendMode = BlendMode::Opaque);

    void SetKeyword(std::string_view keyword, bool enabled);
    bool HasKeyword(std::string_view keyword) const;
};

using MaterialPtr = std::shared_ptr<Material>;

/// In a scene file: the name of a built-in material or of a file in "materials/", or the material written in place.
void ReadSceneValue(const SceneValue& value, MaterialPtr& target);

} // namespace tolvaris
