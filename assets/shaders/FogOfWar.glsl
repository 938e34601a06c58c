// Puffy clouds on a plane, with holes where the masks of AreaAssemble.glsl have an area. The plane is _Span times as
// wide as the zone, so that the clouds can thin out around it.
#include "Instance.glsl"
#include "AreaReach.glsl"

#ifdef VERTEX
out vec2 ground;
out vec2 fromMiddle;
flat out float zoneSize;
uniform float _Span;

void main()
{
    vec3 world = WorldPosition();
    gl_Position = _ViewProjection * vec4(world, 1.0);
    ground = world.xz;
    fromMiddle = position.xz * _Span;
    zoneSize = row0.x / _Span;
}
#else
in vec2 ground;
in vec2 fromMiddle;
flat in float zoneSize;
uniform sampler2D _DistTex;
uniform sampler2D _RevealAreaDistTex;
uniform float _RevealStartTime;
uniform int _IsEmpty;
uniform sampler2D _PeekAreaDistTex;
uniform float _PeekAmount;
uniform vec4 _LightColor;
uniform vec4 _ShadeColor;
uniform vec4 _ShadowColor;

const float puffSize = 6.5;
// A reveal starts this deep inside its area and spreads to the outline.
const float revealDepth = 22.0;
// A peek leaves this much of the fog over its area, a veil that says the place is not discovered yet.
const float peekVeil = 0.3;

vec2 Random(vec2 cell)
{
    vec3 mixed = fract(cell.xyx * vec3(0.1031, 0.1030, 0.0973));
    mixed += dot(mixed, mixed.yzx + 33.33);
    return fract((mixed.xx + mixed.yz) * mixed.zy);
}

// How deep a point lies in the fog, in map units; negative where the map is clear.
float Depth(vec2 point)
{
    // The fields stop at the zone's edge. Reading just inside it carries each area on over its coast.
    vec2 maskUv = clamp(point, -0.44, 0.44) + 0.5;
    float held = _IsEmpty == 1 ? 0.0 : textureLod(_DistTex, maskUv, 0.0).r * fieldSpan;
    if (_RevealStartTime >= 0.0) {
        float revealed = textureLod(_RevealAreaDistTex, maskUv, 0.0).r * fieldSpan;
        held = max(held, revealed - revealDepth * (1.0 - _RevealStartTime));
    }
    float toRim = (0.19 - length(max(abs(point) - 0.44, 0.0))) * zoneSize;
    return min(areaReach - held - 2.0, toRim);
}

void main()
{
    // The cloud is a heap of round puffs. Those further south lie in front, and none reaches far over clear land.
    float depth = Depth(fromMiddle);
    float pixel = fwidth(ground.x);
    vec4 color = vec4(_ShadowColor.rgb, 1.0) * _ShadowColor.a * smoothstep(-1.5, 2.0, depth);
    color = mix(color, _ShadeColor, smoothstep(1.6, 3.4, depth));
    if (depth > -1.5) {
        for (int row = 1; row >= -1; --row) {
            for (int column = -1; column <= 1; ++column) {
                vec2 cell = floor(ground / puffSize) + vec2(column, row);
                vec2 random = Random(cell + 64.0);
                vec2 offset = ground - (cell + 0.15 + 0.7 * random) * puffSize;
                float fullRadius = puffSize * (0.7 + 0.25 * random.x);
                if (length(offset) > fullRadius + pixel)
                    continue;
                float radius = min(fullRadius, Depth(fromMiddle - offset / zoneSize) + 1.0);
                float cover = clamp((radius - length(offset)) / pixel + 0.5, 0.0, 1.0) * step(1.2, radius);
                float light = clamp(0.55 + dot(offset, vec2(-0.12, 0.45)) / max(radius, 1.0), 0.0, 1.0);
                color = mix(color, mix(_ShadeColor, _LightColor, light), cover);
            }
        }
    }
    if (_PeekAmount > 0.0) {
        vec2 maskUv = clamp(fromMiddle, -0.44, 0.44) + 0.5;
        float inside = areaReach - textureLod(_PeekAreaDistTex, maskUv, 0.0).r * fieldSpan - 2.0;
        color *= 1.0 - (1.0 - peekVeil) * _PeekAmount * (1.0 - smoothstep(-6.0, 2.0, inside));
    }
    fragment = color;
}
#endif
