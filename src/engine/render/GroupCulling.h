#pragma once

#include "core/Ref.h"
#include "engine/platform/Math.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tolvaris {

class RenderGroup;
class SceneManager;
class SceneObject;
struct CameraView;

/// Finds the render groups that a camera may see without testing each of them: a model tells where it is when it is
/// submitted, and is filed by that in square cells of the ground, which the camera tests as wholes. A group that has
/// never told, or cannot, is submitted in every pass. Its objects report their moves (SceneObject::SetReportsMoves),
/// and a model that moved tells where it is now (RenderGroup::FollowMove) or, if it cannot or asked for it, is
/// submitted in the next pass wherever it is, so that what it tells stays true. Within a cell that the camera sees,
/// each model's sphere is tested too, from the cell's own array, so that a model out of view costs no look at it. The
/// groups come out in the order in which they were enabled. A group that a member joins while the others are
/// submitted, after them in that order, is submitted in the same pass, as if every group were tested in turn; so is
/// one left out by its sphere, once anything moves while the others are submitted.
class GroupCulling {
public:
    static constexpr std::uint32_t none = ~0u;

    explicit GroupCulling(SceneManager& scenes) : scenes(scenes) {}

    /// Submitted in every pass until it tells where it is. `watched` is its object, when its moves matter.
    void Add(RenderGroup& group, SceneObject* watched);
    void Remove(RenderGroup& group);
    /// The group draws nothing outside this sphere until it moves or asks to be submitted. A model's sphere lies
    /// around its object's origin, which `scale` scales as BoundingSphere::Transformed finds from the object's matrix.
    void Place(const RenderGroup& group, const Vec3& centre, float radius, float scale);
    /// The group draws nothing until it moves or asks to be submitted.
    void Hide(const RenderGroup& group);
    /// To be submitted in the next pass, whatever it tells.
    void Require(const RenderGroup& group);

    /// The groups that the view may see, and those that must be submitted, for the pass of the frame `frame`. Until
    /// EndPass, `into` may grow behind the group being submitted (see Submitting).
    void Gather(const CameraView& view, std::int64_t frame, std::vector<RenderGroup*>& into);
    /// Tells which of the gathered groups is being submitted.
    void Submitting(const RenderGroup& group);
    /// After the group being submitted: a move in its submission may have brought into view a group that comes later,
    /// which then joins `into` after it.
    void Submitted() {
        if (!leftOut.empty())
            TakeLeftOutAfterMoves();
    }
    void EndPass();
    /// The last frame in which a pass looked at the group, either by submitting it or by finding it out
    /// of sight, given when it was added (RenderGroup::cullAddedAfter) and when it was last submitted.
    std::int64_t TestedFrame(std::int64_t addedAfter, std::int64_t submitted) const {
        return addedAfter == lastPassFrame ? submitted : lastPassFrame;
    }

    /// Marks the models below each object that moved since the last taking to be submitted, or has them tell where
    /// they are now, and the objects above each mover to report their moves. Each pass does so first; what reads
    /// where the models stand earlier in the frame does so then, and the pass walks only the movers that moved since.
    void TakeMovers();
    /// Which entry holds the group now: one that goes and comes back has another.
    struct Watch {
        std::uint32_t entry = none;
        std::uint64_t sequence = 0;
    };
    Watch WatchOf(const RenderGroup& group) const;
    /// Right after TakeMovers: the origin of the watched model's object and its scale (in `w`), as
    /// BoundingSphere::Transformed finds them from the object's matrix now, read without touching the object. Null
    /// when the culling cannot tell: the model went, came back, has never told where it is, is scaled to nothing,
    /// or moved in a way that it could not follow.
    const Vec4* Whereabouts(const Watch& watch) const {
        // A group that went has no whereabouts, until its entry is used again under another sequence.
        if (watch.entry >= sequences.size() || sequences[watch.entry] != watch.sequence)
            return nullptr;
        const Vec4& known = entries[watch.entry].whereabouts;
        return known.w >= 0 ? &known : nullptr;
    }
    /// Goes up whenever an entry that a group left is used again: while it stays the same, each Watch taken before
    /// names its group's entry still, or one that no group holds, which tells no whereabouts.
    std::uint64_t Reuses() const { return reuses; }
    /// The same as Whereabouts, for a watch taken while Reuses was what it is now: a crowd's thousands are told
    /// without a look at the sequences.
    const Vec4* WhereaboutsUnreused(const Watch& watch) const {
        if (watch.entry >= entries.size())
            return nullptr;
        const Vec4& known = entries[watch.entry].whereabouts;
        return known.w >= 0 ? &known : nullptr;
    }
    /// Ends the era of changes to whereabouts that is going on, and names it: ChangedSince tells which entries'
    /// whereabouts have changed to other bits after it, what goes or comes back included.
    std::uint32_t Mark() { return era++; }
    /// Whether the whereabouts that the watch's entry tells may differ from what they were when `mark` was made. Eras
    /// count round: against a mark older than two thousand million others the answer means nothing, either way.
    bool ChangedSince(const Watch& watch, std::uint32_t mark) const {
        return watch.entry >= eras.size() || static_cast<std::int32_t>(eras[watch.entry] - mark) > 0;
    }

    /// Off, each camera gets every group, to test itself: the slow way, which draws the same.
    void SetUsesCells(bool value) { usesCells = value; }

    /// Metres along a side of a cell.
    static constexpr float cellSize = 16;
    /// A sphere wider than this goes in no cell.
    static constexpr float largestFiled = 48;

private:
    /// Half a line each: following a move reads and writes one line of the culling besides the cell's array, which
    /// alone holds the sphere of an entry that is in a cell.
    struct alignas(32) Entry {
        /// Where the model's object lies, as Whereabouts tells it, or a negative scale while that is not known.
        Vec4 whereabouts{0, 0, 0, -1};
        /// Into `cells`, or `none`.
        std::uint32_t cell = none;
        /// Within the cell's members.
        std::uint32_t slot = 0;
        /// Into `added`, whose order is that of enabling: while a pass is open, a later group has a greater one.
        std::uint32_t rank = 0;
        /// Submitted in every pass.
        bool always : 1 = true;
        bool listedAlways : 1 = false;
        /// Submitted in the next pass.
        bool required : 1 = false;
        bool listedRequired : 1 = false;
        /// A model's, which follows its moves without a look at what kind of group it is.
        bool model : 1 = false;
    };
    static_assert(sizeof(Entry) == 32);
    struct Cell {
        std::int32_t x = 0;
        std::int32_t z = 0;
        std::vector<std::uint32_t> members;
        /// Beside `members`: the centre and radius of each, where the camera's walk finds them without the entries, and
        /// the only place that keeps them.
        std::vector<Vec4> spheres;
        Vec3 min{0};
        Vec3 max{0};
        /// The box must be found again from the members.
        bool loose = false;
    };

    Entry* Find(const RenderGroup& group);
    void LeaveCell(Entry& entry);
    void EnterCell(std::uint32_t index, std::uint32_t cell, const Vec4& sphere);
    std::uint32_t CellAt(const Vec3& centre);
    void Tighten(Cell& cell) const;
    /// After moves that the culling did not follow: no model's whereabouts are known until it tells them again.
    void ForgetWhereabouts();
    /// Stamps the entry with the era going on when its whereabouts change to other bits.
    void SetWhereabouts(std::uint32_t index, const Vec4& whereabouts);
    /// Has the group that the walk found on the object follow its move.
    bool Follow(RenderGroup& group, const SceneObject& object);
    void ListAlways(std::uint32_t index);
    void Take(std::uint32_t index) { gathered[index] = pass; }
    /// Adds the entry's group to the open pass, among the others by the order of enabling.
    void TakeLater(std::uint32_t index);
    /// The rank of a group, or 0 once it went.
    std::uint32_t RankOf(const RenderGroup& group) const;
    /// The rank of `current` as it was submitted, or 0 if it had gone by then.
    std::uint32_t CurrentRank();
    /// Adds the groups that the pass left out by their spheres, and that come after the one being submitted, once an
    /// object has moved since the pass began.
    void TakeLeftOutAfterMoves();

    SceneManager& scenes;
    std::vector<Entry> entries;
    /// Beside `entries`, apart from them so that a pass's walk over all of them reads little memory: the pass in which
    /// each was last gathered, or to which it was added while it submitted. A byte each, so that the walk and the
    /// takings of a crowd's thousands stay within a few lines; the passes count round, and all are cleared as they do.
    std::vector<std::uint8_t> gathered;
    /// Beside `entries` too: each entry's group, null once it went, which only the groups that a pass takes read.
    std::vector<RenderGroup*> groups;
    /// Beside `entries` too: each entry's order of enabling, which only those that keep a Watch compare.
    std::vector<std::uint64_t> sequences;
    /// Beside `entries` too: the era in which each entry's whereabouts last changed to other bits, four bytes each, so
    /// that what asks after a crowd's thousands reads a few lines; and the era going on.
    std::vector<std::uint32_t> eras;
    std::uint32_t era = 1;
    /// The scenes' count of takings after the culling's last: another taking, elsewhere, leaves moves unfollowed.
    std::uint32_t sceneTakings = 0;
    std::vector<Cell> cells;
    std::unordered_map<std::uint64_t, std::uint32_t> cellIndices;
    /// Entries whose groups went, to be used again.
    std::vector<std::uint32_t> free;
    /// Each entry that is or was `always` or `required` since the last pass, at most once.
    std::vector<std::uint32_t> always;
    std::vector<std::uint32_t> required;
    std::uint64_t nextSequence = 0;
    std::uint64_t reuses = 0;
    std::uint8_t pass = 0;
    std::int64_t lastPassFrame = -1;
    std::vector<Ref<SceneObject>> movers;
    std::vector<SceneObject*> walk;
    /// The models below this frame's movers, each with its object, in the order in which the walk found them.
    std::vector<std::pair<RenderGroup*, const SceneObject*>> following;
    /// Each entry as it was added, in that order, or `none` where its group went since: four bytes each, so that a
    /// pass's walk in this order reads few lines. Entries keep where they are here (Entry::rank).
    std::vector<std::uint32_t> added;
    /// How many of `added` are `none`.
    std::size_t gone = 0;
    bool usesCells = true;
    /// While a pass submits: what it gathered, and the group being submitted.
    std::vector<RenderGroup*>* open = nullptr;
    const RenderGroup* current = nullptr;
    /// The entry of `current` as it was submitted, whose rank is read only once a move or a requirement asks for it,
    /// or kept as the group goes meanwhile.
    std::uint32_t currentEntry = none;
    std::uint32_t currentRank = 0;
    bool currentRankKnown = false;
    /// In this pass, the entries in seen cells whose spheres the view did not see.
    std::vector<std::uint32_t> leftOut;
};

} // namespace tolvaris
