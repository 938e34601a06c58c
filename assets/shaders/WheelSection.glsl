// Bends an arc around the vertical axis from _CurrentAngle to _TargetAngle. _Cooldown greys it out.
#include "Instance.glsl"

#ifdef VERTEX
uniform vec4 _BaseColor;
uniform float _CurrentAngle;
uniform float _TargetAngle;
uniform float _Cooldown;
flat out vec3 color;

void main()
{
    float bend = _CurrentAngle > 0.0 ? _TargetAngle / _CurrentAngle : 1.0;
    float heading = atan(position.x, position.z) * bend;
    float radius = length(position.xz);
    vec4 bent = vec4(sin(heading) * radius, position.y, cos(heading) * radius, 1.0);
    gl_Position = _ViewProjection * vec4(dot(row0, bent), dot(row1, bent), dot(row2, bent), 1.0);

    // Lit by the slope alone, which neither bending nor mirroring changes.
    color = mix(_BaseColor.rgb, vec3(0.3), _Cooldown * 0.8) * (0.55 + 0.4 * normal.y);
}
#else
flat in vec3 color;

void main()
{
    fragment = vec4(color, 1.0);
}
#endif
