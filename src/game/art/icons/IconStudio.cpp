#include "game/art/icons/IconStudio.h"

#include "core/Files.h"
#include "core/Log.h"
#include "core/ScopeGuard.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skin.h"
#include "engine/platform/Platform.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneNode.h"

namespace tolvaris {
namespace {

constexpr float fieldOfView = 20;
/// Between models that stand side by side, as a share of the wider one.
constexpr float spacing = 0.12f;
/// Room around the models, as a share of the picture.
constexpr float margin = 0.1f;
/// Far from everything that the game shows, for as long as a picture takes.
const Vec3 studioPosition(0, -500, 0);
/// Part of every kept picture's name: raised whenever the light, the lens or the framing changes, so that pictures
/// kept by an earlier version are drawn again.
constexpr int studioVersion = 3;

/// A 64-bit FNV-1a hash, the same on every device and in every version.
class Fingerprint {
public:
    void Add(std::string_view text) {
        for (const char c : text) {
            value ^= static_cast<unsigned char>(c);
            value *= 0x100000001b3ULL;
        }
        // Keeps "ab" + "c" apart from "a" + "bc".
        value ^= 0xff;
        value *= 0x100000001b3ULL;
    }
    void Add(float number) { Add(fmt::format("{}", number)); }

    /// A node, its children, and the templates that it uses, so far as they can be found.
    void Add(Assets& assets, const SceneNode& node, int depth = 0) {
        Add(node.element);
        for (const SceneAttribute& attribute : node.attributes) {
            Add(attribute.name);
            Add(attribute.value);
            if (attribute.name == "template" && depth < 8 && assets.HasTemplate(attribute.value))
                Add(assets, *assets.LoadAnyTemplate(attribute.value).Root(), depth + 1);
        }
        Add(node.text);
        Add(fmt::format("{}", node.children.size()));
        for (const auto& child : node.children)
            Add(assets, *child, depth);
    }

    std::uint64_t Value() const { return value; }

private:
    std::uint64_t value = 0xcbf29ce484222325ULL;
};

std::pair<Vec3, Vec3> BoxAround(const std::vector<Vec3>& points, const Quat& toView) {
    std::pair box(toView * points.front(), toView * points.front());
    for (const Vec3& point : points)
        box = {glm::min(box.first, toView * point), glm::max(box.second, toView * point)};
    return box;
}

/// What is drawn of the model: a form that is not drawn does not count.
std::vector<Vec3> CornersOf(const SceneObject& model) {
    std::vector<Vec3> corners;
    for (const Ref<Renderer>& renderer : model.GetComponentsInChildren<Renderer>())
        if (renderer->IsEnabled())
            renderer->AppendSolidTriangles(corners);
    return corners;
}

/// Fastens each model after the first to its object of the form. A piece that bends with the hero's limbs follows the
/// form's limbs, as it follows the hero's. The form mostly only holds them where the hero's body would: the picture
/// shows the item, not a body wearing it, so none of the form's own parts is drawn unless the pose shows the form.
void Wear(SceneManager& scenes, SceneObject& form, const std::vector<AnyTemplate>& models, const IconPose& pose) {
    const std::vector<std::string>& on = pose.on;
    if (!pose.showForm)
        for (const Ref<Renderer>& part : form.GetComponentsInChildren<Renderer>(Inactive::Include))
            part->SetEnabled(false);
    for (std::size_t index = 1; index < models.size() && index <= on.size(); ++index) {
        SceneObject* const root = form.FindDescendant(on[index - 1]);
        if (!root || !models[index])
            continue;
        const Ref<SceneObject> worn = scenes.InstantiateObject(models[index], root);
        if (Animator* const animator = worn->GetComponentInChildren<Animator>(Inactive::Include))
            animator->SetEnabled(false);
        for (const Ref<Skin>& skin : worn->GetComponentsInChildren<Skin>(Inactive::Include))
            skin->SetBones(form);
    }
}

/// A warm sun from above the viewer's left shoulder, as over the world, and no haze.
void Light(Atmosphere& atmosphere) {
    atmosphere.sunDirection = {-0.45f, 0.8f, -0.6f};
    atmosphere.hazeStart = 1e6f;
    atmosphere.hazeEnd = 2e6f;
}

/// A pale rim around what the picture shows, so that a dark item reads on a dark cell as well as a light one: it
/// hugs the edge and fades out within a few pixels, and never covers the item itself. Cool and pale: it stands apart
/// from every backdrop of the cells and does not tint the item's own colours.
void AddOutline(Bitmap& picture) {
    constexpr Color32 rim{236, 242, 255, 255};
    constexpr float rimOpacity = 0.9f;
    // Three for a step along a row or a column, four for one across a corner: near enough to round.
    constexpr int straight = 3;
    constexpr int diagonal = 4;
    const int width = picture.width;
    const int height = picture.height;
    const float reach = std::max(2.0f, static_cast<float>(width) / 24);
    const int far = static_cast<int>(reach + 2) * straight;
    std::vector<int> distance(picture.pixels.size(), far);
    for (std::size_t index = 0; index < picture.pixels.size(); ++index)
        if (picture.pixels[index].a >= 128)
            distance[index] = 0;
    const auto relax = [&](int x, int y, int dx, int dy, int step) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height)
            return;
        int& own = distance[static_cast<std::size_t>(y * width + x)];
        own = std::min(own, distance[static_cast<std::size_t>(ny * width + nx)] + step);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            relax(x, y, -1, 0, straight);
            relax(x, y, 0, -1, straight);
            relax(x, y, -1, -1, diagonal);
            relax(x, y, 1, -1, diagonal);
        }
    for (int y = height - 1; y >= 0; --y)
        for (int x = width - 1; x >= 0; --x) {
            relax(x, y, 1, 0, straight);
            relax(x, y, 0, 1, straight);
            relax(x, y, 1, 1, diagonal);
            relax(x, y, -1, 1, diagonal);
        }
    for (std::size_t index = 0; index < picture.pixels.size(); ++index) {
        Color32& pixel = picture.pixels[index];
        const float pixels = static_cast<float>(distance[index]) / straight;
        // What the item covers keeps its own colours, edges and all.
        if (pixel.a >= 128 || pixels > reach)
            continue;
        // Solid over the first half of its reach, then fading to nothing.
        const float opacity = rimOpacity * std::clamp((reach - pixels) / (reach / 2), 0.0f, 1.0f);
        // Beneath what is there: colours are premultiplied by their coverage.
        const float under = opacity * (255 - pixel.a) / 255;
        const auto add = [&](std::uint8_t own, std::uint8_t from) {
            return static_cast<std::uint8_t>(std::min(255.0f, own + from * under + 0.5f));
        };
        pixel = {add(pixel.r, rim.r), add(pixel.g, rim.g), add(pixel.b, rim.b), add(pixel.a, 255)};
    }
}

} // namespace

IconStudio::IconStudio(SceneManager& scenes, std::string cacheFolder)
    : scenes(scenes), cacheFolder(std::move(cacheFolder)) {
    RemoveUnread();
}

IconStudio::~IconStudio() = default;

IconStudio* IconStudio::Of(const SceneManager& scenes) {
    return scenes.FindSystemIfAny<IconStudio>();
}

int IconStudio::SizeClass(float pixels) {
    // Half a pixel over a class is the rounding of a layout, not a larger icon.
    const auto found = std::ranges::find_if(sizeClasses, [&](int side) { return side + 0.5f >= pixels; });
    return found == sizeClasses.end() ? sizeClasses.back() : *found;
}

int IconStudio::PictureSize() const {
    // A cell is about a seventh of the screen's width; a phone's is near 150 pixels.
    const Vec2 screen = scenes.GetPlatform().ScreenSize();
    return SizeClass(std::clamp(std::min(screen.x, screen.y) / 7, 96.0f, 192.0f));
}

std::size_t IconStudio::PicturesPerFrame() const {
    return scenes.System<RenderSystem>().Device().IsSoftware() ? 3 : 8;
}

TexturePtr IconStudio::Picture(const std::string& key, const std::vector<AnyTemplate>& models, const IconPose& pose) {
    if (const auto found = pictures.find(key); found != pictures.end())
        return found->second.picture;
    const int size = PictureSize();
    std::string file = cacheFolder.empty() ? std::string() : CacheFile(key, models, pose, size);
    TexturePtr picture = file.empty() ? nullptr : ReadKept(file, size);
    if (!picture) {
        picture =
            std::make_shared<Texture>(TextureSettings{.width = size, .height = size, .depth = true}, "Icon " + key);
        waiting.push_back({picture, models, pose, std::move(file), size});
    }
    pictures.emplace(key, Subject{picture, models, pose, size});
    return picture;
}

void IconStudio::Sharpen() {
    for (auto& [key, subject] : pictures) {
        const int wanted = SizeClass(subject.picture->LargestShown());
        if (wanted <= subject.size)
            continue;
        subject.size = wanted;
        std::string file = cacheFolder.empty() ? std::string() : CacheFile(key, subject.models, subject.pose, wanted);
        if (TexturePtr kept = file.empty() ? nullptr : ReadKept(file, wanted)) {
            std::string name = std::move(subject.picture->name);
            *subject.picture = std::move(*kept);
            subject.picture->name = std::move(name);
            continue;
        }
        // One not drawn yet is drawn only at the larger size.
        const auto queued =
            std::ranges::find_if(waiting, [&](const Shot& shot) { return shot.picture == subject.picture; });
        if (queued != waiting.end()) {
            queued->size = wanted;
            queued->file = std::move(file);
        } else {
            waiting.push_back({subject.picture, subject.models, subject.pose, std::move(file), wanted});
        }
    }
}

std::string IconStudio::CacheFile(const std::string& key, const std::vector<AnyTemplate>& models, const IconPose& pose,
                                  int size) const {
    Fingerprint print;
    print.Add(fmt::format("{} {} {}", studioVersion, size, key));
    for (const float number : {pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.pitch, pose.zoom})
        print.Add(number);
    for (const std::string& object : pose.on)
        print.Add("on " + object);
    // Only where it is shown, so that pictures of pieces alone keep their names.
    if (pose.showForm)
        print.Add("form shown");
    if (pose.rimmed)
        print.Add("rimmed");
    for (const AnyTemplate& model : models)
        if (model)
            print.Add(scenes.GetAssets(), *model.Root());
    return fmt::format("{}/{:016x}.png", cacheFolder, print.Value());
}

TexturePtr IconStudio::ReadKept(const std::string& file, int size) const {
    if (!FileExists(file))
        return nullptr;
    try {
        Bitmap bitmap = Bitmap::FromPng(ReadFile(file));
        if (bitmap.width == size && bitmap.height == size) {
            MarkFileUsed(file);
            return Texture::FromBitmap(bitmap);
        }
        Log::Warning("[Icons] {} has another size: drawing it again", file);
    } catch (const std::exception& error) {
        Log::Warning("[Icons] Cannot read {}: {}", file, error.what());
    }
    return nullptr;
}

void IconStudio::RemoveUnread() const {
    if (cacheFolder.empty())
        return;
    if (const int removed = RemoveFilesUnusedFor(cacheFolder, ".png", keptUnread))
        Log::Info("[Icons] Removed {} pictures that no start has read for {} days", removed,
                  std::chrono::duration_cast<std::chrono::days>(keptUnread).count());
}

void IconStudio::Keep(const Shot& shot, const Bitmap& picture) const {
    if (shot.file.empty())
        return;
    try {
        WriteFileSafely(shot.file, picture.ToPng());
    } catch (const std::exception& error) {
        // The picture is still shown; it is only drawn again next time.
        Log::Warning("[Icons] Cannot keep {}: {}", shot.file, error.what());
    }
}

void IconStudio::Draw(std::size_t most) {
    if (waiting.empty())
        return;
    RenderSystem& rendering = scenes.System<RenderSystem>();
    if (!rendering.Device().HasContext()) {
        // Nothing can be drawn: the pictures stay transparent.
        waiting.clear();
        return;
    }
    const Ref<SceneObject> stage = scenes.CreateObject("Icon studio");
    const ScopeGuard clearing([&] { stage->Destroy(); });
    stage->SetLayer(studioLayer);
    stage->SetPosition(studioPosition);
    Light(scenes.CreateObject("Light", stage.Get())->AddComponent<Atmosphere>());
    auto& camera = scenes.CreateObject("Camera", stage.Get())->AddComponent<Camera>();
    camera.SetLayerMask(LayerMask::Of(studioLayer));
    camera.SetFieldOfView(fieldOfView);
    camera.SetBackground(Color::Clear());

    for (std::size_t drawn = 0; drawn < most && !waiting.empty(); ++drawn) {
        const Shot shot = std::move(waiting.front());
        waiting.pop_front();
        // A picture drawn again larger is drawn aside, so that it is never blank on the screen, and then takes the
        // place of the smaller one for all who show it.
        const bool resized = shot.picture->Width() != shot.size;
        const TexturePtr target =
            resized ? std::make_shared<Texture>(TextureSettings{.width = shot.size, .height = shot.size, .depth = true},
                                                shot.picture->name)
                    : shot.picture;
        camera.SetTarget(target);
        const bool shown = Take(shot, camera, *stage);
        rendering.DrawNow(camera);
        stage->FindChild("Models")->Destroy();
        if (shown) {
            Bitmap picture = rendering.Device().ReadBack(*target);
            if (shot.pose.rimmed) {
                AddOutline(picture);
                target->SetPixels(picture.pixels);
            }
            Keep(shot, picture);
        }
        if (resized)
            *shot.picture = std::move(*target);
    }
}

bool IconStudio::Take(const Shot& shot, Camera& camera, SceneObject& stage) {
    const Ref<SceneObject> holder = scenes.CreateObject("Models", &stage);
    const Quat toView = glm::inverse(FromEuler({shot.pose.pitch, 0, 0}));
    const Quat facing = FromEuler({0, 180, 0}) * FromEuler(shot.pose.rotation);

    // Each model in turn to the right of the last, all of them seen from the view's direction; or one form that holds
    // the rest, framed by what it holds (and by itself where it is shown).
    const std::vector<AnyTemplate> apart =
        shot.pose.on.empty() || shot.models.empty() ? shot.models : std::vector{shot.models.front()};
    float right = 0;
    std::vector<Vec3> corners;
    for (const AnyTemplate& source : apart) {
        const Ref<SceneObject> model = scenes.InstantiateObject(source, holder.Get());
        if (source == apart.front() && !shot.pose.on.empty())
            Wear(scenes, *model, shot.models, shot.pose);
        model->SetLayerRecursively(studioLayer);
        // Shadows, glows and sparks would only blur the edge of a small picture.
        for (const Ref<SpriteRenderer>& sprite : model->GetComponentsInChildren<SpriteRenderer>(Inactive::Include))
            sprite->SetEnabled(false);
        for (const Ref<ParticleSystem>& sparks : model->GetComponentsInChildren<ParticleSystem>(Inactive::Include))
            sparks->SetEnabled(false);
        model->SetRotation(facing);
        std::vector<Vec3> own = CornersOf(*model);
        if (own.empty())
            continue;
        const auto [low, high] = BoxAround(own, toView);
        const float width = high.x - low.x;
        model->SetPosition(model->Position() + glm::inverse(toView) * Vec3(right - low.x, 0, 0));
        right += width * (1 + spacing);
        own = CornersOf(*model);
        corners.insert(corners.end(), own.begin(), own.end());
    }
    if (corners.empty())
        return false;

    const auto [low, high] = BoxAround(corners, toView);
    const Vec3 half = (high - low) / 2.0f;
    const float shown = std::max(half.x, half.y) / std::max(shot.pose.zoom, 1.0f);
    // A zoomed picture keeps the top of the models: a face, not the feet.
    const Vec3 centre(low.x + half.x, std::max(low.y + half.y, high.y - shown), low.z + half.z);
    const float distance = half.z + shown / (1 - 2 * margin) / std::tan(glm::radians(fieldOfView) / 2);
    const Quat viewing = glm::inverse(toView);
    camera.Object().SetRotation(viewing);
    camera.Object().SetPosition(viewing * (centre - Axis::forward * distance));
    camera.SetClipping(distance / 20, distance * 4);
    return true;
}

} // namespace tolvaris
