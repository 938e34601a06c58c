#include "Blit.glsl"

#ifdef FRAGMENT
uniform vec4 _Bottom;
uniform vec4 _Top;
// The share of _Top at the view's lower and upper edge, before clamping.
uniform vec2 _Span;

void main()
{
    float height = clamp(mix(_Span.x, _Span.y, uv.y), 0.0, 1.0);
    fragment = mix(_Bottom, _Top, height * (2.0 - height));
}
#endif
