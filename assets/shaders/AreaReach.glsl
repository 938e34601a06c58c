// How far beyond its areas an assembled field is above zero.
const float areaReach = 12.0;
