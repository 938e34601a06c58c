// Hair and the parts of items that change colour. With a _GradientIndex of 0 or more, a shape takes its colour from
// that gradient of the heroes' pack, at its own brightness. A _TIER_ keyword makes it a gem of that rarity.
#include "Instance.glsl"

#ifdef VERTEX
uniform mediump sampler2DArray _HeroGradientArray;
uniform float _GradientIndex;
// Switches, so that one program serves every rarity.
uniform bool _TIER_TRASH;
uniform bool _TIER_COMMON;
uniform bool _TIER_UNCOMMON;
uniform bool _TIER_RARE;
uniform bool _TIER_EPIC;
uniform bool _TIER_MAGIC;
uniform bool _TIER_LEGENDARY;
flat out vec3 color;
out float haze;

vec3 Gem(vec3 tint, float glow)
{
    return mix(Shade(tint), tint * 1.15, glow * (0.85 + 0.15 * sin(_Time * 3.0)));
}

void main()
{
    gl_Position = _ViewProjection * vec4(WorldPosition(), 1.0);
    haze = HazeAmount();
    if (_TIER_TRASH) {
        color = Gem(vec3(0.55, 0.58, 0.65), 0.0);
    } else if (_TIER_COMMON) {
        color = Gem(vec3(0.87, 0.89, 0.93), 0.1);
    } else if (_TIER_UNCOMMON) {
        color = Gem(vec3(0.37, 0.84, 0.49), 0.5);
    } else if (_TIER_RARE) {
        color = Gem(vec3(0.31, 0.66, 1.0), 0.6);
    } else if (_TIER_EPIC) {
        color = Gem(vec3(0.74, 0.48, 1.0), 0.7);
    } else if (_TIER_MAGIC) {
        color = Gem(vec3(1.0, 0.44, 0.77), 0.8);
    } else if (_TIER_LEGENDARY) {
        color = Gem(vec3(1.0, 0.62, 0.18), 0.9);
    } else {
        vec3 albedo = (vertexColor * instanceColor).rgb;
        if (_GradientIndex >= 0.0)
            albedo = textureLod(_HeroGradientArray, vec3(dot(albedo, vec3(1.0 / 3.0)), 0.5, _GradientIndex), 0.0).rgb;
        color = Shade(albedo);
    }
}
#else
flat in vec3 color;
in float haze;

void main()
{
    fragment = vec4(Hazed(color, haze), 1.0);
}
#endif
