// The vertex stage and the inputs of every pass that covers its whole target.
#ifdef VERTEX
layout(location = 0) in vec2 corner;
out vec2 uv;

void main()
{
    uv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 1.0, 1.0);
}
#else
in vec2 uv;
out vec4 fragment;
uniform sampler2D _MainTex;
#endif
