// A wedge of the skill wheel: enamel that is lit from above however the wheel is turned.
#define SHAPE
#define SECTOR
#include "Widget.glsl"

#ifdef FRAGMENT
// Above 0 on the first wedge of a skill.
uniform float _WedgeSlices;
// The share of the wedge, from the hub outward, that is drained of colour.
uniform float _cooldown;
uniform float _Focused;
// Degrees that the image is turned by.
uniform float _Rotation;
uniform float _Time;

const vec3 brass = vec3(1.0, 0.85, 0.5);
const float hubRadius = 0.3;

// 1 within `width` of a ray from the middle, whose direction is given clockwise from up.
float Spoke(vec2 point, vec2 direction, float width, float pixel)
{
    float across = abs(point.x * direction.y - point.y * direction.x);
    return step(0.0, dot(point, direction)) * clamp(0.5 + (width - across) / pixel, 0.0, 1.0);
}

void main()
{
    vec2 point = local / shape.x;
    float pixel = PixelSize() / shape.x;
    float radius = length(point);
    float turn = radians(_Rotation);
    float height = point.x * sin(turn) + point.y * cos(turn);

    vec3 enamel = color.rgb * mix(0.42, 1.05, smoothstep(0.15, 0.85, radius));
    enamel *= 0.88 + 0.17 * height;
    enamel += 0.07 * smoothstep(-pixel, pixel, radius - 0.88);
    enamel *= 1.0 - 0.45 * smoothstep(0.93, 1.0, radius);
    enamel += _Focused * radius * (0.1 + color.rgb * (0.2 + 0.12 * sin(_Time * 4.0)));
    enamel = mix(enamel, vec3(1.0), _Focused * 0.8 * smoothstep(0.86, 1.0, radius));

    float level = mix(hubRadius, 1.02, _cooldown);
    float drained = step(0.001, _cooldown) * clamp(0.5 + (level - radius) / pixel, 0.0, 1.0);
    enamel = mix(enamel, vec3(dot(enamel, vec3(0.13, 0.25, 0.05))) + vec3(0.02, 0.03, 0.07), drained * 0.9);

    // The sector's middle and half its opening give the two edges.
    vec2 along = sector.xy * sector.w;
    vec2 aside = vec2(sector.y, -sector.x) * sector.z;
    float seam = max(Spoke(point, along + aside, 0.003, pixel), Spoke(point, along - aside, 0.003, pixel));
    enamel *= 1.0 - 0.25 * seam;
    enamel = mix(enamel, brass, min(_WedgeSlices, 1.0) * Spoke(point, along + aside, 0.018, pixel));

    fragment = Paint(vec4(enamel, color.a));
}
#endif
