// The packed distance to a polygon's outline over _Bounds. Mode 1 cuts the polygon out of _MainTex instead.
#include "Blit.glsl"
#include "AreaReach.glsl"

#ifdef FRAGMENT
uniform vec4 _VectorPoints[128];
uniform int _Points;
uniform int _Mode;
uniform vec4 _Bounds;

float SignedDistance(vec2 point)
{
    float nearest = 1000.0;
    bool isInside = false;
    for (int i = 0; i < _Points; ++i) {
        vec2 from = _VectorPoints[i].xy;
        vec2 to = _VectorPoints[(i + 1) % _Points].xy;
        vec2 edge = to - from;
        float along = clamp(dot(point - from, edge) / max(dot(edge, edge), 1e-8), 0.0, 1.0);
        nearest = min(nearest, distance(point, from + edge * along));
        if ((from.y > point.y) != (to.y > point.y) && point.x < from.x + edge.x * (point.y - from.y) / edge.y)
            isInside = !isInside;
    }
    return isInside ? -nearest : nearest;
}

void main()
{
    float away = SignedDistance(mix(_Bounds.xy, _Bounds.zw, uv));
    fragment = vec4(_Mode == 0 ? PackDistance(away) : max(texture(_MainTex, uv).r, PackDistance(-away)));
}
#endif
