#pragma once

#include "engine/platform/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Template.h"

#include <boost/describe/class.hpp>

#include <deque>
#include <map>

namespace tolvaris {

class Camera;
class SceneManager;
class SceneObject;

/// How models stand for their picture. Models face +z; the picture sees their front from a little above.
struct IconPose {
    /// Turns each model, in Euler degrees, before it is seen from the front.
    Vec3 rotation{0, 0, 0};
    /// Degrees that the view looks down.
    float pitch = 12;
    /// Above 1 the picture shows less than the whole model: the top of it, for a head and shoulders.
    float zoom = 1;
};
BOOST_DESCRIBE_STRUCT(IconPose, (), (rotation, pitch, zoom))

/// Draws the game's own models into small square pictures, under one light and framed alike, when they are first
/// asked for. Each picture is drawn once and shared by everyone who asks for it under the same key. Given a folder, it
/// keeps each picture there as a PNG file named for what it shows, so that a later start reads it in place of drawing
/// it again; a changed model, pose or size makes another name.
class IconStudio final : public EngineSystem {
public:
    /// No camera of the game sees it, and the models stand on it only while they are drawn.
    static constexpr int studioLayer = 11;

    /// An empty `cacheFolder` keeps no files.
    explicit IconStudio(SceneManager& scenes, std::string cacheFolder = {});
    ~IconStudio() override;

    /// The engine's studio, or null where none was added.
    static IconStudio* Of(const SceneManager& scenes);

    /// The picture of the models side by side, transparent around them. It is drawn by the end of this frame, or of
    /// one of the next few when many are asked for at once; until then it is transparent.
    TexturePtr Picture(const std::string& key, const std::vector<AnyTemplate>& models, const IconPose& pose);
    /// The side of a picture in pixels: enough for the largest icon cell on this screen, and no more.
    int PictureSize() const;
    /// A frame draws no more than this many, so that opening a full bag does not stall: fewer where the processor
    /// rasterises, on which a picture costs some milliseconds.
    std::size_t PicturesPerFrame() const;
    /// How many pictures wait to be drawn.
    std::size_t Waiting() const { return waiting.size(); }
    /// Draws every picture that waits.
    void DrawWaiting() { Draw(waiting.size()); }
    /// The file in the cache folder that keeps the picture of these models: it changes with the key, the models (and
    /// the templates that they use), the pose and the size.
    std::string CacheFile(const std::string& key, const std::vector<AnyTemplate>& models, const IconPose& pose) const;

private:
    struct Shot {
        TexturePtr picture;
        std::vector<AnyTemplate> models;
        IconPose pose;
        /// Where the picture is kept once drawn; empty for none.
        std::string file;
    };

    /// The kept picture, or null where there is none of this size or it cannot be read.
    TexturePtr ReadKept(const std::string& file) const;
    void Keep(const Shot& shot) const;

    void AfterLateUpdate() override { Draw(PicturesPerFrame()); }
    void Draw(std::size_t most);
    /// False where the models show nothing.
    bool Take(const Shot& shot, Camera& camera, SceneObject& stage);

    SceneManager& scenes;
    std::string cacheFolder;
    std::map<std::string, TexturePtr, std::less<>> pictures;
    std::deque<Shot> waiting;
};

} // namespace tolvaris
