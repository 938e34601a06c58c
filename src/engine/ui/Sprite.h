#pragma once

#include <memory>
#include <string>

namespace tolvaris {

class SceneValue;
class Texture;

/// An icon or a picture: one emoji, one symbol of the letter font (such as × ✓ + ←, which takes its tint as a
/// colour), a texture, or nothing. In a scene file it is written as the symbol itself, or as the path of a PNG file.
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

} // namespace tolvaris
