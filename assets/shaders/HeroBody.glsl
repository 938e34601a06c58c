// A hero's body. Its maps have a column for the head and one for each region; the red of a shape's colour picks the
// column, and the shape shows it as seen from the front. Keyword: _USEREGIONMASKING.
#include "Instance.glsl"

#ifdef VERTEX
// The product of the primes of the regions that armour covers.
uniform int _HideRegions;
// A switch, so that one program serves bodies with and without it.
uniform bool _USEREGIONMASKING;
flat out vec3 light;
flat out vec4 flash;
out vec2 uv;
out float haze;

void main()
{
    int column = int(instanceColor.r * 255.0 + 0.5) / 16;
    gl_Position = _ViewProjection * vec4(WorldPosition(), 1.0);
    const int primes[8] = int[8](19, 2, 3, 5, 7, 11, 13, 17);
    if (_USEREGIONMASKING && _HideRegions % primes[column & 7] == 0)
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    flash = vec4(Shade(vec3(0.0)), instanceFlash.a);
    light = Shade(vec3(1.0)) - flash.rgb;
    uv = vec2((float(column) + 0.5 + position.x * 0.875) / 8.0, 0.5 + position.y * 0.98);
    haze = HazeAmount();
}
#else
flat in vec3 light;
flat in vec4 flash;
in vec2 uv;
in float haze;
uniform sampler2D _BaseMap;
uniform sampler2D _NormalMap;
uniform sampler2D _EmissionMap;
uniform sampler2D _EffectsMap;

void main()
{
    // The smaller levels would mix neighbouring columns.
    // The tilt is in red, as in the flat map that stands in for a missing one.
    float tilt = textureLod(_NormalMap, uv, 0.0).r - 0.5;
    vec3 lit = textureLod(_BaseMap, uv, 0.0).rgb * light * (1.0 + tilt * 0.6);
    vec3 glow = textureLod(_EmissionMap, uv, 0.0).rgb * textureLod(_EffectsMap, uv, 0.0).r * (1.0 - flash.a);
    fragment = vec4(Hazed(max(lit, glow * 1.15) + flash.rgb, haze), 1.0);
}
#endif
