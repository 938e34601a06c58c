#include "Widget.glsl"

#ifdef FRAGMENT
// Pixels of a letter's distance field from its value 0 to its value 1.
const float fieldRange = 16.0;

void main()
{
    fragment = Paint(color);
#ifdef LETTER
    float inside = (texture(_MainTex, uv).r - shape.x) * fieldRange;
    // The soft edge must end within the field, or the whole quad would show faintly.
    float softness = min(PixelSize() + blur, 2.0 * shape.x * fieldRange);
    fragment *= clamp(0.5 + inside / softness, 0.0, 1.0);
#endif
#ifdef PICTURE
    vec4 texel = texture(_MainTex, uv);
    texel.rgb *= mix(1.0, texel.a, picture.y);
    texel.rgb = mix(texel.rgb, vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114))), picture.x);
    fragment *= texel;
#endif
}
#endif
