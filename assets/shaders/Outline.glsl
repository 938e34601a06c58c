// The inside of a shape, grown by _OutlineSize all round. _OutlineDepthFade is how much of the haze it takes. With
// SILHOUETTE it is the shape itself, not grown, in _SilhouetteColor: drawn behind, it fills the outline.
#include "Instance.glsl"

#ifdef VERTEX
uniform float _OutlineSize;
uniform float _OutlineDepthFade;
out float haze;

void main()
{
#ifdef SILHOUETTE
    vec4 grown = vec4(position, 1.0);
#else
    // Flat faces would part along their normals, so the unit box that a shape fills grows instead.
    vec3 size = sqrt(row0.xyz * row0.xyz + row1.xyz * row1.xyz + row2.xyz * row2.xyz);
    vec4 grown = vec4(position + clamp(position * 2.0, -1.0, 1.0) * _OutlineSize / max(size, 1e-4), 1.0);
#endif
    gl_Position = _ViewProjection * vec4(dot(row0, grown), dot(row1, grown), dot(row2, grown), 1.0);
    haze = HazeAmount() * _OutlineDepthFade;
}
#else
#ifdef SILHOUETTE
uniform vec4 _SilhouetteColor;
#else
uniform vec4 _OutlineColor;
#endif
in float haze;

void main()
{
#ifdef SILHOUETTE
    vec4 color = _SilhouetteColor;
#else
    vec4 color = _OutlineColor;
#endif
    fragment = vec4(Hazed(color.rgb, haze), color.a);
}
#endif
