// Flat colours under the sun. Keywords: DISSOLVE lets renderers crumble, TEXTURED multiplies by _MainTex.
#include "Instance.glsl"

#ifdef VERTEX
flat out vec4 color;
out float haze;
out vec2 uv;
out vec4 crumb;

void main()
{
    vec3 world = WorldPosition();
    gl_Position = _ViewProjection * vec4(world, 1.0);
    vec4 albedo = vertexColor * instanceColor;
    color = vec4(Shade(albedo.rgb), albedo.a);
    haze = HazeAmount();
    uv = texCoord;
    crumb = vec4(world * 9.0 + 0.37, instanceEffects.g);
}
#else
flat in vec4 color;
in float haze;
in vec2 uv;
in vec4 crumb;
uniform sampler2D _MainTex;

void main()
{
    vec4 surface = color;
#ifdef TEXTURED
    surface *= texture(_MainTex, uv);
#endif
#ifdef DISSOLVE
    float left = fract(sin(dot(floor(crumb.xyz), vec3(12.99, 78.23, 37.72))) * 437.585) - crumb.w;
    if (left < 0.0)
        discard;
    surface.rgb += step(left, min(crumb.w, 0.1)) * vec3(0.6, 0.45, 0.2);
#endif
    fragment = vec4(Hazed(surface.rgb, haze), surface.a);
}
#endif
