// Paints one layer into a hero's maps. _Pass: 0 colour, 1 normals, 2 effects. The maps of normals and effects have
// only red: the tilt, which is the normals' green, and the effect.
#include "Blit.glsl"

#ifdef FRAGMENT
uniform int _Pass;
uniform sampler2D _MaskTex;
uniform sampler2D _GradientTex;
uniform int _UseGradient;
uniform int _EffectsUseMask;
uniform int _WriteChannel;

// Layers are a few pixels high, and their edges must stay sharp.
vec4 Pixel(sampler2D layer)
{
    return texelFetch(layer, ivec2(uv * vec2(textureSize(layer, 0))), 0);
}

void main()
{
    fragment = Pixel(_MainTex);
    if (_Pass == 0 && _UseGradient != 0)
        fragment.rgb = texture(_GradientTex, vec2(fragment.r, 0.5)).rgb;
    if (_Pass == 1)
        fragment.r = fragment.g;
    if (_Pass == 2) {
        fragment.rgb = vec3(equal(ivec3(0, 1, 2), ivec3(_WriteChannel))) * fragment.r;
        fragment.a *= _EffectsUseMask != 0 ? Pixel(_MaskTex).a : 1.0;
    }
}
#endif
