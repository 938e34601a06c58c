// Drifting facets and glints, made of triangle waves because they are cheap on any rasteriser.
#include "Instance.glsl"

#ifdef VERTEX
flat out vec3 color;
out float haze;
out vec3 phase;

void main()
{
    vec3 world = WorldPosition();
    gl_Position = _ViewProjection * vec4(world, 1.0);
    color = Shade((vertexColor * instanceColor).rgb);
    haze = HazeAmount();
    phase = world.xz * mat3x2(0.113, 0.43, -0.187, 0.31, 0.071, -0.157) + _Time * vec3(0.09, -0.06, 0.04);
}
#else
flat in vec3 color;
in float haze;
in vec3 phase;

void main()
{
    vec3 wave = abs(fract(phase) - 0.5);
    float swell = wave.x + wave.y + wave.z;
    float glint = clamp((swell - 1.2) * 30.0, 0.0, 1.0);
    vec3 water = color * (0.92 + floor(swell * 4.0) * 0.032) + glint * 0.13;
    fragment = vec4(Hazed(water, haze), 1.0);
}
#endif
