#include "Blit.glsl"

#ifdef FRAGMENT
void main()
{
    fragment = texture(_MainTex, uv);
}
#endif
