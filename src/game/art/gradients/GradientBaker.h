#pragma once

#include "game/art/gradients/GradientPack.h"

namespace tolvaris {

/// Samples gradients into texture arrays of one row a layer.
namespace GradientBaker {

inline constexpr int usualTextureWidth = 16;

TexturePtr Bake(std::span<const Gradient> gradients, int textureWidth);
/// Fills the pack's `bakedArray`, which is made anew only when its size does not fit. The layer of an empty slot is
/// left as it is.
void BakePack(const GradientPack& pack, int textureWidth);

} // namespace GradientBaker

} // namespace tolvaris
