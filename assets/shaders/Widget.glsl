// The vertex stage and the helpers of every shader that paints widgets. An image's own shader defines SHAPE and SECTOR,
// includes this file and ends with `fragment = Paint(straightColor);`.
#ifdef VERTEX
#define VARYING out
#else
#define VARYING in
#endif

VARYING vec2 uv;
VARYING vec4 color;
#if defined(SHAPE) || defined(LETTER)
VARYING vec2 local;
flat VARYING vec4 shape;
flat VARYING float blur;
#endif
#ifdef SHAPE
VARYING vec4 borderColor;
#endif
#ifdef SECTOR
flat VARYING vec4 sector;
flat VARYING float whole;
#endif
#ifdef PICTURE
flat VARYING vec2 picture;
#endif

#ifdef VERTEX
layout(location = 0) in vec2 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec2 inLocal;
layout(location = 3) in vec4 inColor;
layout(location = 4) in vec4 inBorderColor;
layout(location = 5) in vec4 inShape;
layout(location = 6) in vec3 inEdge;
layout(location = 7) in vec2 inPicture;
uniform mat4 _CanvasToClip;

void main()
{
    gl_Position = _CanvasToClip * vec4(inPosition, 0.0, 1.0);
    uv = inUv;
    color = inColor;
#if defined(SHAPE) || defined(LETTER)
    local = inLocal;
    shape = inShape;
    blur = inEdge.x;
#endif
#ifdef SHAPE
    borderColor = inBorderColor;
#endif
#ifdef SECTOR
    sector = vec4(sin(inEdge.y), cos(inEdge.y), sin(inEdge.z), cos(inEdge.z));
    whole = step(4.0, inEdge.z);
#endif
#ifdef PICTURE
    picture = inPicture;
#endif
}
#else
out vec4 fragment;
uniform sampler2D _MainTex;
uniform vec4 _ClipRect;
uniform vec4 _ClipSharpness;
uniform vec4 _ClipFaintest;

vec4 Premultiply(vec4 straight)
{
    return vec4(straight.rgb * straight.a, straight.a);
}

// How much of a pixel the clip lets through.
float ClipCover()
{
    vec4 within = vec4(gl_FragCoord.xy - _ClipRect.xy, _ClipRect.zw - gl_FragCoord.xy);
    // Where a side fades to more than nothing, it still ends sharply at the side itself.
    vec4 inside = mix(_ClipFaintest, vec4(1.0), clamp(within * _ClipSharpness, 0.0, 1.0)) * clamp(within * 100.0, 0.0, 1.0);
    return inside.x * inside.y * inside.z * inside.w;
}

#if defined(SHAPE) || defined(LETTER)
// The size of one pixel in the units of `local`.
float PixelSize()
{
    return length(vec2(dFdx(local.x), dFdy(local.x)));
}
#endif

// Cuts a colour to the widget's outline, fill and mask, and adds its border. The result is premultiplied.
vec4 Paint(vec4 straight)
{
    vec4 result = Premultiply(straight);
#ifdef SHAPE
    float pixel = PixelSize();
    vec2 corner = abs(local) - shape.xy + shape.z;
    float outside = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - shape.z;
    vec4 border = Premultiply(borderColor) * clamp(0.5 + (outside + shape.w) / pixel, 0.0, sign(shape.w));
    result = border + result * (1.0 - border.a);
    float cover = clamp(0.5 - outside / (pixel + blur), 0.0, 1.0);
    result *= blur > 0.0 ? cover * cover * (3.0 - 2.0 * cover) : cover;
#endif
#ifdef SECTOR
    vec2 turned = vec2(abs(local.x * sector.y - local.y * sector.x), dot(local, sector.xy));
    float side = turned.x * sector.w - turned.y * sector.z;
    float beyond = dot(turned, sector.zw) > 0.0 ? side : sign(side) * length(turned);
    result *= max(clamp(0.5 - beyond / pixel, 0.0, 1.0), whole);
#endif
    return result * ClipCover();
}
#endif
