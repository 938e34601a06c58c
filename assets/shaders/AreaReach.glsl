// How far beyond its areas an assembled field is above zero.
const float areaReach = 12.0;
// The length that a texel's range stands for. Fields stay between 0 and 1, so that 8-bit textures can hold them too.
const float fieldSpan = 40.0;

// A distance to an area as a texel: 1 at areaReach and beyond, 0 deep inside.
float PackDistance(float away)
{
    return clamp(1.0 - (areaReach - away) / fieldSpan, 0.0, 1.0);
}
