#include "Widget.glsl"

#ifdef FRAGMENT
// Pixels of a letter's distance field from its value 0 to its value 1.
const float fieldRange = 16.0;

void main()
{
    fragment = Paint(color);
#ifdef LETTER
    float field = texture(_MainTex, uv).r;
    // The soft edge must end within the field, or the whole quad would show faintly.
    float softness = min(PixelSize() + blur, 2.0 * shape.x * fieldRange);
    fragment *= clamp(0.5 + (field - shape.x) * fieldRange / softness, 0.0, 1.0);
    // An outline under letters drawn at `shape.w` leaves out what they will cover at their edge `shape.z`, so that
    // with them drawn over it, it shows as if the two were drawn together and then faded once.
    float letters = shape.w * ClipCover();
    if (shape.z > 0.0 && letters < 1.0) {
        float edge = min(PixelSize(), 2.0 * shape.z * fieldRange);
        float cover = clamp(0.5 + (field - shape.z) * fieldRange / edge, 0.0, 1.0);
        fragment *= (1.0 - cover) / (1.0 - letters * cover);
    }
#endif
#ifdef PICTURE
    vec4 texel = texture(_MainTex, uv);
    texel.rgb *= mix(1.0, texel.a, picture.y);
    texel.rgb = mix(texel.rgb, vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114))), picture.x);
    fragment *= texel;
#endif
}
#endif
