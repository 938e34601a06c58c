#pragma once

#include "core/Ref.h"
#include "engine/platform/Math.h"
#include "engine/render/GroupCulling.h"
#include "engine/render/ShapeRoster.h"

#include <cstddef>
#include <cstdint>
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
    /// Held by the gathering, with its occluder, until the next: what is destroyed meanwhile still answers.
    struct Candidate {
        Shape* shape = nullptr;
        /// The shape's own object, read without the shape: the look at the shapes near the lines reads only the line
        /// of a shape's bounds then. Alive and its own while the shape is not destroyed (see AnyShapeWent).
        SceneObject* object = nullptr;
    };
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
    /// Sixteen bytes, four to a line: which occluder each one probes is kept beside them, and read only for the few
    /// that may stand in the way.
    struct Probe {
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
    /// Among the occluders, the one of each probe.
    std::size_t OccluderOf(std::size_t probe) const { return probeOccluders[probe]; }
    /// The occluder's candidates.
    std::span<const Candidate> Of(const Occluder& occluder) const {
        return std::span(candidates).subspan(occluder.begin, occluder.end - occluder.begin);
    }
    /// Grouped by scatter.
    const std::vector<StrewnCandidate>& Strewn() const { return strewn; }
    /// Whether any shape was destroyed since the gathering: until one is, none of the candidates is, and none need be
    /// asked.
    bool AnyShapeWent() const { return roster && roster->shapes.Removals() != removalsAtGathering; }
    /// The culling's count of reused entries when the probes were made.
    std::uint64_t CullingReuses() const { return cullingReuses; }

private:
    /// Grouped by occluder.
    std::vector<Candidate> candidates;
    /// Where the gathering groups the candidates it found, and the occluder of each as found: kept, with their memory,
    /// from one gathering to the next, for a crowd's thousands would take fresh pages each time.
    std::vector<Candidate> grouped;
    std::vector<std::uint32_t> occluderOfCandidate;
    std::vector<Occluder> occluders;
    std::vector<Probe> probes;
    std::vector<std::uint32_t> probeOccluders;
    std::vector<StrewnCandidate> strewn;
    std::vector<Ref<Scatter>> scatters;
    /// The candidates' shapes, in the order of the roster as they were found, and where in the roster.
    std::vector<Ref<Shape>> held;
    std::vector<std::uint32_t> heldAt;
    /// The roster gathered from, and how many shapes had left it then.
    const ShapeRoster* roster = nullptr;
    std::uint64_t removalsAtGathering = 0;
    std::uint64_t cullingReuses = 0;
};

} // namespace tolvaris
