// Bakes paths over _Bounds. Stages 0 and 1 keep the nearest section's signed distance and path type. Stage 2 gives
// red: 1 at _DistMinMax.x inside the edge, falling to 0 at _DistMinMax.y outside it; green: the path type.
#include "Blit.glsl"

#ifdef FRAGMENT
const int mostPoints = 256;
uniform vec4 _SplineSDFPoints[mostPoints];
uniform int _PointCount;
uniform int _SplineSDFStage;
// 0: a line as wide as its points say. 1: a filled area, shrunk by that width.
uniform int _SplineShapeType;
uniform vec4 _Bounds;
uniform vec4 _DistMinMax;

float SectionDistance(vec2 p)
{
    bool filled = _SplineShapeType == 1;
    int count = min(_PointCount, mostPoints);
    float nearest = 1e9;
    bool inside = false;
    for (int i = 0; i < count; ++i) {
        vec4 from = _SplineSDFPoints[i];
        vec4 to = _SplineSDFPoints[i + 1 < count ? i + 1 : filled ? 0 : i];
        vec2 edge = to.xy - from.xy;
        vec2 arm = p - from.xy;
        float along = clamp(dot(arm, edge) / max(dot(edge, edge), 1e-12), 0.0, 1.0);
        nearest = min(nearest, length(arm - edge * along) - (filled ? 0.0 : mix(from.z, to.z, along)));
        if ((from.y > p.y) != (to.y > p.y) && arm.x < edge.x * arm.y / edge.y)
            inside = !inside;
    }
    return filled ? (inside ? -nearest : nearest) + _SplineSDFPoints[0].z : nearest;
}

void main()
{
    vec4 before = texture(_MainTex, uv);
    if (_SplineSDFStage == 2) {
        // No source samples as white, while every section leaves blue at 0.
        float cover = (_DistMinMax.y - before.r) / max(_DistMinMax.x + _DistMinMax.y, 1e-6);
        fragment = before.b > 0.5 ? vec4(0, 0, 0, 1) : vec4(clamp(cover, 0.0, 1.0), before.g, 0, 1);
        return;
    }
    float away = SectionDistance(mix(_Bounds.xy, _Bounds.zw, uv));
    fragment = _SplineSDFStage == 1 && before.r <= away ? before : vec4(away, _SplineSDFPoints[0].w, 0, 1);
}
#endif
