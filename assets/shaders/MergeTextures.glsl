// Puts the brightness of four textures into the four channels.
#include "Blit.glsl"

#ifdef FRAGMENT
uniform sampler2D _Texture0;
uniform sampler2D _Texture1;
uniform sampler2D _Texture2;
uniform sampler2D _Texture3;

float Brightness(sampler2D source)
{
    return dot(texture(source, uv).rgb, vec3(1.0 / 3.0));
}

void main()
{
    fragment = vec4(Brightness(_Texture0), Brightness(_Texture1), Brightness(_Texture2), Brightness(_Texture3));
}
#endif
