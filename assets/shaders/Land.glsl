// The ground of a zone, flat-coloured under the sun like Lit, and coloured further by the zone's pack and paths:
// - slot _LandGradient of the zone's gradients, at the land's own brightness, multiplies its colour, so a white
//   gradient leaves the land as its scene paints it and another tints it;
// - where the zone's baked path field (_GlobalPathTexture over _GlobalMinMaxArea: red how much a path covers, green
//   its kind / 3) reaches, the land wears by up to _PathWear toward that kind's colour: the gradient of slot 4 + kind
//   at the kind's channel of _GlobalPathGradientTextures. Each facet takes the wear of its corner, as it takes its
//   light;
// - on a path, and up to a cell beside it, the light falls as if the ground faced the way that the kind's layer of
//   _GlobalPathNormals says, by up to _PathRelief. A layer is a normal map over the same area: red toward +x, green
//   toward +z, blue away from the ground, each 128 at the middle. A texel far from a unit normal, such as the white
//   that stands in for a missing array, leaves the light alone.
#include "Instance.glsl"

#ifdef VERTEX
uniform mediump sampler2DArray _GradientTextureArray;
uniform mediump sampler2D _GlobalPathTexture;
uniform mediump sampler2D _GlobalPathGradientTextures;
uniform mediump sampler2DArray _GlobalPathNormals;
uniform vec4 _GlobalMinMaxArea;
uniform float _LandGradient;
uniform float _PathWear;
uniform float _PathRelief;
flat out vec4 color;
out float haze;

vec3 Graded(float slot, float at)
{
    return textureLod(_GradientTextureArray, vec3(clamp(at, 0.0, 1.0), 0.5, slot), 0.0).rgb;
}

// The facet's normal turned by a texel of a path's normal map, whose axes are the world's x and z along the facet.
vec3 Relieved(vec3 facing, vec3 texel)
{
    // 128 is the middle, so that #8080ff faces straight up.
    vec3 bent = (texel * 255.0 - 128.0) / 127.0;
    float bentLength = dot(bent, bent);
    vec3 east = vec3(1.0, 0.0, 0.0) - facing * facing.x;
    float eastLength = dot(east, east);
    // Nor does a texel that faces into the ground, and a facet that faces along x, such as a cliff, has no east.
    if (bentLength < 0.25 || bentLength > 2.0 || bent.z <= 0.0 || eastLength < 1e-6)
        return facing;
    bent *= inversesqrt(bentLength);
    east *= inversesqrt(eastLength);
    vec3 north = cross(east, facing);
    return normalize(east * bent.x + north * bent.y + facing * bent.z);
}

void main()
{
    vec3 world = WorldPosition();
    gl_Position = _ViewProjection * vec4(world, 1.0);
    vec4 albedo = vertexColor * instanceColor;
    albedo.rgb *= Graded(_LandGradient, dot(albedo.rgb, vec3(1.0 / 3.0)));

    vec3 facing = WorldNormal();
    vec2 size = _GlobalMinMaxArea.zw - _GlobalMinMaxArea.xy;
    if ((_PathWear > 0.0 || _PathRelief > 0.0) && size.x > 0.0 && size.y > 0.0) {
        vec2 place = (world.xz - _GlobalMinMaxArea.xy) / size;
        vec4 path = textureLod(_GlobalPathTexture, place, 0.0);
        // Kinds 1 and 2 are the zones' roads and paved places; a zone without a baked field reads white, kind 3.
        float kind = floor(path.g * 3.0 + 0.5);
        if (kind > 0.0 && kind < 2.5 && all(greaterThanEqual(place, vec2(0.0))) && all(lessThanEqual(place, vec2(1.0)))) {
            vec4 maps = textureLod(_GlobalPathGradientTextures, place, 0.0);
            float at = kind < 1.5 ? maps.g : maps.b;
            float wear = _PathWear * smoothstep(0.2, 0.5, path.r);
            albedo.rgb = mix(albedo.rgb, Graded(4.0 + kind, at), wear);
            // A path's own edge lies a quarter of the way up the field, and a filled area's corners too.
            float relief = _PathRelief * smoothstep(0.0, 0.25, path.r);
            vec3 bent = Relieved(facing, textureLod(_GlobalPathNormals, vec3(place, kind), 0.0).rgb);
            facing = normalize(mix(facing, bent, relief));
        }
    }
    color = vec4(ShadeFacing(albedo.rgb, facing), albedo.a);
    haze = HazeAmount();
}
#else
flat in vec4 color;
in float haze;

void main()
{
    fragment = vec4(Hazed(color.rgb, haze), color.a);
}
#endif
