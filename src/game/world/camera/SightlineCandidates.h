#pragma once

#include "core/Ref.h"
#include "engine/platform/Math.h"
#include "engine/render/GroupCulling.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tolvaris {

class Model;
class Scatter;
class SceneManager;
class SceneObject;
class Shape;

/// The shapes and strewn copies around the hero that may stand between him and the camera, grouped by the model that
/// fades as a whole. Gathered now and then, as a walk over every shape of a crowd is too dear for each frame.
class SightlineCandidates {
public:
    struct Settings {
        /// Shapes this far from the hero, in metres, are looked at.
        float reach = 0;
        /// Shapes larger than this across, in metres, are ground or sky.
        float largest = 0;
        /// Strewn copies smaller than this across, in metres, such as grass and flowers, are left out.
        float smallest = 0;
    };
    /// Held by the gathering, with its occluder, until the next: what is destroyed meanwhile still answers. Beside the
    /// shape, what its bounds are made from, so that the look at each in every frame reads only these, in one array,
    /// and the shape's object: a crowd's shapes lie all over memory.
    struct Candidate {
        // What the look reads of a candidate whose object kept its pose comes first, on as few lines as it can.
        /// The shape's object, or null once the shape went.
        const SceneObject* object = nullptr;
        /// The mesh renderers' placement epoch (MeshRenderer::PlacementEpoch) when the object and what follows were
        /// read of the shape, or `unread` until they are.
        std::uint64_t placement = 0;
        /// The world bounds for the object's pose version `poseVersion`; 0 while not known, which no version read is.
        BoundingSphere bounds;
        std::uint32_t poseVersion = 0;
        bool unmirrors = false;
        bool hasMesh = false;
        /// Of the shape's mesh, if it has one.
        BoundingSphere meshBounds;
        Vec3 scale{1};
        Vec3 offset{0};
        Shape* shape = nullptr;
    };
    /// No placement epoch is this: a candidate's shape has not been read yet.
    static constexpr std::uint64_t unread = ~std::uint64_t{0};
    /// The candidates of one occluder, which are looked at only when the occluder stands near the line of sight.
    struct Occluder {
        Ref<SceneObject> object;
        /// How far its shapes reached from its origin when they were gathered, at scale 1.
        float reach = 0;
        std::size_t count = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
        /// The culling's entry of the model on the object, through which it tells where the object lies: most of a
        /// crowd stands still, or moved already in the culling's walk over the movers, and its objects need no look.
        GroupCulling::Watch watch;
    };
    /// What the look over every occluder in each frame reads of one, apart from the occluders and in the order of the
    /// culling's entries, so that a crowd's thousands lie in a few lines and the culling's whereabouts of them are read
    /// one after the other: only those that may stand in the way are looked at further.
    struct Probe {
        /// Among the occluders.
        std::uint32_t occluder = 0;
        /// The culling's entry of the occluder's model (GroupCulling::Watch).
        std::uint32_t entry = GroupCulling::none;
        /// How far its shapes may reach from its origin, at scale 1, with room for its joints to carry them farther
        /// than they were when gathered.
        float reach = 0;
        std::uint64_t sequence = 0;

        GroupCulling::Watch Watch() const { return {entry, sequence}; }
    };
    struct StrewnCandidate {
        Ref<Scatter> scatter;
        std::size_t copy = 0;
        Vec3 centre{0};
        float radius = 0;
    };

    /// The model on the object or on the nearest object above it, as GetComponentInParent finds it, but without
    /// reading the list of components of an object that holds no render group: the parts of a crowd lie all over
    /// memory, and the shapes around the hero are each asked for theirs.
    static Model* ModelAbove(const SceneObject& object);

    /// Gathers anew what is drawn around the hero, leaving out his own objects and the camera's. The scatters gathered
    /// before are told to draw every copy again.
    void Gather(SceneManager& scenes, const SceneObject& hero, const SceneObject& camera, const Settings& settings);
    /// Forgets everything, the scatters drawing every copy again.
    void Clear();

    const std::vector<Occluder>& Occluders() const { return occluders; }
    /// One for each of the occluders, by their culling entries; those whose whereabouts the culling cannot tell last.
    const std::vector<Probe>& Probes() const { return probes; }
    /// The occluder's candidates.
    std::span<const Candidate> Of(const Occluder& occluder) const {
        return std::span(candidates).subspan(occluder.begin, occluder.end - occluder.begin);
    }
    /// Grouped by scatter.
    const std::vector<StrewnCandidate>& Strewn() const { return strewn; }

    /// The bounds of the candidate at `at`, as its shape's WorldBounds tells them, or nothing while the shape is
    /// destroyed or its object is switched off. The shape is read again only after a mesh renderer changed its mesh
    /// or placement, or a shape went, and its bounds are made again only after a change to its object's pose.
    std::optional<BoundingSphere> BoundsOf(std::size_t at) {
        Candidate& candidate = candidates[at];
        if (candidate.placement != MeshRenderer::PlacementEpoch()) [[unlikely]]
            ReadShape(candidate);
        const SceneObject* const object = candidate.object;
        if (!object || !object->IsActiveInHierarchy())
            return std::nullopt;
        if (object->PoseVersion() != candidate.poseVersion)
            MakeBounds(candidate);
        return candidate.bounds;
    }
    /// Starts loading what BoundsOf reads of the candidate's object, for a loop over many to do a few ahead.
    void PrefetchBoundsOf(std::size_t at) const {
        if (const SceneObject* const object = candidates[at].object)
            object->PrefetchPose();
    }

private:
    /// Reads again what the candidate's bounds are made from.
    static void ReadShape(Candidate& candidate);
    /// Makes the bounds for the object's pose now, as the shape makes them, to the bit.
    static void MakeBounds(Candidate& candidate);

    /// Grouped by occluder.
    std::vector<Candidate> candidates;
    /// Where the next gathering groups its candidates; its memory is kept from one gathering to the next.
    std::vector<Candidate> grouped;
    std::vector<Occluder> occluders;
    std::vector<Probe> probes;
    std::vector<StrewnCandidate> strewn;
    std::vector<Ref<Scatter>> scatters;
    /// The candidates' shapes, in the order of the roster as they were found, and where in the roster.
    std::vector<Ref<Shape>> held;
    std::vector<std::uint32_t> heldAt;
};

} // namespace tolvaris
