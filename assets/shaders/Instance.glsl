// The inputs of every shader that a 3D renderer draws with.
uniform mat4 _ViewProjection;
uniform float _Time;
uniform vec3 _CameraPosition;
// Toward the sun.
uniform vec3 _SunDirection;
uniform vec3 _SunColor;
uniform vec3 _AmbientColor;
uniform vec3 _BounceColor;
uniform vec3 _HazeColor;
// Where the haze starts, and how much it thickens with each unit of distance.
uniform vec2 _Haze;

#ifdef VERTEX
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;
layout(location = 3) in vec4 vertexColor;
layout(location = 4) in float vertexGlow;

layout(location = 8) in vec4 row0;
layout(location = 9) in vec4 row1;
layout(location = 10) in vec4 row2;
layout(location = 11) in vec4 instanceColor;
layout(location = 12) in vec4 instanceFlash;
// Red: glow. Green: dissolve.
layout(location = 13) in vec4 instanceEffects;

vec3 WorldPosition()
{
    vec4 local = vec4(position, 1.0);
    return vec3(dot(row0, local), dot(row1, local), dot(row2, local));
}

vec3 WorldNormal()
{
    vec3 turned = normal * mat3(cross(row1.xyz, row2.xyz), cross(row2.xyz, row0.xyz), cross(row0.xyz, row1.xyz));
    return turned * inversesqrt(max(dot(turned, turned), 1e-30));
}

// Faces are flat, so lighting each vertex is exact, and far cheaper than lighting each pixel. `facing` is a unit
// normal in the world.
vec3 ShadeFacing(vec3 albedo, vec3 facing)
{
    float sun = max(dot(facing, _SunDirection) * 0.85 + 0.15, 0.0);
    vec3 light = mix(_BounceColor, _AmbientColor, min(facing.y * 0.7 + 0.7, 1.0)) + _SunColor * sun;
    vec3 lit = albedo * mix(light, vec3(1.1), max(vertexGlow, instanceEffects.r));
    return mix(lit, instanceFlash.rgb, instanceFlash.a);
}

vec3 Shade(vec3 albedo)
{
    return ShadeFacing(albedo, WorldNormal());
}

// Not clamped, so that it interpolates correctly across large faces. Call it after setting gl_Position.
float HazeAmount()
{
    return (gl_Position.w - _Haze.x) * _Haze.y;
}
#else
out vec4 fragment;

vec3 Hazed(vec3 color, float amount)
{
    return mix(color, _HazeColor, clamp(amount, 0.0, 1.0));
}
#endif
