// Unites the distance fields of areas, one stamp a pass. The closing pass (_Iter -1) turns the values round, to
// (areaReach - distance) / fieldSpan, so that a texture of zeros holds no area.
#include "Blit.glsl"

#ifdef FRAGMENT
uniform sampler2D _StampTex;
uniform vec4 _StampBounds;
uniform vec4 _Bounds;
uniform int _Iter;

void main()
{
    float before = _Iter == 0 ? 1.0 : texture(_MainTex, uv).r;
    if (_Iter < 0) {
        fragment = vec4(1.0 - before);
        return;
    }
    vec2 stampUv = (mix(_Bounds.xy, _Bounds.zw, uv) - _StampBounds.xy) / (_StampBounds.zw - _StampBounds.xy);
    bool isCovered = stampUv == clamp(stampUv, 0.0, 1.0);
    fragment = vec4(isCovered ? min(before, texture(_StampTex, stampUv).r) : before);
}
#endif
