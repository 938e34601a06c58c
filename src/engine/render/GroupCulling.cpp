#include "engine/render/GroupCulling.h"

#include "engine/render/CameraView.h"
#include "engine/render/RenderGroup.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace tolvaris {
namespace {

/// A scale that no model's object has.
constexpr Vec4 unknownWhereabouts{0, 0, 0, -1};

/// Rounding in the cameras' own test must not lose a group that lies at the edge of a cell's box.
constexpr float boxMargin = 0.01f;

bool BoxIsSeen(const CameraView& view, const Vec3& min, const Vec3& max) {
    for (const Vec4& plane : view.planes) {
        const Vec3 farthest{plane.x >= 0 ? max.x : min.x, plane.y >= 0 ? max.y : min.y, plane.z >= 0 ? max.z : min.z};
        if (plane.x * farthest.x + plane.y * farthest.y + plane.z * farthest.z + plane.w < -boxMargin)
            return false;
    }
    return true;
}

/// The view's planes across, four at a time, each coordinate in a row, with two more that leave out nothing: a sphere
/// meets all of them in a few wide steps, where a branch a plane would cost more than the sums. Each plane's distance
/// is summed in the order of CameraView::SeesSphere, so the answer is the same.
struct PlanesAcross {
    using Four = float __attribute__((ext_vector_type(4)));

    explicit PlanesAcross(const CameraView& view) {
        static_assert(std::tuple_size_v<decltype(CameraView::planes)> == 6);
        for (int i = 0; i < 6; ++i) {
            x[i / 4][i % 4] = view.planes[i].x;
            y[i / 4][i % 4] = view.planes[i].y;
            z[i / 4][i % 4] = view.planes[i].z;
            w[i / 4][i % 4] = view.planes[i].w;
        }
    }
    /// As CameraView::SeesSphere does for the sphere's centre and radius.
    bool Sees(const Vec4& sphere) const {
        const Four cx = sphere.x;
        const Four cy = sphere.y;
        const Four cz = sphere.z;
        const Four limit = -sphere.w;
        const auto outside =
            (x[0] * cx + y[0] * cy + z[0] * cz + w[0] < limit) | (x[1] * cx + y[1] * cy + z[1] * cz + w[1] < limit);
        return __builtin_reduce_or(outside) == 0;
    }

    static constexpr float farAway = std::numeric_limits<float>::infinity();
    // A padding plane's distance is infinite for any centre, or not a number, and so never below the limit.
    Four x[2]{};
    Four y[2]{};
    Four z[2]{};
    Four w[2]{{}, {0, 0, farAway, farAway}};
};

std::int32_t CellCoordinate(float along) {
    return static_cast<std::int32_t>(std::floor(along / GroupCulling::cellSize));
}

} // namespace

GroupCulling::Entry* GroupCulling::Find(const RenderGroup& group) {
    return group.cullEntry < entries.size() ? &entries[group.cullEntry] : nullptr;
}

void GroupCulling::Add(RenderGroup& group, SceneObject* watched) {
    if (group.cullEntry != none)
        Remove(group);
    std::uint32_t index = 0;
    if (free.empty()) {
        index = static_cast<std::uint32_t>(entries.size());
        entries.emplace_back();
        gathered.push_back(0);
        groups.push_back(nullptr);
        sequences.push_back(0);
        eras.push_back(era);
    } else {
        index = free.back();
        free.pop_back();
        ++reuses;
    }
    Entry& entry = entries[index];
    groups[index] = &group;
    sequences[index] = nextSequence++;
    SetWhereabouts(index, unknownWhereabouts);
    entry.cell = none;
    entry.always = true;
    entry.required = false;
    entry.model = dynamic_cast<const Model*>(&group) != nullptr;
    entry.rank = static_cast<std::uint32_t>(added.size());
    ListAlways(index);
    added.push_back(index);
    group.cullEntry = index;
    group.cullAddedAfter = lastPassFrame;
    group.toldWhereItIs = false;
    for (SceneObject* object = watched; object; object = object->Parent())
        object->SetReportsMoves(true);
}

void GroupCulling::Remove(RenderGroup& group) {
    Entry* const entry = Find(group);
    if (!entry)
        return;
    if (&group == current)
        CurrentRank();
    LeaveCell(*entry);
    groups[group.cullEntry] = nullptr;
    SetWhereabouts(group.cullEntry, unknownWhereabouts);
    entry->always = false;
    entry->required = false;
    added[entry->rank] = none;
    free.push_back(group.cullEntry);
    ++gone;
    group.cullEntry = none;
}

void GroupCulling::ListAlways(std::uint32_t index) {
    Entry& entry = entries[index];
    if (!entry.listedAlways) {
        entry.listedAlways = true;
        always.push_back(index);
    }
}

std::uint32_t GroupCulling::RankOf(const RenderGroup& group) const {
    return group.cullEntry < entries.size() ? entries[group.cullEntry].rank : 0;
}

std::uint32_t GroupCulling::CurrentRank() {
    if (!currentRankKnown) {
        // Only a pass's start renumbers the ranks, and the entry is used again only once the group went.
        currentRank = currentEntry < entries.size() ? entries[currentEntry].rank : 0;
        currentRankKnown = true;
    }
    return currentRank;
}

void GroupCulling::Place(const RenderGroup& group, const Vec3& centre, float radius, float scale) {
    Entry* const entry = Find(group);
    if (!entry)
        return;
    SetWhereabouts(group.cullEntry, Vec4(centre, scale));
    const Vec4 sphere(centre, radius);
    if (entry->cell != none && cells[entry->cell].spheres[entry->slot] == sphere)
        return;
    if (!(radius <= largestFiled) || !std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z) ||
        std::abs(centre.x) > 1e6f || std::abs(centre.z) > 1e6f) {
        LeaveCell(*entry);
        entry->always = true;
        ListAlways(group.cullEntry);
        return;
    }
    entry->always = false;
    // Most moves stay within the cell, which needs no look-up.
    const std::uint32_t cell = entry->cell != none && cells[entry->cell].x == CellCoordinate(centre.x) &&
                                       cells[entry->cell].z == CellCoordinate(centre.z)
                                   ? entry->cell
                                   : CellAt(centre);
    if (cell != entry->cell) {
        LeaveCell(*entry);
        EnterCell(group.cullEntry, cell, sphere);
        return;
    }
    Cell& home = cells[cell];
    home.spheres[entry->slot] = sphere;
    if (!home.loose) {
        home.min = glm::min(home.min, centre - Vec3(radius));
        home.max = glm::max(home.max, centre + Vec3(radius));
    }
}

void GroupCulling::Hide(const RenderGroup& group) {
    if (Entry* const entry = Find(group)) {
        SetWhereabouts(group.cullEntry, unknownWhereabouts);
        LeaveCell(*entry);
        entry->always = false;
    }
}

void GroupCulling::Require(const RenderGroup& group) {
    if (Entry* const entry = Find(group)) {
        if (open && gathered[group.cullEntry] != pass && current && current->cullEntry < entries.size() &&
            entry->rank > entries[current->cullEntry].rank) {
            // Every group in turn would come to this one later in the pass.
            TakeLater(group.cullEntry);
            return;
        }
        entry->required = true;
        if (!entry->listedRequired) {
            entry->listedRequired = true;
            required.push_back(group.cullEntry);
        }
    }
}

void GroupCulling::TakeLater(std::uint32_t index) {
    gathered[index] = pass;
    const std::uint32_t rank = entries[index].rank;
    // A group that went during the pass counts as the first.
    const auto later =
        std::ranges::upper_bound(*open, rank, {}, [this](const RenderGroup* other) { return RankOf(*other); });
    open->insert(later, groups[index]);
}

std::uint32_t GroupCulling::CellAt(const Vec3& centre) {
    const auto x = CellCoordinate(centre.x);
    const auto z = CellCoordinate(centre.z);
    const std::uint64_t key =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(z);
    const auto [found, added] = cellIndices.try_emplace(key, static_cast<std::uint32_t>(cells.size()));
    if (added)
        cells.push_back({.x = x, .z = z});
    return found->second;
}

void GroupCulling::LeaveCell(Entry& entry) {
    if (entry.cell == none)
        return;
    Cell& cell = cells[entry.cell];
    const std::uint32_t moved = cell.members.back();
    cell.members[entry.slot] = moved;
    cell.spheres[entry.slot] = cell.spheres.back();
    entries[moved].slot = entry.slot;
    cell.members.pop_back();
    cell.spheres.pop_back();
    cell.loose = true;
    entry.cell = none;
}

void GroupCulling::EnterCell(std::uint32_t index, std::uint32_t cellIndex, const Vec4& sphere) {
    Entry& entry = entries[index];
    Cell& cell = cells[cellIndex];
    const Vec3 min = Vec3(sphere) - Vec3(sphere.w);
    const Vec3 max = Vec3(sphere) + Vec3(sphere.w);
    if (cell.members.empty()) {
        cell.min = min;
        cell.max = max;
        cell.loose = false;
    } else if (!cell.loose) {
        cell.min = glm::min(cell.min, min);
        cell.max = glm::max(cell.max, max);
    }
    entry.cell = cellIndex;
    entry.slot = static_cast<std::uint32_t>(cell.members.size());
    cell.members.push_back(index);
    cell.spheres.push_back(sphere);
}

void GroupCulling::Tighten(Cell& cell) const {
    cell.loose = false;
    if (cell.members.empty())
        return;
    cell.min = Vec3(std::numeric_limits<float>::max());
    cell.max = Vec3(std::numeric_limits<float>::lowest());
    for (const Vec4& sphere : cell.spheres) {
        cell.min = glm::min(cell.min, Vec3(sphere) - Vec3(sphere.w));
        cell.max = glm::max(cell.max, Vec3(sphere) + Vec3(sphere.w));
    }
}

GroupCulling::Watch GroupCulling::WatchOf(const RenderGroup& group) const {
    return group.cullEntry < groups.size() && groups[group.cullEntry] == &group
               ? Watch{group.cullEntry, sequences[group.cullEntry]}
               : Watch{};
}

void GroupCulling::TakeMovers() {
    if (scenes.MoverTakings() != sceneTakings)
        ForgetWhereabouts();
    const std::uint32_t taking = scenes.MoverTakings();
    scenes.TakeMovers(movers);
    sceneTakings = scenes.MoverTakings();
    // The movers and the models below them lie all over memory: the walk loads a few movers ahead, and follows the
    // models it finds only once it has found them all, having started to load each as it found it. Following a move
    // changes nothing that the walk reads, so the models follow in the order in which the walk found them.
    constexpr std::size_t lookAhead = 8;
    for (std::size_t i = 0; i < std::min(lookAhead, movers.size()); ++i)
        movers[i]->PrefetchMoves();
    for (std::size_t i = 0; i < movers.size(); ++i) {
        if (i + lookAhead < movers.size())
            movers[i + lookAhead]->PrefetchMoves();
        SceneObject& mover = *movers[i];
        if (mover.IsDestroyed())
            continue;
        // A walker's root and its turning model both move in each frame: the walk down from the parent, which reports
        // as one that moved, finds all that the child's own walk would.
        if (const SceneObject* const parent = mover.Parent(); parent && parent->ListedInTaking() == taking)
            continue;
        // A move may be a new parent, whose moves matter from now on. Above an object that reports, all do: a new
        // parent of one of them is found when that one's own move is taken.
        for (SceneObject* above = mover.Parent(); above && !above->ReportsMoves(); above = above->Parent())
            above->SetReportsMoves(true);
        walk.push_back(&mover);
        while (!walk.empty()) {
            const SceneObject* const object = walk.back();
            walk.pop_back();
            // A model's object watches its region; the many objects above models need no look at their components.
            if (object->WatchesRegion())
                if (Component* const found = object->GetComponentOfKind(RenderGroup::Kind())) {
                    // The line that following reads, past the component's own fields and those that drawing reads.
                    __builtin_prefetch(reinterpret_cast<const char*>(found) + 128);
                    following.emplace_back(static_cast<RenderGroup*>(found), object);
                }
            if (SceneObject* const first = object->FirstReportingChild()) {
                first->PrefetchMoves();
                walk.push_back(first);
                for (SceneObject* const child : object->OtherReportingChildren()) {
                    child->PrefetchMoves();
                    walk.push_back(child);
                }
            }
        }
    }
    for (const auto [group, object] : following)
        if (!Follow(*group, *object)) {
            // Told again once it is submitted, where it tells where it is as the culling then keeps it.
            if (group->cullEntry < entries.size())
                SetWhereabouts(group->cullEntry, unknownWhereabouts);
            group->toldWhereItIs = false;
            Require(*group);
        }
    following.clear();
    movers.clear();
}

bool GroupCulling::Follow(RenderGroup& group, const SceneObject& object) {
    if (group.cullEntry < entries.size() && entries[group.cullEntry].model)
        return static_cast<Model&>(group).FollowMoveOf(object, *this);
    return group.FollowMove();
}

void GroupCulling::SetWhereabouts(std::uint32_t index, const Vec4& whereabouts) {
    Vec4& known = entries[index].whereabouts;
    if (std::memcmp(&known, &whereabouts, sizeof(Vec4)) == 0)
        return;
    known = whereabouts;
    eras[index] = era;
}

void GroupCulling::ForgetWhereabouts() {
    for (std::uint32_t index = 0; index < entries.size(); ++index)
        SetWhereabouts(index, unknownWhereabouts);
    for (RenderGroup* const group : groups)
        if (group)
            group->toldWhereItIs = false;
}

void GroupCulling::Gather(const CameraView& view, std::int64_t frame, std::vector<RenderGroup*>& into) {
    TakeMovers();
    if (++pass == 0) {
        std::ranges::fill(gathered, 0);
        pass = 1;
    }
    lastPassFrame = frame;
    leftOut.clear();
    for (const std::uint32_t index : required) {
        Entry& entry = entries[index];
        entry.listedRequired = false;
        if (groups[index] && entry.required) {
            entry.required = false;
            Take(index);
        }
    }
    required.clear();
    std::erase_if(always, [this](std::uint32_t index) {
        Entry& entry = entries[index];
        if (!groups[index] || !entry.always) {
            entry.listedAlways = false;
            return true;
        }
        Take(index);
        return false;
    });
    if (!usesCells)
        for (std::uint32_t index = 0; index < entries.size(); ++index)
            if (groups[index])
                Take(index);
    const PlanesAcross across(view);
    for (Cell& cell : cells) {
        if (cell.members.empty())
            continue;
        if (cell.loose)
            Tighten(cell);
        if (!BoxIsSeen(view, cell.min, cell.max))
            continue;
        // A model tells its sphere as its submission tests it, which gives the same answer here as long as nothing
        // moves; those that must be submitted all the same are taken already.
        for (std::size_t slot = 0; slot < cell.members.size(); ++slot) {
            const std::uint32_t index = cell.members[slot];
            if (across.Sees(cell.spheres[slot]))
                Take(index);
            else if (gathered[index] != pass)
                leftOut.push_back(index);
        }
    }
    // In the order of enabling, which a walk over all of them is quicker to keep than a sort of those taken.
    if (gone > added.size() / 2) {
        std::erase(added, none);
        for (std::uint32_t rank = 0; rank < added.size(); ++rank)
            entries[added[rank]].rank = rank;
        gone = 0;
    }
    into.clear();
    for (const std::uint32_t index : added)
        if (index != none && gathered[index] == pass)
            into.push_back(groups[index]);
    open = &into;
    current = nullptr;
    currentEntry = none;
    currentRankKnown = false;
}

void GroupCulling::Submitting(const RenderGroup& group) {
    current = &group;
    // What the submission reads first of the group, which needs no look at its entry.
    currentEntry = group.cullEntry;
    currentRankKnown = false;
}

void GroupCulling::TakeLeftOutAfterMoves() {
    if (!open || !scenes.HasMovers())
        return;
    // Those before the one submitted were tested before the move, as they would have been in turn.
    for (const std::uint32_t index : std::exchange(leftOut, {})) {
        if (!groups[index] || gathered[index] == pass || entries[index].rank <= CurrentRank())
            continue;
        TakeLater(index);
    }
}

void GroupCulling::EndPass() {
    open = nullptr;
    current = nullptr;
    leftOut.clear();
}

} // namespace tolvaris
