// Colours as they are. Keywords: TEXTURED multiplies by _MainTex, SOLID shows _Color alone, HAZE fades with distance.
#include "Instance.glsl"

#ifdef VERTEX
out vec4 color;
out vec2 uv;
uniform vec4 _Color;

void main()
{
    gl_Position = _ViewProjection * vec4(WorldPosition(), 1.0);
    color = vertexColor * instanceColor;
    color.rgb = mix(color.rgb, instanceFlash.rgb, instanceFlash.a);
#ifdef SOLID
    color = _Color;
#endif
#ifdef HAZE
    color.a *= 1.0 - clamp(HazeAmount(), 0.0, 1.0);
#endif
    uv = texCoord;
}
#else
in vec4 color;
in vec2 uv;
uniform sampler2D _MainTex;

void main()
{
    fragment = color;
#ifdef TEXTURED
    fragment *= texture(_MainTex, uv);
#endif
}
#endif
