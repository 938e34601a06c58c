#pragma once

#include "engine/platform/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Template.h"

#include <boost/describe/class.hpp>

#include <array>
#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <vector>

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
    /// Where the first model is a form that wears the others: for each next model, the object of the form that it is
    /// fastened to, as a hero wears it. The form is not drawn unless `showForm` says so: it only sets the pieces as
    /// they sit on the hero, and they are framed by themselves.
    std::vector<std::string> on;
    /// The form is drawn with what it wears, and framed with it: for a picture of the body at work, such as gloved
    /// hands for gathering, rather than of an item.
    bool showForm = false;
    /// A pale rim around the picture, so that a dark item reads on a dark cell: the item icons have it, alike for all
    /// of them, so that none looks set apart.
    bool rimmed = false;
};
BOOST_DESCRIBE_STRUCT(IconPose, (), (rotation, pitch, zoom, on, showForm))

/// Draws the game's own models into small square pictures, under one light and framed alike, when they are first
/// asked for. Each picture is drawn once and shared by everyone who asks for it under the same key; once the screen
/// shows it larger than it was drawn, it is drawn again at the next size class that is large enough. Given a folder,
/// it keeps each picture there as a PNG file named for what it shows, so that a later start reads it in place of
/// drawing it again; a changed model, pose or size makes another name. Files that no start has read for
/// `keptUnread` are removed when the studio opens, so that pictures of old models and sizes do not pile up.
class IconStudio final : public EngineSystem {
public:
    /// No camera of the game sees it, and the models stand on it only while they are drawn.
    static constexpr int studioLayer = 11;
    /// The sides that pictures are drawn at, so that a few files serve every screen.
    static constexpr std::array sizeClasses{96, 128, 192, 256, 384, 512};
    static constexpr std::chrono::hours keptUnread{24 * 30};

    /// The smallest size class of at least this many pixels, or the largest of them.
    static int SizeClass(float pixels);

    /// An empty `cacheFolder` keeps no files.
    explicit IconStudio(SceneManager& scenes, std::string cacheFolder = {});
    ~IconStudio() override;

    /// The engine's studio, or null where none was added.
    static IconStudio* Of(const SceneManager& scenes);

    /// The picture of the models side by side, transparent around them. It is drawn by the end of this frame, or of
    /// one of the next few when many are asked for at once; until then it is transparent.
    TexturePtr Picture(const std::string& key, const std::vector<AnyTemplate>& models, const IconPose& pose);
    /// The side of a picture in pixels before it is shown: the size class of an icon cell on this screen.
    int PictureSize() const;
    /// A frame draws no more than this many, so that opening a full bag does not stall: fewer where the processor
    /// rasterises, on which a picture costs some milliseconds.
    std::size_t PicturesPerFrame() const;
    /// How many pictures wait to be drawn.
    std::size_t Waiting() const { return waiting.size(); }
    /// Draws every picture that waits.
    void DrawWaiting() { Draw(waiting.size()); }
    /// Queues again, at a larger size, each picture that the screen has shown larger than it was drawn.
    void Sharpen();
    /// The file in the cache folder that keeps the picture of these models at this side: it changes with the key, the
    /// models (and the templates that they use), the pose and the size.
    std::string CacheFile(const std::string& key, const std::vector<AnyTemplate>& models, const IconPose& pose,
                          int size) const;

private:
    struct Shot {
        TexturePtr picture;
        std::vector<AnyTemplate> models;
        IconPose pose;
        /// Where the picture is kept once drawn; empty for none.
        std::string file;
        int size = 0;
    };
    /// What a picture shows, to draw it again larger.
    struct Subject {
        TexturePtr picture;
        std::vector<AnyTemplate> models;
        IconPose pose;
        /// The side that it has or waits to be drawn at.
        int size = 0;
    };

    /// The kept picture, or null where there is none of this size or it cannot be read.
    TexturePtr ReadKept(const std::string& file, int size) const;
    void Keep(const Shot& shot, const Bitmap& picture) const;
    /// Removes the kept files that no start has read for `keptUnread`.
    void RemoveUnread() const;

    void AfterLateUpdate() override {
        Sharpen();
        Draw(PicturesPerFrame());
    }
    void Draw(std::size_t most);
    /// False where the models show nothing.
    bool Take(const Shot& shot, Camera& camera, SceneObject& stage);

    SceneManager& scenes;
    std::string cacheFolder;
    std::map<std::string, Subject, std::less<>> pictures;
    std::deque<Shot> waiting;
};

} // namespace tolvaris
