#pragma once

#include "engine/scene/EngineSystem.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tolvaris {

class SceneValue;
class Texture;

/// An icon or a picture: one emoji, one symbol of the letter font (such as × ✓ + ←, which takes its tint as a
/// colour), a texture, or nothing. In a scene file it is written as the symbol itself, as the path of a PNG file, or
/// as the name of a picture that the game draws, such as "Icons/Gold" (see `SpriteNames`).
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::string utf8) : symbol(std::move(utf8)) {}
    explicit Sprite(std::shared_ptr<Texture> picture) : texture(std::move(picture)) {}

    const std::string& Symbol() const { return symbol; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }

    explicit operator bool() const { return texture || !symbol.empty(); }
    bool operator==(const Sprite&) const = default;

private:
    std::string symbol;
    std::shared_ptr<Texture> texture;
};

void ReadSceneValue(const SceneValue& value, Sprite& target);

/// Gives the pictures that scene files name, such as "Icons/Gold", as the game draws them. A name that it does not
/// know is an error in the file; where no such system was added, a name is no sprite.
class SpriteNames final : public EngineSystem {
public:
    /// An empty sprite for a name that it does not know.
    using Finder = std::function<Sprite(std::string_view name)>;

    explicit SpriteNames(Finder finder) : finder(std::move(finder)) {}

    /// Whether a scene file's text names a picture rather than being a symbol: a path such as "Icons/Gold".
    static bool IsName(std::string_view text);
    Sprite Find(std::string_view name) const { return finder(name); }

private:
    Finder finder;
};

} // namespace tolvaris
